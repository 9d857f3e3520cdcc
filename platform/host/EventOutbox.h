#pragma once
// EventOutbox: the durable record of what the analytics stand-ins sent, in DIR/events.db (SQLite).
//
// One row per accepted event, in the shape the service receives it (its parameters as JSON), with the
// wall-clock time and the launch number (each opening of the outbox is a new launch). A row is committed
// before Accept returns, in WAL mode, so a crash of the game after that cannot lose it. Rejected events
// get a row of their own with the rule they broke. Values are always bound to prepared statements.
// The file (0600) keeps the newest kKeptRows events and as many rejects; older rows go as new ones come.
//
// Without a data directory the outbox lives in memory (tests). If the file cannot be opened the outbox
// says why on standard error and keeps the run's events in memory.

#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class EventOutbox {
public:
    struct Row {
        long long launch = 0;
        std::string time;
        std::string service;
        std::string event;
        std::string parameters;  // JSON
        std::string rule;        // rejects only
    };

    // `started`: when the launch began (empty: now), as Timestamp writes it.
    explicit EventOutbox(const std::string& dataDir, std::string started = {});
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    static std::string PathIn(const std::string& dataDir);
    // How many of the newest events (and rejects) the outbox keeps.
    static constexpr int kKeptRows = 10000;
    // The wall-clock time as the outbox writes it ("2026-05-01 12:00:00.250Z").
    static std::string Timestamp();

    void Accept(const std::string& service, const std::string& event, const std::string& parameters);
    void Reject(const std::string& service, const std::string& event, const std::string& rule,
                const std::string& parameters);

    // This run's counts.
    int accepted(const std::string& service) const;
    int rejected() const { return rejected_; }
    long long launch() const { return launch_; }
    // The most recent accepted rows of this run, oldest first (at most `limit`).
    std::vector<Row> RecentAccepted(size_t limit) const;

    // Everything in the outbox of `dataDir`, oldest first. Throws std::runtime_error naming the file.
    static std::vector<Row> ReadEvents(const std::string& dataDir);
    static std::vector<Row> ReadRejects(const std::string& dataDir);

private:
    void Open(const std::string& path, const std::string& started);
    void Insert(sqlite3_stmt* stmt, const Row& row);
    static std::vector<Row> Read(const std::string& dataDir, bool rejects);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* insertReject_ = nullptr;
    long long launch_ = 0;
    std::map<std::string, int> accepted_;
    int rejected_ = 0;
    std::vector<Row> recent_;
    bool writeFailed_ = false;
};
