#include "files/UserFile.h"
#include "files/tests/FileKinds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace filekinds;

namespace {

constexpr std::size_t Cap = 64;
const std::string NewContent = "new content, longer than the old\n";

// The exact result of each of the three ways for each kind.
struct Row {
    Kind kind;
    int read;
    int save;
    int append;
};

const Row Rows[] = {
    {Kind::Regular, FileOk, FileOk, FileOk},
    {Kind::LinkToRegular, FileOk, FileOk, FileOk},
    {Kind::DanglingLink, ENOENT, FileOk, FileOk},
    {Kind::LinkLoop, ELOOP, ELOOP, ELOOP},
    {Kind::OthersLink, FileLinkNotTrusted, FileLinkNotTrusted, FileLinkNotTrusted},
    {Kind::LinkToDevice, FileNotRegular, FileNotRegular, FileNotRegular},
    {Kind::Fifo, FileNotRegular, FileNotRegular, FileNotRegular},
    {Kind::DeviceNode, FileNotRegular, FileNotRegular, FileNotRegular},
    {Kind::Socket, FileNotRegular, FileNotRegular, FileNotRegular},
    {Kind::Directory, FileNotRegular, FileNotRegular, FileNotRegular},
    {Kind::TooLarge, FileTooLarge, FileOk, FileOk},
    {Kind::Unreadable, EACCES, EACCES, EACCES},
    {Kind::ReadOnlyFolder, FileOk, FileOk, FileOk},
    {Kind::LongName, FileOk, FileOk, FileOk},
    {Kind::FullDisk, FileOk, EFBIG, EFBIG},
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << KindName(row.kind);
}

FileKind KindFound(Kind kind)
{
    switch (kind) {
    case Kind::Fifo:
        return FileKind::Fifo;
    case Kind::DeviceNode:
    case Kind::LinkToDevice:
        return FileKind::CharDevice;
    case Kind::Socket:
        return FileKind::Socket;
    default:
        return FileKind::Directory;
    }
}

class FileKindTable : public testing::TestWithParam<Row> {};

std::string RowName(const testing::TestParamInfo<Row>& info)
{
    return KindName(info.param.kind);
}

// A refusal leaves the name and the file behind it exactly as they were,
// and a FIFO or device node is not even opened.
void ExpectRefusal(const Scene& scene, int result, const FileFacts& facts, const OpenWatch& watch)
{
    if (MustNotBeOpened(scene.GetKind())) {
        EXPECT_FALSE(watch.WasOpened()); // before Untouched() reads the file itself
    }
    EXPECT_TRUE(scene.Untouched());
    EXPECT_TRUE(scene.NoStrayFiles());
    if (result == FileLinkNotTrusted) {
        EXPECT_EQ(facts.linkOwner, 65534u);
    }
    if (result == FileNotRegular) {
        EXPECT_EQ(facts.kind, KindFound(scene.GetKind()));
    }
    EXPECT_FALSE(DescribeFileResult(result, facts).empty());
}

TEST_P(FileKindTable, Read)
{
    const Row row = GetParam();
    Scene scene(row.kind, Cap);
    if (!scene.Skip().empty())
        GTEST_SKIP() << scene.Skip();
    OpenWatch watch(scene.Path());
    ::alarm(120); // a FIFO that blocks the open ends the test instead of hanging it
    std::string bytes = "unchanged";
    FileFacts facts;
    const int result = ReadUserFile(scene.Path(), Cap, bytes, &facts);
    ::alarm(0);
    EXPECT_EQ(result, row.read) << DescribeFileResult(result, facts);
    if (result == FileOk) {
        EXPECT_EQ(bytes, Scene::OldContent);
        return;
    }
    EXPECT_EQ(bytes, "unchanged");
    ExpectRefusal(scene, result, facts, watch);
    if (result == FileTooLarge) {
        EXPECT_EQ(facts.size, Cap + 1);
        EXPECT_EQ(facts.limit, Cap);
    }
}

TEST_P(FileKindTable, Save)
{
    const Row row = GetParam();
    Scene scene(row.kind, Cap);
    if (!scene.Skip().empty())
        GTEST_SKIP() << scene.Skip();
    OpenWatch watch(scene.Path());
    ::alarm(120);
    FileFacts facts;
    const int result = SaveUserFile(scene.Path(), NewContent, &facts);
    ::alarm(0);
    EXPECT_EQ(result, row.save) << DescribeFileResult(result, facts);
    if (result != FileOk) {
        ExpectRefusal(scene, result, facts, watch);
        return;
    }
    EXPECT_EQ(Contents(scene.Target()), NewContent);
    EXPECT_TRUE(scene.NameKeptItsKind()); // a link stays a link
    EXPECT_TRUE(scene.NoStrayFiles());
    if (row.kind == Kind::ReadOnlyFolder || row.kind == Kind::LinkToRegular) {
        EXPECT_TRUE(scene.SameInode()); // rewritten where it stands
    }
}

TEST_P(FileKindTable, Append)
{
    const Row row = GetParam();
    Scene scene(row.kind, Cap);
    if (!scene.Skip().empty())
        GTEST_SKIP() << scene.Skip();
    OpenWatch watch(scene.Path());
    ::alarm(120);
    AppendFile log;
    FileFacts facts;
    int result = log.Open(scene.Path(), &facts);
    ::alarm(0);
    if (result == FileOk)
        result = log.Append(NewContent.data(), NewContent.size());
    EXPECT_EQ(result, row.append) << DescribeFileResult(result, facts);
    if (row.append == FileOk) {
        const std::string before =
            row.kind == Kind::DanglingLink ? ""
            : row.kind == Kind::TooLarge
                ? Scene::OldContent + std::string(Cap + 1 - std::strlen(Scene::OldContent), ' ')
                : Scene::OldContent;
        EXPECT_EQ(Contents(scene.Target()), before + NewContent);
        EXPECT_TRUE(scene.NameKeptItsKind());
    } else if (row.kind != Kind::FullDisk) {
        EXPECT_FALSE(log.IsOpen());
        ExpectRefusal(scene, result, facts, watch);
    } else {
        EXPECT_EQ(Contents(scene.Target()), Scene::OldContent);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FileKindTable, testing::ValuesIn(Rows), RowName);

struct stat StatOf(const std::string& path)
{
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info;
}

// The rename keeps the permission bits, but never setuid, setgid or sticky;
// a new file takes the umask's.
TEST(SaveUserFileModes, ReplacedFileKeepsItsBitsWithoutSetIdNewFileTakesTheUmask)
{
    PrivateFolder folder;
    const std::string file = folder / "file";
    struct Case {
        mode_t old;
        mode_t saved;
    };
    for (const Case c :
         {Case{0640, 0640}, Case{04755, 0755}, Case{06775, 0775}, Case{01600, 0600}}) {
        WriteFile(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), c.old), 0);
        ASSERT_EQ(SaveUserFile(file, "new"), FileOk);
        EXPECT_EQ(StatOf(file).st_mode & 07777, c.saved) << std::oct << c.old;
        EXPECT_EQ(Contents(file), "new");
    }
    for (const mode_t mask : {mode_t{077}, mode_t{022}}) {
        const mode_t previous = ::umask(mask);
        const std::string fresh = folder / ("new" + std::to_string(mask));
        const int result = SaveUserFile(fresh, "bytes");
        ::umask(previous);
        ASSERT_EQ(result, FileOk);
        EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0666 & ~mask);
    }
}

