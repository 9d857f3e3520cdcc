// The game's executable run as a player runs it, headless, each run on its own data directory: killed
// right after each of its disk syncs, a second copy on the same directory, a full disk, quick relaunches,
// a machine without the sound library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/FileWatch.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The exit code by which a run shows that the shim ended it at the chosen sync. KillAfterEverySync
// demands exactly this code, so a run that finished by itself (0), could not be started (127) or
// died of a signal (above 128) is not taken for a kill.
constexpr int kKilledBySyncShim = 86;

// A file that does not exist reads as an empty string, because the iterator of an unopened stream
// is at its end at once. The second-game test relies on this while it waits for output that may
// not have been created yet.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class Folder {
public:
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "tarnwick-game-XXXXXX").string();
        // mkdtemp writes the name it chose over the six X's, so it needs the string's own writable
        // buffer, and `pattern` is the real path only after this call.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~Folder() {
        // With an error code, a folder that cannot be removed is passed over; the throwing form
        // would end the whole test program from inside a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    operator const fs::path&() const { return path_; }

private:
    fs::path path_;
};

// One start of the game's executable; its output goes to files in `folder`.
class GameRun {
public:
    // Starts the game and returns without waiting, so several runs can go on side by side; Wait(),
    // out() and err() are what block. `name` picks the output and script files, so runs alive
    // together in one folder need different names, while a later run with the same name overwrites
    // the earlier one's files.
    GameRun(const fs::path& folder, const std::string& name, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env = {}, const std::string& script = "")
        : out_(folder / (name + ".out")), err_(folder / (name + ".err")) {
        std::vector<std::string> argv = {TARNWICK_GAME_BINARY, "--headless"};
        argv.insert(argv.end(), args.begin(), args.end());
        if (!script.empty()) {
            const fs::path file = folder / (name + ".script");
            // The temporary stream is closed at the end of this statement, so the script is
            // complete on disk before the child is forked.
            std::ofstream(file) << script;
            argv.push_back("--script");
            argv.push_back(file.string());
        }
        // Text still buffered at the fork would exist in both processes, and the child's freopen
        // would write it a second time.
        std::fflush(nullptr);
        pid_ = fork();
        // The parent leaves here. A failed fork leaves it too, with pid_ at -1: Wait() then has
        // nothing to wait for and gives the initial code_ of -1.
        if (pid_ != 0) return;
        // The child leaves through _exit, not exit, so that it does not run the test program's
        // exit handlers or flush its streams. 127 is also what shells give for a command that
        // cannot be run.
        if (!freopen(out_.c_str(), "w", stdout) || !freopen(err_.c_str(), "w", stderr)) _exit(127);
        // Set after the fork, so the variables reach this run alone and neither the test program
        // nor the other runs see them.
        for (const auto& [key, value] : env) setenv(key.c_str(), value.c_str(), 1);
        std::vector<char*> raw;
        // execv takes a null-terminated array of pointers. They point into the strings of `argv`,
        // which must therefore stay unchanged until the call.
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        execv(raw[0], raw.data());
        _exit(127);
    }

    // The exit code, or 128 + the signal that ended it.
    int Wait() {
        // Only the first call collects the child; pid_ then becomes 0 and later calls return the
        // stored code. That is what lets out() and err() call Wait() freely: a second waitpid on
        // the same number would fail.
        if (pid_ > 0) {
            int status = 0;
            waitpid(pid_, &status, 0);
            // An exit with 2 gives 2, and an end by SIGTERM (15) gives 128 + 15 = 143.
            code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = 0;
        }
        return code_;
    }
    // The comma waits for the game's end before the file is read, so the text is complete. To look
    // at the output of a game still running, read its file directly, as the second-game test does.
    std::string out() { return Wait(), ReadFile(out_); }
    std::string err() { return Wait(), ReadFile(err_); }
    // Valid until Wait(), out() or err() has run; after that it is 0, and kill() with 0 would
    // signal the test's own process group.
    pid_t pid() const { return pid_; }

private:
    fs::path out_, err_;
    pid_t pid_ = 0;
    int code_ = -1;
};

