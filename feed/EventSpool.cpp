#include "feed/EventSpool.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char DatabaseName[] = "events.sqlite";
constexpr char LockName[] = "lock";

// A prepared statement that finalises itself.
class Statement {
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            statement_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return statement_ != nullptr; }
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// Makes every missing folder of the path, each mode 0700.
bool MakeFolders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat facts {};
    return ::stat(path.c_str(), &facts) == 0 && S_ISDIR(facts.st_mode);
}

} // namespace

EventSpool::~EventSpool()
{
    Close();
}

int EventSpool::Fail(const char* what)
{
    problem_ = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "no database");
    return SpoolStoreFailed;
}

bool EventSpool::Execute(const char* sql)
{
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::int64_t EventSpool::Meta(const char* key)
{
    Statement read(db_, "SELECT value FROM meta WHERE key = ?1");
    if (!read)
        return 0;
    sqlite3_bind_text(*read, 1, key, -1, SQLITE_STATIC);
    return sqlite3_step(*read) == SQLITE_ROW ? sqlite3_column_int64(*read, 0) : 0;
}

int EventSpool::Open(const std::string& folder, std::int64_t limit, std::string& why)
{
    Close();
    limit_ = std::max<std::int64_t>(1, limit);
    if (!MakeFolders(folder)) {
        why = folder + ": the spool folder cannot be made (" + std::strerror(errno) + ")";
        return SpoolFolderFailed;
    }
    const std::string lockPath = folder + "/" + LockName;
    lockFd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd_ < 0) {
        why = lockPath + ": " + std::strerror(errno);
        return SpoolFolderFailed;
    }
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        why = folder + ": another poller uses this spool";
        Close();
        return SpoolInUse;
    }
    const std::string path = folder + "/" + DatabaseName;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK
        // Small pages: a commit writes whole pages to the log, and an event
        // with its count touches two.
        || !Execute("PRAGMA page_size = 1024; PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;"
                    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, payload TEXT NOT "
                    "NULL);"
                    "CREATE TABLE IF NOT EXISTS meta (key TEXT PRIMARY KEY, value INTEGER NOT "
                    "NULL);")) {
        why = path + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot be opened");
        Close();
        return SpoolStoreFailed;
    }
    sqlite3_busy_timeout(db_, 5000);
    lastId_ = Meta("last_id");
    dropped_ = static_cast<std::uint64_t>(Meta("dropped"));
    Statement count(db_, "SELECT COUNT(*), COALESCE(MAX(id), 0) FROM events");
    if (!count || sqlite3_step(*count) != SQLITE_ROW) {
        why = path + ": " + sqlite3_errmsg(db_);
        Close();
        return SpoolStoreFailed;
    }
    waiting_ = sqlite3_column_int64(*count, 0);
    // A last_id behind the events (a database from before it was kept) never
    // gives an id twice.
    lastId_ = std::max<std::int64_t>(lastId_, sqlite3_column_int64(*count, 1));
    return SpoolOk;
}

void EventSpool::Close()
{
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    if (lockFd_ >= 0) {
        ::close(lockFd_);
        lockFd_ = -1;
    }
    waiting_ = 0;
}

int EventSpool::Append(const std::function<std::string(std::int64_t id)>& payloadFor,
                       std::int64_t& id)
{
    if (!db_)
        return SpoolNotOpen;
    const std::int64_t next = lastId_ + 1;
    const std::string payload = payloadFor(next);
    if (!Execute("BEGIN IMMEDIATE"))
        return Fail("the spool cannot be written");
    const auto rollBack = [this](const char* what) {
        const int result = Fail(what);
        Execute("ROLLBACK");
        return result;
    };
    {
        Statement insert(db_, "INSERT INTO events (id, payload) VALUES (?1, ?2)");
        if (!insert)
            return rollBack("the spool cannot be written");
        sqlite3_bind_int64(*insert, 1, next);
        sqlite3_bind_text(*insert, 2, payload.data(), static_cast<int>(payload.size()),
                          SQLITE_STATIC);
        if (sqlite3_step(*insert) != SQLITE_DONE)
            return rollBack("an event could not be stored");
    }
    const std::int64_t over = std::max<std::int64_t>(0, waiting_ + 1 - limit_);
    if (over > 0) {
        Statement drop(db_, "DELETE FROM events WHERE id IN (SELECT id FROM events ORDER BY id "
                            "LIMIT ?1)");
        if (!drop)
            return rollBack("the spool cannot be written");
        sqlite3_bind_int64(*drop, 1, over);
        if (sqlite3_step(*drop) != SQLITE_DONE)
            return rollBack("the oldest events could not be dropped");
    }
    {
        Statement meta(db_, "INSERT OR REPLACE INTO meta (key, value) VALUES ('last_id', ?1), "
                            "('dropped', ?2)");
        if (!meta)
            return rollBack("the spool cannot be written");
        sqlite3_bind_int64(*meta, 1, next);
        sqlite3_bind_int64(*meta, 2, static_cast<std::int64_t>(dropped_) + over);
        if (sqlite3_step(*meta) != SQLITE_DONE)
            return rollBack("the event count could not be stored");
    }
    if (!Execute("COMMIT"))
        return rollBack("the spool cannot be written");
    lastId_ = next;
    waiting_ += 1 - over;
    dropped_ += static_cast<std::uint64_t>(over);
    id = next;
    return SpoolOk;
}

std::vector<EventSpool::Event> EventSpool::Oldest(int count, std::int64_t afterId)
{
    std::vector<Event> events;
    if (!db_ || count <= 0)
        return events;
    Statement read(db_, "SELECT id, payload FROM events WHERE id > ?1 ORDER BY id LIMIT ?2");
    if (!read)
        return events;
    sqlite3_bind_int64(*read, 1, afterId);
    sqlite3_bind_int(*read, 2, count);
    while (sqlite3_step(*read) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*read, 1));
        events.push_back({sqlite3_column_int64(*read, 0),
                          std::string(text ? text : "",
                                      static_cast<std::size_t>(sqlite3_column_bytes(*read, 1)))});
    }
    return events;
}

int EventSpool::Remove(std::int64_t id)
{
    if (!db_)
        return SpoolNotOpen;
    // Not synced: a removal that a power loss undoes sends the event once
    // more (the same id, which a back end drops), and the next append's
    // sync takes it to the disk anyway.
    Execute("PRAGMA synchronous = NORMAL");
    Statement remove(db_, "DELETE FROM events WHERE id = ?1");
    const bool removed = remove && (sqlite3_bind_int64(*remove, 1, id), true)
                         && sqlite3_step(*remove) == SQLITE_DONE;
    const int changes = sqlite3_changes(db_);
    Execute("PRAGMA synchronous = FULL");
    if (!removed)
        return Fail("an acknowledged event could not be removed");
    waiting_ -= changes;
    return SpoolOk;
}
