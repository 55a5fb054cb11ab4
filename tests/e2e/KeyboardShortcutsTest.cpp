// The standard shortcuts on the real child windows: each window's load, save,
// clear-log and read actions carry theirs (a renamed action would quietly
// lose it), no key means two things at once, and a key does what its action
// does.
#include "access/Form_Access_Control.h"
#include "cardmemory/Form_CardMemory.h"
#include "polling/Form_ShowCards.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/PortInfoBar.h"
#include "sim/DemoField.h"
#include "sim/SimDevice.h"
#include "tests/support/MainWindowRig.h"
#include "ultralight/Form_MifareUltraLight.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <utility>

namespace {

using CW = MDIForm_main::ChildWindow;

class KeyboardShortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Entered());
        sim::PlaceDemoField(device.Board());
        rig.Start({FactoryOf<Form_Terminal>(), FactoryOf<Form_MifareUltraLight>(),
                   FactoryOf<Form_ShowCards>(), FactoryOf<Form_Access_Control>(),
                   FactoryOf<Form_CardMemory>()});
    }
    void TearDown() override { window.reset(); }

    // Every shortcut the user can reach now: the actions of the menus shown
    // and the buttons of the child window, by key.
    std::multimap<QString, QString> Reachable() const
    {
        std::multimap<QString, QString> keys;
        std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu())
                    collect(a->menu());
                else if (!a->shortcut().isEmpty())
                    keys.emplace(a->shortcut().toString(), a->objectName());
            }
        };
        for (QAction* top : window->menuBar()->actions())
            if (top->isVisible() && top->menu())
                collect(top->menu());
        if (QWidget* shown = window->ShownChildWindow())
            for (QAbstractButton* b : shown->findChildren<QAbstractButton*>())
                if (!b->shortcut().isEmpty())
                    keys.emplace(b->shortcut().toString(), b->objectName());
        return keys;
    }

    OwnWorkingFolder folder;
    SimDevice device;
    MainWindowRig rig{device};
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

TEST_F(KeyboardShortcuts, EachWindowsActionsCarryTheirKeysAndNoKeyMeansTwo)
{
    using Keys = std::multimap<QString, QString>;
    const Keys always = {{"Ctrl+Q", "mnu_Exit"},
                         {"F1", "mnu_About"},
                         {"Ctrl+1", "mnu_ShowTerminaWindow"},
                         {"Ctrl+2", "mnu_ShowMifareUltraLightWindow"},
                         {"Ctrl+3", "mnu_ShowAllCards"},
                         {"Ctrl+4", "mnu_ShowAccessControl"},
                         {"Ctrl+5", "mnu_ShowCardMemory"}};
    const struct {
        CW window;
        Keys keys;
    } cases[] = {
        {CW::TerminalWindow, {{"Ctrl+L", "mnu_TerminaDisplayClear"}}},
        {CW::UltraLightWindow,
         {{"Ctrl+L", "mnu_LogClear"}, {"Ctrl+S", "mnu_LogSaveAs"}, {"F5", "Command_MF_UL_Read"}}},
        {CW::ShowCardsWindow, {{"Ctrl+S", "mnu_ExportHistory"}}},
        {CW::AccessControlWindow,
         {{"Ctrl+S", "mnu_BackUpToFile"},
          {"Ctrl+O", "mnu_RestoreFromFile"},
          {"F5", "Command_ReadConfig"}}},
        {CW::CardMemoryWindow,
         {{"Ctrl+L", "mnu_LogClear"},
          {"Ctrl+S", "mnu_CardSaveDump"},
          {"Ctrl+O", "mnu_CardLoadDump"},
          {"F5", "mnu_CardRead"}}},
    };
    for (const auto& c : cases) {
        window->ShowChildWindow(c.window);
        Keys expected = always;
        expected.insert(c.keys.begin(), c.keys.end());
        EXPECT_EQ(Reachable(), expected) << "window " << c.window;
    }
}

