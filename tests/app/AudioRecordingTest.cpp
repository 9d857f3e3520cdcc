// What a player hears, recorded: the game runs on the manual clock with its sound going to SDL's disk
// audio driver, which writes the mixed output into a file in real time; the test reads back stretches
// of that file. The menu music uses the notes C, E and G and the race music D, F# and A, so the
// strength of those pitches tells which set is playing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "game/flow/Scenes.h"
#include "game/ui/UIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerOutput.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/AdScreen.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "tests/TodaysRewardTaken.h"
#include "tests/app/FileWatch.h"

namespace {

constexpr int kRate = 22050;  // the output's rate, two channels of 16-bit samples
constexpr size_t kFrameBytes = 4;
constexpr double kSkip = 0.15;  // the device's buffers and a button's click
constexpr double kWindow = 0.5;

struct Heard {
    double peak = 0;  // of full scale
    double menu = 0;  // mean strength of the menu's pitches
    double race = 0;  // and of the race's
};

double Strength(const std::vector<float>& s, double freq) {  // Goertzel
    const double w = 2 * M_PI * freq / kRate;
    double a = 0, b = 0;
    for (float x : s) {
        const double c = x + 2 * std::cos(w) * a - b;
        b = a;
        a = c;
    }
    return std::sqrt(a * a + b * b - 2 * std::cos(w) * a * b) / static_cast<double>(s.size());
}

class AudioRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarnwick-audio-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        recording = dir / "heard.raw";
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        try {
            output = std::make_unique<SdlMixerOutput>();
        } catch (const AudioDeviceError& e) {
            GTEST_SKIP() << "SDL's disk audio driver cannot be opened here: " << e.what();
        }
        store = PreferenceStore::OpenFile((dir / "preferences.db").string());
        PreferenceStore::SetCurrent(store.get());
        TakeTodaysDailyReward(*store);
    }
    void TearDown() override {
        Quit();
        PreferenceStore::SetCurrent(nullptr);
        store.reset();
        output.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Starts the game and steps to the main menu.
    void Launch() {
        engine = std::make_unique<Engine>();
        AudioSystem::current().SetOutput(output.get());
        RegisterGameScenes(*engine, LevelContent::Load());
        engine->LoadScene(static_cast<int>(Scenes::Splash));
        ASSERT_TRUE(engine->RunUntil(
            [] { return UIManager::Instance && UIManager::Instance->mainMenuPanel->activeInHierarchy(); }, 30));
        // From the second launch an app-open ad covers the menu; the player closes it.
        AdScreen::current().End(false);
        engine->Step();
    }
    void Quit() {
        if (engine) AudioSystem::current().SetOutput(nullptr);
        engine.reset();
    }
    void Press(const std::string& path) {
        GameObject* object = engine->FindObject(path);
        ASSERT_TRUE(object && object->activeInHierarchy()) << path;
        ASSERT_TRUE(EventSystem::current().Press(*object)) << path;
        engine->Step();
    }

    // What the device plays from now on, after the skip, for the window's length (waits for it in real
    // time: the disk driver writes as fast as a sound card would play).
    Heard Listen() {
        const auto start = static_cast<size_t>(std::filesystem::file_size(recording)) / kFrameBytes * kFrameBytes;
        const size_t from = start + static_cast<size_t>(kSkip * kRate) * kFrameBytes;
        const size_t bytes = static_cast<size_t>(kWindow * kRate) * kFrameBytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        FileWatch watch(dir);
        // The game's frames follow real time while the device writes.
        constexpr std::chrono::microseconds kFrame(16667);
        auto frameDue = std::chrono::steady_clock::now() + kFrame;
        while (std::filesystem::file_size(recording) < from + bytes) {
            if (!watch.Next(deadline)) {
                ADD_FAILURE() << "the sound device stopped writing";
                return {};
            }
            for (; std::chrono::steady_clock::now() >= frameDue; frameDue += kFrame) engine->Step();
        }
        std::ifstream in(recording, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> raw(bytes / 2);
        in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(bytes));
        std::vector<float> mono;
        Heard h;
        for (size_t i = 0; i + 1 < raw.size(); i += 2) {
            mono.push_back((raw[i] + raw[i + 1]) / 65536.0f);
            h.peak = std::max(h.peak, std::abs(static_cast<double>(mono.back())));
        }
        for (int note : {48, 55, 60, 64, 67, 72, 76, 79})
            h.menu += Strength(mono, 440 * std::pow(2.0, (note - 69) / 12.0)) / 8;
        for (int note : {74, 78, 81, 86}) h.race += Strength(mono, 440 * std::pow(2.0, (note - 69) / 12.0)) / 4;
        return h;
    }

    std::filesystem::path dir, recording;
    std::unique_ptr<SdlMixerOutput> output;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<Engine> engine;
};

TEST_F(AudioRecordingTest, MenuMusicThenRaceMusicAndTheSettingsPanelSilencesItForGood) {
    Launch();
    const Heard menu = Listen();
    EXPECT_GT(menu.peak, 0.05) << "the menu is silent";
    EXPECT_GT(menu.menu, 2 * menu.race) << "the menu does not play the menu music";

    Press("UI Canvas/MainMenu/PlayButton");
    const Heard race = Listen();
    EXPECT_GT(race.peak, 0.05) << "the race is silent";
    EXPECT_GT(race.race, 2 * race.menu) << "the race music did not replace the menu's";

    // Back in the menu of the next launch, the settings panel switches the music off.
    Quit();
    Launch();
    EXPECT_GT(Listen().peak, 0.05);
    Press("UI Canvas/MainMenu/SettingsButton");
    Press("UI Canvas/Settings/Card/Music/Off");
    Press("UI Canvas/Settings/Card/CloseButton");
    EXPECT_LT(Listen().peak, 0.002) << "muted music is still heard";

    // It stays off after a relaunch, and the panel shows it off.
    Quit();
    Launch();
    EXPECT_LT(Listen().peak, 0.002) << "the music came back after a relaunch";
    Press("UI Canvas/MainMenu/SettingsButton");
    EXPECT_TRUE(engine->FindObject("UI Canvas/Settings/Card/Music/On")->activeInHierarchy());
    EXPECT_FALSE(engine->FindObject("UI Canvas/Settings/Card/Music/Off")->activeInHierarchy());
    Press("UI Canvas/Settings/Card/Music/On");
    EXPECT_GT(Listen().peak, 0.05) << "switched on again, the music is heard";
}

}  // namespace
