// The port chosen in "Choose Port...", the board pulled (the simulator
// killed) and brought back under the same name (a symbolic link in a private
// folder pointed at the new pseudo-terminal): the link opens again by
// itself, with "Reader connected again", and the window in front sends its
// control code once more. A link the user closed is never reopened.
#include "link/ChosenPortDevice.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "shell/PortDialog.h"
#include "shell/PortInfoBar.h"
#include "shell/PortMemory.h"
#include "sim/SimDevice.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ReaderSimProcess.h"
#include "tests/support/RecordingDevice.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Answers the port dialog once it is up: step fills it in and presses a key.
void AnswerPortDialog(std::function<void(PortDialog&)> step, bool* seen)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, step, seen] {
        auto* dialog = qobject_cast<PortDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        *seen = true;
        step(*dialog);
    });
    poll->start();
}

int ControlCodes(const RecordingDevice& device, std::uint8_t code)
{
    const std::vector<std::uint8_t> commands = device.Commands();
    return static_cast<int>(std::count(commands.begin(), commands.end(), code));
}

class PortReplug : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.Entered());
        portLink = folder.FilePath(QStringLiteral("reader-port")).toStdString();
        // Nothing there at the start: no real port of this machine is opened.
        chosen =
            std::make_unique<ChosenPortDevice>(simulated, folder.Path().toStdString() + "/none");
        recording = std::make_unique<RecordingDevice>(*chosen);
        rig = std::make_unique<MainWindowRig>(*recording);
        rig->link.SetPortDescription(chosen.get());
        reader = &rig->reader;
        ChildWindowFactories factories;
        factories.terminal = FactoryOf<Form_Terminal>();
        window = &rig->Create(std::move(factories));
        window->SetPortSelection(chosen.get());
        window->Load();
        window->show();
    }
    void TearDown() override { rig.reset(); }
    // The link made anew and renamed over the old one, as a user re-points
    // it (ln -sf does the same in two steps).
    void PointPortAt(const std::string& pty)
    {
        const std::string fresh = portLink + ".new";
        ASSERT_EQ(::symlink(pty.c_str(), fresh.c_str()), 0);
        ASSERT_EQ(::rename(fresh.c_str(), portLink.c_str()), 0);
    }
    bool WaitForMessage(const char* text)
    {
        return MainWindowRig::WaitFor(
            [&] { return window->Panel_Message->text() == QLatin1String(text); });
    }

    OwnWorkingFolder folder{OwnWorkingFolder::Config::Inside};
    std::string portLink;
    SimDevice simulated;
    std::unique_ptr<ChosenPortDevice> chosen;
    std::unique_ptr<RecordingDevice> recording;
    std::unique_ptr<MainWindowRig> rig;
    ReaderCommands* reader = nullptr;
    MDIForm_main* window = nullptr;
};

