// The standard shortcuts on the real child windows: each window's load, save,
// clear-log and read actions carry theirs (a renamed action would quietly
// lose it), no key means two things at once, and a key does what its action
// does.
#include "access/Form_Access_Control.h"
#include "cardmemory/Form_CardMemory.h"
#include "link/ReaderCommands.h"
#include "link/UsbLink.h"
#include "polling/Form_ShowCards.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "sim/DemoField.h"
#include "sim/SimDevice.h"
#include "tests/support/FakeWorkbench.h" // ScriptedMessageBoxes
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

namespace {

using CW = MDIForm_main::ChildWindow;

class KeyboardShortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        previousDir = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        sim::PlaceDemoField(device.Board());
        ChildWindowFactories factories{
            [](Workbench& wb, QWidget* p) -> QWidget* { return new Form_Terminal(wb, p); },
            [](Workbench& wb, QWidget* p) -> QWidget* { return new Form_MifareUltraLight(wb, p); },
            [](Workbench& wb, QWidget* p) -> QWidget* { return new Form_ShowCards(wb, p); },
            [](Workbench& wb, QWidget* p) -> QWidget* { return new Form_Access_Control(wb, p); },
            [](Workbench& wb, QWidget* p) -> QWidget* { return new Form_CardMemory(wb, p); },
        };
        window = std::make_unique<MDIForm_main>(link, reader, messages, std::move(factories));
        window->Load();
    }
    void TearDown() override
    {
        window.reset();
        QDir::setCurrent(previousDir);
    }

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

    QTemporaryDir dir;
    QString previousDir;
    SimDevice device;
    UsbLink link{device};
    ReaderCommands reader{link};
    ScriptedMessageBoxes messages;
    std::unique_ptr<MDIForm_main> window;
};

TEST_F(KeyboardShortcuts, EachWindowsActionsCarryTheirKeysAndNoKeyMeansTwo)
{
    using Keys = std::multimap<QString, QString>;
    const Keys always = {{"Ctrl+Q", "mnu_Exit"}, {"F1", "mnu_About"}};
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

} // namespace
