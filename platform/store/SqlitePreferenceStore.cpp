/*
 * Keeps preferences in an SQLite table with a full copy in memory. Open checks the file through
 * Attach, which fills mirror_ row by row with Load; when the file itself is at fault, Open moves
 * it away and attaches once more to a new one. A setter changes mirror_ first, then Written adds
 * the key to unsaved_, and Save later reads the values back out of mirror_ through Upsert. While
 * batches_ is not empty nothing is saved, which lets a rollback restore mirror_ and unsaved_ from
 * a snapshot without touching the file.
 */
#include "platform/store/SqlitePreferenceStore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Value types as stored in the type column. Stored data depends on these numbers.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kString = 3;

// How long opening waits for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 1000;

// `value` has no declared type on purpose: SQLite then applies no conversion, so an integer, a
// float and a text come back with the storage class they were bound with, which Load checks.
constexpr const char* kCreateTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

// Faults that lie in the file itself, as opposed to its surroundings (locks, space, permissions on writes).
bool IsFileFault(int rc) {
    // The low byte is the primary code and the higher bits refine it: SQLITE_IOERR_READ is 266,
    // and 266 & 0xff gives 10, SQLITE_IOERR. The I/O case compares the whole code, because just a
    // failed read points at the file; a failed write or sync does not.
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        case SQLITE_IOERR:
            return rc == SQLITE_IOERR_READ || rc == SQLITE_IOERR_SHORT_READ;
        default:
            return false;
    }
}

// `systemError` is errno as the failed call left it.
std::string Describe(sqlite3* db, int rc, int systemError = 0) {
    // A full disk shows as SQLITE_FULL on a write, but as an I/O error when the journal or its index
    // cannot grow: the system's error number tells them apart.
    auto full = [](int e) { return e == ENOSPC || e == EDQUOT; };
    if ((rc & 0xff) == SQLITE_FULL ||
        ((rc & 0xff) == SQLITE_IOERR && (full(systemError) || (db != nullptr && full(sqlite3_system_errno(db))))))
        return "the disk is full";
    if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) return "another program is using the store's file";
    // The connection's message describes its latest error, so it is used only if that error is
    // still `rc`; otherwise the general text for the code is returned.
    if (db != nullptr && sqlite3_extended_errcode(db) == rc) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

// Runs one statement to the end, handing each result row to `row`. Returns SQLITE_OK or the error.
int Query(sqlite3* db, const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    // A failed prepare skips the loop and leaves stmt null, which sqlite3_finalize accepts.
    // Statements without rows, such as CREATE TABLE, reach SQLITE_DONE on the first step and never
    // call `row`.
    while (rc == SQLITE_OK) {
        int step = sqlite3_step(stmt);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) {
            rc = step;
            break;
        }
        if (row) row(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its size because sqlite3_column_text may convert the value, and
    // the byte count must be that of the converted form. Passing the size keeps bytes after an
    // embedded zero; NULL becomes an empty string.
    const auto* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link counts as existing and its name
    // as taken.
    return fs::exists(fs::symlink_status(path, ec));
}

// The name for a damaged file: FILE.damaged-YYYYMMDD-HHMMSS, with -2, -3... when an earlier copy (or one
// of its companions) already has that name, so no damaged copy is ever overwritten.
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    auto taken = [](const std::string& name) {
        return Exists(name) || Exists(name + "-wal") || Exists(name + "-shm") || Exists(name + "-journal");
    };
    std::string name = base;
    // With the plain name taken, the next tries end in -2, then -3. The companions are tested too,
    // since SetAside renames them under the same base name.
    for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Moves the damaged file and its journal companions aside under one name. Throws when it cannot.
std::string SetAside(const std::string& path, const std::string& problem) {
    const std::string aside = AsideName(path);
    // The companions must go along: a -wal or -journal left behind would sit beside the fresh
    // database under the name SQLite looks for, and the damaged copy would lose changes held
    // there. The main file goes first and without an existence test, so if it cannot be moved the
    // function throws with everything still in place.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const std::string from = path + suffix;
        if (*suffix != '\0' && !Exists(from)) continue;
        std::error_code ec;
        fs::rename(from, aside + suffix, ec);
        if (ec) {
            throw PreferenceStoreError("the preference store " + path + " cannot be used (" + problem +
                                       ") and cannot be set aside as " + aside + suffix + ": " + ec.message());
        }
    }
    return aside;
}