// A file with a second name is rewritten where it stands, so both names
// keep sharing it; so is one of another owner, which keeps its owner.
TEST(SaveUserFileIdentity, HardLinkedOrForeignFileIsRewrittenInPlace)
{
    PrivateFolder folder;
    const std::string file = folder / "file";
    const std::string second = folder / "second";
    WriteFile(file, "old old old");
    ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
    const ino_t inode = StatOf(file).st_ino;
    ASSERT_EQ(SaveUserFile(file, "new"), FileOk);
    EXPECT_EQ(StatOf(file).st_ino, inode);
    EXPECT_EQ(StatOf(file).st_nlink, 2u);
    EXPECT_EQ(Contents(second), "new");

    if (!IsRoot())
        GTEST_SKIP() << "a file of another owner needs root to make";
    const std::string foreign = folder / "foreign";
    WriteFile(foreign, "theirs");
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    const ino_t foreignInode = StatOf(foreign).st_ino;
    ASSERT_EQ(SaveUserFile(foreign, "new"), FileOk);
    EXPECT_EQ(StatOf(foreign).st_ino, foreignInode);
    EXPECT_EQ(StatOf(foreign).st_uid, 65534u);
    EXPECT_EQ(StatOf(foreign).st_gid, 65534u);
    EXPECT_EQ(Contents(foreign), "new");
}

// A new file and a replaced one with a name of the greatest length the file
// system takes: the temporary name beside it must not be longer.
TEST(SaveUserFileNames, NameAtTheLengthLimitSaves)
{
    PrivateFolder folder;
    const std::string name = folder / std::string(NAME_MAX, 'n');
    ASSERT_EQ(SaveUserFile(name, "first"), FileOk);
    ASSERT_EQ(SaveUserFile(name, "second"), FileOk);
    EXPECT_EQ(Contents(name), "second");
    EXPECT_EQ(SaveUserFile(name + "n", "x"), ENAMETOOLONG);
}

// Links of another user, tried as that user would: planted in a sticky,
// world-writable folder (as /tmp is) where the workbench saves.
class OtherUsersLinks : public testing::Test {
protected:
    void SetUp() override
    {
        if (!IsRoot())
            GTEST_SKIP() << "a link of another user (nobody) needs root to make";
        ASSERT_EQ(::chmod(folder_.Path().c_str(), 01777), 0);
        WriteFile(victim_, "the victim's own text\n");
    }
    // A link at name to target, owned by user `owner`.
    void Plant(const std::string& name, const std::string& target, uid_t owner)
    {
        ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
        ASSERT_EQ(::lchown(name.c_str(), owner, owner), 0);
    }

