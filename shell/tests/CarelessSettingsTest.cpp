// Settings files a careless user (or a damaged disk) leaves behind, and a
// working directory that has become read-only by the time the program ends:
// start-up always reaches a usable state, shut-down fails silently, touches
// nothing but a regular file and never leaves a temporary file behind.
#include "files/tests/TestFolder.h"
#include "shell/Form_Terminal.h"
#include "shell/MDIForm_main.h"
#include "tests/support/MainWindowRig.h"
#include "tests/support/ScriptedDevice.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using filetest::PermissionsBind;

namespace {

using Marks = std::array<bool, 6>; // Terminal, UltraLight, Show Cards, Access, Black, ASCII
constexpr Marks Defaults = {true, false, false, false, false, true};

class CarelessSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Entered()); }
    void TearDown() override
    {
        window.reset();
        chmod(QFile::encodeName(folder.Path()).constData(), 0700);
        chmod("Orvanta.ini", 0600);
    }

    MDIForm_main& Create()
    {
        return rig.Create({FactoryOf<Form_Terminal>(), BlankWindow(), BlankWindow(), BlankWindow(),
                           BlankWindow()});
    }
    Marks Current() const
    {
        return {window->mnu_ShowTerminaWindow->isChecked(),
                window->mnu_ShowMifareUltraLightWindow->isChecked(),
                window->mnu_ShowAllCards->isChecked(),
                window->mnu_ShowAccessControl->isChecked(),
                window->mnu_Terminal_BlackBackround->isChecked(),
                window->mnu_ASCCI->isChecked()};
    }
    // "Exit", then the end of the program.
    void Exit() { rig.Exit(); }

    static void WriteSettings(const QByteArray& bytes)
    {
        QFile file(QStringLiteral("Orvanta.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    static QByteArray ReadSettings()
    {
        QFile file(QStringLiteral("Orvanta.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() const
    {
        return QDir(folder.Path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    OwnWorkingFolder folder;
    ScriptedDevice device;
    MainWindowRig rig{device};
    std::unique_ptr<MDIForm_main>& window = rig.window;
};

TEST_F(CarelessSettingsTest, DamagedFilesStartInAUsableState)
{
    constexpr qsizetype Huge = 50 * 1024 * 1024;
    const QByteArray sixFields = " 0 \r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n";
    struct Case {
        const char* what;
        QByteArray bytes;
        Marks marks;                     // after LoadSettings
        MDIForm_main::ChildWindow shown; // after start-up
    };
    const std::vector<Case> cases = {
        {"empty", QByteArray(), Defaults, MDIForm_main::TerminalWindow},
        // Three fields, each set (not "0"), then the short-file fallback.
        {"binary",
         QByteArray("\x00\x01\xff\xfe,\x80\r\n\x00\x1a", 10),
         {true, true, true, false, false, true},
         MDIForm_main::TerminalWindow},
        {"lone NUL bytes", QByteArray(64, '\0'), Defaults, MDIForm_main::TerminalWindow},
        {"UTF-16 text",
         QByteArray("\xff\xfe 0\0 \0\r\0\n\0", 11),
         {true, true, true, false, false, true},
         MDIForm_main::TerminalWindow},
        {"non-Latin digits",
         QByteArray("\xd9\xa0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n"),
         {true, false, false, true, false, false},
         MDIForm_main::TerminalWindow},
        // One field of 50 MB: read through in constant memory, then the file ends.
        {"50 MB without a line end", QByteArray(Huge, '0'), Defaults, MDIForm_main::TerminalWindow},
        // Six good fields and 50 MB of junk behind them, which is never read.
        {"50 MB behind six fields",
         sixFields + QByteArray(Huge, '\xA5'),
         {false, false, true, false, true, false},
         MDIForm_main::ShowCardsWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSettings(c.bytes);
        Create().LoadSettings();
        EXPECT_EQ(Current(), c.marks);
        EXPECT_NE(window->mnu_ASCCI->isChecked(), window->mnu_HEX->isChecked());

        window.reset();
        Create().Load();
        ASSERT_NE(window->ShownChildWindow(), nullptr);
        for (int i = 0; i < MDIForm_main::StoredChildWindowCount; ++i) {
            const bool chosen = i == c.shown;
            EXPECT_EQ(Current()[static_cast<std::size_t>(i)], chosen) << "Window entry " << i;
        }
        EXPECT_EQ(window->Terminal() != nullptr, c.shown == MDIForm_main::TerminalWindow);
        window.reset(); // ends without "Exit": the file stays as the case wrote it
    }
}

// A file that cannot be read starts with the defaults; since the program may
// not write it either, shut-down leaves it (and its permissions) alone.
TEST_F(CarelessSettingsTest, UnreadableFileStartsWithDefaultsAndStaysAsItWas)
{
    const QByteArray old = " 0 \r\n 1 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n";
    WriteSettings(old);
    ASSERT_EQ(chmod("Orvanta.ini", 0), 0);
    {
        PermissionsBind bind;
        if (QFile file(QStringLiteral("Orvanta.ini")); file.open(QIODevice::ReadOnly))
            GTEST_SKIP() << "file permissions do not bind this process";

        Create().Load();
        EXPECT_EQ(Current(), Defaults);
        EXPECT_NE(window->Terminal(), nullptr);
        window->mnu_HEX->trigger();
        Exit();
    }
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Orvanta.ini")});
    struct stat info {};
    ASSERT_EQ(stat("Orvanta.ini", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0u);
    ASSERT_EQ(chmod("Orvanta.ini", 0600), 0);
    EXPECT_EQ(ReadSettings(), old);
}

// The same for a file made read-only: it keeps the marks it pins.
TEST_F(CarelessSettingsTest, ReadOnlyFileIsNotReplacedAtShutDown)
{
    const QByteArray pinned = " 0 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n";
    WriteSettings(pinned);
    ASSERT_EQ(chmod("Orvanta.ini", 0444), 0);
    {
        PermissionsBind bind;
        if (QFile file(QStringLiteral("Orvanta.ini"));
            file.open(QIODevice::WriteOnly | QIODevice::Append))
            GTEST_SKIP() << "file permissions do not bind this process";
        Create().Load();
        EXPECT_TRUE(window->mnu_ShowMifareUltraLightWindow->isChecked());
        window->mnu_ShowTerminaWindow->trigger();
        window->mnu_Terminal_BlackBackround->trigger();
        Exit();
    }
    EXPECT_EQ(ReadSettings(), pinned);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Orvanta.ini")});
}

// The working directory turns read-only while the program runs, the file in
// it stays writable: shut-down rewrites the file in place (the same file, no
// temporary one beside it) and the program still ends as usual (CloseLink
// once more).
TEST_F(CarelessSettingsTest, ReadOnlyDirectoryAtShutDownRewritesTheFileInPlace)
{
    WriteSettings(" 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
    struct stat before {};
    ASSERT_EQ(stat("Orvanta.ini", &before), 0);
    const QByteArray dirName = QFile::encodeName(folder.Path());
    {
        PermissionsBind bind;
        Create().Load();
        window->mnu_ShowAllCards->trigger();
        window->mnu_Terminal_BlackBackround->trigger();
        window->mnu_HEX->trigger();

        ASSERT_EQ(chmod(dirName.constData(), 0555), 0);
        if (QFile probe(folder.FilePath(QStringLiteral("probe")));
            probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "directory permissions do not bind this process";
        }
        device.ClearRecords();
        Exit();
        EXPECT_EQ(device.CallNames(), std::vector<std::string>{"FT_Close"});
    }
    ASSERT_EQ(chmod(dirName.constData(), 0700), 0);
    EXPECT_EQ(ReadSettings(), QByteArray(" 0 \r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n 0 \r\n"));
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Orvanta.ini")});
    struct stat after {};
    ASSERT_EQ(stat("Orvanta.ini", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
}

// A user's "ln -s /dev/null Orvanta.ini", with a node of that device made in
// the test's folder: shut-down leaves the device node as it is.
TEST_F(CarelessSettingsTest, ASettingsLinkToADeviceIsLeftAloneAtShutDown)
{
    if (mknod("null", S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "this process may not make device nodes";
    ASSERT_EQ(symlink("null", "Orvanta.ini"), 0);
    Create().Load();
    EXPECT_EQ(Current(), Defaults);
    window->mnu_ShowAllCards->trigger();
    Exit();

    struct stat node {};
    ASSERT_EQ(lstat("null", &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_EQ(node.st_rdev, makedev(1, 3));
    ASSERT_EQ(lstat("Orvanta.ini", &node), 0);
    EXPECT_TRUE(S_ISLNK(node.st_mode));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("null"), QStringLiteral("Orvanta.ini")}));
}

TEST_F(CarelessSettingsTest, AFifoNamedLikeTheSettingsNeitherBlocksStartUpNorIsWritten)
{
    ASSERT_EQ(mkfifo("Orvanta.ini", 0600), 0);
    Create().Load(); // opening the FIFO for reading would wait for a writer forever
    EXPECT_EQ(Current(), Defaults);
    window->mnu_ShowAllCards->trigger();
    Exit();

    struct stat node {};
    ASSERT_EQ(lstat("Orvanta.ini", &node), 0);
    EXPECT_TRUE(S_ISFIFO(node.st_mode));
    EXPECT_EQ(Entries(), (QStringList{QStringLiteral("Orvanta.ini")}));
}

} // namespace
