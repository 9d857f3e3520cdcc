// Sound and haptics in the assembled game, on the manual clock: which music plays on which screen, the
// sounds and pulses of the race, and the settings panel's switches.
#include <gtest/gtest.h>

#include "essentials/AudioManager.h"
#include "game/race/EnemyController.h"
#include "game/race/KeyPickup.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/ui/FillerScreen.h"
#include "game/ui/RewardsScrollerScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/Haptics.h"
#include "tests/scenes/GameFixture.h"

namespace {

// Each test boots the whole game through GameFixture and then asks the process-wide AudioSystem
// and Haptics what was played or felt. Nothing is listened to: a sound is known by its clip name
// and its gain, a pulse by the running count and the last type.
class FeedbackTest : public GameFixture {
protected:
    // Finds the set by comparing the music source's clip with the clips of each set. A source that
    // is not playing gives "none", while one that plays at gain 0 still gives its set's name, so
    // muting has to be checked on the voice instead. "unknown" means music is running with a clip
    // that belongs to no set.
    std::string MusicSet() {
        auto audio = AudioManager::Instance;
        if (!audio || !audio->bgmAudioSource->isPlaying()) return "none";
        for (const auto& set : audio->bgmTypes)
            for (const auto& clip : set.bgs)
                if (clip == audio->bgmAudioSource->clip) return set.name;
        return "unknown";
    }
    // Returns the first voice with this clip name, or null when there is none. The pointer refers
    // into the audio system's voices, so the tests use it within the same statement and look it up
    // again after a step.
    const AudioSystem::Voice* Playing(const std::string& clip) {
        for (const auto& v : AudioSystem::current().voices())
            if (v.clip->name() == clip) return &v;
        return nullptr;
    }
    Haptics& haptics() { return Haptics::current(); }
};

TEST_F(FeedbackTest, MenuMusicRaceMusicSilenceAtTheFinishAndAPopAndPulseOnEveryFormChange) {
    Boot(AuthoredLevels());
    EXPECT_EQ(MusicSet(), "Menu");
    ASSERT_TRUE(haptics().last());
    EXPECT_EQ(haptics().last()->type, HapticFeedback::SoftImpact) << "the starting form";
    // Boot has already caused a pulse for the starting form, so the count is taken here and the
    // form change is checked as one more than this.
    const long pulses = haptics().count();

    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    EXPECT_EQ(MusicSet(), "Gameplay");
    EXPECT_EQ(AudioSystem::current().lastEffect(), "button_click");
    RunnerControllerManager& race = *RunnerControllerManager::Instance;
    // The form is read and the button chosen only after the racers may move, because the
    // randomisers run until then.
    ASSERT_TRUE(engine.RunUntil([&] { return race.runner->canMove; }, 10, kFrame));
    const RunnerVehicleType before = race.currentRunner->TypeIs();
    // Picks a button whose form differs from the current one: if button 0 holds the current form,
    // button 1 is pressed, otherwise button 0. Pressing the current form's button would make the
    // inequality below fail.
    int other = race.animalOptionBtns[0]->animalType == before ? 1 : 0;
    ASSERT_TRUE(Press(FormButton(other)));
    EXPECT_NE(race.currentRunner->TypeIs(), before);
    EXPECT_EQ(AudioSystem::current().lastEffect(), "pop");
    EXPECT_EQ(haptics().count(), pulses + 1);
    EXPECT_EQ(haptics().last()->type, HapticFeedback::SoftImpact);

    // The finish is reported straight to the UI, without running the race to the line, since only
    // the music's stop is checked here.
    UIManager::Instance->RaceFinished(1);
    EXPECT_EQ(MusicSet(), "none");
}

TEST_F(FeedbackTest, EverySoundOfTheScenesIsWiredToItsClipOnTheEffectsChannel) {
    Boot(AuthoredLevels());
    const auto sfx = AuthoredLevels().audio.Group(ProfileGroup::Sfx);
    // The ASSERTs leave only this lambda, so a missing source or clip is reported with its `where`
    // and the remaining sources are still checked.
    auto check = [&](const Ref<AudioSource>& source, const std::string& clip, const std::string& where) {
        ASSERT_TRUE(source) << where;
        ASSERT_TRUE(source->clip) << where;
        EXPECT_EQ(source->clip->name(), clip) << where;
        EXPECT_EQ(source->outputAudioMixerGroup, sfx) << where;
    };
    // Every level's track, those the scene builds only when their level is enabled included.
    LevelManager& levels = *RunnerControllerManager::Instance->levelManager;
    for (int i = 0; i < static_cast<int>(levels.levels.size()); ++i) levels.EnableLevel(i);
    const auto barriers = engine.FindObjectsOfType<RoadBlockRemoveScript>(true);
    const auto enemies = engine.FindObjectsOfType<EnemyController>(true);
    const auto keys = engine.FindObjectsOfType<KeyPickup>(true);
    // Without these three checks an empty search would let the loops below pass without checking a
    // single source.
    ASSERT_FALSE(barriers.empty());
    ASSERT_FALSE(enemies.empty());
    ASSERT_FALSE(keys.empty());
    for (auto* b : barriers) check(b->sfx, "barrier_crunch", "a barrier");
    for (auto* e : enemies) check(e->sfx, "enemy_down", "an enemy");
    for (auto* k : keys) check(k->sfx, "key_chime", "a key");
    check(engine.FindObjectOfType<FillerScreen>(true)->FillingAudioSource, "fill_tick", "the reward box");
    check(engine.FindObjectOfType<RewardsScrollerScript>(true)->audioSource, "multiplier_tick", "the multiplier");
    EXPECT_EQ(AudioManager::Instance->bgmAudioSource->outputAudioMixerGroup,
              AuthoredLevels().audio.Group(ProfileGroup::Bgm));
}

TEST_F(FeedbackTest, TheSettingsPanelSwitchesEachChannelAndVibration) {
    Boot(AuthoredLevels());
    EXPECT_FALSE(Active("UI Canvas/Settings"));
    ASSERT_TRUE(Press("UI Canvas/MainMenu/SettingsButton"));
    const std::string card = "UI Canvas/Settings/Card/";
    // Each row has two widgets named for what a press does: "Off" is shown while the channel is
    // on, and "On" while it is off.
    for (const char* row : {"Sound", "Music", "Vibration"}) {
        EXPECT_TRUE(Active(card + row + "/Off")) << row << " starts on";
        EXPECT_FALSE(Active(card + row + "/On")) << row;
    }
    ASSERT_TRUE(Press(card + "Music/Off"));
    engine.Step(kFrame);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(store->GetFloat("BgmVolume", -1), 0);
    EXPECT_FLOAT_EQ(Playing(AudioManager::Instance->bgmAudioSource->clip->name())->gain, 0);
    ASSERT_TRUE(Press(card + "Sound/Off"));
    ASSERT_TRUE(Press(card + "Vibration/Off"));
    EXPECT_FLOAT_EQ(store->GetFloat("SfxVolume", -1), 0);
    EXPECT_EQ(GetInt("_$CanVibrate", -1), 0);
    EXPECT_FALSE(haptics().active);
    for (const char* row : {"Sound", "Music", "Vibration"}) EXPECT_TRUE(Active(card + row + "/On")) << row;

    // Counted after vibration was switched off, so the final comparison covers the presses that
    // follow.
    const long pulses = haptics().count();
    ASSERT_TRUE(Press(card + "CloseButton"));
    EXPECT_FALSE(Active("UI Canvas/Settings"));
    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    engine.Step(kFrame);
    ASSERT_NE(Playing("button_click"), nullptr);
    EXPECT_FLOAT_EQ(Playing("button_click")->gain, 0) << "a muted click is not heard";
    RunnerControllerManager::Instance->animalOptionBtns[0]->OnClick();
    EXPECT_EQ(haptics().count(), pulses) << "no pulse while vibration is off";
}

TEST_F(FeedbackTest, StoredSwitchesAreAppliedWhenTheGameStarts) {
    // The store is filled before Boot because the switches are read while the game starts.
    // SfxVolume is left unset, which is why the Sound row below still offers "Off".
    store->SetFloat("BgmVolume", 0);
    store->SetInt("_$CanVibrate", 0);
    Boot(AuthoredLevels());
    EXPECT_EQ(MusicSet(), "Menu") << "muted music still runs, silently";
    EXPECT_FLOAT_EQ(Playing(AudioManager::Instance->bgmAudioSource->clip->name())->gain, 0);
    EXPECT_FALSE(haptics().active);
    EXPECT_FALSE(haptics().last()) << "the starting form's pulse is not felt";
    ASSERT_TRUE(Press("UI Canvas/MainMenu/SettingsButton"));
    EXPECT_TRUE(Active("UI Canvas/Settings/Card/Music/On"));
    EXPECT_TRUE(Active("UI Canvas/Settings/Card/Sound/Off"));
    EXPECT_TRUE(Active("UI Canvas/Settings/Card/Vibration/On"));
}

}  // namespace
