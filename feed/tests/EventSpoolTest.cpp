#include "feed/EventSpool.h"
#include "feed/SpoolFolder.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

std::string PayloadOf(std::int64_t id)
{
    return R"({"event":"enter","id":)" + std::to_string(id) + R"(,"uid":"04A1B2C3D4E5F6"})";
}

std::int64_t Add(EventSpool& spool)
{
    std::int64_t id = -1;
    EXPECT_EQ(spool.Append(PayloadOf, id), SpoolOk) << spool.Problem();
    return id;
}

std::vector<std::int64_t> Ids(const std::vector<EventSpool::Event>& events)
{
    std::vector<std::int64_t> ids;
    for (const auto& event : events) {
        EXPECT_EQ(event.payload, PayloadOf(event.id));
        ids.push_back(event.id);
    }
    return ids;
}

std::string ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteWhole(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class Spool : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Folder(const char* name = "door1") const
    {
        return dir.path().toStdString() + "/" + name;
    }
};

TEST_F(Spool, EventsWaitInOrderUntilRemovedAndIdsGoOnAcrossRestarts)
{
    std::string why;
    {
        EventSpool spool;
        ASSERT_EQ(spool.Open(Folder(), EventSpool::DefaultLimit, why), SpoolOk) << why;
        EXPECT_EQ(Add(spool), 1);
        EXPECT_EQ(Add(spool), 2);
        EXPECT_EQ(Add(spool), 3);
        EXPECT_EQ(Ids(spool.Oldest(10)), (std::vector<std::int64_t>{1, 2, 3}));
        EXPECT_EQ(Ids(spool.Oldest(10, 1)), (std::vector<std::int64_t>{2, 3}));
        EXPECT_EQ(spool.Remove(1), SpoolOk);
        EXPECT_EQ(spool.Waiting(), 2);
    }
    struct stat facts {};
    ASSERT_EQ(::stat(Folder().c_str(), &facts), 0);
    EXPECT_EQ(facts.st_mode & 0777, 0700u);
    {
        EventSpool spool;
        ASSERT_EQ(spool.Open(Folder(), EventSpool::DefaultLimit, why), SpoolOk) << why;
        EXPECT_EQ(spool.Waiting(), 2);
        EXPECT_EQ(Ids(spool.Oldest(10)), (std::vector<std::int64_t>{2, 3}));
        EXPECT_EQ(spool.Remove(2), SpoolOk);
        EXPECT_EQ(spool.Remove(3), SpoolOk);
        EXPECT_EQ(spool.Waiting(), 0);
    }
    // Emptied, the count still goes on: a back end dropping repeats by id
    // never sees an old id for a new event.
    EventSpool spool;
    ASSERT_EQ(spool.Open(Folder(), EventSpool::DefaultLimit, why), SpoolOk) << why;
    EXPECT_EQ(Add(spool), 4);
}

TEST_F(Spool, BeyondItsLimitTheOldestGoAndAreCounted)
{
    std::string why;
    {
        EventSpool spool;
        ASSERT_EQ(spool.Open(Folder(), 3, why), SpoolOk) << why;
        for (int i = 0; i < 5; ++i)
            Add(spool);
        EXPECT_EQ(Ids(spool.Oldest(10)), (std::vector<std::int64_t>{3, 4, 5}));
        EXPECT_EQ(spool.Dropped(), 2u);
        EXPECT_EQ(spool.Waiting(), 3);
    }
    EventSpool spool;
    ASSERT_EQ(spool.Open(Folder(), 3, why), SpoolOk) << why;
    EXPECT_EQ(spool.Dropped(), 2u);
    Add(spool);
    EXPECT_EQ(Ids(spool.Oldest(10)), (std::vector<std::int64_t>{4, 5, 6}));
    EXPECT_EQ(spool.Dropped(), 3u);
}

TEST_F(Spool, OneProcessAtATimeAndAFolderThatCannotBeMadeAreRefused)
{
    std::string why;
    EventSpool first, second;
    ASSERT_EQ(first.Open(Folder(), 10, why), SpoolOk) << why;
    EXPECT_EQ(second.Open(Folder(), 10, why), SpoolInUse);
    EXPECT_NE(why.find("another poller"), std::string::npos) << why;
    first.Close();
    EXPECT_EQ(second.Open(Folder(), 10, why), SpoolOk) << why;

    WriteWhole(Folder("plain-file"), "x");
    EventSpool third;
    EXPECT_EQ(third.Open(Folder("plain-file"), 10, why), SpoolFolderFailed);
    EXPECT_EQ(third.Open(Folder("plain-file") + "/below", 10, why), SpoolFolderFailed);
    std::int64_t id = 0;
    EXPECT_EQ(third.Append(PayloadOf, id), SpoolNotOpen);
}

TEST_F(Spool, AProcessKilledRightAfterAppendingLosesNothing)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        EventSpool spool;
        std::string why;
        if (spool.Open(Folder(), 100, why) != SpoolOk)
            ::_exit(1);
        std::int64_t id = 0;
        for (int i = 0; i < 7; ++i)
            if (spool.Append(PayloadOf, id) != SpoolOk)
                ::_exit(2);
        spool.Remove(1);
        ::kill(::getpid(), SIGKILL);
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
    EventSpool spool;
    std::string why;
    ASSERT_EQ(spool.Open(Folder(), 100, why), SpoolOk) << why;
    EXPECT_EQ(Ids(spool.Oldest(100)), (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Add(spool), 8);
}