// The preload that makes the disk misbehave, with the sanitizers' runtime allowed to come second.
std::map<std::string, std::string> Shim(std::map<std::string, std::string> env) {
    // The caller's options stay in front and the new one is added after a colon: "detect_leaks=0"
    // becomes "detect_leaks=0:verify_asan_link_order=0".
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    env["LD_PRELOAD"] = TARNWICK_FAULT_SHIM;
    return env;
}

// The stored progress, as a relaunched game reads it.
using Progress = std::map<std::string, std::string>;

// Relaunch reads these each time, and a comparison of two whole Progress maps covers these keys
// plus those the caller added, not everything in the store.
const std::vector<std::string> kKeys = {"IniSystemsValues",  "_Level", "DisplayLevelNumber", "Cash_", "_$FillUpValue",
                                        "_$RewardsListValue"};

// Reads the store through the game itself: a script prints each key and the output is parsed. This
// is a real launch, so it can write to `data`. A failing launch is recorded with EXPECT, since
// ASSERT needs a function that returns void, and the caller still gets whatever was printed.
Progress Relaunch(const fs::path& folder, const fs::path& data, const std::string& name,
                  const std::vector<std::string>& more = {}) {
    std::string script;
    for (const auto& key : kKeys) script += "print pref:" + key + "\n";
    for (const auto& key : more) script += "print pref:" + key + "\n";
    GameRun run(folder, name, {"--data-dir", data.string()}, {}, script);
    EXPECT_EQ(run.Wait(), 0) << name << ": " << run.err();
    Progress p;
    std::istringstream lines(run.out());
    // Takes the output as pairs of words and drops the five characters of "pref:", so "pref:_Level
    // 6" becomes _Level = 6. Each printed value must be a single word: a space inside one would
    // shift all the pairs after it.
    for (std::string key, value; lines >> key >> value;) p[key.substr(5)] = value;
    return p;
}

// A missing key gets a text of its own, so two maps that both lack it compare equal, while one
// that has it differs from one that does not.
Progress Only(const Progress& p, const std::vector<std::string>& keys) {
    Progress out;
    for (const auto& k : keys) out[k] = p.count(k) ? p.at(k) : "(absent)";
    return out;
}

std::string Show(const Progress& p) {
    std::string s;
    for (const auto& [k, v] : p) s += k + "=" + v + " ";
    return s;
}

class GameProcessTest : public ::testing::Test {
protected:
    // Copies the data directory `from` to a new one named `name`.
    fs::path CopyOf(const fs::path& from, const std::string& name) {
        // An empty `from` leaves an empty directory, which is how a first launch starts. Use each
        // name once per test: copying onto files that already exist throws.
        const fs::path to = folder / name;
        fs::create_directories(to);
        if (!from.empty()) fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }

    // Runs the game on a copy of `start` (empty: a first launch) once to count its syncs, then once per
    // sync, killed right after it, and relaunches each. Every event's keys must read as all before or all
    // after it. `events` lists each event's keys in the order the events happen.
    void KillAfterEverySync(const fs::path& start, const std::vector<std::string>& args, const std::string& script,
                            const std::vector<std::vector<std::string>>& events) {
        std::vector<std::string> keys;
        for (const auto& e : events) keys.insert(keys.end(), e.begin(), e.end());
        // The starting values are read from a copy, because the relaunch may write and every
        // killed run must begin from the same untouched `start`.
        const Progress before = Relaunch(folder, CopyOf(start, "before"), "before", keys);
        const fs::path counted = CopyOf(start, "counted");
        const fs::path countFile = folder / "syncs";
        std::vector<std::string> runArgs = args;
        runArgs.insert(runArgs.end(), {"--data-dir", counted.string()});
        // The complete run does two jobs: the shim leaves the number of syncs in `countFile`, and
        // the directory it played on gives the values of `after`.
        GameRun whole(folder, "whole", runArgs, Shim({{"TARNWICK_SHIM_SYNC_COUNT", countFile.string()}}), script);
        ASSERT_EQ(whole.Wait(), 0) << whole.err();
        // `after` is read through a relaunch, just as the killed directories are, so anything a
        // launch itself changes is on both sides of the comparison.
        const Progress after = Relaunch(folder, counted, "after", keys);
        // If an event's keys were the same before and after, each kill would pass without proving
        // anything.
        for (const auto& keys : events)
            ASSERT_NE(Only(before, keys), Only(after, keys)) << "the run did not change " << keys.front();
        // A missing or empty count file reads as 0, so a shim that was not loaded fails here
        // instead of letting the loop below run zero times.
        const int syncs = std::atoi(ReadFile(countFile).c_str());
        ASSERT_GT(syncs, 0);

        constexpr int kAtOnce = 4;
        // Goes through the syncs in batches that run in parallel: with 10 syncs the batches are 1
        // to 4, 5 to 8, and 9 to 10.
        for (int first = 1; first <= syncs; first += kAtOnce) {
            std::vector<std::pair<int, fs::path>> dirs;
            std::vector<std::unique_ptr<GameRun>> runs;
            for (int n = first; n < first + kAtOnce && n <= syncs; ++n) {
                const fs::path data = CopyOf(start, "kill" + std::to_string(n));
                std::vector<std::string> a = args;
                a.insert(a.end(), {"--data-dir", data.string()});
                dirs.emplace_back(n, data);
                // Held by pointer so that a growing vector never copies a run, which would leave
                // two objects waiting for one process. `runs` and `dirs` are filled together and
                // share their index.
                runs.push_back(std::make_unique<GameRun>(folder, "kill" + std::to_string(n), a,
                                                         Shim({{"TARNWICK_SHIM_EXIT_AFTER_SYNC", std::to_string(n)}}),
                                                         script));
            }
            for (size_t i = 0; i < runs.size(); ++i) {
                const auto& [n, data] = dirs[i];
                // A killed run has to reach its sync `n` as the counted run did; one that makes
                // fewer syncs ends by itself with another code and fails here.
                ASSERT_EQ(runs[i]->Wait(), kKilledBySyncShim) << "sync " << n << ": " << runs[i]->err();
                const Progress seen = Relaunch(folder, data, "seen" + std::to_string(n), keys);
                bool laterEventApplied = false;
                // Walks from the last event to the first, remembering whether a later one was
                // stored. For events A then B, a kill may leave neither, A alone, or both; B
                // without A fails the second check, and an event with only some of its keys
                // changed fails the first.
                for (auto e = events.rbegin(); e != events.rend(); ++e) {
                    const Progress got = Only(seen, *e);
                    const bool isAfter = got == Only(after, *e);
                    EXPECT_TRUE(isAfter || got == Only(before, *e))
                        << "killed after sync " << n << " of " << syncs << ", the event of " << e->front()
                        << " is half saved: " << Show(got) << "\nbefore: " << Show(Only(before, *e))
                        << "\nafter: " << Show(Only(after, *e));
                    EXPECT_TRUE(isAfter || !laterEventApplied)
                        << "killed after sync " << n << ", a later event was saved before " << e->front();
                    laterEventApplied = laterEventApplied || isAfter;
                }
            }
        }
    }

    // The test framework builds a new fixture for each test, so each one has its own folder and
    // names such as "start" or "data" can be used again.
    Folder folder;
};

TEST_F(GameProcessTest, KilledAfterAnySyncOfTheFirstLaunchItRelaunchesFreshOrSetUp) {
    // One group of three keys: a kill must leave all of them as on an untouched directory or all
    // as after the complete launch.
    KillAfterEverySync({}, {}, "", {{"IniSystemsValues", "_Level", "Cash_"}});
}