// Makes a newly created file's name durable along with its contents.
void SyncFolder(const fs::path& folder) {
    // A bare file name has no parent path, so its folder is the current directory.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the store is already usable, so failing to sync the folder is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    if (path.empty()) throw PreferenceStoreError("cannot open the preference store: no file is given");
    const fs::path file(path);
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        // The folder itself is tested rather than `ec`, so what counts is that a folder is there
        // in the end; `ec` only chooses the wording.
        if (!fs::is_directory(folder)) {
            throw PreferenceStoreError(
                "cannot create the preference store " + path + ": " + folder.string() +
                (ec ? " cannot be created as a folder (" + ec.message() + ")" : " is not a folder"));
        }
    }
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        throw PreferenceStoreError("cannot create the preference store " + path + ": it is a folder");
    }
    // Decides what a failed Attach means below: a file that was there may be damaged and is set
    // aside, while a path with nothing on it has nothing to preserve, so the failure is thrown. A
    // dangling link counts as existing.
    const bool existed = fs::exists(status) || fs::is_symlink(fs::symlink_status(file, ec));

    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    std::string problem = store->Attach();
    if (problem.empty()) {
        if (!existed) SyncFolder(folder);
        return store;
    }
    // The connection has to be closed before the files are renamed; otherwise it would still hold
    // the damaged file open, and the second Attach would overwrite db_ and leak it.
    store->Close();
    if (!existed) throw PreferenceStoreError("cannot create the preference store " + path + ": " + problem);

    const std::string aside = SetAside(path, problem);
    // One retry only: if the new file fails as well, the cause lies elsewhere and Open gives up.
    // The damaged copy stays under its new name.
    const std::string fresh = store->Attach();
    if (!fresh.empty()) throw PreferenceStoreError("cannot create the preference store " + path + ": " + fresh);
    SyncFolder(folder);
    store->recovery_ = "The preference store " + path + " could not be used (" + problem +
                       "), so it was set aside as " + aside + " and a new, empty store was started.";
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Closing is one more chance for values a failed save left in memory.
    if (db_ != nullptr && batches_.empty()) Save();
    Close();
}

