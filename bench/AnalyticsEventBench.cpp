// The main-thread cost of the frame that starts a race, which sends the race-start analytics event
// through GameAnalytics' stand-in into the durable outbox (SQLite in the data folder, one commit per
// event). Target: under 0.5 ms.
//   BM_PlayFrameOfTheWholeGame/1  the game as people run it, headless: the frame in which Play is
//                                 pressed on the menu (race start, level-start event, outbox commit)
//   BM_PlayFrameOfTheWholeGame/0  the same frame with no analytics manager, so no event is sent
//   BM_MenuFrameOfTheWholeGame    a frame on the menu with nothing pressed, for comparison
//   BM_LevelStartEvent            the facade's level start and leave alone (one event, one commit)
//   BM_BareSqliteInsert           the floor: the same row committed by SQLite with a prepared statement
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>

#include "engagement/DailyRewards.h"
#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/startup/SDKManager.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/FirebaseRemoteConfig.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ContentLoader.h"
#include "scenes/FrameworkScene.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelContent.h"

namespace {

std::filesystem::path FreshDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct Game {
    explicit Game(const std::filesystem::path& dir) {
        store = PreferenceStore::OpenFile((dir / "preferences.db").string());
        PreferenceStore::SetCurrent(store.get());
        // Today's daily reward has been taken, so the calendar does not open over the menu.
        store->SetString(DailyRewards::NextRewardTimeKey,
                         DeviceClock::Format(DeviceClock::current().Now() + std::chrono::hours(12)));
        auto content = ContentLoader::ContentDirectory() / "sdk";
        SdkHost::current().Configure(SdkProfile::Load(content / "profile.json"), dir.string(), false);
        FirebaseRemoteConfig::current().SetTemplate(FirebaseRemoteConfig::LoadTemplate(content / "remote-config.json"));
        FrameworkScene::Configure({.testing = false, .content = FrameworkContent::Load(content / "framework.json")});
        RegisterGameScenes(engine, LevelContent::Load());
        engine.LoadScene(0);
    }
    ~Game() { PreferenceStore::SetCurrent(nullptr); }
    // On the menu with no full-screen ad over it (Restart may have asked for an interstitial).
    bool ToMenu() {
        return engine.RunUntil(
            [] {
                return UIManager::Instance && UIManager::Instance->mainMenuPanel &&
                       UIManager::Instance->mainMenuPanel->activeInHierarchy() && !SDKManager::IsAdShowing;
            },
            120);
    }
    std::unique_ptr<PreferenceStore> store;
    Engine engine;
};

void BM_PlayFrameOfTheWholeGame(benchmark::State& state) {
    auto dir = FreshDir("tarnwick-bench-play");
    {
        Game game(dir);
        if (!game.ToMenu()) return state.SkipWithError("the menu did not show");
        GameAnalytics::current().Initialize();  // whether or not start-up got that far
        if (state.range(0) == 0) AnalyticsManager::Instance = nullptr;
        auto& outbox = SdkHost::current().outbox();
        int before = outbox.accepted(GameAnalytics::Service);
        for (auto _ : state) {
            state.PauseTiming();
            GameObject* play = game.engine.FindObject("PlayButton");
            if (!play || !play->activeInHierarchy()) {
                state.SkipWithError("no Play button");
                break;
            }
            state.ResumeTiming();
            EventSystem::current().Press(*play);
            game.engine.Step();
            state.PauseTiming();
            EventSystem::current().Press(*game.engine.FindObject("RestartButton"));
            if (!game.ToMenu()) state.SkipWithError("the level did not reload");
            state.ResumeTiming();
        }
        state.counters["ga_events"] = outbox.accepted(GameAnalytics::Service) - before;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PlayFrameOfTheWholeGame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->Iterations(60);

void BM_MenuFrameOfTheWholeGame(benchmark::State& state) {
    auto dir = FreshDir("tarnwick-bench-menu");
    {
        Game game(dir);
        if (!game.ToMenu()) return state.SkipWithError("the menu did not show");
        for (auto _ : state) game.engine.Step();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MenuFrameOfTheWholeGame)->Unit(benchmark::kMicrosecond)->Iterations(600);

void BM_LevelStartEvent(benchmark::State& state) {
    auto dir = FreshDir("tarnwick-bench-event");
    {
        auto store = PreferenceStore::InMemory();
        PreferenceStore::SetCurrent(store.get());
        Engine engine;
        SdkHost::current().Configure(SdkProfile(), dir.string(), false);
        GameAnalytics::current().Initialize();
        GameObject& root = GameObject::Create("Framework");
        auto& facade = root.AddComponent<CustomAdsScript>();
        root.AddComponent<AnalyticsManager>();
        engine.Step();
        for (auto _ : state) {
            facade.SendLevel_Start(12, "normal");
            facade.SendLevel_EndLeave("normal");
        }
        PreferenceStore::SetCurrent(nullptr);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LevelStartEvent)->Unit(benchmark::kMicrosecond);

void BM_BareSqliteInsert(benchmark::State& state) {
    auto dir = FreshDir("tarnwick-bench-sqlite");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "events.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; CREATE TABLE events (id INTEGER PRIMARY KEY, "
                 "launch INTEGER, time TEXT, service TEXT, event TEXT, parameters TEXT)",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO events (launch, time, service, event, parameters) VALUES (?1, ?2, ?3, ?4, ?5)",
                       -1, &stmt, nullptr);
    const std::string params = R"({"category":"progression","event_id":"Start:Start_Level_12_normal"})";
    for (auto _ : state) {
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, 1);
        sqlite3_bind_text(stmt, 2, "2026-12-23 19:00:00.000Z", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, "GameAnalytics", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 4, "Start:Start_Level_12_normal", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 5, params.c_str(), -1, SQLITE_STATIC);
        sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BareSqliteInsert)->Unit(benchmark::kMicrosecond);

}  // namespace
