#include "shell/SettingsFile.h"
#include "files/tests/TestFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <ostream>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using filetest::PermissionsBind;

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
        {"0\n\r0", {true, false, true}}, // LF CR: two line ends, an empty field
        {"\r\n\r\n", {false, false}},    // empty lines are empty fields
        {"0,1,,0", {true, false, false, true}},
        {" \t0\t ", {true}},
        {"0 0", {false}}, // blanks inside belong to the field
        {"00", {false}},
        {"-0", {false}},
        {"0,", {true}}, // nothing after the comma: no field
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
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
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
    const bool written = SettingsFile::WriteReplacing(
        Path(), SettingsFile::Format({true, true, true, true, true, true}));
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
                                                  | QFileDevice::ReadGroup
                                                  | QFileDevice::ReadOther));
    ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), SettingsFile::Format({})));
    EXPECT_TRUE(QFile::permissions(Path()) & QFileDevice::ReadOther);
}

TEST_F(SettingsWriteTest, AMissingDirectoryFailsSilently)
{
    const QString path = dir.filePath(QStringLiteral("gone/Orvanta.ini"));
    EXPECT_FALSE(SettingsFile::WriteReplacing(path, SettingsFile::Format({})));
    EXPECT_FALSE(QFile::exists(path));
}

// Files that a rename would turn into another file: a new owner, a new
// group, a split hard link, or no save at all in a read-only folder. They are
// rewritten in place instead, longer old text cut off behind the new.
TEST_F(SettingsWriteTest, FilesARenameWouldChangeAreRewrittenInPlace)
{
    struct Case {
        const char* what;
        // Prepares the written file; false when this process cannot.
        std::function<bool(const QByteArray& path)> prepare;
        QStringList entries;
    };
    const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("other")));
    const QByteArray folder = QFile::encodeName(dir.path());
    std::optional<PermissionsBind> bind;
    const std::vector<Case> cases = {
        {"a hard link",
         [&](const QByteArray& path) { return link(path, other) == 0; },
         {QStringLiteral("Orvanta.ini"), QStringLiteral("other")}},
        {"another user's file",
         [](const QByteArray& path) { return chown(path, 4242, 4242) == 0; },
         {QStringLiteral("Orvanta.ini")}},
        {"a group a new file would not get",
         [](const QByteArray& path) {
             return getegid() != 4243 && chown(path, geteuid(), 4243) == 0;
         },
         {QStringLiteral("Orvanta.ini")}},
        {"a read-only folder",
         [&](const QByteArray&) {
             bind.emplace();
             return chmod(folder, 0555) == 0 && faccessat(AT_FDCWD, folder, W_OK, AT_EACCESS) != 0;
         },
         {QStringLiteral("Orvanta.ini")}},
    };
    const QByteArray fresh = SettingsFile::Format({false, true, false, false, true, false});
    QString unprepared;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        unlink(other);
        ASSERT_TRUE(SettingsFile::WriteReplacing(Path(), QByteArray(40, '1')));
        const QByteArray path = QFile::encodeName(Path());
        if (!c.prepare(path)) {
            bind.reset();
            chmod(folder, 0700);
            unprepared += QLatin1String(c.what) + QStringLiteral("; ");
            continue;
        }
        struct stat before {};
        ASSERT_EQ(stat(path, &before), 0);

        EXPECT_TRUE(SettingsFile::WriteReplacing(Path(), fresh));
        bind.reset();
        ASSERT_EQ(chmod(folder, 0700), 0);

        EXPECT_EQ(Read(), fresh);
        struct stat after {};
        ASSERT_EQ(stat(path, &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(Entries(), c.entries);
    }
    if (!unprepared.isEmpty())
        GTEST_SKIP() << "not run here (other owners and groups need root): "
                     << unprepared.toStdString();
}

// What a careless user may leave under the settings file's name, made in the
// test's own folder: device nodes carry the numbers of the null and zero
// devices, so reading the latter never ends.
enum class Node { Fifo, Socket, NullDevice, ZeroDevice, Folder };

struct NodeCase {
    const char* name;
    Node node;
    bool throughLink; // "Orvanta.ini" is a symbolic link to the node
};

void PrintTo(const NodeCase& c, std::ostream* os)
{
    *os << c.name;
}

const NodeCase NodeCases[] = {
    {"Fifo", Node::Fifo, false},
    {"Socket", Node::Socket, false},
    {"NullDevice", Node::NullDevice, false},
    {"ZeroDevice", Node::ZeroDevice, false},
    {"Folder", Node::Folder, false},
    {"LinkToFifo", Node::Fifo, true},
    {"LinkToSocket", Node::Socket, true},
    {"LinkToNullDevice", Node::NullDevice, true},
    {"LinkToZeroDevice", Node::ZeroDevice, true},
    {"LinkToFolder", Node::Folder, true},
};