TEST_F(PortReplug, TheChosenPortPulledAndBackIsReopenedWithTheControlCodeOnce)
{
    MDIForm_main& w = *window;
    ASSERT_FALSE(w.IsLinkOpen());
    EXPECT_EQ(w.Panel_Message->text(), QStringLiteral("Open Reader Port Failed"));
    EXPECT_TRUE(w.Bar_Port->isVisible()) << "the cause shown over the window";
    EXPECT_TRUE(w.Bar_Port->Label_Cause->text().contains(QLatin1String("does not exist")))
        << w.Bar_Port->Label_Cause->text().toStdString();

    ReaderSimProcess board;
    ASSERT_TRUE(board.Start({}));
    PointPortAt(board.PtyPath());

    // The port chosen in the dialog: its name typed, Enter for "Open".
    bool seen = false;
    AnswerPortDialog(
        [this](PortDialog& dialog) {
            EXPECT_TRUE(dialog.Buttons->button(QDialogButtonBox::Open)->isDefault());
            EXPECT_EQ(dialog.Text_PortName->text(), folder.Path() + QStringLiteral("/none"))
                << "the port in use, which the list does not hold, is kept as it is";
            dialog.Text_PortName->clear();
            QTest::keyClicks(dialog.Text_PortName, QString::fromStdString(portLink));
            QTest::keyClick(dialog.Text_PortName, Qt::Key_Return);
        },
        &seen);
    w.mnu_ChoosePort->trigger();
    ASSERT_TRUE(seen);
    ASSERT_TRUE(w.IsLinkOpen()) << w.Panel_Message->toolTip().toStdString();
    EXPECT_TRUE(w.Panel_Message->text().isEmpty());
    EXPECT_FALSE(w.Bar_Port->isVisible());
    EXPECT_EQ(w.Panel_ReaderConnected->toolTip(), QString::fromStdString(portLink));
    EXPECT_EQ(chosen->ChosenPort(), portLink);
    EXPECT_TRUE(RememberedPort().isEmpty()) << "a link of no stable name is not kept";
    recording->ClearWrites();

    board.Kill();
    ASSERT_TRUE(WaitForMessage("Reader disconnected"));
    EXPECT_FALSE(w.IsLinkOpen());
    EXPECT_TRUE(w.WatchingForReplug());

    ReaderSimProcess back;
    ASSERT_TRUE(back.Start({}));
    PointPortAt(back.PtyPath());
    ASSERT_TRUE(WaitForMessage("Reader connected again"));
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_TRUE(w.Panel_ReaderConnected->isEnabled());
    EXPECT_FALSE(w.WatchingForReplug());
    EXPECT_EQ(ControlCodes(*recording, 0xF0), 1) << "the terminal's code, once";
    EXPECT_EQ(reader->ResetRf(), 0) << "the new board answers";

    // Closed by the user: the board may come and go, the link stays closed.
    w.mnu_CloseReaderInterface->trigger();
    ASSERT_FALSE(w.IsLinkOpen());
    back.Kill();
    ReaderSimProcess third;
    ASSERT_TRUE(third.Start({}));
    PointPortAt(third.PtyPath());
    QTest::qWait(1500); // six looks of a watch that must not be running
    EXPECT_FALSE(w.WatchingForReplug());
    EXPECT_FALSE(w.IsLinkOpen());
}

// The simulated board clicked in the dialog's list (its last entry), then
// Enter for "Open": the demo field opens, and the choice is kept for the next start
// in the user's config file. Cancel (Escape) then changes nothing.
TEST_F(PortReplug, TheSimulatedBoardChosenInTheListIsOpenedAndKept)
{
    MDIForm_main& w = *window;
    EXPECT_FALSE(w.Bar_Port->Command_UseSimulatedBoard->isVisibleTo(w.Bar_Port))
        << "offered only where no FTDI port was found";
    bool seen = false;
    AnswerPortDialog(
        [](PortDialog& dialog) {
            QListWidget* list = dialog.List_Ports;
            QListWidgetItem* last = list->item(list->count() - 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(last).center());
            EXPECT_EQ(dialog.Text_PortName->text(), QStringLiteral("sim"));
            QTest::keyClick(&dialog, Qt::Key_Return);
        },
        &seen);
    w.mnu_ChoosePort->trigger();
    ASSERT_TRUE(seen);
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_FALSE(w.Bar_Port->isVisible());
    EXPECT_EQ(chosen->ChosenPort(), "sim");
    EXPECT_EQ(w.Panel_ReaderConnected->toolTip(), QStringLiteral("Simulated board (demo field)"));
    EXPECT_EQ(RememberedPort(), QStringLiteral("sim"));
    EXPECT_TRUE(QFile::exists(folder.FilePath(QStringLiteral("config/orvanta/orvanta.conf"))));
    EXPECT_EQ(reader->ResetRf(), 0);

    seen = false;
    AnswerPortDialog(
        [](PortDialog& dialog) {
            EXPECT_EQ(dialog.Text_PortName->text(), QStringLiteral("sim")) << "preselected";
            QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        &seen);
    w.mnu_ChoosePort->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(w.IsLinkOpen());
    EXPECT_EQ(chosen->ChosenPort(), "sim");
}

} // namespace
