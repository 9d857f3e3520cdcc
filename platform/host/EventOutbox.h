#pragma once
// EventOutbox: the durable record of what the analytics stand-ins sent, in DIR/events.db (SQLite).
//
// One row per accepted event, in the shape the service receives it (its parameters as JSON), with the
// wall-clock time and the launch number (each opening of the outbox is a new launch). A row is committed
// before Accept returns, in WAL mode, so a crash of the game after that cannot lose it. Rejected events
// get a row of their own with the rule they broke. Values are always bound to prepared statements.
// The file (0600) keeps the newest kKeptRows events and as many rejects; older rows go as new ones come.
//
// Next to the events, and apart from their counts, the outbox keeps the ad loads of each launch: one row
// when a network's stand-in is asked for an ad and one with how it came out (filled, failed, or timed out,
// which the mediation layer decides), bounded like the events. They are what the ad networks saw, not
// analytics events.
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

    // An ad load of `network` ("AdMob", "MAX") for `format`, in the networks' words ("interstitial",
    // "rewarded", "banner", "squareBanner" or "mrec", "appOpen"), kept under the name the report gives it
    // ("rewarded video", "square banner", "app-open" ...); `result` is one of the kLoad texts.
    static constexpr const char* kLoadAsked = "asked";
    static constexpr const char* kLoadFilled = "filled";
    static constexpr const char* kLoadFailed = "failed";
    static constexpr const char* kLoadTimedOut = "timed out";
    void RecordLoad(const std::string& network, const std::string& format, const std::string& result);
    // This run's loads of `network` and `format` that came out as `result`.
    int loads(const std::string& network, const std::string& format, const std::string& result) const;

    // This run's counts.
    int accepted(const std::string& service) const;
    int rejected() const { return rejected_; }
    long long launch() const { return launch_; }
    // The most recent accepted rows of this run, oldest first (at most `limit`).
    std::vector<Row> RecentAccepted(size_t limit) const;

    // Everything in the outbox of `dataDir`, oldest first. Throws std::runtime_error naming the file.
    static std::vector<Row> ReadEvents(const std::string& dataDir);
    static std::vector<Row> ReadRejects(const std::string& dataDir);
    // The ad loads as rows: `service` the network, `event` the format, `rule` the result.
    static std::vector<Row> ReadLoads(const std::string& dataDir);

private:
    void Open(const std::string& path, const std::string& started);
    void Insert(sqlite3_stmt* stmt, const Row& row);
    static std::vector<Row> Read(const std::string& dataDir, const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertEvent_ = nullptr;
    sqlite3_stmt* insertReject_ = nullptr;
    sqlite3_stmt* insertLoad_ = nullptr;
    long long launch_ = 0;
    std::map<std::string, int> accepted_;
    int rejected_ = 0;
    std::map<std::string, int> loads_;  // "network/format/result" -> n
    std::vector<Row> recent_;
    bool writeFailed_ = false;
};
