// Keeping what the terminal and the log show: the terminal's log file (the
// file alone and through the Terminal menu), timestamps, and the Log menu's
// "Save Log As...".
#include "files/tests/TestFolder.h"
#include "shell/Form_Terminal.h"
#include "shell/LogTextFile.h"
#include "shell/MDIForm_main.h"
#include "shell/TerminalLogFile.h"
#include "shell/tests/TestChildWindow.h"
#include "tests/support/FakeWorkbench.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using filetest::FileSizeLimit;

namespace {

// A file that can't be opened reads as the text "<missing>", so a comparison tells a deleted file
// from an empty one.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly empties a file that already exists, so the bytes given are all it holds afterwards.
// The file is closed on return and can be opened by the code under test at once. A failed ASSERT
// leaves this helper only; the calling test runs on, though it is marked as failed.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The size is passed along because the bytes may include zeros, which would end a plain C string
// early.
QByteArray AsBytes(const ByteBuffer& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// The length comes from strlen, so this suits text without a zero byte; data with zeros is built
// as a ByteBuffer directly or by EveryValue.
ByteBuffer Bytes(const char* text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    return ByteBuffer(p, p + std::strlen(text));
}

// Every byte value, `count` bytes in all.
ByteBuffer EveryValue(std::size_t count, std::size_t first = 0)
{
    ByteBuffer bytes(count);
    // The cast wraps at 256: EveryValue(1200) runs through 0 to 255 four times (1024 bytes) and
    // ends with 0 to 175.
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// True while this process holds a descriptor of the file at path.
bool HeldOpen(const QString& path)
{
    // The links under /proc/self/fd hold resolved paths, so the wanted path has to be resolved too
    // before comparing. canonical throws when the path doesn't exist, so ask this only about a
    // file that is still there.
    const std::filesystem::path wanted = std::filesystem::canonical(path.toStdString());
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, a descriptor that can't be read as a link gives an empty path
        // instead of an exception, and an empty path never equals the wanted one.
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == wanted)
            return true;
    }
    return false;
}

// ---- the file alone ----

TEST(TerminalLogFileTest, AppendsToWhatTheFileHoldsWithNothingHeldBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("terminal.log"));
    WriteFile(path, "before\n");
    TerminalLogFile log;
    ASSERT_EQ(log.Open(path), 0);
    EXPECT_TRUE(log.IsOpen());
    // A zero, a byte above 0x7F and a CR LF pair show that the bytes go to the file without being
    // cut short or translated as text.
    EXPECT_EQ(log.Append(ByteBuffer{0x00, 0xFF, '\r', '\n'}), 0);
    EXPECT_EQ(log.Append(ByteBuffer{}), 0);
    // Written through: the file holds the bytes before any close.
    EXPECT_EQ(ReadAll(path), QByteArray("before\n\0\xFF\r\n", 11));
    EXPECT_EQ(log.Close(), 0);
    EXPECT_FALSE(log.IsOpen());
    EXPECT_FALSE(HeldOpen(path));
    // After Close an append is refused with EBADF and does not open the file again; the size below
    // stays at 11, the 7 bytes of "before\n" and the 4 appended.
    EXPECT_EQ(log.Append(ByteBuffer{1}), EBADF);
    EXPECT_EQ(ReadAll(path).size(), 11);
}

TEST(TerminalLogFileTest, OpensOnlyRegularFiles)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const struct {
        QString path;
        int error;
    } cases[] = {
        {dir.filePath(QStringLiteral("missing/terminal.log")), ENOENT},
        {dir.path(), FileNotRegular},
        {fifo, FileNotRegular}, // refused at once, without waiting for a reader
    };
    // Each path gets a fresh object, so no result depends on an earlier refused open.
    for (const auto& c : cases) {
        TerminalLogFile log;
        EXPECT_EQ(log.Open(c.path), c.error) << c.path.toStdString();
        EXPECT_FALSE(log.IsOpen());
    }
    // The error code is the same for a directory and a FIFO, yet the text names the kind. That is
    // why Describe is asked on the very object whose open was refused.
    TerminalLogFile log;
    ASSERT_EQ(log.Open(fifo), FileNotRegular);
    EXPECT_EQ(log.Describe(FileNotRegular),
              QStringLiteral("the file is a FIFO, not a regular file"));
    EXPECT_EQ(log.Describe(ENOENT), QStringLiteral("No such file or directory"));
}

