#include "platform/store/SqlitePreferenceStore.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <variant>
#include <vector>

#include "platform/engine/PrivateFolder.h"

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

// What SQLite reports as a damaged file. Every other failure (a journal that cannot be opened, a
// permission, a full or read-only disk, a lock) lies around the file, and the file is kept as it is.
bool IsDamage(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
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

// What keeps `path` from being opened, when SQLite only says it cannot open a file: a companion that is
// not a file, or the system's reason.
std::string CantOpenCause(const std::string& path, int systemError) {
    for (const char* suffix : {"-wal", "-shm", ""}) {
        const std::string file = path + suffix;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(file, ec);
        if (fs::is_directory(status)) return file + " is a folder, not a file";
        if (fs::exists(status) && !fs::is_regular_file(status)) return file + " is not a regular file";
    }
    if (systemError != 0)
        return "a file of the store cannot be opened (" + std::string(std::strerror(systemError)) + ")";
    return "a file of the store cannot be opened";
}

// The URI that opens `path` as a file nobody changes: no lock, no journal, read only.
std::string ImmutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// A file with nothing in it, nor in its log: no store was ever written there.
bool IsEmptyFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != 0 || ec) return false;
    const auto wal = fs::file_size(path + "-wal", ec);
    return ec || wal == 0;
}

// Makes the store file, readable and writable by the player alone, before SQLite opens it.
int CreatePrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? 0 : errno;
    ::close(fd);
    return 0;
}

std::string SystemProblem(int error) {
    if (error == ENOSPC || error == EDQUOT) return "the disk is full";
    if (error == EROFS) return "the disk is read-only";
    return std::strerror(error);
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path) {
    if (path.empty()) throw PreferenceStoreError("cannot open the preference store: no file is given");
    const fs::path file(path);
    const fs::path folder = file.parent_path();
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(path));
    std::error_code ec;
    if (const std::error_code made = PrivateFolder::Create(folder)) {
        if (made.value() == ENOTDIR || made.value() == ENAMETOOLONG || made.value() == ELOOP) {
            throw PreferenceStoreError("cannot create the preference store " + path + ": " + folder.string() +
                                       (made.value() == ENOTDIR ? " is not a folder" : ": " + made.message()));
        }
        // A full or read-only disk: a first launch plays in memory and saves once the folder can be made.
        store->saveProblem_ = SystemProblem(made.value()) + " (" + folder.string() + " cannot be created)";
        return store;
    }
    const fs::file_status status = fs::status(file, ec);
    if (fs::is_directory(status)) {
        throw PreferenceStoreError("cannot create the preference store " + path + ": it is a folder");
    }
    bool existed = fs::exists(status) || fs::is_symlink(fs::symlink_status(file, ec));

    // A file of no bytes holds no store: SQLite would take it for a new one without a word.
    std::string emptied;
    if (existed && IsEmptyFile(path)) {
        try {
            emptied = SetAside(path, "the file is empty (0 bytes)");
            existed = false;
        } catch (const PreferenceStoreError&) {
            // The folder cannot be written either: the empty file stays, and the game plays in memory below.
        }
    }

    Problem problem = store->Connect(Access::Write, true);
    if (problem.what.empty()) {
        if (!existed) SyncFolder(folder);
        if (!emptied.empty())
            store->recovery_ = "The preference store " + path +
                               " was empty (0 bytes, no progress in it), so it was set aside as " + emptied +
                               " and a new, empty store was started.";
        return store;
    }
    store->Close();

    if (problem.damaged) {
        if (!existed) throw PreferenceStoreError("cannot create the preference store " + path + ": " + problem.what);
        std::string aside;
        try {
            aside = SetAside(path, problem.what);
        } catch (const PreferenceStoreError& e) {
            // Kept where it is: the game plays on in memory and never saves over it.
            store->reconnect_ = false;
            store->saveProblem_ = e.what();
            return store;
        }
        const Problem fresh = store->Connect(Access::Write, true);
        if (fresh.damaged) throw PreferenceStoreError("cannot create the preference store " + path + ": " + fresh.what);
        store->recovery_ = "The preference store " + path + " could not be used (" + problem.what +
                           "), so it was set aside as " + aside + " and a new, empty store was started.";
        if (!fresh.what.empty()) {
            store->Close();
            store->saveProblem_ = fresh.what;
            return store;
        }
        SyncFolder(folder);
        return store;
    }

    // Not damaged, only out of reach for writing: every file stays as it is, the game plays on with what
    // can be read, and every save tries again.
    if (problem.busy) throw PreferenceStoreError("cannot open the preference store " + path + ": " + problem.what);
    store->saveProblem_ = problem.what;
    if (!existed || IsEmptyFile(path)) return store;  // a first launch: nothing to read
    for (Access access : {Access::Read, Access::Immutable}) {
        const Problem read = store->Connect(access, true);
        store->Close();
        if (read.what.empty()) return store;
    }
    // The stored progress cannot even be read: the game plays on in memory, and never saves over it.
    store->mirror_ = MemoryPreferenceStore();
    store->reconnect_ = false;
    store->saveProblem_ = problem.what + "; the stored progress cannot be read, so nothing is saved over it";
    return store;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Closing is one more chance for values a failed save left in memory.
    if (batches_.empty()) Save();
    Close();
}

