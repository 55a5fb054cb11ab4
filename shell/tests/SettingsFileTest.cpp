#include "SettingsFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <sys/resource.h>

namespace {

std::vector<bool> Fields(const QByteArray& text, int max = SettingsFile::FieldCount)
{
    QByteArray copy = text;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return SettingsFile::ReadFields(buffer, max);
}

TEST(SettingsFieldsTest, FieldsEndAtCommasLineEndsAndTheEnd)
{
    struct Case {
        QByteArray text;
        std::vector<bool> zero;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {" 0 \r\n", {true}},
        {" 0 \r\n 1 \r\n", {true, false}},
        {"0\r0\n0", {true, true, true}},
        {"0\n\r0", {true, false, true}},       // LF CR: two line ends, an empty field
        {"\r\n\r\n", {false, false}},          // empty lines are empty fields
        {"0,1,,0", {true, false, false, true}},
        {" \t0\t ", {true}},
        {"0 0", {false}},                      // blanks inside belong to the field
        {"00", {false}},
        {"-0", {false}},
        {"0,", {true}},                        // nothing after the comma: no field
        {"1,0,1,0,1,0,1,0", {false, true, false, true, false, true}}, // six at most
    };
    for (const Case& c : cases)
        EXPECT_EQ(Fields(c.text), c.zero) << c.text.toStdString();
}

TEST(SettingsFileFormatTest, ThirtyBytesOfSpaceDigitSpaceCrLf)
{
    const QByteArray bytes = SettingsFile::Format({true, false, false, true, false, true});
    EXPECT_EQ(bytes, QByteArray(" 1 \r\n 0 \r\n 0 \r\n 1 \r\n 0 \r\n 1 \r\n"));
    EXPECT_EQ(bytes.size(), 30);
}

class SettingsWriteTest : public ::testing::Test {
protected:
    QString Path() const { return dir.filePath(QStringLiteral("Orvanta.ini")); }
    QByteArray Read() const
    {
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() const
    {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
};

TEST_F(SettingsWriteTest, ReplacesTheFileAndLeavesNoTemporaryFile)
{
    const QByteArray first = SettingsFile::Format({true, false, false, false, false, true});
    const QByteArray second = SettingsFile::Format({false, false, true, false, true, false});
    ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), first));
    EXPECT_EQ(Read(), first);
    ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), second));
    EXPECT_EQ(Read(), second);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Orvanta.ini")});
}

// A write that fails half way (here: the file size limit, as a full disk
// would) leaves the earlier file whole instead of a torn one.
TEST_F(SettingsWriteTest, AFailedWriteKeepsTheOldFile)
{
    const QByteArray old = SettingsFile::Format({false, true, false, false, false, true});
    ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), old));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    tiny.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    const bool written =
        SettingsFile::WriteReplacing(Path(), SettingsFile::Format({true, true, true, true, true, true}));
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Read(), old);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Orvanta.ini")});
}

TEST_F(SettingsWriteTest, ASymbolicLinkIsWrittenThroughAndStaysALink)
{
    const QString real = dir.filePath(QStringLiteral("kept/Orvanta.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kept")));
    ASSERT_TRUE(QFile::link(real, Path()));
    const QByteArray bytes = SettingsFile::Format({false, false, true, false, true, false});
    ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), bytes));
    EXPECT_TRUE(QFileInfo(Path()).isSymLink());
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
}

TEST_F(SettingsWriteTest, ANewFileTakesTheUmaskAndAnOldOneKeepsItsPermissions)
{
    const mode_t saved = umask(0077);
    const bool written = SettingsFile::WriteReplacing(Path(), SettingsFile::Format({}));
    umask(saved);
    ASSERT_TRUE(written);
    const QFileDevice::Permissions fresh = QFile::permissions(Path());
    EXPECT_TRUE(fresh & QFileDevice::WriteOwner);
    EXPECT_FALSE(fresh & (QFileDevice::ReadGroup | QFileDevice::ReadOther));

    ASSERT_TRUE(QFile::setPermissions(Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), SettingsFile::Format({})));
    EXPECT_TRUE(QFile::permissions(Path()) & QFileDevice::ReadOther);
}

TEST_F(SettingsWriteTest, AMissingDirectoryFailsSilently)
{
    const QString path = dir.filePath(QStringLiteral("gone/Orvanta.ini"));
    EXPECT_FALSE(SettingsFile::WriteReplacing(path, SettingsFile::Format({})));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