TEST(TerminalLogFileTest, AFullFileKeepsWhatFitAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("terminal.log"));
    const ByteBuffer stream = EveryValue(1200);
    TerminalLogFile log;
    ASSERT_EQ(log.Open(path), 0);
    {
        // The cap of 1000 bytes lasts for this block. The first 600 bytes fit; of the next 600
        // only 400 do, so the second append reports EFBIG and the file keeps the first 1000 bytes
        // of the stream, including the part of the append that failed.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.Ok());
        EXPECT_EQ(log.Append(ByteView(stream).first(600)), 0);
        EXPECT_EQ(log.Append(ByteView(stream).subspan(600)), EFBIG);
    }
    EXPECT_EQ(ReadAll(path), AsBytes(ByteBuffer(stream.begin(), stream.begin() + 1000)));
}

// ---- the Terminal menu ----

// The main window over the scripted device with the terminal shown, in a
// working directory of its own.
class TerminalLogMenuTest : public ::testing::Test {
protected:
    // The working folder is checked before the window starts, because the program's settings file
    // is named relative to the current directory. The Ultralight entry gets a test child without a
    // control code that registers itself as the log, which the "Save Log As..." tests fill.
    void SetUp() override
    {
        ASSERT_TRUE(folder.Entered());
        ChildWindowFactories factories;
        factories.terminal = FactoryOf<Form_Terminal>();
        factories.ultraLight = [this](Workbench& wb, QWidget* parent) -> QWidget* {
            return new TestChildWindow(wb, parent, QStringLiteral("Orvanta - Mifare Ultra Light"),
                                       std::nullopt, true, journal);
        };
        rig.Start(std::move(factories));
        ASSERT_NE(window->Terminal(), nullptr);
    }
    // The window goes first, while the device, the journal and the folder it works with still
    // exist.
    void TearDown() override { window.reset(); }

    // The timer's handler is called directly, so a test decides exactly which bytes belong to one
    // tick and needs no event loop. The terminal has to be the window shown.
    void Tick(const ByteBuffer& bytes)
    {
        device.PushUnsolicited(bytes);
        window->Terminal()->Timer_Terminal_Timer();
    }
    // "Log to File..." answered with path (or cancelled when path is empty).
    void LogTo(const QString& path)
    {
        if (!path.isEmpty())
            messages.QueueSaveFile(path);
        // The entry is a toggle: triggered while it is checked it closes the log instead, so LogTo
        // is meant for when logging is off.
        window->mnu_TerminalLogToFile->trigger();
    }
    bool Logging() const { return window->mnu_TerminalLogToFile->isChecked(); }
    QString Shown() const { return window->Terminal()->Text_Terminal->toPlainText(); }

