// A port that opens with no reader behind it (a serial port with nothing on
// it, played by a pseudo-terminal whose other side never answers): the
// panel keeps "Reader Connected", since the port did open, and the bar says
// that no reader answers, with Choose Port. A board that answers shows no bar.
#include "link/SerialPortDevice.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/PortInfoBar.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/PtyBoard.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SilentPort : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.Ok());
        ASSERT_TRUE(folder.Entered());
        rig.link.SetPortDescription(&device);
    }
    void TearDown() override { window.reset(); }
    MDIForm_main& Start()
    {
        ChildWindowFactories factories;
        factories.terminal = FactoryOf<Form_Terminal>();
        return rig.Start(std::move(factories));
    }

    PtyPair pty;
    OwnWorkingFolder folder;
    SerialPortDevice device{QString::fromStdString(pty.SlavePath())};
    MainWindowRig rig{device};
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

} // namespace

TEST_F(SilentPort, APortWithoutAReaderSaysSoBesideReaderConnected)
{
    MDIForm_main& w = Start();
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_TRUE(w.Panel_ReaderConnected->isEnabled());
    EXPECT_EQ(w.Panel_ReaderConnected->text(), QStringLiteral("  Reader Connected  "));
    EXPECT_FALSE(w.Bar_Port->isHidden());
    EXPECT_EQ(w.Bar_Port->Label_Cause->text(),
              QStringLiteral("The port opened, but no reader answers"));
    EXPECT_FALSE(w.Bar_Port->Command_ChoosePort->isHidden());
    // The terminal's control code is what was asked, once.
    EXPECT_EQ(pty.ReadMaster(3, 1000), (ByteBuffer{0xA5, 0xF0, 0x00}));

    // Closed and opened again: asked again, still nothing.
    w.mnu_CloseReaderInterface->trigger();
    w.Bar_Port->hide();
    w.mnu_OpenReaderInterface->trigger();
    EXPECT_FALSE(w.Bar_Port->isHidden());
    EXPECT_TRUE(w.Panel_ReaderConnected->isEnabled());
}

TEST_F(SilentPort, ABoardThatAnswersShowsNoBar)
{
    // Every request answered status 0 without data.
    PtyBoard board(pty, [](const ByteBuffer&) { return ByteBuffer{0xA5, 0x00, 0x00}; });
    MDIForm_main& w = Start();
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_TRUE(w.Bar_Port->isHidden());
    w.mnu_CloseReaderInterface->trigger();
    w.mnu_OpenReaderInterface->trigger();
    EXPECT_TRUE(w.Bar_Port->isHidden());
}
