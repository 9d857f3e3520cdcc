#pragma once
// The store on disk: one SQLite database, written through on every call and mirrored in memory.
//
// A file that cannot be opened for writing (a full or read-only disk, a folder that cannot be changed, a
// log file that cannot be opened) is never set aside: its progress is read (read-only, or as an
// immutable file when not even a lock can be taken), the game plays on with it in memory with
// saveProblem() saying why, and every later save first tries again to open the file for writing. A first
// launch that cannot create the file plays in memory the same way. Only a file SQLite reports damaged
// (SQLITE_CORRUPT, SQLITE_NOTADB), or one with tables of another shape, or an empty one, is set aside.
//
// Every write outside a batch, and every outermost batch's commit, is one transaction in WAL mode with
// synchronous=FULL, so it is on disk when the call returns. Writes go to the mirror first and are marked
// unsaved until a transaction holding them commits; a transaction that fails is rolled back and its keys
// stay unsaved, to go with the next one. Reads are served from the mirror and never touch the file. One
// process owns the file: what another process writes while the store is open is not seen.
//
// The table is preferences(key TEXT PRIMARY KEY, type INTEGER, value): type 1 holds a 32-bit integer,
// 2 a float (a NaN is kept as NULL), 3 a string. Rows of an unknown type are left alone and read as absent.

#include <memory>
#include <set>
#include <string>
#include <vector>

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

protected:
    void BeginBatch() override;
    void EndBatch(bool commit) override;

private:
    explicit SqlitePreferenceStore(std::string path) : path_(std::move(path)) {}

    // How Connect opens the file: for writing (creating it, 0600, when missing), for reading, or as a
    // file nobody changes (read without locks or the log, for a folder where not even those can be made).
    enum class Access { Write, Read, Immutable };
    // Why a connection could not be had; empty `what` when it could.
    struct Problem {
        std::string what;
        bool damaged = false;  // SQLite reports the file damaged, or its tables are of another shape
        bool busy = false;     // another program holds its lock
    };
    // Opens the connection and checks the file; with `load`, fills the mirror from it. Nothing is written
    // to a file before it has passed the checks. A read-only or immutable connection is only for loading.
    Problem Connect(Access access, bool load);
    Problem Attach(Access access, bool load);
    // Before a save while the file could not be opened for writing: opens it now. False when it still
    // cannot be, with saveProblem_ saying why.
    bool Reconnect();
    void Load(sqlite3_stmt* row);
    void Close();
    // Marks a key written to the mirror as unsaved, and saves at once outside a batch.
    void Written(const std::string& key);
    // Writes every unsaved key in one transaction; on failure rolls it back and sets saveProblem_.
    void Save();
    // The upsert of one key from the mirror; SQLITE_DONE or the error.
    int Upsert(const std::string& key);

    struct OpenBatch {
        MemoryPreferenceStore::Values values;
        std::set<std::string> unsaved;
    };

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool writable_ = false;  // db_ is open for writing
    bool reconnect_ = true;  // false once the file must not be written this run (its progress was not read)
    MemoryPreferenceStore mirror_;
    std::set<std::string> unsaved_;
    std::vector<OpenBatch> batches_;
};
