/*
 * Records accepted events, rejected events and ad loads as rows in SQLite, and reads them back.
 * The constructor opens the database, in memory if the file fails, and Open adds the launch row
 * whose id marks the rows of this run. Accept, Reject and RecordLoad each build a Row for Insert,
 * which chooses its bindings by the statement it is given, and then update counts held in memory.
 * Those counts answer questions about this run, while the static readers go through Read on a
 * read-only connection of their own.
 */
#include "platform/host/EventOutbox.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/PrivateFolder.h"

namespace {

// Each statement is IF NOT EXISTS, so the whole text runs at every opening, and a table already in
// the file keeps the columns it has. AUTOINCREMENT on launches keeps a launch number from being
// given out again after its row is dropped.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS launches (launch INTEGER PRIMARY KEY AUTOINCREMENT, started TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY, launch INTEGER NOT NULL, time TEXT NOT NULL,"
    " service TEXT NOT NULL, event TEXT NOT NULL, parameters TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS rejects (id INTEGER PRIMARY KEY, launch INTEGER NOT NULL, time TEXT NOT NULL,"
    " service TEXT NOT NULL, event TEXT NOT NULL, rule TEXT NOT NULL, parameters TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS loads (id INTEGER PRIMARY KEY, launch INTEGER NOT NULL, time TEXT NOT NULL,"
    " network TEXT NOT NULL, format TEXT NOT NULL, result TEXT NOT NULL);";
// The outbox keeps the newest rows, as a device's analytics queue does: each insert drops the row
// kKeptRows before it (ids only grow), so a game played for months keeps a file of bounded size.
std::string BoundTriggers() {
    // With 10000 kept rows, inserting id 10001 deletes id 1. Comparing with <= rather than = lets
    // one insert clear a surplus of several rows.
    const std::string kept = std::to_string(EventOutbox::kKeptRows);
    return "CREATE TRIGGER IF NOT EXISTS bound_events AFTER INSERT ON events BEGIN"
           " DELETE FROM events WHERE id <= NEW.id - " +
           kept +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS bound_rejects AFTER INSERT ON rejects BEGIN"
           " DELETE FROM rejects WHERE id <= NEW.id - " +
           kept +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS bound_loads AFTER INSERT ON loads BEGIN"
           " DELETE FROM loads WHERE id <= NEW.id - " +
           kept +
           "; END;"
           "CREATE TRIGGER IF NOT EXISTS bound_launches AFTER INSERT ON launches BEGIN"
           " DELETE FROM launches WHERE launch <= NEW.launch - " +
           kept + "; END;";
}
constexpr const char* kInsertEvent =
    "INSERT INTO events (launch, time, service, event, parameters) VALUES (?1, ?2, ?3, ?4, ?5)";
// Insert binds by position: here the rule takes place 5 and moves the parameters to 6, unlike the
// other two statements.
constexpr const char* kInsertReject =
    "INSERT INTO rejects (launch, time, service, event, rule, parameters) VALUES (?1, ?2, ?3, ?4, ?5, ?6)";
constexpr const char* kInsertLoad =
    "INSERT INTO loads (launch, time, network, format, result) VALUES (?1, ?2, ?3, ?4, ?5)";
constexpr size_t kRecent = 64;

// Gives UTC, hence the Z, with each field padded to a fixed width so that the texts sort in time
// order.
std::string Now() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    // Milliseconds within the second: a count ending in 12250 gives 250, printed as ".250".
    long ms = static_cast<long>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03ldZ", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return text;
}

// A NULL column comes back as a null pointer, which std::string must not be built from, so it
// becomes an empty string. The length is asked for after the text, so it counts the bytes of that
// same UTF-8 form.
std::string Column(sqlite3_stmt* stmt, int i) {
    const unsigned char* text = sqlite3_column_text(stmt, i);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt, i)))
                : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the text, so the caller's string need not outlive the call.
// Places count from 1.
void Bind(sqlite3_stmt* stmt, int index, const std::string& text) {
    sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::string EventOutbox::PathIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "events.db").string();
}

std::string EventOutbox::Timestamp() { return Now(); }

