// The bar over the workspace when the port does not open: the cause as the
// device layer words it, "Choose Port..." always, "Use Simulated Board" only
// where no FTDI port was found; the simulated board chosen there is opened
// and remembered. The panel keeps "Open Reader Port Failed" and its tooltip.
#include "shell/MDIForm_main.h"
#include "shell/PortDialog.h"
#include "shell/PortInfoBar.h"
#include "shell/PortMemory.h"
#include "shell/ReaderPort.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// What the device layer says about its port, and where a choice goes.
struct FakePort final : PortDescription, PortSelection {
    std::string OpenedPort() const override { return failure.empty() ? chosen : std::string(); }
    std::string OpenFailure() const override { return failure; }
    bool HungUp() override { return false; }
    OpenFailureKind FailureKind() const override { return kind; }
    std::string ChosenPort() const override { return chosen; }
    void ChoosePort(const std::string& port) override { chosen = port; }

    std::string failure;
    OpenFailureKind kind = OpenFailureKind::Other;
    std::string chosen;
};

class PortBar : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Entered());
        rig.link.SetPortDescription(&port);
    }
    void TearDown() override
    {
        window.reset();
        rig.link.SetPortDescription(nullptr);
    }
    MDIForm_main& StartWithout(OpenFailureKind kind, const std::string& failure)
    {
        device.SetAttached(false);
        port.kind = kind;
        port.failure = failure;
        rig.Create();
        window->SetPortSelection(&port);
        window->Load();
        window->show();
        return *window;
    }

    OwnWorkingFolder folder{OwnWorkingFolder::Config::Inside};
    ScriptedDevice device;
    FakePort port;
    MainWindowRig rig{device};
    std::unique_ptr<MDIForm_main>& window = rig.window;
    ScriptedMessageBoxes& messages = rig.messages;
};

TEST_F(PortBar, EachCauseWithItsActions)
{
    const struct {
        OpenFailureKind kind;
        const char* failure;
        bool simulatedBoardOffered;
    } cases[] = {
        {OpenFailureKind::NoFtdiPort, "No FTDI serial port (USB vendor id 0403) found.", true},
        {OpenFailureKind::Busy, "/dev/ttyUSB0 is busy: another program has it open.", false},
        {OpenFailureKind::PermissionDenied, "Permission denied on /dev/ttyUSB0 (group dialout).",
         false},
    };
    for (const auto& c : cases) {
        MDIForm_main& w = StartWithout(c.kind, c.failure);
        EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed"));
        EXPECT_EQ(w.Panel_Message->toolTip(), QLatin1String(c.failure));
        EXPECT_TRUE(w.Bar_Port->isVisible()) << c.failure;
        EXPECT_EQ(w.Bar_Port->Label_Cause->text(), QLatin1String(c.failure));
        EXPECT_TRUE(w.Bar_Port->Command_ChoosePort->isVisible());
        EXPECT_EQ(w.Bar_Port->Command_UseSimulatedBoard->isVisible(), c.simulatedBoardOffered)
            << c.failure;
        w.Bar_Port->Command_Dismiss->click();
        EXPECT_FALSE(w.Bar_Port->isVisible());
        EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed"))
            << "the panel stays as it is";
    }
}

TEST_F(PortBar, TheSimulatedBoardOnTheBarIsOpenedAndRemembered)
{
    MDIForm_main& w = StartWithout(OpenFailureKind::NoFtdiPort, "No FTDI serial port found.");
    device.SetAttached(true);
    port.failure.clear();
    w.Bar_Port->Command_UseSimulatedBoard->click();
    EXPECT_EQ(port.chosen, "sim");
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_FALSE(w.Bar_Port->isVisible());
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    EXPECT_EQ(RememberedPort(), QStringLiteral("sim"));

    // Only a stable name is kept: another choice forgets it.
    w.UsePort("/dev/pts/4", false);
    EXPECT_EQ(port.chosen, "/dev/pts/4");
    EXPECT_TRUE(RememberedPort().isEmpty());
}