// F5 in the Ultralight window reads, as its "Read" button does.
TEST_F(KeyboardShortcuts, F5ReadsInTheUltralightWindow)
{
    window->ShowChildWindow(CW::UltraLightWindow);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
    auto* form = qobject_cast<Form_MifareUltraLight*>(window->ShownChildWindow());
    ASSERT_NE(form, nullptr);
    form->Text_Log->clear();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(form->isAncestorOf(QApplication::focusWidget()))
        << "the keyboard is in the window shown";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    // A button's shortcut clicks it as the mouse would, a moment later.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return form->Text_Log->toPlainText().startsWith(QLatin1String("Read Page ")); },
        10000))
        << form->Text_Log->toPlainText().toStdString();
}

// The windows by keyboard: Ctrl+1 to Ctrl+5 show the Window menu's entries,
// Ctrl+Tab the next one and Ctrl+Shift+Tab the one before, round from the
// last to the first; wherever the focus is, the terminal's text and the
// Ultralight window's log included.
TEST_F(KeyboardShortcuts, KeysSwitchBetweenTheWindows)
{
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
    const auto shown = [&] {
        const QList<QAction*> entries = window->mnu_Window->actions();
        for (int i = 0; i < MDIForm_main::ChildWindowCount; ++i)
            if (entries.at(i)->isChecked())
                return i;
        return -1;
    };
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), key, modifiers);
    };
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int shown; // the Window entry shown after the key
    } steps[] = {
        {Qt::Key_2, Qt::ControlModifier, CW::UltraLightWindow},
        {Qt::Key_5, Qt::ControlModifier, CW::CardMemoryWindow},
        {Qt::Key_3, Qt::ControlModifier, CW::ShowCardsWindow},
        {Qt::Key_4, Qt::ControlModifier, CW::AccessControlWindow},
        {Qt::Key_1, Qt::ControlModifier, CW::TerminalWindow},
        {Qt::Key_Tab, Qt::ControlModifier, CW::UltraLightWindow},
        {Qt::Key_Tab, Qt::ControlModifier, CW::ShowCardsWindow},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, CW::UltraLightWindow},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, CW::TerminalWindow},
        {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, CW::CardMemoryWindow},
        {Qt::Key_Tab, Qt::ControlModifier, CW::TerminalWindow},
    };
    ASSERT_EQ(shown(), CW::TerminalWindow);
    for (const auto& step : steps) {
        // The focus in the window's text, where Tab could be taken as typing.
        if (auto* text = window->ShownChildWindow()->findChild<QPlainTextEdit*>()) {
            text->setFocus(Qt::OtherFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), text);
        }
        press(step.key, step.modifiers);
        EXPECT_EQ(shown(), step.shown) << "key " << step.key << " to " << step.shown;
        ASSERT_NE(window->ShownChildWindow(), nullptr);
    }
}

// Tab does not stay in the terminal's text: with the port bar shown, Tab
// from the text reaches the bar's buttons and comes back, and Shift+Tab the
// same way backwards.
TEST_F(KeyboardShortcuts, TabLeavesTheTerminalForThePortBar)
{
    window->ShowChildWindow(CW::TerminalWindow);
    window->Bar_Port->ShowFailure(QStringLiteral("No reader port was found."), true);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
    auto* terminal = window->Terminal();
    ASSERT_NE(terminal, nullptr);
    terminal->Text_Terminal->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), terminal->Text_Terminal);

    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()}, {Qt::Key_Backtab, Qt::ShiftModifier}}) {
        terminal->Text_Terminal->setFocus(Qt::OtherFocusReason);
        std::set<QWidget*> reached;
        for (int press = 0; press < 10; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
            reached.insert(QApplication::focusWidget());
            if (QApplication::focusWidget() == terminal->Text_Terminal)
                break;
        }
        SCOPED_TRACE(key);
        EXPECT_TRUE(reached.count(window->Bar_Port->Command_ChoosePort));
        EXPECT_TRUE(reached.count(window->Bar_Port->Command_UseSimulatedBoard));
        EXPECT_TRUE(reached.count(window->Bar_Port->Command_Dismiss));
        EXPECT_EQ(QApplication::focusWidget(), terminal->Text_Terminal) << "round to the text";
        EXPECT_TRUE(terminal->Text_Terminal->toPlainText().isEmpty()) << "no tab typed";
    }
}

} // namespace