std::string SqlitePreferenceStore::Attach() {
    // Splits errors in two: a fault of the file is returned, which lets Open set the file aside,
    // and anything else is thrown, which leaves the file where it is. A lock held by another
    // program must never cause a good file to be moved away.
    auto failure = [this](int rc) -> std::string {
        std::string message = Describe(db_, rc, errno);
        if (IsFileFault(rc)) return message;
        throw PreferenceStoreError("cannot open the preference store " + path_ + ": " + message);
    };

    // Open may call Attach twice, and the first try can fail while rows are being loaded; the
    // second must start from an empty mirror.
    mirror_ = MemoryPreferenceStore();
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A damaged file is set aside exactly as found: closing must not fold its WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // SQLite falls back to read-only access when it may not write the file, and the open still
    // succeeds. Catching it here reports it at startup instead of at the first save.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        throw PreferenceStoreError("cannot open the preference store " + path_ + ": the file is read-only");
    }

    std::string damage;
    // Opening does not read the contents, so a file that is not a database shows up here as an
    // error code. Damage inside a real database arrives as a result row instead; the argument 1
    // stops the check at the first problem.
    rc = Query(db_, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) {
        std::string verdict = ColumnText(row, 0);
        if (verdict == "ok") return;
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        damage = "the database is damaged: " + verdict;
    });
    if (rc != SQLITE_OK) return failure(rc);
    if (!damage.empty()) return damage;

    bool havePreferences = false;
    int otherObjects = 0;
    // Skips SQLite's own objects. The underscore is escaped because LIKE treats a bare one as any
    // character.
    rc = Query(db_, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
               [&](sqlite3_stmt* row) {
                   if (ColumnText(row, 0) == "table" && ColumnText(row, 1) == "preferences") {
                       havePreferences = true;
                   } else {
                       ++otherObjects;
                   }
               });
    if (rc != SQLITE_OK) return failure(rc);
    if (havePreferences) {
        std::vector<std::string> columns;
        std::vector<int> keyParts;
        // Column 1 of table_info is the column's name and column 5 its place in the primary key,
        // counted from 1, with 0 for columns outside it. The expected {1, 0, 0} therefore means
        // that `key` alone is the primary key, which the ON CONFLICT (key) clause of kUpsert
        // depends on.
        rc = Query(db_, "PRAGMA table_info(preferences)", [&](sqlite3_stmt* row) {
            columns.push_back(ColumnText(row, 1));
            keyParts.push_back(sqlite3_column_int(row, 5));
        });
        if (rc != SQLITE_OK) return failure(rc);
        if (columns != std::vector<std::string>{"key", "type", "value"} || keyParts != std::vector<int>{1, 0, 0}) {
            return "its preferences table has the wrong columns";
        }
    } else if (otherObjects > 0) {
        return "it holds other tables but no preferences table";
    }

    // The file is sound: from here on it may be written. A new, empty file is set up without disk syncs
    // and made durable at the end by one checkpoint: until then it holds nothing to lose, and a file cut
    // short by a power cut is set aside as damaged on the next start (a first launch makes four disk
    // syncs instead of eight).
    int pages = -1;
    rc = Query(db_, "PRAGMA page_count", [&](sqlite3_stmt* row) { pages = sqlite3_column_int(row, 0); });
    if (rc != SQLITE_OK) return failure(rc);
    const bool empty = pages == 0;
    rc = Query(db_, empty ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK) rc = Query(db_, "PRAGMA journal_mode=WAL");
    if (rc == SQLITE_OK && !havePreferences) rc = Query(db_, kCreateTable);
    // Has to come before the checkpoint, so that the checkpoint syncs what it copies into the
    // database file, and so that later saves are synced too.
    if (rc == SQLITE_OK && empty) rc = Query(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && empty) rc = Query(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    // Prepared after the table exists, since preparing resolves the table's name. Save reuses this
    // one statement for every key until Close.
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = Query(db_, "SELECT key, type, value FROM preferences", [this](sqlite3_stmt* row) { Load(row); });
    if (rc != SQLITE_OK) return failure(rc);
    // The file has been accepted, so closing may fold the WAL into it again. On the failure paths
    // above, the setting stays on until the connection is closed.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

void SqlitePreferenceStore::Load(sqlite3_stmt* row) {
    // Rows of an unexpected shape are skipped, not treated as damage: the key reads as absent, the
    // row stays in the table, and a later write to that key replaces it.
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT || sqlite3_column_type(row, 1) != SQLITE_INTEGER) return;
    const std::string key = ColumnText(row, 0);
    const int valueType = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case kInt:
            if (valueType == SQLITE_INTEGER) {
                sqlite3_int64 v = sqlite3_column_int64(row, 2);
                // SQLite integers have 64 bits. A value such as 3000000000 would change if
                // narrowed to int, so it is dropped and the key reads as absent.
                if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                    mirror_.SetInt(key, static_cast<int>(v));
                }
            }
            break;
        case kFloat:
            // SQLite turns a NaN bound by Upsert into NULL; this maps it back, so the key stays
            // present as a float after a restart.
            if (valueType == SQLITE_NULL) {
                mirror_.SetFloat(key, std::numeric_limits<float>::quiet_NaN());
            } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                mirror_.SetFloat(key, static_cast<float>(sqlite3_column_double(row, 2)));
            }
            break;
        case kString:
            if (valueType == SQLITE_TEXT) mirror_.SetString(key, ColumnText(row, 2));
            if (valueType == SQLITE_BLOB) {
                const void* bytes = sqlite3_column_blob(row, 2);
                const auto size = static_cast<size_t>(sqlite3_column_bytes(row, 2));
                mirror_.SetString(key, bytes ? std::string(static_cast<const char*>(bytes), size) : std::string());
            }
            break;
        default:
            break;
    }
}

