#pragma once
// The store on disk: one SQLite database, written through on every call and mirrored in memory.
//
// Every write is its own transaction in WAL mode with synchronous=FULL, so the value is on disk when the
// call returns. Reads are served from the mirror and never touch the file. One process owns the file:
// what another process writes while the store is open is not seen.
//
// The table is preferences(key TEXT PRIMARY KEY, type INTEGER, value): type 1 holds a 32-bit integer,
// 2 a float (a NaN is kept as NULL), 3 a string. Rows of an unknown type are left alone and read as absent.

#include <memory>
#include <string>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the database at `path` and the folders above it. A damaged or unreadable file is set
    // aside and replaced by a fresh store, as PreferenceStore::OpenFile describes. Throws PreferenceStoreError
    // when no store can be had at `path`.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path);
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    const std::string& path() const { return path_; }

private:
    explicit SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

    // Opens the connection, checks the file and loads the mirror. Returns why the file cannot be used when
    // the fault is the file's (not a database, damaged, unreadable, tables of another shape); throws
    // PreferenceStoreError when it is not (busy, read-only, out of space). Nothing is written to a file
    // before it has passed the checks.
    std::string Attach();
    void Load(sqlite3_stmt* row);
    void Close();
    // Binds the key and type next to the value the caller has bound, and commits the row.
    void Commit(const std::string& key, int type);

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    MemoryPreferenceStore mirror_;
};
