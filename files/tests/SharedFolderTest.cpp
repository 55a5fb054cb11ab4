// Another user in a folder shared by everyone (world-writable and sticky, as
// /tmp is): files and links planted there in advance, and a name swapped
// while the workbench reads, saves or appends to it. The other user is
// simulated as root does it: files chowned to made-up uids, and a forked
// child that gives up root for one of them.
#include "files/UserFile.h"
#include "files/tests/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <new>
#include <sched.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace filetest;

namespace {

constexpr uid_t Attacker = 65534;
constexpr uid_t FolderOwner = 65533;

// A private folder that others may pass through, holding "shared" (mode
// 1777, owned by folderOwner) and the victim's own "home" (0700).
class SharedFolder : public testing::Test {
protected:
    void SetUp() override
    {
        if (!IsRoot())
            GTEST_SKIP() << "files of other users need root to make";
        ASSERT_TRUE(folder_.Made());
        ASSERT_EQ(::chmod(folder_.Path().c_str(), 0755), 0);
        ASSERT_EQ(::mkdir(shared_.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(shared_.c_str(), 01777), 0);
        ASSERT_EQ(::mkdir(home_.c_str(), 0700), 0);
        WriteFile(victim_, VictimText);
    }
    void OwnShared(uid_t owner) { ASSERT_EQ(::chown(shared_.c_str(), owner, owner), 0); }
    // A file at name with text, owned by owner.
    static void Plant(const std::string& name, const std::string& text, uid_t owner)
    {
        WriteFile(name, text);
        ASSERT_EQ(::chmod(name.c_str(), 0666), 0);
        ASSERT_EQ(::chown(name.c_str(), owner, owner), 0);
    }
    static void PlantLink(const std::string& name, const std::string& target, uid_t owner)
    {
        ASSERT_EQ(::symlink(target.c_str(), name.c_str()), 0);
        ASSERT_EQ(::lchown(name.c_str(), owner, owner), 0);
    }

    static constexpr const char* VictimText = "the victim's own text\n";
    PrivateFolder folder_;
    std::string shared_ = folder_ / "shared";
    std::string home_ = folder_ / "home";
    std::string victim_ = home_ + "/cards.txt";
};

// The three ways a file is used, each as one call that reports its result.
struct Use {
    const char* name;
    std::function<int(const std::string& path, FileFacts& facts)> run;
};

const Use Uses[] = {
    {"read",
     [](const std::string& path, FileFacts& facts) {
         std::string bytes;
         return ReadUserFile(path, 4096, bytes, &facts);
     }},
    {"save", [](const std::string& path,
                FileFacts& facts) { return SaveUserFile(path, "04 A1 B2 C3\n", &facts); }},
    {"append",
     [](const std::string& path, FileFacts& facts) {
         AppendFile log;
         const int opened = log.Open(path, &facts);
         return opened == FileOk ? log.Append("rx\n", 3) : opened;
     }},
};

// A regular file or FIFO in the shared folder is used only when it is this
// user's or the folder owner's; otherwise it is refused, untouched, with a
// message that names its owner.
TEST_F(SharedFolder, PlantedFilesAreUsedOnlyWhenOursOrTheFolderOwners)
{
    OwnShared(FolderOwner);
    struct Case {
        const char* what;
        uid_t owner;
        bool fifo;
        int expected; // for every use
    };
    const Case cases[] = {
        {"another user's file", Attacker, false, FilePlanted},
        {"another user's FIFO", Attacker, true, FilePlanted},
        {"the folder owner's file", FolderOwner, false, FileOk},
        {"our own file", ::geteuid(), false, FileOk},
        {"our own FIFO", ::geteuid(), true, FileNotRegular},
    };
    for (const Case& c : cases) {
        for (const Use& use : Uses) {
            const std::string name = shared_ + "/backup.bin";
            ::unlink(name.c_str());
            if (c.fifo) {
                ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
                ASSERT_EQ(::lchown(name.c_str(), c.owner, c.owner), 0);
            } else {
                Plant(name, "planted\n", c.owner);
            }
            FileFacts facts;
            ::alarm(120); // a FIFO that blocks an open ends the test instead of hanging it
            const int result = use.run(name, facts);
            ::alarm(0);
            EXPECT_EQ(result, c.expected)
                << c.what << ", " << use.name << ": " << DescribeFileResult(result, facts);
            if (c.expected == FilePlanted) {
                EXPECT_EQ(facts.owner, c.owner) << c.what << ", " << use.name;
                EXPECT_NE(DescribeFileResult(result, facts).find("user 65534"), std::string::npos)
                    << DescribeFileResult(result, facts);
                if (!c.fifo) {
                    EXPECT_EQ(Contents(name), "planted\n") << c.what << ", " << use.name;
                }
            }
        }
    }
    // A new name there is made by us, exclusively, and used.
    const std::string fresh = shared_ + "/fresh.txt";
    for (const Use& use : Uses) {
        FileFacts facts;
        EXPECT_EQ(use.run(fresh, facts), use.name == std::string("read") ? ENOENT : FileOk)
            << use.name;
    }
}

// A link among the path's folders that stands in the shared folder is
// followed only when it is ours or the folder owner's (today another user's
// link to the victim's home made a save there overwrite ~/cards.txt); in a
// folder that is not shared, any owner's link is followed, as the kernel
// does.
TEST_F(SharedFolder, FolderLinksAreFollowedOnlyWhenOursOrTheFolderOwners)
{
    OwnShared(FolderOwner);
    const std::string privateFolder = folder_ / "plain";
    ASSERT_EQ(::mkdir(privateFolder.c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::string link;
        uid_t owner;
        int expected; // for every use
    };
    const Case cases[] = {
        {"another user's link in the shared folder", shared_ + "/dir", Attacker,
         FileLinkNotTrusted},
        {"the folder owner's link there", shared_ + "/dir", FolderOwner, FileOk},
        {"our own link there", shared_ + "/dir", ::geteuid(), FileOk},
        {"another user's link in a folder not shared", privateFolder + "/dir", Attacker, FileOk},
    };
    for (const Case& c : cases) {
        for (const Use& use : Uses) {
            ::unlink(c.link.c_str());
            PlantLink(c.link, home_, c.owner);
            WriteFile(victim_, VictimText);
            FileFacts facts;
            const int result = use.run(c.link + "/cards.txt", facts);
            EXPECT_EQ(result, c.expected)
                << c.what << ", " << use.name << ": " << DescribeFileResult(result, facts);
            if (c.expected == FileLinkNotTrusted) {
                EXPECT_EQ(facts.linkOwner, c.owner);
                EXPECT_EQ(Contents(victim_), VictimText) << c.what << ", " << use.name;
            }
        }
    }
    FileFacts facts;
    EXPECT_EQ(CheckUserFileLinks(shared_ + "/dir/cards.txt", &facts), FileOk);
    ::unlink((shared_ + "/dir").c_str());
    PlantLink(shared_ + "/dir", home_, Attacker);
    EXPECT_EQ(CheckUserFileLinks(shared_ + "/dir/cards.txt", &facts), FileLinkNotTrusted);
    EXPECT_EQ(facts.linkOwner, Attacker);
}

// Counters the attacker's process and this one share.
struct Shared {
    std::atomic<long> swaps{0};
    std::atomic<bool> stop{false};
};

// The attacker, as user 65534: swaps the name between a file of its own, a
// link of its own to the victim's file, and nothing, as fast as it can.
[[noreturn]] void Swap(Shared* shared, const std::string& folder, const std::string& name,
                       const std::string& target)
{
    if (::setgid(Attacker) != 0 || ::setuid(Attacker) != 0)
        ::_exit(2);
    const std::string link = folder + "/.link";
    const std::string file = folder + "/.file";
    while (!shared->stop.load()) {
        ::unlink(link.c_str());
        if (::symlink(target.c_str(), link.c_str()) == 0)
            ::rename(link.c_str(), name.c_str());
        ::unlink(name.c_str());
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd >= 0)
            ::close(fd);
        ::rename(file.c_str(), name.c_str());
        shared->swaps.fetch_add(1);
    }
    ::_exit(0);
}

// Every check is made on the file used: whatever the name is swapped to
// between a check and the use, the victim's file is neither read nor
// written (today 61 of 2000 saves wrote it).
TEST_F(SharedFolder, ANameSwappedMeanwhileNeverLeadsToTheVictimsFile)
{
    void* memory =
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(memory, MAP_FAILED);
    Shared* shared = new (memory) Shared;
    const std::string name = shared_ + "/cards.txt";
    const pid_t attacker = ::fork();
    ASSERT_GE(attacker, 0);
    if (attacker == 0)
        Swap(shared, shared_, name, victim_);
    while (shared->swaps.load() < 1) // started, whatever the load
        ::sched_yield();
    const long swapsBefore = shared->swaps.load();

    constexpr int Rounds = 1000;
    int hits = 0;
    for (int round = 0; round < Rounds; ++round) {
        for (const Use& use : Uses) {
            FileFacts facts;
            std::string read;
            int result = FileOk;
            if (use.name == std::string("read"))
                result = ReadUserFile(name, 4096, read, &facts);
            else
                result = use.run(name, facts);
            if ((result == FileOk && read == VictimText) || Contents(victim_) != VictimText) {
                ++hits;
                WriteFile(victim_, VictimText);
            }
            // A file we made at the free name would end the swapping (the
            // sticky folder keeps the attacker from removing it).
            struct stat made {};
            if (::lstat(name.c_str(), &made) == 0 && made.st_uid == ::geteuid())
                ::unlink(name.c_str());
        }
    }
    const long swapsDuring = shared->swaps.load() - swapsBefore;
    shared->stop.store(true);
    int status = 0;
    ASSERT_EQ(::waitpid(attacker, &status, 0), attacker);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the attacker could not start";
    EXPECT_GT(swapsDuring, 0) << "the name was never swapped while it was used";
    EXPECT_EQ(hits, 0) << "of " << 3 * Rounds << " uses, with " << swapsDuring << " swaps";
    EXPECT_EQ(Contents(victim_), VictimText);
    shared->~Shared();
    ::munmap(memory, sizeof(Shared));
}

} // namespace