void SqlitePreferenceStore::Close() {
    // The statement goes before its connection. Both pointers are cleared and both calls accept
    // null, so Close can run again from the destructor after Open has called it.
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Copies the whole mirror and the set of unsaved keys, so beginning a batch costs time in
// proportion to the size of the store. Keys left over from an earlier failed save are in the
// snapshot and survive a rollback.
void SqlitePreferenceStore::BeginBatch() { batches_.push_back({mirror_.values(), unsaved_}); }

void SqlitePreferenceStore::EndBatch(bool commit) {
    if (batches_.empty()) return;
    OpenBatch before = std::move(batches_.back());
    batches_.pop_back();
    // If an outer batch sets A=1 and an inner one sets A=2 and B=3, rolling back the inner one
    // gives A=1, no B, and only A marked by the outer batch. Committing the inner one just drops
    // its snapshot; the outer snapshot can still undo both.
    if (!commit) {
        mirror_.Restore(std::move(before.values));
        unsaved_ = std::move(before.unsaved);
    } else if (batches_.empty()) {
        Save();
    }
}

void SqlitePreferenceStore::Written(const std::string& key) {
    unsaved_.insert(key);
    if (batches_.empty()) Save();
}

int SqlitePreferenceStore::Upsert(const std::string& key) {
    const MemoryPreferenceStore::Value* value = mirror_.Find(key);
    if (value == nullptr) return SQLITE_DONE;
    // SQLITE_STATIC means SQLite keeps the pointers without copying, so the key and the mirror's
    // value must stay unchanged until the step is done. The bindings are cleared below so that no
    // pointer outlives this call.
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int32_t* i = std::get_if<int32_t>(value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
    } else {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    // The step's result is kept before the reset, which must follow even a failed step so the
    // statement can be bound again for the next key.
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return rc;
}

void SqlitePreferenceStore::Save() {
    if (unsaved_.empty()) return;
    // IMMEDIATE takes the write lock at once, so a lock held elsewhere shows up before any row is
    // written. The busy timeout set in Attach applies here too, so a save can block for about a
    // second.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        for (const std::string& key : unsaved_) {
            const int step = Upsert(key);
            if (step != SQLITE_DONE) {
                rc = step;
                break;
            }
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // Described before the rollback, which would replace both the connection's error and
        // errno.
        saveProblem_ = Describe(db_, rc, errno);
        // Some errors, a full disk among them, can make SQLite roll back by itself. Autocommit is
        // 0 only while the transaction is still open and needs an explicit ROLLBACK.
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
    // Reached only after COMMIT has succeeded; clearing the keys any earlier would lose track of
    // them on failure.
    unsaved_.clear();
    saveProblem_.clear();
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
    return mirror_.GetInt(key, defaultValue);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) {
    return mirror_.GetFloat(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) {
    return mirror_.GetString(key, defaultValue);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    // The mirror comes first because Written may save at once, and Upsert takes the value from the
    // mirror. The other setters keep the same order.
    mirror_.SetInt(key, value);
    Written(key);
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value) {
    mirror_.SetFloat(key, value);
    Written(key);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    mirror_.SetString(key, value);
    Written(key);
}
