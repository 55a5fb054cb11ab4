// The window inside the real main window: created by its Window entry, it
// reads the image 500 ms later; closed by a switch, it reads nothing more.
#include "sim/SimDevice.h"

#include "access/Form_Access_Control.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/RecordingDevice.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AccessInMainWindow : public ::testing::Test {
protected:
    AccessInMainWindow()
    {
        sim.Board().Eeprom().Write(264, 0x04);
        sim.Board().Eeprom().Write(265, 0xA1);
        sim.Board().Eeprom().Write(266, 0xB2);
        sim.Board().Eeprom().Write(267, 0xC3);
        factories.accessControl = FactoryOf<Form_Access_Control>();
        factories.terminal = BlankWindow();
    }

    int Reads() const { return static_cast<int>(wire.Addresses(0xF6).size()); }

    SimDevice sim{SimDevice::Options{SimDevice::Clock::Virtual, false, 0}};
    RecordingDevice wire{sim};
    MainWindowRig rig{wire};
    ChildWindowFactories factories;
};

TEST_F(AccessInMainWindow, TheWindowEntryOpensItAndTheTimedReadFollows)
{
    MDIForm_main& main = rig.Create(std::move(factories));
    ASSERT_TRUE(rig.Open());

    auto* form = rig.Show<Form_Access_Control>(MDIForm_main::AccessControlWindow);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(main.windowTitle(), "Orvanta - Access Control Configuration");
    EXPECT_EQ(wire.Writes().back(), (ByteBuffer{0xA5, 0xF3, 0x00}));
    EXPECT_EQ(Reads(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(Reads(), 183, 3000);
    EXPECT_EQ(form->Text_Access_Ctrl_UID[0]->text(), "04 A1 B2 C3 ");
    EXPECT_EQ(wire.Commands().back(), 0xF3);
}

TEST_F(AccessInMainWindow, SwitchingAwayBeforeTheTimerFiresReadsNothing)
{
    MDIForm_main& main = rig.Create(std::move(factories));
    rig.Open();
    main.ShowChildWindow(MDIForm_main::AccessControlWindow);
    QPointer<QWidget> form = main.ShownChildWindow();
    ASSERT_TRUE(form);

    main.ShowChildWindow(MDIForm_main::TerminalWindow);
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 3000);
    QTest::qWait(700);
    EXPECT_EQ(Reads(), 0);
}

} // namespace

namespace {
QStringList MenuBarTitles(const MDIForm_main& main)
{
    QStringList titles;
    for (QAction* action : main.menuBar()->actions())
        if (action->isVisible())
            titles << action->text().remove(QLatin1Char('&')); // as shown, the mnemonic aside
    return titles;
}
} // namespace

TEST_F(AccessInMainWindow, TheConfigurationMenuShowsWithTheWindowOnly)
{
    MDIForm_main& main = rig.Create(std::move(factories));
    rig.Open();
    main.ShowChildWindow(MDIForm_main::TerminalWindow);
    const QStringList withTerminal = MenuBarTitles(main);
    EXPECT_FALSE(withTerminal.contains(QStringLiteral("Configuration")));

    main.ShowChildWindow(MDIForm_main::AccessControlWindow);
    QStringList expected = withTerminal;
    expected.removeAll(QStringLiteral("Terminal"));
    expected.insert(expected.indexOf(QStringLiteral("Window")), QStringLiteral("Configuration"));
    EXPECT_EQ(MenuBarTitles(main), expected);

    main.ShowChildWindow(MDIForm_main::TerminalWindow);
    EXPECT_EQ(MenuBarTitles(main), withTerminal);
}