    PrivateFolder folder_;
    std::string victim_ = folder_ / "victim.txt";
};

TEST_F(OtherUsersLinks, AreFollowedByNoReaderOrWriter)
{
    const std::string planted = folder_ / "Orvanta.ini";
    Plant(planted, victim_, 65534);
    const std::string ours = folder_ / "ours";
    Plant(ours, planted, ::geteuid()); // our own link to theirs: the chain counts
    for (const std::string& path : {planted, ours}) {
        FileFacts facts;
        EXPECT_EQ(SaveUserFile(path, "30 settings bytes", &facts), FileLinkNotTrusted);
        EXPECT_EQ(facts.linkOwner, 65534u);
        EXPECT_NE(DescribeFileResult(FileLinkNotTrusted, facts).find("user 65534"),
                  std::string::npos);
        std::string bytes;
        EXPECT_EQ(ReadUserFile(path, 1024, bytes), FileLinkNotTrusted);
        AppendFile log;
        EXPECT_EQ(log.Open(path), FileLinkNotTrusted);
        EXPECT_FALSE(log.IsOpen());
    }
    EXPECT_EQ(Contents(victim_), "the victim's own text\n");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
}

TEST_F(OtherUsersLinks, RootsAndOursAreFollowed)
{
    const std::string link = folder_ / "link";
    Plant(link, victim_, 0);
    EXPECT_EQ(SaveUserFile(link, "through"), FileOk);
    EXPECT_EQ(Contents(victim_), "through");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

// A save over a link to a setuid program or a device never gives the saved
// name the target's mode: the one is refused (someone else's link), the
// other is no regular file; a new name takes the umask.
TEST_F(OtherUsersLinks, SaveNeverTakesTheModeOfALinksTarget)
{
    const std::string program = folder_ / "program";
    WriteFile(program, "#!/bin/sh\n");
    ASSERT_EQ(::chmod(program.c_str(), 04755), 0);
    const std::string toProgram = folder_ / "dump.bin";
    Plant(toProgram, program, 65534);
    EXPECT_EQ(SaveUserFile(toProgram, "dump"), FileLinkNotTrusted);
    EXPECT_EQ(Contents(program), "#!/bin/sh\n");
    EXPECT_EQ(StatOf(program).st_mode & 07777, 04755u);

    const std::string device = folder_ / "null";
    ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    const std::string toDevice = folder_ / "log.txt";
    Plant(toDevice, device, ::geteuid());
    const mode_t previous = ::umask(077);
    EXPECT_EQ(SaveUserFile(toDevice, "log"), FileNotRegular);
    const std::string fresh = folder_ / "fresh.txt";
    EXPECT_EQ(SaveUserFile(fresh, "log"), FileOk);
    ::umask(previous);
    EXPECT_TRUE(S_ISCHR(StatOf(device).st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(toDevice));
    EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0600u);
}

// The log notices that the file it writes is gone or another, and writes
// nothing more, not even to the new file of that name.
TEST(AppendFileWatch, NoticesDeletionAndReplacement)
{
    PrivateFolder folder;
    const std::string path = folder / "terminal.log";
    struct Case {
        const char* name;
        void (*change)(const std::string& path);
    };
    const Case cases[] = {
        {"deleted", [](const std::string& p) { ::unlink(p.c_str()); }},
        {"replaced",
         [](const std::string& p) {
             WriteFile(p + ".new", "other\n");
             ::rename((p + ".new").c_str(), p.c_str());
         }},
    };
    for (const Case& c : cases) {
        ::unlink(path.c_str());
        AppendFile log;
        ASSERT_EQ(log.Open(path), FileOk);
        ASSERT_EQ(log.Append("a", 1), FileOk);
        c.change(path);
        EXPECT_EQ(log.Append("b", 1), FileChanged) << c.name;
        EXPECT_FALSE(log.IsOpen()) << c.name;
        EXPECT_NE(log.Append("c", 1), FileOk) << c.name;
        EXPECT_EQ(Contents(path), std::strcmp(c.name, "deleted") == 0 ? "" : "other\n");
    }
}

TEST(DescribeFileResult, NamesWhatWasFound)
{
    FileFacts fifo;
    fifo.kind = FileKind::Fifo;
    EXPECT_EQ(DescribeFileResult(FileNotRegular, fifo), "the file is a FIFO, not a regular file");
    FileFacts large;
    large.size = 1048576;
    large.limit = 65536;
    EXPECT_EQ(DescribeFileResult(FileTooLarge, large),
              "the file is 1048576 bytes, more than the 65536 bytes such a file can hold");
    EXPECT_EQ(DescribeFileResult(ENOENT), "No such file or directory");
    EXPECT_EQ(DescribeFileResult(FileOk), "");
}

} // namespace