// The config file is a FIFO (or anything else that is no small file of this
// user's): the board opens all the same, and the panel says that the choice
// was not kept and, in its tooltip, why.
TEST_F(PortBar, AChoiceThatCannotBeRememberedSaysSo)
{
    ASSERT_TRUE(QDir(folder.Path()).mkpath(QStringLiteral("config/orvanta")));
    const QByteArray fifo =
        folder.FilePath(QStringLiteral("config/orvanta/orvanta.conf")).toLocal8Bit();
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    MDIForm_main& w = StartWithout(OpenFailureKind::NoFtdiPort, "No FTDI serial port found.");
    device.SetAttached(true);
    port.failure.clear();
    w.Bar_Port->Command_UseSimulatedBoard->click();
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("The port chosen could not be remembered"));
    EXPECT_EQ(w.Panel_Message->toolTip(), QStringLiteral("the file is a FIFO, not a regular file"));
    struct stat info {};
    ASSERT_EQ(::lstat(fifo.constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}
} // namespace

TEST(PortDialogName, ARememberedNameIsShownEscapedAndStillOpensAsItIs)
{
    const std::string remembered = "/tmp/r\x1b]0;owned\x07\nx";
    PortDialog dialog({{"sim", SimulatedPortText, false, true}}, remembered);
    const QString shown = dialog.Text_PortName->text();
    EXPECT_FALSE(shown.contains(QChar(0x1b))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('\n'))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("\\x1B]0;owned\\x07"))) << shown.toStdString();
    // Taken unchanged, the field stands for the name itself.
    EXPECT_EQ(dialog.ChosenPort(), remembered);

    dialog.Text_PortName->setText(QStringLiteral(" /dev/ttyUSB0 "));
    EXPECT_EQ(dialog.ChosenPort(), "/dev/ttyUSB0");
    dialog.List_Ports->setCurrentRow(0);
    EXPECT_EQ(dialog.ChosenPort(), "sim");
    EXPECT_TRUE(dialog.ChosenPortIsStable());
}

TEST(IgnoredPortNote, SaysWhyWithTheNameEscapedAndCut)
{
    using V = RememberedPortVerdict;
    EXPECT_TRUE(ReaderPort::IgnoredPortNote("sim", V::Usable).isEmpty());
    const struct {
        V verdict;
        const char* why;
    } cases[] = {
        {V::NotARememberedKind, "only a /dev/serial/by-id name or the simulated board"},
        {V::Missing, "it is not there now"},
        {V::NotASerialPort, "it is not a serial port"},
    };
    for (const auto& c : cases) {
        const QString note = ReaderPort::IgnoredPortNote("/tmp/x\x1b[2J\n", c.verdict);
        EXPECT_TRUE(note.contains(QLatin1String(c.why))) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("/tmp/x\\x1B[2J\\x0A"))) << note.toStdString();
        EXPECT_FALSE(note.contains(QChar(0x1b)) || note.contains(QLatin1Char('\n')))
            << note.toStdString();
    }
    const QString longNote =
        ReaderPort::IgnoredPortNote(std::string(5000, 'n'), V::NotARememberedKind);
    EXPECT_LT(longNote.size(), 300) << "one line of the status bar";
}

TEST_F(PortBar, ANoteOnThePortKeepsWhatThePanelSays)
{
    MDIForm_main& w = StartWithout(OpenFailureKind::NotFound, "/dev/x does not exist.");
    w.NotePort(QStringLiteral("The remembered port /x was ignored: it is not a serial port."));
    EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed"));
    EXPECT_TRUE(w.Panel_Message->toolTip().startsWith(QStringLiteral("The remembered port /x")))
        << w.Panel_Message->toolTip().toStdString();
    EXPECT_TRUE(w.Panel_Message->toolTip().contains(QStringLiteral("/dev/x does not exist.")));
}