    // The order of these members matters: logPath is built from folder, rig takes device, and
    // messages and window are references into rig. Members are destroyed in reverse, so the folder
    // outlives everything that has files in it.
    OwnWorkingFolder folder;
    const QString logPath = folder.FilePath(QStringLiteral("terminal.log"));
    ScriptedDevice device;
    ChildJournal journal;
    MainWindowRig rig{device};
    ScriptedMessageBoxes& messages = rig.messages;
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

TEST_F(TerminalLogMenuTest, LogsEveryByteAsReceivedAppendingToTheFile)
{
    WriteFile(logPath, "kept|");
    LogTo(logPath);
    ASSERT_TRUE(Logging());
    ASSERT_EQ(messages.ShownBoxes().size(), 1u);
    EXPECT_EQ(messages.ShownBoxes()[0].kind, QStringLiteral("save")); // no "replace?" question
    EXPECT_EQ(messages.ShownBoxes()[0].title, QStringLiteral("Log to File"));

    // ASCII, HEX and timestamps change what is shown, never what is logged.
    const ByteBuffer values = EveryValue(256);
    Tick(values);
    window->mnu_HEX->trigger();
    Tick(Bytes("\r\nhex"));
    window->mnu_TerminalTimestamps->trigger();
    Tick(Bytes("\rstamped\n"));
    EXPECT_TRUE(Shown().contains(QStringLiteral("68 65 78 "))); // "hex" as a dump
    EXPECT_TRUE(Shown().contains(QStringLiteral("] \n0D 73 74 ")));
    // Joining QByteArrays goes by their sizes, so the zero byte at the start of the values doesn't
    // cut the expected content.
    const QByteArray logged = "kept|" + AsBytes(values) + "\r\nhex\rstamped\n";
    EXPECT_EQ(ReadAll(logPath), logged);

    // Unchecked: closed, and nothing more is logged.
    window->mnu_TerminalLogToFile->trigger();
    EXPECT_FALSE(Logging());
    EXPECT_FALSE(HeldOpen(logPath));
    // The terminal still receives this tick, so the unchanged file shows that it is the log that
    // stopped and not the reading.
    Tick(Bytes("unlogged"));
    EXPECT_EQ(ReadAll(logPath), logged);

    // Checked again: appended behind what is there.
    LogTo(logPath);
    ASSERT_TRUE(Logging());
    Tick(Bytes("again"));
    EXPECT_EQ(ReadAll(logPath), logged + "again");
    EXPECT_TRUE(window->Panel_Message->text().isEmpty());
}

TEST_F(TerminalLogMenuTest, ClosingTheWindowOrTheProgramClosesTheFile)
{
    LogTo(logPath);
    ASSERT_TRUE(Logging());
    ASSERT_TRUE(HeldOpen(logPath));
    // Another child window takes the terminal's place, and the log file goes with the terminal.
    // The menu entry belongs to the main window, which lives on, so it has to be unchecked as
    // well; an ordinary close leaves no message.
    window->ShowChildWindow(MDIForm_main::UltraLightWindow);
    EXPECT_FALSE(HeldOpen(logPath));
    EXPECT_FALSE(Logging());
    EXPECT_TRUE(window->Panel_Message->text().isEmpty());

    window->ShowChildWindow(MDIForm_main::TerminalWindow);
    LogTo(logPath);
    ASSERT_TRUE(HeldOpen(logPath));
    window->mnu_Exit->trigger();
    EXPECT_FALSE(HeldOpen(logPath));
    // Neither entry is a setting: the file keeps its six lines.
    EXPECT_EQ(ReadAll(QStringLiteral("Orvanta.ini")).size(), 30);
}

TEST_F(TerminalLogMenuTest, ACancelledOrFailedOpenLeavesTheEntryUnchecked)
{
    LogTo(QString()); // the dialog cancelled
    EXPECT_FALSE(Logging());
    EXPECT_TRUE(window->Panel_Message->text().isEmpty());

    // The log file itself may be new, but its folder has to exist: a missing one is not created
    // and the open fails with ENOENT.
    LogTo(folder.FilePath(QStringLiteral("missing/terminal.log")));
    EXPECT_FALSE(Logging());
    EXPECT_EQ(window->Panel_Message->text(),
              QStringLiteral("Terminal log not started: No such file or directory"));
    Tick(Bytes("shown")); // the terminal goes on as before
    EXPECT_EQ(Shown(), QStringLiteral("shown"));
}

TEST_F(TerminalLogMenuTest, AWriteErrorStopsTheLogOnceAndKeepsWhatWasWritten)
{
    LogTo(logPath);
    ASSERT_TRUE(Logging());
    const ByteBuffer stream = EveryValue(1200);
    // The first 600 bytes are logged without a limit; the next tick brings 600 more under a cap of
    // 1000, so 400 of them still reach the file.
    Tick(ByteBuffer(stream.begin(), stream.begin() + 600));
    {
        FileSizeLimit limit(1000); // the file system fills up
        ASSERT_TRUE(limit.Ok());
        Tick(ByteBuffer(stream.begin() + 600, stream.end()));
    }
    EXPECT_FALSE(Logging());
    EXPECT_FALSE(HeldOpen(logPath));
    EXPECT_EQ(window->Panel_Message->text(),
              QStringLiteral("Terminal log stopped: File too large"));
    EXPECT_EQ(ReadAll(logPath), AsBytes(ByteBuffer(stream.begin(), stream.begin() + 1000)));
    // One character is shown for each byte. A CR LF pair would count as a single break, but in
    // these values LF (10) comes before CR (13) with two others between them, so no pair occurs.
    EXPECT_EQ(Shown().size(), 1200); // the display lost nothing

    // Said once: later ticks do not repeat it.
    window->Panel_Message->clear();
    Tick(Bytes("later"));
    EXPECT_TRUE(window->Panel_Message->text().isEmpty());
    // The cap is gone by now, so a size still at 1000 means that logging has really ended and
    // isn't merely blocked.
    EXPECT_EQ(ReadAll(logPath).size(), 1000);
    EXPECT_TRUE(messages.ShownBoxes().size() == 1u); // the dialog only, no box
}

TEST_F(TerminalLogMenuTest, AFileDeletedOrReplacedWhileLoggingUnchecksTheEntryOnce)
{
    // Both changes leave the log's descriptor on a file that logPath no longer names, so writes
    // would go on succeeding unseen. The second pass starts with no file at logPath, as the first
    // deleted it, so opening the log also has to create one.
    const struct {
        const char* name;
        void (*change)(const QString& path);
    } cases[] = {
        {"deleted", [](const QString& path) { QFile::remove(path); }},
        {"replaced",
         [](const QString& path) {
             // The new file is written beside the old one and renamed over it. Writing to logPath
             // directly would keep the same file and change only its content.
             WriteFile(path + ".new", "another file\n");
             std::filesystem::rename((path + ".new").toStdString(), path.toStdString());
         }},
    };
    for (const auto& c : cases) {
        window->Panel_Message->clear();
        LogTo(logPath);
        ASSERT_TRUE(Logging()) << c.name;
        Tick(Bytes("logged"));
        c.change(logPath);
        window->Terminal()->Timer_Terminal_Timer(); // noticed with nothing received
        EXPECT_FALSE(Logging()) << c.name;
        // HeldOpen can't answer here: it throws for a deleted path, and for a replaced one the old
        // descriptor's link no longer reads as that path. The terminal is asked instead.
        EXPECT_FALSE(window->Terminal()->IsLogging()) << c.name; // the file is closed
        EXPECT_EQ(window->Panel_Message->text(),
                  QStringLiteral("Terminal log stopped: the file was deleted, replaced or "
                                 "changed meanwhile"))
            << c.name;
        window->Panel_Message->clear();
        Tick(Bytes("after"));
        EXPECT_TRUE(window->Panel_Message->text().isEmpty()) << c.name; // said once
        EXPECT_FALSE(ReadAll(logPath).contains("after")) << c.name;
    }
}

// ---- timestamps ----

// Ticks of the terminal over a fake main window, on a clock that starts at
// 10:00:00.000 and moves 50 ms a tick.
TEST(TerminalTimestampsTest, EachTickThatShowsBytesStartsALineWithItsTime)
{
    // The timestamps setting is given for each tick, so a case can switch it in the middle of a
    // line.
    struct TickBytes {
        const char* bytes;
        bool stamped;
    };
    // In the split CR LF case the second tick drops its leading LF and stamps "y" with .050, and
    // the third, a lone LF, shows nothing and gets no time. In the HEX case 17 bytes make one full
    // row of 16 with its text beside it, and a last row with 67 alone.
    const struct {
        const char* name;
        bool ascii;
        std::vector<TickBytes> ticks;
        const char* shown;
    } cases[] = {
        {"ASCII: ticks inside a line break it",
         true,
         {{"ab", true}, {"c\r\n", true}, {"d", true}},
         "[10:00:00.000] ab\n[10:00:00.050] c\n[10:00:00.100] d"},
        {"ASCII: the LF of a split CR LF is no new line",
         true,
         {{"x\r", true}, {"\ny\r", true}, {"\n", true}},
         "[10:00:00.000] x\n[10:00:00.050] y\n"},
        {"ASCII: switched on inside a line",
         true,
         {{"ab", false}, {"cd", true}, {"ef", false}},
         "ab\n[10:00:00.050] cdef"},
        {"HEX: the time on the line before the dump",
         false,
         {{"AB", true}, {"0123456789abcdefg", true}},
         "[10:00:00.000] \n41 42 \n[10:00:00.050] \n"
         "30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66    0123456789abcdef\n67 \n"},
    };
    // Device, workbench and terminal are new for each case, so an unfinished line or a pending CR
    // can't carry over into the next.
    for (const auto& c : cases) {
        ScriptedDevice device;
        FakeWorkbench workbench{device};
        ASSERT_TRUE(workbench.OpenLink());
        workbench.asciiMode = c.ascii;
        Form_Terminal terminal(workbench, nullptr);
        QTime now(10, 0);
        // Reading the clock moves it on, so a stamped tick that shows bytes must read it just
        // once. A tick without a stamp is moved on by the loop below instead: "cd", the second
        // tick of its case, therefore gets .050 although no time was asked for before it.
        terminal.SetClock([&now] {
            const QTime tick = now;
            now = now.addMSecs(50);
            return tick;
        });
        for (const TickBytes& tick : c.ticks) {
            workbench.timestamps = tick.stamped;
            device.PushUnsolicited(Bytes(tick.bytes));
            terminal.Timer_Terminal_Timer();
            if (!tick.stamped)
                now = now.addMSecs(50);
        }
        EXPECT_EQ(terminal.Text_Terminal->toPlainText(), QString::fromLatin1(c.shown)) << c.name;
    }
}

// ---- the Log menu ----

TEST(LogTextFileTest, EveryLineEndsInCrLf)
{
    // LF, CR LF and a lone CR each count as one line break: "a\r\nb\rc\n\n" has four and is saved
    // with four CR LF. Text without a final break gains none, and other characters are saved as
    // UTF-8.
    const struct {
        QString shown;
        QByteArray saved;
    } cases[] = {
        {QString(), QByteArray()},
        {QStringLiteral("one"), "one"},
        {QStringLiteral("one\ntwo\n"), "one\r\ntwo\r\n"},
        {QStringLiteral("a\r\nb\rc\n\n"), "a\r\nb\r\nc\r\n\r\n"},
        {QStringLiteral("\u00e9"), "\xC3\xA9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogTextWithCrLf(c.shown), c.saved) << c.shown.toStdString();
}

TEST_F(TerminalLogMenuTest, SaveLogAsWritesTheLogWithCrLfOrLeavesTheFileWhole)
{
    window->ShowChildWindow(MDIForm_main::UltraLightWindow);
    auto* child = dynamic_cast<TestChildWindow*>(window->ShownChildWindow());
    ASSERT_NE(child, nullptr);
    const QString path = folder.FilePath(QStringLiteral("ultralight.txt"));
    // This text has 44 bytes and the log saved over it 21, so a save that didn't shorten the file
    // would leave a tail behind.
    WriteFile(path, "an older, longer file that is replaced whole");

    child->log = QStringLiteral("Request\nATQA 44 00\n");
    messages.QueueSaveFile(path);
    window->mnu_LogSaveAs->trigger();
    ASSERT_EQ(messages.ShownBoxes().size(), 1u);
    // Unlike the terminal's log, which appends, this save replaces the file, so the dialog has to
    // ask before an existing one is chosen.
    EXPECT_EQ(messages.ShownBoxes()[0].kind, QStringLiteral("save, confirm replace"));
    EXPECT_EQ(messages.ShownBoxes()[0].title, QStringLiteral("Save Log As"));
    EXPECT_EQ(ReadAll(path), QByteArray("Request\r\nATQA 44 00\r\n"));

    // A save that fails half-way leaves the file as it was, and no stray
    // temporary file beside it.
    const QStringList before = QDir(folder.Path()).entryList(QDir::Files);
    // 5000 characters can't fit under the cap of 100 bytes set below, so the save breaks off after
    // it has begun.
    child->log = QString(5000, QLatin1Char('x'));
    messages.QueueSaveFile(path);
    {
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.Ok());
        window->mnu_LogSaveAs->trigger();
    }
    EXPECT_EQ(ReadAll(path), QByteArray("Request\r\nATQA 44 00\r\n"));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), before);
    // Two save dialogs and one box with the reason; the save that worked showed no box of its own.
    ASSERT_EQ(messages.ShownBoxes().size(), 3u);
    EXPECT_EQ(messages.ShownBoxes()[2].kind, QStringLiteral("inform"));
    EXPECT_TRUE(messages.ShownBoxes()[2].text.startsWith(QStringLiteral("The log was not saved: ")))
        << messages.ShownBoxes()[2].text.toStdString();

