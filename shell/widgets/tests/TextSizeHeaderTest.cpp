// A table whose header keeps its labels' sizes must size its columns as a
// table with Qt's own header does, also after a label, the font or the
// sort indicator changes.
#include "shell/widgets/TextSizeHeader.h"
#include "shell/widgets/tests/ColumnWidths.h"

#include <QFont>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Short cells, so that the labels decide the widths.
void Build(QTableWidget& table)
{
    table.setColumnCount(4);
    table.setRowCount(2);
    table.setHorizontalHeaderLabels({QStringLiteral("Page"), QStringLiteral("Data"),
                                     QStringLiteral("a rather long label"), QString()});
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column)
            table.setItem(row, column, new QTableWidgetItem(QStringLiteral("1")));
}

TEST(TextSizeHeaderTest, ColumnsAreAsWideAsWithQtsOwnHeader)
{
    QTableWidget plain;
    QTableWidget kept;
    TextSizeHeader::Replace(&kept);
    Build(plain);
    Build(kept);
    ASSERT_EQ(Widths(kept), Widths(plain));
    ASSERT_EQ(Widths(kept), Widths(plain)) << "measured again from what was kept";

    QFont larger = plain.horizontalHeader()->font();
    larger.setPointSizeF(larger.pointSizeF() * 2);
    QFont largest = larger;
    largest.setPointSizeF(larger.pointSizeF() * 2);
    const struct {
        const char* change;
        std::function<void(QTableWidget&)> apply;
    } changes[] = {
        {"a label made longer",
         [](QTableWidget& t) {
             t.horizontalHeaderItem(1)->setText(QStringLiteral("Data as it was read"));
         }},
        {"labels replaced",
         [](QTableWidget& t) {
             t.setHorizontalHeaderLabels({QStringLiteral("P"), QStringLiteral("D"),
                                          QStringLiteral("R"), QStringLiteral("a new label")});
         }},
        {"a larger font", [&larger](QTableWidget& t) { t.horizontalHeader()->setFont(larger); }},
        {"the sort indicator shown",
         [](QTableWidget& t) { t.horizontalHeader()->setSortIndicatorShown(true); }},
        {"a label in its own font",
         [&largest](QTableWidget& t) { t.horizontalHeaderItem(0)->setFont(largest); }},
        {"a column more",
         [](QTableWidget& t) {
             t.setColumnCount(5);
             t.setHorizontalHeaderItem(4, new QTableWidgetItem(QStringLiteral("Dump")));
         }},
    };
    for (const auto& c : changes) {
        const std::vector<int> before = Widths(kept);
        c.apply(plain);
        c.apply(kept);
        const std::vector<int> after = Widths(plain);
        EXPECT_NE(after, before) << c.change << ": the change should show in the widths";
        EXPECT_EQ(Widths(kept), after) << c.change;
    }
}

TEST(TextSizeHeaderTest, TakesTheSettingsOfTheHeaderItReplaces)
{
    QTableWidget table;
    table.horizontalHeader()->setStretchLastSection(true);
    const bool clickable = table.horizontalHeader()->sectionsClickable();
    const bool highlight = table.horizontalHeader()->highlightSections();
    TextSizeHeader* header = TextSizeHeader::Replace(&table);
    ASSERT_EQ(table.horizontalHeader(), header);
    EXPECT_EQ(header->sectionsClickable(), clickable);
    EXPECT_EQ(header->highlightSections(), highlight);
    EXPECT_TRUE(header->stretchLastSection());
}

} // namespace
