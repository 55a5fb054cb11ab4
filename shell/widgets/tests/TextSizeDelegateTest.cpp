// The kept sizes must give the columns Qt's own delegate gives them, also
// after the font changes, whatever rows repeat.
#include "shell/widgets/TextSizeDelegate.h"
#include "shell/widgets/tests/ColumnWidths.h"

#include <QFont>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A map of rows that repeat some texts (as page rows do) and differ in
// others, widest texts placed far down.
void Fill(QTableWidget& table, int rows)
{
    table.setRowCount(rows);
    for (int row = 0; row < rows; ++row) {
        const QString cells[] = {
            QString::number(row),
            row % 3 == 0 ? QStringLiteral("00 00 00 00") : QStringLiteral("E1 10 12 00"),
            row == rows - 2 ? QStringLiteral("capability container, one-time programmable")
                            : QStringLiteral("user"),
            QString(),
        };
        for (int column = 0; column < 4; ++column)
            table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

struct Tables {
    QTableWidget plain{0, 4};
    QTableWidget kept{0, 4};

    Tables() { kept.setItemDelegate(new TextSizeDelegate(&kept)); }
    void Fill(int rows)
    {
        ::Fill(plain, rows);
        ::Fill(kept, rows);
    }
    void SetFont(const QFont& font)
    {
        plain.setFont(font);
        kept.setFont(font);
    }
};

TEST(TextSizeDelegateTest, ColumnsAreAsWideAsQtsOwnDelegateMakesThem)
{
    Tables t;
    for (int rows : {1, 16, 231, 5}) {
        t.Fill(rows);
        EXPECT_EQ(Widths(t.kept), Widths(t.plain)) << rows << " rows";
    }

    // Sizes kept for the old font must not size the new one.
    QFont larger = t.plain.font();
    larger.setPointSize(larger.pointSize() * 3);
    const std::vector<int> before = Widths(t.plain);
    t.SetFont(larger);
    t.Fill(231);
    const std::vector<int> after = Widths(t.kept);
    EXPECT_EQ(after, Widths(t.plain));
    EXPECT_GT(after[2], before[2]);
}

TEST(TextSizeDelegateTest, AFullStoreStartsOverAndStillMeasuresRight)
{
    Tables t;
    // Every row measured, so that the first column alone brings more distinct
    // texts than are kept.
    t.plain.verticalHeader()->setResizeContentsPrecision(-1);
    t.kept.verticalHeader()->setResizeContentsPrecision(-1);
    t.Fill(static_cast<int>(TextSizeDelegate::MaxKept) + 10);
    EXPECT_EQ(Widths(t.kept), Widths(t.plain));
    t.Fill(20);
    EXPECT_EQ(Widths(t.kept), Widths(t.plain));
}

// A tree measures its items with their indentation: the kept sizes must
// not lose it (field names repeat at every depth).
TEST(TextSizeDelegateTest, ATreesColumnIsAsWideAsQtsOwnDelegateMakesIt)
{
    const auto fill = [](QTreeWidget& tree) {
        tree.setColumnCount(2);
        tree.header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tree.clear();
        QList<QTreeWidgetItem*> tops;
        for (int message = 0; message < 3; ++message) {
            auto* top = new QTreeWidgetItem(QStringList{QStringLiteral("record"), QString()});
            auto* payload = new QTreeWidgetItem(
                top, QStringList{QStringLiteral("record"), QStringLiteral("text")});
            new QTreeWidgetItem(payload,
                                QStringList{QStringLiteral("language"), QStringLiteral("en")});
            tops.append(top);
        }
        tree.addTopLevelItems(tops);
        tree.expandAll();
        tree.show();
        return tree.header()->sectionSize(0);
    };
    QTreeWidget plain;
    QTreeWidget kept;
    kept.setItemDelegate(new TextSizeDelegate(&kept));
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(fill(kept), fill(plain)) << "round " << round;
}

} // namespace