bool MakeSocket(const QByteArray& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= static_cast<qsizetype>(sizeof(address.sun_path)))
        return false;
    std::copy(path.begin(), path.end(), address.sun_path);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    return bound;
}

bool MakeNode(Node node, const QByteArray& path)
{
    switch (node) {
    case Node::Fifo:
        return mkfifo(path, 0666) == 0;
    case Node::Socket:
        return MakeSocket(path);
    case Node::NullDevice:
        return mknod(path, S_IFCHR | 0666, makedev(1, 3)) == 0;
    case Node::ZeroDevice:
        return mknod(path, S_IFCHR | 0666, makedev(1, 5)) == 0;
    case Node::Folder:
        return mkdir(path, 0777) == 0;
    }
    return false;
}

// ReadFile in a child process, so that a read which blocks or never ends
// fails the test instead of hanging it. Nothing when the child has not
// answered after a generous while; it is killed then.
std::optional<std::vector<bool>> ReadFileInChild(const QString& path)
{
    int channel[2];
    if (pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string answer;
        for (bool zero : SettingsFile::ReadFile(path))
            answer += zero ? '0' : '1';
        answer += '.';
        const bool sent =
            write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (child > 0 && (answer.empty() || answer.back() != '.')) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{channel[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[16];
        const ssize_t n = read(channel[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    if (answer.empty() || answer.back() != '.')
        return std::nullopt;
    std::vector<bool> fields;
    for (std::size_t i = 0; i + 1 < answer.size(); ++i)
        fields.push_back(answer[i] == '0');
    return fields;
}

TEST_F(SettingsWriteTest, AFileOrALinkToOneIsRead)
{
    const QByteArray bytes = SettingsFile::Format({false, true, false, false, true, false});
    const std::vector<bool> zero = {true, false, true, true, false, true};
    ASSERT_EQ(SettingsFile::ReadFile(Path()), std::vector<bool>{}); // none yet
    ASSERT_TRUE(SettingsFile::WriteReplacing(dir.filePath(QStringLiteral("real")), bytes));
    ASSERT_TRUE(QFile::link(QStringLiteral("real"), Path()));
    EXPECT_EQ(SettingsFile::ReadFile(Path()), zero);
    EXPECT_EQ(SettingsFile::ReadFile(dir.filePath(QStringLiteral("real"))), zero);
}

class SettingsNodeTest : public SettingsWriteTest, public ::testing::WithParamInterface<NodeCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        nodePath = QFile::encodeName(GetParam().throughLink ? dir.filePath(QStringLiteral("node"))
                                                            : Path());
        if (!MakeNode(GetParam().node, nodePath)) {
            GTEST_SKIP() << "this process may not make the node (device nodes need root)";
        }
        if (GetParam().throughLink) {
            ASSERT_EQ(symlink("node", QFile::encodeName(Path())), 0);
        }
        entriesBefore = Entries();
        ASSERT_EQ(lstat(nodePath, &nodeBefore), 0);
    }
    // The node and the link still stand as they were made.
    void ExpectUntouched() const
    {
        struct stat node {};
        ASSERT_EQ(lstat(nodePath, &node), 0);
        EXPECT_EQ(node.st_mode, nodeBefore.st_mode);
        EXPECT_EQ(node.st_ino, nodeBefore.st_ino);
        EXPECT_EQ(node.st_rdev, nodeBefore.st_rdev);
        if (GetParam().throughLink) {
            EXPECT_TRUE(QFileInfo(Path()).isSymLink());
        }
        EXPECT_EQ(Entries(), entriesBefore);
    }

    QByteArray nodePath;
    struct stat nodeBefore {};
    QStringList entriesBefore;
};

TEST_P(SettingsNodeTest, StartUpReadsNothingAndDoesNotWait)
{
    const std::optional<std::vector<bool>> fields = ReadFileInChild(Path());
    ASSERT_TRUE(fields.has_value()) << "the read blocked or did not end";
    EXPECT_EQ(*fields, std::vector<bool>{});
    ExpectUntouched();
}

TEST_P(SettingsNodeTest, ShutDownWritesNothing)
{
    EXPECT_FALSE(SettingsFile::WriteReplacing(Path(), SettingsFile::Format({})));
    ExpectUntouched();
}

INSTANTIATE_TEST_SUITE_P(Nodes, SettingsNodeTest, ::testing::ValuesIn(NodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