// The files as a crash leaves them, with the log cut at every byte of the
// last event's commit: the events before it are all there, in order, and the
// count goes on from the last whole one.
TEST_F(Spool, ALogCutAnywhereInItsLastEventKeepsEveryEventBefore)
{
    std::string why;
    EventSpool spool;
    ASSERT_EQ(spool.Open(Folder(), 100, why), SpoolOk) << why;
    for (int i = 0; i < 4; ++i)
        Add(spool);
    const std::string database = Folder() + "/events.sqlite";
    const std::size_t before = ReadWhole(database + "-wal").size();
    Add(spool);
    const std::string log = ReadWhole(database + "-wal");
    const std::string image = ReadWhole(database);
    ASSERT_GT(log.size(), before);

    // Each cut opens (and on closing checkpoints) a copy, two syncs: the
    // copies go in parallel.
    std::mutex mutex;
    std::vector<std::string> failures;
    const auto check = [&](std::size_t cut) {
        const std::string copy = Folder("copy") + std::to_string(cut);
        const auto fail = [&](const std::string& what) {
            std::lock_guard lock(mutex);
            failures.push_back("cut at " + std::to_string(cut) + ": " + what);
        };
        if (::mkdir(copy.c_str(), 0700) != 0)
            return fail("no folder");
        WriteWhole(copy + "/events.sqlite", image);
        WriteWhole(copy + "/events.sqlite-wal", log.substr(0, cut));
        EventSpool recovered;
        std::string problem;
        if (recovered.Open(copy, 100, problem) != SpoolOk)
            return fail(problem);
        const std::vector<std::int64_t> expected = cut == log.size()
                                                       ? std::vector<std::int64_t>{1, 2, 3, 4, 5}
                                                       : std::vector<std::int64_t>{1, 2, 3, 4};
        std::vector<std::int64_t> ids;
        for (const auto& event : recovered.Oldest(100)) {
            if (event.payload != PayloadOf(event.id))
                fail("event " + std::to_string(event.id) + " reads back as " + event.payload);
            ids.push_back(event.id);
        }
        if (ids != expected)
            fail(std::to_string(ids.size()) + " events");
        if (recovered.LastId() != expected.back())
            fail("the last id is " + std::to_string(recovered.LastId()));
        recovered.Close();
        for (const char* name :
             {"/events.sqlite", "/events.sqlite-wal", "/events.sqlite-shm", "/lock"})
            ::unlink((copy + name).c_str());
        ::rmdir(copy.c_str());
    };
    constexpr std::size_t Workers = 8;
    std::vector<std::thread> workers;
    for (std::size_t worker = 0; worker < Workers; ++worker)
        workers.emplace_back([&, worker] {
            for (std::size_t cut = before + worker; cut <= log.size(); cut += Workers)
                check(cut);
        });
    for (std::thread& thread : workers)
        thread.join();
    EXPECT_TRUE(failures.empty()) << failures.size()
                                  << " cuts failed, the first: " << failures.front();
    RecordProperty("cuts", static_cast<int>(log.size() - before + 1));
}

TEST(SpoolFolder, TheStateFolderOfTheXdgRulesHoldsOneFolderPerReader)
{
    struct Case {
        const char* what;
        std::map<std::string, std::string> environment;
        const char* readerId;
        std::optional<std::string> folder;
    };
    const Case cases[] = {
        {"XDG_STATE_HOME",
         {{"XDG_STATE_HOME", "/var/lib/x"}, {"HOME", "/home/a"}},
         "door1",
         "/var/lib/x/orvanta/spool/door1"},
        {"no XDG_STATE_HOME: ~/.local/state",
         {{"HOME", "/home/a"}},
         "door1",
         "/home/a/.local/state/orvanta/spool/door1"},
        {"an empty or relative XDG_STATE_HOME is ignored",
         {{"XDG_STATE_HOME", "state"}, {"HOME", "/home/a"}},
         "door1",
         "/home/a/.local/state/orvanta/spool/door1"},
        {"no absolute place at all", {{"HOME", "relative"}}, "door1", std::nullopt},
        {"a slash or a leading dot cannot leave the folder",
         {{"HOME", "/h"}},
         "../a/b.c",
         "/h/.local/state/orvanta/spool/%2E.%2Fa%2Fb.c"},
        {"bytes beyond ASCII are escaped",
         {{"HOME", "/h"}},
         "t\xC3\xBCr 1",
         "/h/.local/state/orvanta/spool/t%C3%BCr%201"},
        {"no id", {{"HOME", "/h"}}, "", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const auto lookup = [&test](const char* name) -> std::optional<std::string> {
            const auto found = test.environment.find(name);
            if (found == test.environment.end())
                return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(DefaultSpoolFolder(test.readerId, lookup), test.folder);
    }
}

} // namespace
