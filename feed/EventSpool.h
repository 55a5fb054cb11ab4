// Card events on disk from before they are published until the broker has
// acknowledged them, in an SQLite database in WAL mode with every append
// synced (synchronous = FULL): an event that Append returned is on the disk,
// and a process killed or a machine losing power at any moment leaves the
// events appended before, in their order. SQLite because its write-ahead
// log already is an append-only file with checksummed frames and a tested
// recovery rule (a frame cut short or failing its checksum ends the log),
// and removing acknowledged events from the front is a plain DELETE.
//
// Ids count per spool: each event gets the one after the last ever given
// (kept in the database, so an emptied spool continues the count). Beyond
// the limit the oldest events go, counted in Dropped() (kept too). One
// process at a time: a second one opening the same folder is refused.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct sqlite3;

enum SpoolResult : int {
    SpoolOk = 0,
    SpoolFolderFailed, // the folder could not be made or is not a folder
    SpoolInUse,        // another process holds the spool
    SpoolStoreFailed,  // the database could not be opened or written
    SpoolNotOpen,
};

class EventSpool {
public:
    static constexpr std::int64_t DefaultLimit = 100000;

    struct Event {
        std::int64_t id = 0;
        std::string payload;
        bool operator==(const Event&) const = default;
    };

    EventSpool() = default;
    ~EventSpool();
    EventSpool(const EventSpool&) = delete;
    EventSpool& operator=(const EventSpool&) = delete;

    // Opens (making it, mode 0700, when missing) the spool in folder; why
    // says what failed.
    int Open(const std::string& folder, std::int64_t limit, std::string& why);
    void Close();

    // Stores the event payloadFor(id) under the next id, on the disk before
    // it returns; id is the one given.
    int Append(const std::function<std::string(std::int64_t id)>& payloadFor, std::int64_t& id);
    // Up to count of the oldest waiting events from the one after afterId on,
    // in order.
    std::vector<Event> Oldest(int count, std::int64_t afterId = 0);
    // The broker acknowledged this event: it goes.
    int Remove(std::int64_t id);

    std::int64_t Waiting() const { return waiting_; }
    std::uint64_t Dropped() const { return dropped_; }
    std::int64_t LastId() const { return lastId_; }
    const std::string& Problem() const { return problem_; }

private:
    int Fail(const char* what);
    bool Execute(const char* sql);
    std::int64_t Meta(const char* key);

    sqlite3* db_ = nullptr;
    int lockFd_ = -1;
    std::int64_t limit_ = DefaultLimit;
    std::int64_t waiting_ = 0;
    std::int64_t lastId_ = 0;
    std::uint64_t dropped_ = 0;
    std::string problem_;
};