TEST_F(GameProcessTest, KilledAfterAnySyncOfARaceItRelaunchesBeforeOrAfterEachEvent) {
    // A player past the first launch whose reward box is nearly full: this race fills it.
    const fs::path start = CopyOf({}, "start");
    GameRun firstLaunch(folder, "first", {"--data-dir", start.string()}, {},
                        "set pref:_$FillUpValue float 0.9\nset pref:@_FillReward float 0\n"
                        "set pref:_$RewardsListValue int 0\n"
                        "set pref:UserEngagementKit.DailyRewards_NextRewardTime string 2099-01-01 00:00:00\n"
                        "until menu-shown\n");
    // The set-up run must be over before `start` is copied, or the copies could catch it in the
    // middle of a write.
    ASSERT_EQ(firstLaunch.Wait(), 0) << firstLaunch.err();
    // The race pays and advances; 1.5 s later the reward box counts it, and the full box is earned.
    KillAfterEverySync(start, {"--autoplay"}, "until race-finished\nadvance 10s\n",
                       {{"_Level", "DisplayLevelNumber", "Cash_"}, {"_$FillUpValue", "_$RewardsListValue"}});
}

TEST_F(GameProcessTest, KilledAfterAnySyncOfAFirstLaunchWithTheConsentFormItsAnswerIsWholeOrMissing) {
    // The setup keys and the consent keys are separate events: a kill between them may leave the
    // setup stored without the answer, but not the answer without the setup, nor part of either.
    KillAfterEverySync({}, {"--sdk-profile", "eea"}, "",
                       {{"IniSystemsValues", "_Level", "Cash_"},
                        {"IABTCF_CmpSdkID", "IABTCF_gdprApplies", "IABTCF_PurposeConsents", "UMP_consentStatus"}});
}

TEST_F(GameProcessTest, KilledAfterAnySyncOfAnUpgradeByVideoItIsWhollyBoughtOrNot) {
    // A player on level 3 who cannot afford the first upgrade: it offers the video.
    const fs::path start = CopyOf({}, "start");
    GameRun firstLaunch(folder, "first", {"--data-dir", start.string()}, {},
                        "set pref:_Level int 3\nset pref:Cash_ int 0\n"
                        "set pref:UserEngagementKit.DailyRewards_NextRewardTime string 2099-01-01 00:00:00\n"
                        "until menu-shown\n");
    ASSERT_EQ(firstLaunch.Wait(), 0) << firstLaunch.err();
    // Both keys form a single event, so a kill that leaves one changed and the other not fails.
    // The script closes by expecting upgrade level 2, the result the video is meant to bring.
    KillAfterEverySync(start, {},
                       "until menu-shown\nadvance 5s\npress UI Canvas/MainMenu/Upgrades/Upgrade1/VideoButton\n"
                       "until ad-shown within 5s\nadvance 20s\nexpect upgrade-level:1 == 2\n",
                       {{"@_UpgradeTutorial", "@_Upgrade_Speed"}});
}

TEST_F(GameProcessTest, ASecondGameOnTheSameDataDirectoryRefusesAndChangesNothing) {
    const fs::path data = folder / "data";
    // The first game holds the directory while it waits at the menu; stopped there, it writes nothing
    // more (its ads and their analytics would), so what changes is the refused game's doing.
    FileWatch output(folder);
    // Started after the watch is in place, so output written before the wait begins is queued for
    // it and not missed.
    GameRun first(folder, "first", {"--data-dir", data.string()}, {}, "until menu-shown\nprint scene\nadvance 3600s\n");
    ASSERT_TRUE(output.Until([&] { return !ReadFile(folder / "first.out").empty(); },
                             std::chrono::steady_clock::now() + std::chrono::seconds(10)))
        << "the first game never reached the menu";
    // SIGSTOP cannot be caught or ignored: the process stays alive with its files open but runs no
    // further, so the copy taken next has a still directory to read.
    ASSERT_EQ(kill(first.pid(), SIGSTOP), 0);
    std::map<std::string, std::string> files;
    for (const auto& f : fs::directory_iterator(data)) files[f.path().filename()] = ReadFile(f.path());

    GameRun second(folder, "second", {"--autoplay", "--levels", "1", "--data-dir", data.string()});
    EXPECT_EQ(second.Wait(), 1);
    const std::string err = second.err();
    EXPECT_THAT(err, HasSubstr(data.string()));
    // The message must name the holder's process number. first.pid() still gives it because the
    // first game has not been waited for.
    EXPECT_THAT(err, HasSubstr("process " + std::to_string(first.pid())));
    EXPECT_EQ(second.out(), "");
    std::map<std::string, std::string> now;
    for (const auto& f : fs::directory_iterator(data)) now[f.path().filename()] = ReadFile(f.path());
    // The maps hold names and bytes, so a file added, removed or altered would each show up.
    EXPECT_TRUE(now == files) << "the refused game changed the directory";

    // SIGTERM is sent while the game is stopped and stays pending, so it is delivered as soon as
    // SIGCONT wakes it. The other order would let the game play on for a moment. Wait() then makes
    // sure that the process is gone before the third game starts.
    kill(first.pid(), SIGTERM);
    kill(first.pid(), SIGCONT);
    first.Wait();
    GameRun third(folder, "third", {"--data-dir", data.string()});
    EXPECT_EQ(third.Wait(), 0) << "the directory is free once the first game has gone: " << third.err();
}