    // Cancelled: nothing written.
    window->mnu_LogSaveAs->trigger();
    EXPECT_EQ(ReadAll(path), QByteArray("Request\r\nATQA 44 00\r\n"));
    // The cancelled dialog is the fourth entry; no box follows it, since cancelling is not a
    // failure.
    EXPECT_EQ(messages.ShownBoxes().size(), 4u);
}

// Through the file layer: a symbolic link is written through and stays a
// link; a FIFO is refused with the reason and stays a FIFO.
TEST_F(TerminalLogMenuTest, SaveLogAsWritesThroughALinkAndRefusesAFifo)
{
    window->ShowChildWindow(MDIForm_main::UltraLightWindow);
    auto* child = dynamic_cast<TestChildWindow*>(window->ShownChildWindow());
    ASSERT_NE(child, nullptr);
    child->log = QStringLiteral("Request\n");
    const QString target = folder.FilePath(QStringLiteral("target.txt"));
    const QString link = folder.FilePath(QStringLiteral("link.txt"));
    WriteFile(target, "old");
    // The link holds a relative name, which is resolved from the link's own folder and so leads to
    // target.txt beside it.
    ASSERT_EQ(::symlink("target.txt", link.toLocal8Bit().constData()), 0);
    messages.QueueSaveFile(link);
    window->mnu_LogSaveAs->trigger();
    // Renaming a finished temporary file over the chosen name would turn the link into a regular
    // file and leave the target with "old".
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadAll(target), QByteArray("Request\r\n"));

    const QString fifo = folder.FilePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    messages.QueueSaveFile(fifo);
    // Nothing reads from this FIFO, so a save that opened it for writing in the ordinary way would
    // wait here forever.
    window->mnu_LogSaveAs->trigger();
    ASSERT_EQ(messages.ShownBoxes().size(), 3u);
    EXPECT_EQ(messages.ShownBoxes()[2].text,
              QStringLiteral("The log was not saved: the file is a FIFO, not a regular file"));
    struct stat info {};
    // lstat looks at the name itself without following a link, so this shows that the entry is
    // still the FIFO and wasn't replaced by a saved file.
    ASSERT_EQ(::lstat(fifo.toLocal8Bit().constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

} // namespace
