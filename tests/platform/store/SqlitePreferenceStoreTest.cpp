/*
 * Drives PreferenceStore on real files in a temporary folder and checks what is left on disk and
 * in memory after kills, damage, locks and disk faults. Most tests prepare a file, open it, then
 * compare the values with recovery(), which reports a file that was set aside, and saveProblem(),
 * which tells why values are held only in memory. Reopening the path is the usual proof that a
 * value was really stored, so the first store is closed before that. FaultyDisk keeps its settings
 * in static fields shared by all its users, so tests set them just before the step they are meant
 * for.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/PreferenceStore.h"
#include "tests/TempDir.h"
#include "tests/platform/store/FaultyDisk.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

std::string ReadBytes(const std::string& path) {
    // A file that cannot be opened gives an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file with a plain connection, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT returns from this helper alone; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // SQLite allocates the message, so it is released with sqlite3_free, which accepts null when
    // there was no error.
    sqlite3_free(error);
    sqlite3_close(db);
}

// A store file of several pages, closed cleanly.
void WriteRealStore(const std::string& path) {
    auto store = PreferenceStore::OpenFile(path);
    // 300 values of 100 characters make at least 30000 bytes, well above the 3 * 4096 = 12288 that
    // the OverwrittenPage case requires.
    for (int i = 0; i < 300; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// Files beside the store that set-aside copies of it: "<file>.damaged-...", without companions.
std::vector<std::string> DamagedCopies(const std::string& path) {
    std::vector<std::string> found;
    const std::string prefix = fs::path(path).filename().string() + ".damaged-";
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 can match only at the start, so it serves as a prefix test. The
        // companions of a copy share its prefix and are dropped by the two find calls.
        if (name.rfind(prefix, 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    TempDir dir;
    // Must follow dir, which its initializer uses.
    std::string path = dir.File("preferences.db");
};

TEST_F(SqlitePreferenceStoreTest, WriteSurvivesKillRightAfterTheCall) {
    // The child writes one byte here once its last SetInt has returned, so the parent kills it
    // after the calls and not in the middle of them.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("Cash_", 1200);
        store->SetFloat("volume", 0.25f);
        store->SetString("_NextRewardTime", "2024-05-01 10:00:00");
        store->SetInt("Cash_", 1700);
        char done = 1;
        // _exit leaves without running destructors, which would close the store cleanly and spoil
        // the test.
        if (write(ready[1], &done, 1) != 1) _exit(2);
        for (;;) pause();  // killed here, with the store still open
    }
    // With the parent's own write end closed, read returns 0 if the child dies early; otherwise it
    // would wait forever.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // SQLite removes the log when the last connection closes cleanly, so a log still present shows
    // that the kill came first and that opening has to recover from it.
    ASSERT_TRUE(fs::exists(path + "-wal")) << "the child was not killed with its store open";

    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->recovery(), "");
    EXPECT_EQ(store->GetInt("Cash_"), 1700);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(store->GetString("_NextRewardTime"), "2024-05-01 10:00:00");
}

// A new file is set up without disk syncs and made durable by one checkpoint at the end of opening; every
// write after that is synced, on a new file as on an existing one.
TEST_F(SqlitePreferenceStoreTest, ANewFileIsDurableOnceOpenAndEveryWriteIsSynced) {
    FaultyDisk::Installed disk;
    // Zeroed just before opening, so the count of 2 belongs to opening alone.
    FaultyDisk::syncs = 0;
    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(FaultyDisk::syncs, 2) << "the new file's log and then the file itself, once each";
    EXPECT_EQ(fs::file_size(path + "-wal"), 0u) << "the new file's log is folded into it";
    // The first pass writes through the store that created the file, the second through one opened
    // on the existing file.
    for (bool reopened : {false, true}) {
        if (reopened) {
            // Closed first, because assignment alone would open the second store while the first
            // still held the file.
            store.reset();
            store = PreferenceStore::OpenFile(path);
        }
        // Zeroed again so that syncs made while opening cannot pass for the write's own.
        FaultyDisk::syncs = 0;
        store->SetInt("Cash_", reopened ? 2 : 1);
        EXPECT_GE(FaultyDisk::syncs, 1) << (reopened ? "an existing file" : "a new file") << ": the write is not synced";
    }
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Cash_"), 2);
}

// One way to spoil a store file: make leaves the damaged file at the path it is given. The name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<void(const std::string& path)> make;
};

// GoogleTest finds this by overload and prints the name instead of the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* os) { *os << damage.name; }

class DamagedStoreFile : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedStoreFile, IsSetAsideAndAFreshStoreStarts) {
    GetParam().make(path);
    // Read before opening, since opening moves the file; the set-aside copy must match it byte for
    // byte.
    const std::string original = ReadBytes(path);

    auto store = PreferenceStore::OpenFile(path);

    const auto copies = DamagedCopies(path);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_THAT(fs::path(copies[0]).filename().string(),
                ::testing::MatchesRegex("preferences\\.db\\.damaged-[0-9]{8}-[0-9]{6}"));
    EXPECT_EQ(ReadBytes(copies[0]), original);
    // The space matters: the copy's name also begins with path but goes on with ".damaged-", so
    // without it the copy's name alone would satisfy the check.
    EXPECT_THAT(store->recovery(), HasSubstr(path + " "));
    EXPECT_THAT(store->recovery(), HasSubstr(copies[0]));

    // WriteRealStore stores key1, so any other answer in the truncated and overwritten cases would
    // mean that old rows had leaked into the fresh store.
    EXPECT_EQ(store->GetString("key1", "absent"), "absent");
    store->SetInt("Cash_", 40);
    store.reset();
    // The replacement must pass as sound on the next launch: no recovery message and still a
    // single copy.
    store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->recovery(), "");
    EXPECT_EQ(store->GetInt("Cash_"), 40);
    EXPECT_EQ(DamagedCopies(path).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreFile,
    ::testing::Values(
        Damage{"GarbageBytes", [](const std::string& p) { WriteBytes(p, std::string(5000, '\x5a') + "not a db"); }},
        Damage{"TruncatedDatabase",
               [](const std::string& p) {
                   WriteRealStore(p);
                   // The first page survives the cut, so the file still begins like a database and
                   // only its missing pages give it away.
                   fs::resize_file(p, fs::file_size(p) / 2);
               }},
        Damage{"OverwrittenPage",
               [](const std::string& p) {
                   WriteRealStore(p);
                   std::string bytes = ReadBytes(p);
                   ASSERT_GT(bytes.size(), 3 * 4096u);
                   // Overwrites bytes 4096 to 8191, the second page when pages are 4096 bytes, and
                   // leaves the header in the first page intact.
                   bytes.replace(4096, 4096, std::string(4096, '\xff'));
                   WriteBytes(p, bytes);
               }},
        Damage{"TableOfWrongShape",
               [](const std::string& p) { RunSql(p, "CREATE TABLE preferences (name TEXT, val);"); }},
        Damage{"AnotherProgramsDatabase",
               [](const std::string& p) { RunSql(p, "CREATE TABLE scores (player TEXT, points INTEGER);"); }},
        Damage{"EmptyFile", [](const std::string& p) { WriteBytes(p, ""); }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferenceStoreTest, DamagedFileKeepsItsCompanionsAndEarlierCopies) {
    WriteBytes(path, "garbage one");
    // SQLite pairs a log with its database by name, so this one has to move along with the damaged
    // file; left in place it would sit beside the fresh store.
    WriteBytes(path + "-wal", "wal one");
    // The returned store is a temporary and closes at the end of this statement, before the file
    // is overwritten below.
    PreferenceStore::OpenFile(path);
    const auto firstCopies = DamagedCopies(path);
    ASSERT_EQ(firstCopies.size(), 1u);
    const std::string first = firstCopies[0];

    // Damaged again within the same second: the first copy must survive.
    WriteBytes(path, "garbage two");
    auto store = PreferenceStore::OpenFile(path);
    auto copies = DamagedCopies(path);
    ASSERT_EQ(copies.size(), 2u);
    // A directory is listed in no particular order, so the second copy is whichever one is not the
    // first.
    const std::string second = copies[0] == first ? copies[1] : copies[0];

    EXPECT_EQ(ReadBytes(first), "garbage one");
    EXPECT_EQ(ReadBytes(first + "-wal"), "wal one");
    EXPECT_EQ(ReadBytes(second), "garbage two");
    EXPECT_THAT(store->recovery(), HasSubstr(second));
}

TEST_F(SqlitePreferenceStoreTest, SoundFilesAreKeptAsTheyAre) {
    PreferenceStore::OpenFile(path)->SetInt("Cash_", 10);
    // A row of a type this build does not know is left in place and reads as absent.
    RunSql(path, "INSERT INTO preferences VALUES ('fromNewerBuild', 9, x'0102');");

    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->recovery(), "");
    EXPECT_TRUE(DamagedCopies(path).empty());
    EXPECT_EQ(store->GetInt("Cash_"), 10);
    EXPECT_EQ(store->GetInt("fromNewerBuild", -1), -1);
    EXPECT_EQ(store->GetString("fromNewerBuild", "d"), "d");
    store->SetInt("Cash_", 11);
    store.reset();

    // Looks at the row through a plain connection, because the store would report it as absent
    // both when it was kept and when it was deleted.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT type FROM preferences WHERE key = 'fromNewerBuild'", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 9);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFoldersAndTheFileForThePlayerAlone) {
    const std::string nested = dir.File("a/b/tarnwick/preferences.db");
    PreferenceStore::OpenFile(nested)->SetInt("_Level", 3);
    EXPECT_EQ(PreferenceStore::OpenFile(nested)->GetInt("_Level"), 3);
    // Masking with perms::all compares only the nine rwx bits, so a set-group-ID bit inherited
    // from the parent folder does not matter. Folders must be 0700 and the file 0600.
    for (const std::string& folder : {dir.File("a"), dir.File("a/b/tarnwick")})
        EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
    EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A store whose log cannot be opened (a folder in its place) is sound: it is kept, its progress is
// played, the cause is named, and saving starts again once the log can be opened.
TEST_F(SqlitePreferenceStoreTest, AStoreWhoseLogCannotBeOpenedIsKeptAndPlayedFromMemory) {
    {
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("_Level", 6);
        store->SetInt("Cash_", 100000);
    }
    // Taken after the scope above has closed the store, so the bytes include both values and can
    // be compared once the blocked write has been tried.
    const std::string stored = ReadBytes(path);
    fs::create_directory(path + "-wal");

    auto store = PreferenceStore::OpenFile(path);
    EXPECT_EQ(store->recovery(), "");
    EXPECT_TRUE(DamagedCopies(path).empty());
    EXPECT_EQ(store->GetInt("_Level"), 6);
    EXPECT_EQ(store->GetInt("Cash_"), 100000);
    EXPECT_THAT(store->saveProblem(), HasSubstr(path + "-wal is a folder"));
    store->SetInt("Cash_", 100500);
    EXPECT_THAT(store->saveProblem(), HasSubstr("-wal is a folder")) << "still out of reach";
    EXPECT_EQ(ReadBytes(path), stored) << "the file is left as it was";

    fs::remove(path + "-wal");
    // An ordinary write is enough to resume saving: it carries the waiting Cash_ of 100500 along
    // with _Level.
    store->SetInt("_Level", 7);
    EXPECT_EQ(store->saveProblem(), "");
    store.reset();
    auto reopened = PreferenceStore::OpenFile(path);
    EXPECT_EQ(reopened->GetInt("Cash_"), 100500) << "what waited in memory went with the next save";
    EXPECT_EQ(reopened->GetInt("_Level"), 7);
}

// A full disk at launch, as SQLite meets it: the shared-memory index of the log cannot grow.
TEST_F(SqlitePreferenceStoreTest, OnAFullDiskAtLaunchTheGamePlaysOnAndSavesOnceThereIsRoom) {
    {
        auto store = PreferenceStore::OpenFile(path);
        store->SetInt("_Level", 6);
    }
    // The returning player opens the store written above and must still see level 6. The first
    // launch uses a folder that does not exist yet, so _Level reads as 0.
    for (bool firstLaunch : {false, true}) {
        SCOPED_TRACE(firstLaunch ? "a first launch" : "a returning player");
        const std::string file = firstLaunch ? dir.File("new/preferences.db") : path;
        FaultyDisk::Installed disk;
        // Set before OpenFile, so that opening itself meets the full disk and not just the first
        // write.
        FaultyDisk::fault = SQLITE_FULL;
        FaultyDisk::errorNumber = ENOSPC;
        FaultyDisk::shmFault = true;
        auto store = PreferenceStore::OpenFile(file);
        EXPECT_EQ(store->saveProblem(), "the disk is full");
        EXPECT_EQ(store->recovery(), "");
        EXPECT_EQ(store->GetInt("_Level"), firstLaunch ? 0 : 6);
        store->SetInt("Cash_", 900);
        EXPECT_EQ(store->saveProblem(), "the disk is full");
        if (firstLaunch) {
            EXPECT_FALSE(fs::exists(file)) << "no empty file is left behind to be found later";
        }

        FaultyDisk::fault = SQLITE_OK;
        FaultyDisk::shmFault = false;
        // Cash_ was set while the disk was full; this write, the first with room again, has to
        // store both.
        store->SetInt("FreeBoostUsed", 1);
        EXPECT_EQ(store->saveProblem(), "");
        store.reset();
        auto reopened = PreferenceStore::OpenFile(file);
        EXPECT_EQ(reopened->GetInt("Cash_"), 900);
        EXPECT_EQ(reopened->GetInt("FreeBoostUsed"), 1);
        EXPECT_EQ(reopened->GetInt("_Level"), firstLaunch ? 0 : 6);
    }
    EXPECT_TRUE(DamagedCopies(path).empty());
}

TEST_F(SqlitePreferenceStoreTest, ThrowsNamingThePathWhenNoFileCanBeCreated) {
    WriteBytes(dir.File("plainfile"), "x");
    fs::create_directory(dir.File("folder.db"));
    // Two different obstacles: here a plain file stands where a folder is needed, and folder.db is
    // a folder where the store's file should be.
    const std::string underFile = dir.File("plainfile/tarnwick/preferences.db");
    for (const std::string& p : {underFile, dir.File("folder.db")}) {
        SCOPED_TRACE(p);
        try {
            PreferenceStore::OpenFile(p);
            // Reached only if nothing was thrown. The try block is used instead of EXPECT_THROW
            // because the message is checked too.
            ADD_FAILURE() << "opened";
        } catch (const PreferenceStoreError& e) {
            EXPECT_THAT(e.what(), HasSubstr(p + ": "));
        }
    }
    EXPECT_EQ(ReadBytes(dir.File("plainfile")), "x");
    EXPECT_TRUE(fs::is_directory(dir.File("folder.db")));
}

TEST_F(SqlitePreferenceStoreTest, FileHeldByAnotherProgramIsNotSetAside) {
    PreferenceStore::OpenFile(path)->SetInt("Cash_", 10);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // With a write-ahead log BEGIN EXCLUSIVE alone still lets others read; the exclusive locking
    // mode keeps them out as well, so opening cannot even look at the file.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    // A locked file cannot be judged damaged, so opening must fail and not move it away.
    EXPECT_THROW(PreferenceStore::OpenFile(path), PreferenceStoreError);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the lock outlasts the COMMIT and is released by closing.
    sqlite3_close(other);
    EXPECT_TRUE(DamagedCopies(path).empty());
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Cash_"), 10);
}

TEST_F(SqlitePreferenceStoreTest, AFileLockedByAnotherProgramMidGameKeepsTheValuesForLater) {
    auto store = PreferenceStore::OpenFile(path);
    store->SetInt("Cash_", 500);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // Without the exclusive locking mode this blocks writers only, which is what a store that is
    // already open runs into here.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_NO_THROW(store->SetInt("Cash_", 1000));  // waits for the lock a while, then gives up
    EXPECT_EQ(store->saveProblem(), "another program is using the store's file");
    EXPECT_EQ(store->GetInt("Cash_"), 1000);

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store->SetInt("_Level", 2);
    EXPECT_EQ(store->saveProblem(), "");
    store.reset();
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Cash_"), 1000);
}

// One failure as SQLite sees it, a result code with the errno behind it, and the exact text
// saveProblem() must then give.
struct WriteFault {
    const char* name;
    int code;
    int errorNumber;
    const char* problem;
};

void PrintTo(const WriteFault& fault, std::ostream* os) { *os << fault.name; }

class FailingWrites : public SqlitePreferenceStoreTest, public ::testing::WithParamInterface<WriteFault> {
protected:
    // As a fixture member it is in place before the test body opens a store and outlives the
    // stores local to that body.
    FaultyDisk::Installed disk;
};

TEST_P(FailingWrites, KeepTheValuesInMemoryAndSaveThemWithTheNextWrite) {
    auto store = PreferenceStore::OpenFile(path);
    store->SetInt("Cash_", 500);
    ASSERT_EQ(store->saveProblem(), "");

    // Set only after 500 has been stored, so the file has a known older value to compare with.
    FaultyDisk::fault = GetParam().code;
    FaultyDisk::errorNumber = GetParam().errorNumber;
    {
        // Both values belong to one transaction; when it cannot be stored, Commit must neither
        // throw nor lose either of them.
        auto race = store->Begin();
        store->SetInt("Cash_", 1000);
        store->SetInt("_Level", 2);
        EXPECT_NO_THROW(race.Commit());
    }
    EXPECT_EQ(store->saveProblem(), GetParam().problem);
    EXPECT_EQ(store->GetInt("Cash_"), 1000) << "the game plays on with the values in memory";
    EXPECT_NO_THROW(store->SetFloat("_$FillUpValue", 0.5f));
    // A second store sees only what reached the file, 500, while the first answers 1000 from
    // memory.
    EXPECT_EQ(PreferenceStore::OpenFile(path)->GetInt("Cash_"), 500) << "what was stored stays stored";

    FaultyDisk::fault = SQLITE_OK;
    store->SetInt("FreeBoostUsed", 1);  // the next event saves everything still unsaved, in one step
    EXPECT_EQ(store->saveProblem(), "");
    store.reset();
    auto reopened = PreferenceStore::OpenFile(path);
    EXPECT_EQ(reopened->GetInt("Cash_"), 1000);
    EXPECT_EQ(reopened->GetInt("_Level"), 2);
    EXPECT_EQ(reopened->GetFloat("_$FillUpValue"), 0.5f);
    EXPECT_EQ(reopened->GetInt("FreeBoostUsed"), 1);
}

// The same SQLITE_IOERR_WRITE appears with three errno values: ENOSPC and EDQUOT must read as a
// full disk, EIO as a plain I/O error. SQLITE_FULL has to be recognised by its code alone, as its
// errno here is 0.
INSTANTIATE_TEST_SUITE_P(Faults, FailingWrites,
                         ::testing::Values(WriteFault{"DiskFull", SQLITE_FULL, 0, "the disk is full"},
                                           WriteFault{"NoSpaceForTheJournal", SQLITE_IOERR_WRITE, ENOSPC,
                                                      "the disk is full"},
                                           WriteFault{"QuotaReached", SQLITE_IOERR_WRITE, EDQUOT, "the disk is full"},
                                           WriteFault{"FailingDisk", SQLITE_IOERR_WRITE, EIO, "disk I/O error"}),
                         [](const ::testing::TestParamInfo<WriteFault>& info) { return std::string(info.param.name); });

}  // namespace