TEST_F(GameProcessTest, AFullDiskIsToldOnceAndTheRacesGoOn) {
    const fs::path data = folder / "data";
    GameRun firstLaunch(folder, "first", {"--data-dir", data.string()});
    ASSERT_EQ(firstLaunch.Wait(), 0) << firstLaunch.err();
    const Progress before = Relaunch(folder, data, "before");

    GameRun full(folder, "full", {"--autoplay", "--levels", "2", "--data-dir", data.string()},
                 Shim({{"TARNWICK_SHIM_FULL_JOURNAL", "1"}}));
    EXPECT_EQ(full.Wait(), 0) << full.err();
    // The second race is on level 2, so the first one's advance counted within the run although it
    // could not be stored.
    EXPECT_THAT(full.out(), HasSubstr("race 2: level 2"));
    const std::string err = full.err();
    const std::string told = "Progress cannot be saved right now (the disk is full)";
    ASSERT_THAT(err, HasSubstr(told));
    // Equal first and last positions mean one occurrence. The ASSERT before it is needed, since a
    // text found nowhere gives equal positions too.
    EXPECT_EQ(err.find(told), err.rfind(told)) << "told more than once:\n" << err;
    EXPECT_EQ(Relaunch(folder, data, "after"), before) << "what was stored stays stored";
}

// A data folder the game cannot write at launch: it plays the stored progress (or a first launch) in
// memory, says why once, and changes no file.
struct UnwritableFolder {
    // Also the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits and underscores.
    const char* name;
    bool returning;    // a player with progress, or a first launch
    const char* shim;  // the shim's switch, given the data folder; none: a folder in place of the log
    // The reason the notice must give, checked on top of the opening words that all the cases
    // share.
    const char* told;
};

// Found by the test framework when it prints a parameter; without it a failure would show the
// struct's raw bytes.
void PrintTo(const UnwritableFolder& c, std::ostream* os) { *os << c.name; }

class UnwritableDataFolder : public GameProcessTest, public ::testing::WithParamInterface<UnwritableFolder> {};