SqlitePreferenceStore::Problem SqlitePreferenceStore::Connect(Access access, bool load) {
    bool created = false;
    if (access == Access::Write && !fs::exists(fs::symlink_status(path_))) {
        if (const int error = CreatePrivateFile(path_))
            return {SystemProblem(error) + " (" + path_ + " cannot be created)"};
        created = true;
    }
    Problem problem = Attach(access, load);
    if (!problem.what.empty() && created && IsEmptyFile(path_)) {
        // A file made here that could not be set up goes again, so that no later launch finds it empty.
        Close();
        std::error_code ec;
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path_ + suffix, ec);
    }
    return problem;
}

SqlitePreferenceStore::Problem SqlitePreferenceStore::Attach(Access access, bool load) {
    auto failure = [this](int rc) -> Problem {
        const int systemError = errno != 0 ? errno : (db_ != nullptr ? sqlite3_system_errno(db_) : 0);
        Problem p;
        p.damaged = IsDamage(rc);
        p.busy = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
        p.what = (rc & 0xff) == SQLITE_CANTOPEN ? CantOpenCause(path_, db_ ? sqlite3_system_errno(db_) : systemError)
                                                : Describe(db_, rc, systemError);
        return p;
    };

    if (load) mirror_ = MemoryPreferenceStore();
    errno = 0;
    const int flags = access == Access::Write ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    const std::string name = access == Access::Immutable ? ImmutableUri(path_) : path_;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags | SQLITE_OPEN_URI | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // A damaged file is set aside exactly as found: closing must not fold its WAL into it.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (access == Access::Write && sqlite3_db_readonly(db_, "main") == 1) return {"the file is read-only"};

    std::string damage;
    rc = Query(db_, "PRAGMA integrity_check(1)", [&](sqlite3_stmt* row) {
        std::string verdict = ColumnText(row, 0);
        if (verdict == "ok") return;
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        damage = "the database is damaged: " + verdict;
    });
    if (rc != SQLITE_OK) return failure(rc);
    if (!damage.empty()) return {damage, true};

    bool havePreferences = false;
    int otherObjects = 0;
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
        rc = Query(db_, "PRAGMA table_info(preferences)", [&](sqlite3_stmt* row) {
            columns.push_back(ColumnText(row, 1));
            keyParts.push_back(sqlite3_column_int(row, 5));
        });
        if (rc != SQLITE_OK) return failure(rc);
        if (columns != std::vector<std::string>{"key", "type", "value"} || keyParts != std::vector<int>{1, 0, 0}) {
            return {"its preferences table has the wrong columns", true};
        }
    } else if (otherObjects > 0) {
        return {"it holds other tables but no preferences table", true};
    }
    if (access != Access::Write) {
        if (havePreferences && load)
            rc = Query(db_, "SELECT key, type, value FROM preferences", [this](sqlite3_stmt* row) { Load(row); });
        return rc == SQLITE_OK ? Problem{} : failure(rc);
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
    if (rc == SQLITE_OK && empty) rc = Query(db_, "PRAGMA synchronous=FULL");
    if (rc == SQLITE_OK && empty) rc = Query(db_, "PRAGMA wal_checkpoint(TRUNCATE)");
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK && load)
        rc = Query(db_, "SELECT key, type, value FROM preferences", [this](sqlite3_stmt* row) { Load(row); });
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    // The player's progress is the player's alone, also in a file an earlier build made.
    struct stat info {};
    if (::stat(path_.c_str(), &info) == 0 && (info.st_mode & 077) != 0)
        ::chmod(path_.c_str(), PrivateFolder::kFileMode);
    writable_ = true;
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
    writable_ = false;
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

bool SqlitePreferenceStore::Reconnect() {
    if (writable_) return true;
    if (!reconnect_) return false;
    Close();
    const Problem problem = Connect(Access::Write, false);
    if (problem.what.empty()) return true;
    Close();
    saveProblem_ = problem.what;
    // A file found damaged now is no file this game wrote: it is left alone, and so is everything after.
    if (problem.damaged) reconnect_ = false;
    return false;
}

void SqlitePreferenceStore::Save() {
    if (unsaved_.empty()) return;
    if (!Reconnect()) return;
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
        saveProblem_ = Describe(db_, rc, errno);
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return;
    }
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
