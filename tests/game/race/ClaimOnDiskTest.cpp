// The multiplied claim on a store on disk, in a child process that stops right after each of the claim's
// disk syncs in turn: every time, the reopened store holds the race's earnings or the claimed amount,
// never the balance in between.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "tests/TempDir.h"
#include "tests/platform/store/FaultyDisk.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPaid = 1000;  // the balance with the race's earnings of 500 paid
constexpr int kEarning = 500;
constexpr int kClaimed = 1500;

// Claims ×3 on the store at `path` in a child process; with `exitAfterSync`, the child stops right after
// that sync of the claim. Returns the child's exit code: the number of syncs the claim made, or
// FaultyDisk::kKilled.
int ClaimInChild(const std::string& path, int exitAfterSync) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        FaultyDisk::Installed disk;
        auto store = PreferenceStore::OpenFile(path);
        PreferenceStore::SetCurrent(store.get());
        Engine engine;
        GameObject::Create("GameData").AddComponent<GameDataHandler>();
        auto& race = GameObject::Create("Race").AddComponent<RunnerControllerManager>();
        race.TotalEarning = kEarning;
        FaultyDisk::syncs = 0;
        FaultyDisk::exitAfterSync = exitAfterSync;
        race.AddNewValue(kClaimed);
        _exit(FaultyDisk::syncs);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ClaimOnDisk, KilledAfterAnySyncTheClaimIsWhollyMadeOrNot) {
    TempDir dir;
    const std::string pristine = dir.File("pristine.db");
    PreferenceStore::OpenFile(pristine)->SetInt(GameDataHandler::CashValue, kPaid);
    auto fresh = [&](const std::string& name) {
        const std::string path = dir.File(name);
        fs::copy_file(pristine, path);
        return path;
    };

    const std::string whole = fresh("whole.db");
    const int syncs = ClaimInChild(whole, 0);
    ASSERT_GT(syncs, 0);
    ASSERT_EQ(PreferenceStore::OpenFile(whole)->GetInt(GameDataHandler::CashValue), kPaid - kEarning + kClaimed);

    for (int n = 1; n <= syncs; ++n) {
        const std::string path = fresh("killed" + std::to_string(n) + ".db");
        ASSERT_EQ(ClaimInChild(path, n), FaultyDisk::kKilled) << "sync " << n;
        const int cash = PreferenceStore::OpenFile(path)->GetInt(GameDataHandler::CashValue);
        EXPECT_TRUE(cash == kPaid || cash == kPaid - kEarning + kClaimed)
            << "stopped after sync " << n << " of " << syncs << ", the balance is " << cash;
    }
}

}  // namespace