TEST_P(UnwritableDataFolder, PlaysOnInMemoryWithTheNoticeAndKeepsEveryFile) {
    const UnwritableFolder& c = GetParam();
    const fs::path data = folder / "data";
    // Set up without the shim, so level 6 and the cash really reach the disk. For a first launch
    // nothing is created here, and `files` stays empty.
    if (c.returning) {
        GameRun setUp(folder, "setup", {"--data-dir", data.string()}, {},
                      "set pref:_Level int 6\nset pref:Cash_ int 100000\nadvance 1f\n");
        ASSERT_EQ(setUp.Wait(), 0) << setUp.err();
    }
    std::map<std::string, std::string> files;
    if (c.returning)
        for (const auto& f : fs::directory_iterator(data)) files[f.path().filename()] = ReadFile(f.path());
    std::map<std::string, std::string> env;
    if (c.shim) {
        env = Shim({{c.shim, data.string()}});
    } else {
        // A folder stands where the log file belongs, so it cannot be opened as a file. It is made
        // after the copy in `files` was taken and is therefore not among the files compared below.
        fs::create_directories(data / "preferences.db-wal");
    }

    GameRun run(folder, "run", {"--autoplay", "--levels", "1", "--data-dir", data.string()}, env);
    EXPECT_EQ(run.Wait(), 0) << run.err();
    // The level tells which progress was loaded: 6 can only come from the store, while a first
    // launch starts at 1.
    EXPECT_THAT(run.out(), HasSubstr(c.returning ? "race 1: level 6" : "race 1: level 1"));
    const std::string err = run.err();
    EXPECT_THAT(err, HasSubstr("Progress cannot be saved right now ("));
    EXPECT_THAT(err, HasSubstr(c.told));
    for (const auto& [name, bytes] : files) {
        // What the store keeps; the events have a file of their own.
        if (name.rfind("preferences.db", 0) == 0) {
            EXPECT_TRUE(ReadFile(data / name) == bytes) << name << " was changed";
        }
    }
    // A first launch on a disk it cannot write may leave no folder at all, and iterating over a
    // missing one would throw.
    if (fs::exists(data)) {
        for (const auto& f : fs::directory_iterator(data))
            EXPECT_THAT(f.path().filename().string(), Not(HasSubstr(".damaged-"))) << "a sound store was set aside";
    }
    // The obstacle goes first so that the relaunch can open the store. fs::remove takes away a
    // folder only when it is empty and throws otherwise.
    if (!c.shim) fs::remove(data / "preferences.db-wal");
    if (c.returning) {
        // This launch has no shim and reads the disk itself: still level 6, although the run
        // before it raced that level, so its progress stayed in memory.
        const Progress after = Relaunch(folder, data, "after");
        EXPECT_EQ(after.at("_Level"), "6");
        EXPECT_EQ(after.at("Cash_"), "100000");
    }
}

// The two shim switches are each tried with a returning player and a first launch. Only the
// read-only pair differs in its reason: the file when there is a store, the disk when there is
// none.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnwritableDataFolder,
    ::testing::Values(UnwritableFolder{"ReadOnly", true, "TARNWICK_SHIM_READ_ONLY", "the file is read-only"},
                      UnwritableFolder{"ReadOnlyFirstLaunch", false, "TARNWICK_SHIM_READ_ONLY",
                                       "the disk is read-only"},
                      UnwritableFolder{"FullDisk", true, "TARNWICK_SHIM_FULL_DISK", "the disk is full"},
                      UnwritableFolder{"FullDiskFirstLaunch", false, "TARNWICK_SHIM_FULL_DISK", "the disk is full"},
                      UnwritableFolder{"LogIsAFolder", true, nullptr, "preferences.db-wal is a folder"}),
    [](const ::testing::TestParamInfo<UnwritableFolder>& info) { return std::string(info.param.name); });