EventOutbox::EventOutbox(const std::string& dataDir, std::string started) {
    // Settled before any opening, so the memory fallback records the same start time as the file
    // would have.
    if (started.empty()) started = Now();
    if (dataDir.empty()) {
        Open(":memory:", started);
        return;
    }
    try {
        if (std::error_code ec = PrivateFolder::Create(dataDir))
            throw std::runtime_error(dataDir + ": " + ec.message());
        // The player's events are the player's alone: the file is made 0600 before SQLite opens it.
        const std::string path = PathIn(dataDir);
        // O_EXCL makes this fail when the file already exists; that is not an error here, and
        // SQLite then opens the file as it stands.
        if (const int fd =
                ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PrivateFolder::kFileMode);
            fd >= 0)
            ::close(fd);
        Open(path, started);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick: events: %s; this run's events are kept in memory only\n", e.what());
        // sqlite3_open_v2 usually sets db_ even when it fails, so the handle is dropped here
        // before the second Open fills it again.
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
        Open(":memory:", started);
    }
}

// Statements go before the connection, since sqlite3_close refuses to close while one is
// unfinalized. A null statement or handle is accepted and does nothing.
EventOutbox::~EventOutbox() {
    sqlite3_finalize(insertEvent_);
    sqlite3_finalize(insertReject_);
    sqlite3_finalize(insertLoad_);
    sqlite3_close(db_);
}

void EventOutbox::Open(const std::string& path, const std::string& started) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        throw std::runtime_error(path + ": " + (db_ ? sqlite3_errmsg(db_) : "cannot open"));
    auto exec = [&](const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            std::string what = path + ": " + (message ? message : "error");
            sqlite3_free(message);
            throw std::runtime_error(what);
        }
    };
    // Waits up to 1000 ms for another connection's lock instead of failing at once. It is set
    // first because the journal change and the schema below may need locks.
    sqlite3_busy_timeout(db_, 1000);
    // WAL with NORMAL sync: a commit is in the log file when it returns, which a crash of the process
    // cannot undo; only a power loss can take the last commits.
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");
    // The outbox only appends (and drops its oldest rows): it needs the pages at the two ends of its
    // tables, not a cache that grows with the file to SQLite's default of 2 MB.
    exec("PRAGMA cache_size=16");
    exec(kSchema);
    // Triggers already in a file are left as they are, so a changed kKeptRows takes effect only in
    // files that do not have them yet.
    exec(BoundTriggers().c_str());
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO launches (started) VALUES (?1)", -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(path + ": " + sqlite3_errmsg(db_));
    Bind(stmt, 1, started);
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(path + ": " + sqlite3_errmsg(db_));
    // launch is an INTEGER PRIMARY KEY, so the row id is the launch number itself. It must be read
    // before another insert on this connection replaces it.
    launch_ = sqlite3_last_insert_rowid(db_);
    if (sqlite3_prepare_v2(db_, kInsertEvent, -1, &insertEvent_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kInsertReject, -1, &insertReject_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kInsertLoad, -1, &insertLoad_, nullptr) != SQLITE_OK)
        throw std::runtime_error(path + ": " + sqlite3_errmsg(db_));
}

// Runs outside any explicit transaction, so each row is committed by its own step. A load comes in
// with its format in row.event and its result in row.parameters, and so uses the five-place
// branch.
void EventOutbox::Insert(sqlite3_stmt* stmt, const Row& row) {
    sqlite3_reset(stmt);
    sqlite3_bind_int64(stmt, 1, row.launch);
    Bind(stmt, 2, row.time);
    Bind(stmt, 3, row.service);
    Bind(stmt, 4, row.event);
    if (stmt == insertReject_) {
        Bind(stmt, 5, row.rule);
        Bind(stmt, 6, row.parameters);
    } else {
        Bind(stmt, 5, row.parameters);
    }
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    // Resetting keeps the bound values, so they are cleared separately to let go of the copied
    // text.
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE && !writeFailed_) {
        writeFailed_ = true;  // said once; the counts of this run stay right
        std::fprintf(stderr, "tarnwick: events: cannot record an event: %s\n", sqlite3_errmsg(db_));
    }
}

void EventOutbox::Accept(const std::string& service, const std::string& event, const std::string& parameters) {
    Row row{launch_, Now(), service, event, parameters, {}};
    Insert(insertEvent_, row);
    ++accepted_[service];
    // Holds the last 64 accepted rows: the 65th pushes out the first. The row is moved in only
    // after Insert has read it, and carries the same time as the stored one.
    if (recent_.size() == kRecent) recent_.erase(recent_.begin());
    recent_.push_back(std::move(row));
}

