// The Show Cards history in the main window: switching to another window and
// back shows the cards seen before, as the program's factory keeps them.
#include "tests/windows/EveryWindow.h"

#include <QAbstractItemModel>
#include <QTableView>
#include <gtest/gtest.h>

TEST(KeptHistory, SwitchingAwayAndBackKeepsTheCardsSeen)
{
    EveryWindow every;
    sim::PlaceDemoField(every.device.Board());
    every.window.OpenInterface();
    const auto rows = [&] {
        auto* shown = qobject_cast<Form_ShowCards*>(every.window.ShownChildWindow());
        return shown ? shown->History().Size() : -1;
    };

    every.window.ShowChildWindow(MDIForm_main::ShowCardsWindow);
    ASSERT_EQ(rows(), 0);
    qobject_cast<Form_ShowCards*>(every.window.ShownChildWindow())->PollCards();
    const int seen = rows();
    ASSERT_GT(seen, 0) << "the demo field holds cards";

    for (const auto& [which, name] : EveryWindow::ChildWindows) {
        SCOPED_TRACE(name);
        if (which == MDIForm_main::ShowCardsWindow)
            continue;
        every.window.ShowChildWindow(which);
        every.window.ShowChildWindow(MDIForm_main::ShowCardsWindow);
        EXPECT_EQ(rows(), seen);
        const auto* table = every.window.ShownChildWindow()->findChild<QTableView*>(
            QStringLiteral("Table_History"));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->model()->rowCount(), seen) << "the table shows them again";
    }
}