TEST_F(GameProcessTest, TheGamesDataFolderAndItsFilesAreThePlayersAlone) {
    // The folder as an earlier build left it: readable by everyone.
    const fs::path own = folder / "xdg" / "tarnwick";
    fs::create_directories(own);
    // Sets mode 0755 outright, so the starting point does not depend on the umask of whoever runs
    // the test.
    fs::permissions(own, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    // No --data-dir here: the game has to find the folder through XDG_DATA_HOME, and `own` is the
    // "tarnwick" folder inside it.
    GameRun run(folder, "run", {}, {{"XDG_DATA_HOME", (folder / "xdg").string()}}, "until menu-shown\n");
    ASSERT_EQ(run.Wait(), 0) << run.err();
    // The mask leaves the nine permission bits, so 0755 must have become 0700; the files inside
    // must be 0600.
    EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
    for (const auto& f : fs::directory_iterator(own))
        EXPECT_EQ(f.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
            << f.path().filename();
}

TEST_F(GameProcessTest, WithoutTheSoundLibraryItSaysSoOnceAndPlaysOnSilently) {
    const std::string told = "no sound: SDL2_mixer cannot be loaded";
    // A headless run opens a sound device only when SDL_AUDIODRIVER asks for one.
    GameRun with(folder, "with", {"--autoplay", "--levels", "1", "--data-dir", (folder / "with").string()},
                 {{"SDL_AUDIODRIVER", "dummy"}});
    GameRun without(folder, "without", {"--autoplay", "--levels", "1", "--data-dir", (folder / "without").string()},
                    Shim({{"TARNWICK_SHIM_NO_LIBRARY", "libSDL2_mixer"}, {"SDL_AUDIODRIVER", "dummy"}}));
    ASSERT_EQ(with.Wait(), 0) << with.err();
    // The run with the library is the control: it shows that the notice below comes from the
    // missing library and not from the dummy device.
    EXPECT_THAT(with.err(), Not(HasSubstr("no sound")));
    ASSERT_EQ(without.Wait(), 0) << without.err();
    EXPECT_THAT(without.out(), HasSubstr("race 1: level 1"));
    const std::string err = without.err();
    ASSERT_THAT(err, HasSubstr(told + " ("));
    EXPECT_THAT(err, HasSubstr("the game plays on without it\n"));
    EXPECT_EQ(err.find("no sound"), err.rfind("no sound")) << "told more than once:\n" << err;
    // Without SDL_AUDIODRIVER no device is tried, so the missing library goes unnoticed.
    GameRun unasked(folder, "unasked", {"--autoplay", "--levels", "1", "--data-dir", (folder / "unasked").string()},
                    Shim({{"TARNWICK_SHIM_NO_LIBRARY", "libSDL2_mixer"}, {"SDL_AUDIODRIVER", ""}}));
    ASSERT_EQ(unasked.Wait(), 0) << unasked.err();
    EXPECT_THAT(unasked.out(), HasSubstr("race 1: level 1"));
    EXPECT_THAT(unasked.err(), Not(HasSubstr("no sound")));
}

TEST_F(GameProcessTest, QuickRelaunchesDrawDifferentPostGameLevels) {
    std::vector<std::unique_ptr<GameRun>> runs;
    // All eight are started before any is waited for, which keeps the launches close together in
    // time; each has its own directory, so none is refused.
    for (int i = 0; i < 8; ++i) {
        const fs::path data = folder / ("data" + std::to_string(i));
        runs.push_back(std::make_unique<GameRun>(
            folder, "launch" + std::to_string(i), std::vector<std::string>{"--data-dir", data.string()},
            std::map<std::string, std::string>{},
            "set pref:IniSystemsValues int 1\nset pref:_Level int 30\nadvance 1f\nprint level\n"));
    }
    // Equal draws collapse into one entry. Launches that all drew alike would leave 1. With even,
    // independent draws from 27 levels, eight launches show fewer than three different ones about
    // 3 times in ten million, so the limit of 3 allows for chance repeats.
    std::set<std::string> drawn;
    for (auto& run : runs) {
        ASSERT_EQ(run->Wait(), 0) << run->err();
        drawn.insert(run->out());
    }
    // Eight launches within a second, each drawing from 27 levels.
    EXPECT_GE(drawn.size(), 3u);
}

}  // namespace

// The command line's answers: each case's exit code and a line it must write.
TEST_F(GameProcessTest, FlagsAnswerWithTheRightCodeAndNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string says;  // in stdout or stderr
    };
    const std::string data = (folder / "data").string();
    const std::vector<Case> cases = {
        {{"--version"}, 0, "tarnwick 1.0.0 (commit "},
        {{"--help"}, 0, "  --help "},
        {{"--sdk-profile", "eeaa", "--data-dir", data},
         2,
         "tarnwick: --sdk-profile: no SDK profile eeaa; the profiles are: device-1gb, eea, firebase-never,"},
        {{"--remote-config", (folder / "missing.json").string(), "--data-dir", data},
         2,
         "tarnwick: --remote-config: there is no file " + (folder / "missing.json").string() + "\n"},
        {{"--levels", "2", "--data-dir", data}, 2, "add --autoplay"},
        {{"--report", data}, 2, "--report writes the report of --events"},
        {{"--window", "300x500"}, 2, "a --headless game has none"},
        {{"--frobnicate"}, 2, "unknown option '--frobnicate'"},
    };
    for (const Case& c : cases) {
        // The name is used again for each case, which works because every run is waited for before
        // the next one truncates its files.
        GameRun run(folder, "flags", c.args);
        const int code = run.Wait();
        const std::string said = run.out() + run.err();
        EXPECT_EQ(code, c.code) << c.args.front() << ": " << said;
        EXPECT_THAT(said, HasSubstr(c.says)) << c.args.front();
        // A wrong flag must be answered as such and not be reported as trouble with the content.
        EXPECT_THAT(said, Not(HasSubstr("content cannot be used"))) << c.args.front();
    }
    // The help lists every profile shipped with the content.
    GameRun help(folder, "help", {"--help"});
    // The help runs once; out() can be called for each profile because the exit code is kept after
    // the first wait.
    for (const auto& entry : fs::directory_iterator(fs::path(TARNWICK_CONTENT_DIR) / "sdk" / "profiles"))
        EXPECT_THAT(help.out(), HasSubstr(entry.path().stem().string())) << "--help does not list it";
}

