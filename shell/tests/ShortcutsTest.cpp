// Standard shortcuts beside the contract's captions: fixed ones on the main
// window's entries, and those of the window in front moved to its own
// actions at every switch, so no key ever means two actions.
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/tests/TestChildWindow.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using CW = MDIForm_main::ChildWindow;

// Every action reachable from the menu bar whose menu is shown, with its
// shortcut.
void CollectShortcuts(QMenu* menu, std::multimap<QString, QString>& keys)
{
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            if (action->isVisible())
                CollectShortcuts(action->menu(), keys);
        } else if (!action->shortcut().isEmpty()) {
            keys.emplace(action->shortcut().toString(), action->objectName());
        }
    }
}

class Shortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Entered());
        rig.Start(TestChildWindows(journal));
    }
    void TearDown() override { window.reset(); }
    std::multimap<QString, QString> ShownShortcuts() const
    {
        std::multimap<QString, QString> keys;
        for (QAction* top : window->menuBar()->actions())
            if (top->isVisible() && top->menu())
                CollectShortcuts(top->menu(), keys);
        return keys;
    }

    OwnWorkingFolder folder;
    ScriptedDevice device;
    ChildJournal journal;
    MainWindowRig rig{device};
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

TEST_F(Shortcuts, EachWindowHasItsOwnAndNoKeyMeansTwoActions)
{
    MDIForm_main& w = *window;
    EXPECT_EQ(w.mnu_Exit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(w.mnu_About->shortcut(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(w.mnu_Exit->text().remove(QLatin1Char('&')), QStringLiteral("Exit"))
        << "the caption as it was";
    EXPECT_EQ(w.mnu_About->text().remove(QLatin1Char('&')), QStringLiteral("About"));

    // Every window's: the window switches, Exit and About.
    const std::multimap<QString, QString> always = {
        {"Ctrl+Q", "mnu_Exit"},
        {"F1", "mnu_About"},
        {"Ctrl+1", "mnu_ShowTerminaWindow"},
        {"Ctrl+2", "mnu_ShowMifareUltraLightWindow"},
        {"Ctrl+3", "mnu_ShowAllCards"},
        {"Ctrl+4", "mnu_ShowAccessControl"},
        {"Ctrl+5", "mnu_ShowCardMemory"},
    };
    const struct {
        CW window;
        std::multimap<QString, QString> keys;
    } cases[] = {
        {CW::TerminalWindow, {{"Ctrl+L", "mnu_TerminaDisplayClear"}}},
        {CW::UltraLightWindow, {{"Ctrl+L", "mnu_LogClear"}, {"Ctrl+S", "mnu_LogSaveAs"}}},
        {CW::ShowCardsWindow, {}},
        {CW::TerminalWindow, {{"Ctrl+L", "mnu_TerminaDisplayClear"}}},
    };
    for (const auto& c : cases) {
        w.ShowChildWindow(c.window);
        std::multimap<QString, QString> expected = always;
        expected.insert(c.keys.begin(), c.keys.end());
        EXPECT_EQ(ShownShortcuts(), expected) << "window " << c.window;
        // The hidden menus hold none that could clash with the shown ones.
        for (QMenu* hidden : {w.mnu_TerminalDisplay, w.mnu_Log}) {
            if (hidden->menuAction()->isVisible())
                continue;
            for (QAction* action : hidden->actions())
                EXPECT_TRUE(action->shortcut().isEmpty())
                    << action->objectName().toStdString() << " in window " << c.window;
        }
    }
}

} // namespace
