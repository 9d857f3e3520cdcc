/*
 * Judges the audio manager by what it leaves behind: values in the preference store, decibels in
 * the mixer and voices in the audio system. Build wires a manager with a mixer, a Bgm and a Sfx
 * profile and two sources, and stepping the engine then starts it. That first step applies the
 * volumes, so a test that wants other starting conditions sets them up before it. The later tests
 * look at how music tracks are chosen, how a second manager gives way to the first, and how a
 * button reaches the effects source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "essentials/AudioManager.h"
#include "essentials/PlaySfxOnBtn.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/essentials/StoreScope.h"

namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& name) { return AudioClip::Silent(name, 2); }

class AudioManagerTest : public ::testing::Test, protected StoreScope {
protected:
    // Returns a manager that is wired and active but not started; the caller steps the engine for
    // that. The sets become its music lists, and duplicateProfile makes its profile list invalid
    // on purpose.
    AudioManager& Build(std::vector<AudioManager::BgType> sets = {}, bool duplicateProfile = false) {
        auto mixer = AudioMixer::Create("Main");
        this->mixer = mixer;
        GameObject& root = GameObject::Create("Audio");
        // The object stays inactive while its fields are filled in, so whatever the manager does
        // on being enabled finds the profiles, sets and sources in place.
        root.SetActive(false);
        auto& manager = root.AddComponent<AudioManager>();
        // Exposes the parameters BgmVolume and SfxVolume on the mixer. The same two strings are
        // the keys under which the tests look for the volumes in the store.
        for (const char* name : {"Bgm", "Sfx"})
            manager.profiles.push_back(
                MixerGroupProfile::ForGroup(mixer->AddGroup(name, std::string(name) + "Volume")));
        if (duplicateProfile) manager.profiles.push_back(manager.profiles.front());
        manager.bgmTypes = std::move(sets);
        manager.bgmAudioSource = GameObject::Create("Music", &root.transform()).AddComponent<AudioSource>();
        manager.bgmAudioSource->loop = true;
        manager.sfxAudioSource = GameObject::Create("Effects", &root.transform()).AddComponent<AudioSource>();
        root.SetActive(true);
        return manager;
    }
    float Decibels(const std::string& parameter) {
        // Starts at 1 because the volumes expected here are 0 dB or lower, so a read that fails
        // cannot pass for a right answer.
        float db = 1;
        EXPECT_TRUE(mixer->GetFloat(parameter, db));
        return db;
    }

    // Members are destroyed in reverse order: the mixer pointer is released first, then the engine
    // with its objects, and the store in the base class goes last.
    Engine engine;
    std::shared_ptr<AudioMixer> mixer;
};

TEST_F(AudioManagerTest, VolumesAreStoredClampedAndReachTheMixerInDecibels) {
    AudioManager& audio = Build();
    mixer->SetFloat("BgmVolume", -20);  // what the mixer holds before the manager starts
    engine.Step();
    EXPECT_FLOAT_EQ(Decibels("BgmVolume"), 0) << "a first start plays at MaxVolume";
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), 0);
    EXPECT_TRUE(audio.IsBgmOn());

    // Volumes are clamped to 0..1 and then mapped in a straight line onto -80..0 dB: 0.25 gives
    // -80 + 0.25 * 80 = -60, and 1.7 is stored as 1 and gives 0.
    struct Case {
        float set, stored, decibels;
    } cases[] = {{1.7f, 1, 0}, {-0.2f, 0, -80}, {0.5f, 0.5f, -40}, {0.25f, 0.25f, -60}};
    for (const Case& c : cases) {
        audio.SetSfxVolume(c.set);
        EXPECT_FLOAT_EQ(store->GetFloat("SfxVolume", -1), c.stored) << c.set;
        EXPECT_FLOAT_EQ(Decibels("SfxVolume"), c.decibels) << c.set;
        EXPECT_FLOAT_EQ(audio.SfxVolume(), c.stored);
    }
    // On means full volume and mute means zero, so 0.99 is neither of the two.
    audio.SetSfxVolume(0.99f);
    EXPECT_FALSE(audio.IsSfxOn());
    EXPECT_FALSE(audio.IsSfxMute());
    audio.SetSfxVolume(0);
    EXPECT_TRUE(audio.IsSfxMute());
    EXPECT_TRUE(audio.IsBgmOn()) << "the other channel is untouched";
    // The conversion clamps its own input as well: 3 counts as 1 and gives 0 dB, without going
    // through a setter.
    EXPECT_FLOAT_EQ(MixerGroupProfile::UnitRangeToDecibell(3), 0);
}

TEST_F(AudioManagerTest, StoredVolumesAreAppliedAtStart) {
    // A stored 0 must be told apart from a missing value; otherwise the first-start default of
    // full volume would replace it and the mixer would read 0 instead of -80.
    store->SetFloat("BgmVolume", 0);
    store->SetFloat("SfxVolume", 0.5f);
    Build();
    engine.Step();
    EXPECT_FLOAT_EQ(Decibels("BgmVolume"), -80);
    EXPECT_FLOAT_EQ(Decibels("SfxVolume"), -40);
}

TEST_F(AudioManagerTest, ConfigurationErrorsThrowThePartsMessages) {
    AudioManager& audio = Build({{"Menu", BgMusicType::Menu, {Clip("a")}}}, true);
    // The engine is not stepped in this test. The mixer set-up is called directly, so its
    // exception arrives in this try block.
    try {
        audio.InitializeMixer();
        FAIL() << "a duplicate profile was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Avoid duplication and verify Profile enum");
    }
    try {
        // The manager was given a Menu set and nothing else, so the search for Gameplay comes up
        // empty.
        audio.PlayRandomBgMusic(BgMusicType::Gameplay);
        FAIL() << "a missing set was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Bgm not found!");
    }
}

TEST_F(AudioManagerTest, MusicPicksATrackOfTheSetAndASingleTrackIsNotInterrupted) {
    auto menu = Clip("menu");
    AudioManager& audio = Build({{"Menu", BgMusicType::Menu, {menu}},
                                 {"Gameplay", BgMusicType::Gameplay, {Clip("race1"), Clip("race2"), Clip("race3")}}});
    engine.Step();
    audio.PlayRandomBgMusic(BgMusicType::Menu);
    // A copy of the voice, not a reference into the list, so its id can still be compared after
    // the next call.
    const auto voice = AudioSystem::current().voices().front();
    engine.RunFor(1);
    audio.PlayRandomBgMusic(BgMusicType::Menu);
    ASSERT_EQ(AudioSystem::current().voices().size(), 1u);
    EXPECT_EQ(AudioSystem::current().voices().front().id, voice.id) << "the music restarted";

    std::set<std::string> heard;
    // With even draws, the chance that one of three tracks is missed in 40 rounds is about 3 *
    // (2/3)^40, less than one in a million. The voice count of 1 in each round shows that a new
    // track replaces the old one.
    for (int i = 0; i < 40; ++i) {
        audio.PlayRandomBgMusic(BgMusicType::Gameplay);
        ASSERT_EQ(AudioSystem::current().voices().size(), 1u);
        heard.insert(audio.bgmAudioSource->clip->name());
    }
    EXPECT_EQ(heard, (std::set<std::string>{"race1", "race2", "race3"}));
    audio.StopBgMusic();
    EXPECT_FALSE(audio.bgmAudioSource->isPlaying());
}

TEST_F(AudioManagerTest, ASecondManagerDestroysItsObjectAndTheFirstSurvivesLoads) {
    // The level's builder creates nothing, so a manager found after the load can only be one that
    // was carried over.
    engine.RegisterScene(1, "Level", [] {});
    AudioManager& first = Build();
    AudioManager& second = Build();
    engine.Step();
    EXPECT_EQ(AudioManager::Instance.get(), &first);
    engine.LoadScene(1);
    engine.Step();
    EXPECT_TRUE(AudioManager::Instance);
    EXPECT_EQ(engine.FindObjectsOfType<AudioManager>().size(), 1u);
    (void)second;
}

TEST_F(AudioManagerTest, PlaySfxOnBtnPlaysItsClipOnEveryClickThroughTheEffectsSource) {
    Build();
    GameObject& go = GameObject::Create("Button");
    go.AddComponent<Button>();
    go.AddComponent<PlaySfxOnBtn>().clip = Clip("click");
    engine.Step();
    // Both clicks come before the next step, and both voices are there at once: effects overlap,
    // where music keeps to a single voice.
    go.GetComponent<Button>()->onClick.Invoke();
    go.GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(AudioSystem::current().voices().size(), 2u);
    EXPECT_EQ(AudioSystem::current().lastEffect(), "click");
}

}  // namespace