// SIGINT and SIGTERM stop a headless game at the end of a frame: what it played is saved, the events are in
// the outbox, one line says after which race it stopped, and the code is the shells' 128 + the signal.
TEST_F(GameProcessTest, ASignalStopsAHeadlessRunCleanlyAfterTheRaceItFinished) {
    for (const auto& [signal, name] :
         std::vector<std::pair<int, std::string>>{{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}}) {
        const fs::path data = folder / name;
        // A pipe takes the place of GameRun's output file here, so that the test can sleep in
        // read() until a race is reported.
        int lines[2];
        ASSERT_EQ(pipe(lines), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            dup2(lines[1], STDOUT_FILENO);
            close(lines[0]);
            if (!freopen((folder / (name + ".err")).c_str(), "w", stderr)) _exit(127);
            // A thousand levels keep the game busy long after the first race, so it is the signal
            // that ends it. The cast gives the argument list's end the pointer type that a
            // variadic call needs.
            execl(TARNWICK_GAME_BINARY, TARNWICK_GAME_BINARY, "--headless", "--autoplay", "--levels", "1000",
                  "--data-dir", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The parent must give up its write end: a pipe reports its end only when every write end
        // is closed, so the second read loop would otherwise never finish.
        close(lines[1]);
        // Stop it once the first race has been reported (a blocking read: no waiting on the clock).
        std::string out;
        char buffer[256];
        // The text is searched for in all that has been gathered, since a line can be split
        // between two reads. The loop also ends if the game exits early and closes the pipe.
        for (ssize_t n; out.find("race 1:") == std::string::npos && (n = read(lines[0], buffer, sizeof buffer)) > 0;)
            out.append(buffer, static_cast<size_t>(n));
        kill(pid, signal);
        // Reads on to the end of the pipe, which gathers the races finished before the game
        // stopped and keeps a full pipe from blocking it.
        for (ssize_t n; (n = read(lines[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
        close(lines[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        // The game has to exit by itself; the signal's default action would end it without saving
        // and fail here. The code is then 130 for SIGINT (2) and 143 for SIGTERM (15).
        ASSERT_TRUE(WIFEXITED(status)) << name << " killed it where it stood";
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal) << name;
        const std::string err = ReadFile(folder / (name + ".err"));
        // Each race writes one line to stdout, so the newlines count the races. With 3 lines, the
        // message must say "after race 3", the stored level must be 1 + 3 = 4, and the outbox must
        // hold Win_Level_3_normal.
        const int races = static_cast<int>(std::count(out.begin(), out.end(), '\n'));
        EXPECT_EQ(err, "tarnwick: stopped by " + name + " after race " + std::to_string(races) + "\n") << out;
        const Progress saved = Relaunch(folder, data, name + "-relaunch");
        EXPECT_EQ(saved.at("_Level"), std::to_string(1 + races)) << name << ": the races played are not all saved";
        GameRun events(folder, name + "-events", {"--events", "--data-dir", data.string()});
        EXPECT_EQ(events.Wait(), 0);
        EXPECT_THAT(events.out(), HasSubstr("Win_Level_" + std::to_string(races) + "_normal")) << name;
    }
}
