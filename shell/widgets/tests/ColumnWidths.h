#pragma once

#include <QTableWidget>
#include <vector>

// The table's columns sized to their contents, left to right.
inline std::vector<int> Widths(QTableWidget& table)
{
    table.resizeColumnsToContents();
    std::vector<int> widths;
    for (int column = 0; column < table.columnCount(); ++column)
        widths.push_back(table.columnWidth(column));
    return widths;
}
