// The user's config file ($XDG_CONFIG_HOME/orvanta/orvanta.conf): the INI
// text QSettings reads and writes, and the things that can stand at its
// name instead of a small regular file.
#include "shell/UserConfig.h"
#include "files/UserFile.h"
#include "files/tests/TestFolder.h"
#include "shell/PortMemory.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace filetest;

namespace {

// XDG_CONFIG_HOME pointed at a private folder while the test runs, with the
// orvanta folder made.
class UserConfigFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home_.Made());
        saved_ = qgetenv("XDG_CONFIG_HOME");
        hadSaved_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home_.Path()));
        ASSERT_EQ(::mkdir(folder_.c_str(), 0700), 0);
    }
    void TearDown() override
    {
        if (hadSaved_)
            qputenv("XDG_CONFIG_HOME", saved_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }

    PrivateFolder home_;
    std::string folder_ = home_ / "orvanta";
    std::string path_ = folder_ + "/orvanta.conf";
    QByteArray saved_;
    bool hadSaved_ = false;
};

// A file as QSettings (IniFormat) writes it: groups in order, a blank line
// between them, a value with a comma quoted, a leading "@" doubled.
TEST_F(UserConfigFile, ReadsWhatQSettingsWroteAndQSettingsReadsWhatItSaves)
{
    const char* qsettingsText =
        "[folders]\n"
        "eeprom=/home/ann/backups\n"
        "history=\"/home/ann/a, b\"\n"
        "\n"
        "[port]\n"
        "name=/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0\n";
    WriteFile(path_, qsettingsText);
    const UserConfig read = UserConfig::Load();
    EXPECT_EQ(read.LoadResult(), FileOk);
    EXPECT_EQ(read.Value(QStringLiteral("folders/eeprom")), QStringLiteral("/home/ann/backups"));
    EXPECT_EQ(read.Value(QStringLiteral("folders/history")), QStringLiteral("/home/ann/a, b"));
    EXPECT_EQ(read.Value(QStringLiteral("port/name")),
              QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0"));
    EXPECT_EQ(read.Value(QStringLiteral("port/missing")), QString());

    // Values that need quoting or escapes, saved and read back by QSettings.
    const QString awkward[] = {QStringLiteral("a,b;c=d"), QStringLiteral(" padded "),
                               QStringLiteral("back\\slash \"quoted\""), QStringLiteral("@sign"),
                               QString::fromUtf8("/home/j\xc3\xbcrgen/Karten")};
    UserConfig saved;
    for (int i = 0; i < 5; ++i)
        saved.SetValue(QStringLiteral("folders/k%1").arg(i), awkward[i]);
    WriteFile(path_, "");
    ASSERT_EQ(saved.Save(), FileOk);
    QSettings qsettings(QString::fromStdString(path_), QSettings::IniFormat);
    const UserConfig again = UserConfig::Load();
    for (int i = 0; i < 5; ++i) {
        const QString key = QStringLiteral("folders/k%1").arg(i);
        EXPECT_EQ(qsettings.value(key).toString(), awkward[i]) << key.toStdString();
        EXPECT_EQ(again.Value(key), awkward[i]) << key.toStdString();
    }
}

// What stands at the name instead of a small file of this user's is never
// opened, replaced or read whole; the choice that could not be remembered
// says why.
TEST_F(UserConfigFile, NoFifoDeviceOrHugeFileIsOpenedOrReplaced)
{
    struct Case {
        const char* what;
        int expected;
    };
    const Case cases[] = {{"FIFO", FileNotRegular},
                          {"link to a device node", FileNotRegular},
                          {"1 GB file", FileTooLarge}};
    for (const Case& c : cases) {
        ::unlink(path_.c_str());
        const std::string device = home_ / "null";
        ::unlink(device.c_str());
        if (c.what == std::string("FIFO")) {
            ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
        } else if (c.what == std::string("link to a device node")) {
            if (!IsRoot())
                continue; // making a device node needs root
            ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
            ASSERT_EQ(::symlink(device.c_str(), path_.c_str()), 0);
        } else {
            WriteFile(path_, "[port]\nname=sim\n");
            ASSERT_EQ(::truncate(path_.c_str(), 1LL << 30), 0); // sparse: no disk taken
        }
        struct stat before {};
        ASSERT_EQ(::lstat(path_.c_str(), &before), 0);

        ::alarm(120); // an open that blocks on the FIFO ends the test instead of hanging it
        const UserConfig config = UserConfig::Load();
        const QString remembered = RememberedPort();
        const int result = RememberPort(QStringLiteral("sim"), true);
        ::alarm(0);
        EXPECT_EQ(config.LoadResult(), c.expected) << c.what;
        EXPECT_EQ(remembered, QString()) << c.what;
        EXPECT_EQ(result, c.expected) << c.what << ": " << DescribeFileResult(result);

        struct stat after {};
        ASSERT_EQ(::lstat(path_.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << c.what;
        EXPECT_EQ(after.st_size, before.st_size) << c.what;
        if (c.expected == FileNotRegular && IsRoot()) {
            struct stat node {};
            ASSERT_EQ(::stat(path_.c_str(), &node), 0);
            EXPECT_FALSE(S_ISREG(node.st_mode)) << c.what << " replaced by a regular file";
        }
    }
}

// The folders missing on a first start are made; the port is kept and read
// back; a port of no stable name removes the entry again.
TEST_F(UserConfigFile, FirstChoiceMakesTheFolderAndIsReadBack)
{
    ASSERT_EQ(::rmdir(folder_.c_str()), 0);
    EXPECT_EQ(RememberPort(QStringLiteral("sim"), true), FileOk);
    EXPECT_EQ(RememberedPort(), QStringLiteral("sim"));
    EXPECT_EQ(Contents(path_), "[port]\nname=sim\n");
    EXPECT_EQ(RememberPort(QStringLiteral("/dev/pts/7"), false), FileOk);
    EXPECT_EQ(RememberedPort(), QString());
}

} // namespace