void EventOutbox::Reject(const std::string& service, const std::string& event, const std::string& rule,
                         const std::string& parameters) {
    // Row puts parameters before rule, the reverse of this method's arguments.
    Insert(insertReject_, {launch_, Now(), service, event, parameters, rule});
    ++rejected_;
}

namespace {

// A format as the report names it, whichever network's word for it.
std::string LoadFormatName(const std::string& format) {
    static const std::map<std::string, std::string> kNames{
        {"rewarded", "rewarded video"}, {"squareBanner", "square banner"}, {"mrec", "square banner"},
        {"appOpen", "app-open"}};
    auto it = kNames.find(format);
    return it == kNames.end() ? format : it->second;
}

}  // namespace

void EventOutbox::RecordLoad(const std::string& network, const std::string& format, const std::string& result) {
    // The count uses the translated name, so "mrec" and "squareBanner" both add to, say,
    // "MAX/square banner/filled". loads() does not translate, so it must be asked with the
    // report's name.
    const std::string name = LoadFormatName(format);
    // network, format and result take the places of service, event and parameters
    Insert(insertLoad_, {launch_, Now(), network, name, result, {}});
    ++loads_[network + "/" + name + "/" + result];
}

int EventOutbox::loads(const std::string& network, const std::string& format, const std::string& result) const {
    auto it = loads_.find(network + "/" + format + "/" + result);
    return it == loads_.end() ? 0 : it->second;
}

int EventOutbox::accepted(const std::string& service) const {
    auto it = accepted_.find(service);
    return it == accepted_.end() ? 0 : it->second;
}

std::vector<EventOutbox::Row> EventOutbox::RecentAccepted(size_t limit) const {
    // With 64 rows and a limit of 10, copying starts at index 54. A limit above the size gives all
    // rows and 0 gives none.
    size_t from = recent_.size() > limit ? recent_.size() - limit : 0;
    return {recent_.begin() + static_cast<std::ptrdiff_t>(from), recent_.end()};
}

// The query must yield six columns in the order of Row's fields: launch, time, service, event,
// parameters, rule. Queries lacking one fill its place with ''.
std::vector<EventOutbox::Row> EventOutbox::Read(const std::string& dataDir, const char* sql) {
    std::string path = PathIn(dataDir);
    if (!std::filesystem::exists(path)) throw std::runtime_error(path + ": no events recorded in this data folder");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::string what = path + ": " + (db ? sqlite3_errmsg(db) : "cannot open");
        sqlite3_close(db);
        throw std::runtime_error(what);
    }
    sqlite3_stmt* stmt = nullptr;
    std::vector<Row> rows;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed prepare skips the loop. After each row rc is set back to SQLITE_OK to go round
    // again, so the loop ends on SQLITE_DONE or on an error.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        rows.push_back({sqlite3_column_int64(stmt, 0), Column(stmt, 1), Column(stmt, 2), Column(stmt, 3),
                        Column(stmt, 4), Column(stmt, 5)});
        rc = SQLITE_OK;
    }
    // Copied before the close, because the message belongs to the connection.
    std::string error = (rc == SQLITE_DONE || rc == SQLITE_OK) ? "" : sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (!error.empty()) throw std::runtime_error(path + ": " + error);
    return rows;
}

std::vector<EventOutbox::Row> EventOutbox::ReadEvents(const std::string& dataDir) {
    return Read(dataDir, "SELECT launch, time, service, event, parameters, '' FROM events ORDER BY id");
}
std::vector<EventOutbox::Row> EventOutbox::ReadRejects(const std::string& dataDir) {
    return Read(dataDir, "SELECT launch, time, service, event, parameters, rule FROM rejects ORDER BY id");
}
std::vector<EventOutbox::Row> EventOutbox::ReadLoads(const std::string& dataDir) {
    // A read-only connection cannot create the missing table, so its absence is recognised from
    // SQLite's message text; other errors pass on to the caller.
    try {
        return Read(dataDir, "SELECT launch, time, network, format, '', result FROM loads ORDER BY id");
    } catch (const std::runtime_error& e) {
        // An outbox last opened before loads were kept has no such table: it recorded none.
        if (std::string(e.what()).find("no such table: loads") != std::string::npos) return {};
        throw;
    }
}
