/*
 * Follows vibration from a manager call to the haptics library, and the on/off choice between the
 * store, the manager, the library and two kinds of panel. The helpers build the managers and
 * panels with their buttons; what a helper leaves unstarted or inactive is picked up when the test
 * steps the engine or activates the panel. That moment matters, because a panel shows the state it
 * finds then and does not follow later changes made elsewhere. The last test puts the settings
 * panel through the same checks for sound and music, whose state comes from the stored volumes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "essentials/AudioManager.h"
#include "essentials/Settings.h"
#include "essentials/VibrationManager.h"
#include "essentials/VibrationOnAnimEvent.h"
#include "essentials/VibrationSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/PreferenceStore.h"
#include "tests/essentials/StoreScope.h"

namespace {

class VibrationTest : public ::testing::Test, protected StoreScope {
protected:
    // Steps the engine, so the manager returned has already read the store and set the library's
    // active flag. A test that needs a stored value must write it before calling this.
    VibrationManager& Manager() {
        auto& m = GameObject::Create("Vibration").AddComponent<VibrationManager>();
        engine.Step();
        return m;
    }
    // Does not step the engine, unlike Manager, so the caller has to do it before the volumes are
    // in effect. No audio sources are set, which is enough for volume changes but not for playing.
    AudioManager& Audio() {
        auto mixer = AudioMixer::Create("Main");
        auto& audio = GameObject::Create("Audio").AddComponent<AudioManager>();
        for (const char* name : {"Bgm", "Sfx"})
            audio.profiles.push_back(MixerGroupProfile::ForGroup(mixer->AddGroup(name, std::string(name) + "Volume")));
        // Holds the mixer for the rest of the test, after the local pointer is gone.
        mixers.push_back(mixer);
        return audio;
    }
    Ref<Button> NewButton(const std::string& name, Transform& parent) {
        return GameObject::Create(name, &parent).AddComponent<Button>();
    }
    // The settings panel, inactive.
    Settings& Panel(bool hideGFX) {
        // Left inactive because the panel reads the current state on being enabled. A test first
        // brings about the state it wants shown and then activates the panel.
        GameObject& panel = GameObject::Create("Settings");
        panel.SetActive(false);
        auto& s = panel.AddComponent<Settings>();
        s.hideGFX = hideGFX;
        Transform& t = panel.transform();
        s.soundOnBtn = NewButton("SoundOn", t);
        s.soundOffBtn = NewButton("SoundOff", t);
        s.musicOnBtn = NewButton("MusicOn", t);
        s.musicOffBtn = NewButton("MusicOff", t);
        s.vibrationOnBtn = NewButton("VibrationOn", t);
        s.vibrationOffBtn = NewButton("VibrationOff", t);
        return s;
    }
    // The object is active from the beginning, so this pair takes up the state in the next engine
    // step.
    VibrationSettings& Pair() {
        GameObject& go = GameObject::Create("VibrationPair");
        auto& v = go.AddComponent<VibrationSettings>();
        v.OnBtn = NewButton("On", go.transform());
        v.OffBtn = NewButton("Off", go.transform());
        // Hides the button that cannot be used now, as hideGFX does on the settings panel.
        v.ShouldTurnOffObject = true;
        return v;
    }
    Haptics& haptics() { return Haptics::current(); }

    Engine engine;
    std::vector<std::shared_ptr<AudioMixer>> mixers;
};

TEST_F(VibrationTest, EachOperationFiresItsFeedbackType) {
    VibrationManager& m = Manager();
    // Pairs a member function with the feedback it should fire. Several operations share a type,
    // so the table records a choice per operation and not a one-to-one mapping.
    const std::pair<void (VibrationManager::*)(), HapticFeedback> cases[] = {
        {&VibrationManager::VibrateOnShifterChange, HapticFeedback::SoftImpact},
        {&VibrationManager::VibrateOnBreakingObstacles, HapticFeedback::Success},
        {&VibrationManager::VibrateOnKeyPickup, HapticFeedback::Success},
        {&VibrationManager::VibrateOnMultiplier, HapticFeedback::HeavyImpact},
        {&VibrationManager::VibrateUpgradeBtn, HapticFeedback::Failure},
        {&VibrationManager::VibrateOnMeterTap, HapticFeedback::MediumImpact},
        {&VibrationManager::VibrateOnEndJump, HapticFeedback::MediumImpact},
        {&VibrationManager::VibrateOnEndJumpSkid, HapticFeedback::MediumImpact},
        {&VibrationManager::VibrateOnPushBack, HapticFeedback::MediumImpact},
        {&VibrationManager::VibrateOnFireWorks, HapticFeedback::LightImpact},
        {&VibrationManager::VibrateOnTank, HapticFeedback::MediumImpact},
        {&VibrationManager::VibrateOnBallonPop, HapticFeedback::Warning},
        {&VibrationManager::VibrateBonusCoin, HapticFeedback::Failure},
    };
    for (const auto& [operation, type] : cases) {
        (m.*operation)();
        // Ends the test if no pulse was recorded, since the next line dereferences the result.
        ASSERT_TRUE(haptics().last());
        EXPECT_EQ(haptics().last()->type, type) << HapticFeedbackName(type);
    }
    auto& event = GameObject::Create("Clip").AddComponent<VibrationOnAnimEvent>();
    event.VibrationType = HapticFeedback::Warning;
    // Makes the latest pulse a SoftImpact, so the Warning expected below can only come from the
    // message.
    m.VibrateOnShifterChange();
    // The handler is found by its name, so renaming the method would break this call without a
    // compile error.
    event.gameObject().SendMessage("DoVibration");
    EXPECT_EQ(haptics().last()->type, HapticFeedback::Warning);
}

TEST_F(VibrationTest, AFirstLaunchStoresOnAndBothPanelsOfferOff) {
    VibrationManager& m = Manager();
    // The store starts empty, so a 1 here was written by the manager. The fallback of -1 would
    // show a missing key.
    EXPECT_EQ(store->GetInt(VibrationManager::CanVibrateKey, -1), 1);
    EXPECT_TRUE(m.CanVibrate);
    EXPECT_TRUE(haptics().active);

    Settings& panel = Panel(true);
    panel.gameObject().SetActive(true);
    // The usable button is the one that changes the state: while vibration is on, that is the off
    // button. With hideGFX set, the other one is hidden as well as disabled.
    EXPECT_TRUE(panel.vibrationOffBtn->interactable());
    EXPECT_FALSE(panel.vibrationOnBtn->interactable());
    EXPECT_TRUE(panel.vibrationOffBtn->gameObject().activeSelf());
    EXPECT_FALSE(panel.vibrationOnBtn->gameObject().activeSelf());

    VibrationSettings& pair = Pair();
    engine.Step();
    EXPECT_TRUE(pair.OffBtn->interactable());
    EXPECT_FALSE(pair.OnBtn->gameObject().activeSelf());
}

TEST_F(VibrationTest, AStoredOffIsAppliedAtStartAndAPanelChangeAtOnceToTheLibrary) {
    // Written before the manager exists, because the value is read when it starts.
    store->SetInt(VibrationManager::CanVibrateKey, 0);
    VibrationManager& m = Manager();
    EXPECT_FALSE(haptics().active);
    m.VibrateOnKeyPickup();
    EXPECT_FALSE(haptics().last()) << "a pulse is not felt while vibration is off";

    VibrationSettings& pair = Pair();
    Settings& panel = Panel(false);
    panel.gameObject().SetActive(true);
    // Lets the pair take up the stored off state, after which its on button is usable and reacts
    // to clicks.
    engine.Step();
    EXPECT_TRUE(pair.OnBtn->interactable());
    // One click reaches the library and the store with no step in between. The open settings panel
    // is not told, which is why it is switched off and on before its off button is checked again.
    pair.OnBtn->onClick.Invoke();
    EXPECT_TRUE(haptics().active);
    EXPECT_EQ(store->GetInt(VibrationManager::CanVibrateKey, -1), 1);
    EXPECT_FALSE(panel.vibrationOffBtn->interactable()) << "the settings panel shows it only when enabled again";
    panel.gameObject().SetActive(false);
    panel.gameObject().SetActive(true);
    EXPECT_TRUE(panel.vibrationOffBtn->interactable());

    // The panel that handles the click refreshes its own buttons at once, and the change also
    // arrives in the manager, the library and the store.
    panel.OnClickVibrationOffBtn();
    EXPECT_FALSE(haptics().active);
    EXPECT_FALSE(m.CanVibrate);
    EXPECT_EQ(store->GetInt(VibrationManager::CanVibrateKey, -1), 0);
    EXPECT_TRUE(panel.vibrationOnBtn->interactable());
    EXPECT_TRUE(panel.vibrationOnBtn->gameObject().activeSelf()) << "without hideGFX both stay shown";
}

TEST_F(VibrationTest, SoundAndMusicAreOnOnlyAtVolumeOne) {
    AudioManager& audio = Audio();
    Settings& panel = Panel(true);
    // Starts the manager, which puts both volumes at 1 on an empty store. Music is lowered
    // afterwards, so the panel meets one channel at 0.5 and one at 1.
    engine.Step();
    audio.SetBgmVolume(0.5f);  // set by no panel
    panel.gameObject().SetActive(true);
    // Half volume counts as off, so the panel offers to turn music on. Sound is still at 1 and can
    // be turned off.
    EXPECT_TRUE(panel.musicOnBtn->interactable());
    EXPECT_FALSE(panel.musicOffBtn->interactable());
    EXPECT_TRUE(panel.soundOffBtn->interactable());

    panel.OnClickSoundOffBtn();
    EXPECT_FLOAT_EQ(store->GetFloat("SfxVolume", -1), 0);
    EXPECT_TRUE(panel.soundOnBtn->gameObject().activeSelf());
    EXPECT_FALSE(panel.soundOffBtn->gameObject().activeSelf());
    // Goes to full volume, not back to the 0.5 from before: on is stored as 1 and off as 0.
    panel.OnClickMusicOnBtn();
    EXPECT_FLOAT_EQ(store->GetFloat("BgmVolume", -1), 1);
    EXPECT_TRUE(panel.musicOffBtn->interactable());
    panel.OnClickCloseBtn();
    EXPECT_FALSE(panel.gameObject().activeSelf());
}

}  // namespace
