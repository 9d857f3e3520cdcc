/*
 * Follows the win-screen multiplier, whose moving needle decides how many times the race earnings
 * are paid. Clip events call the scroller's zone operations by name, each of which sets the
 * multiplier, the new total and its text; claiming stops the clip so that the last zone stands.
 * Some tests send the events by hand, others play the needle from the shipped content. A simpler
 * multiplier widget and the glowing stars effect are exercised here as well.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "essentials/VibrationManager.h"
#include "game/ui/GlowStarsEffect.h"
#include "game/ui/RewardMultiplier.h"
#include "game/ui/RewardsScrollerScript.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/haptics/Haptics.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

// The needle clip as authored for the level-complete panel.
ClipPlayer::Clip AuthoredNeedle() {
    // Reads the content the game itself uses. A missing file, a syntax error or an absent key
    // throws, so broken content fails the test instead of yielding an empty clip.
    std::ifstream file(std::string(TARNWICK_CONTENT_DIR) + "/ui/screens.json");
    const nlohmann::json needle = nlohmann::json::parse(file).at("multiplierNeedle");
    ClipPlayer::Clip clip{needle.at("name"), needle.at("length"), needle.at("loop"), {}};
    for (const auto& e : needle.at("events")) clip.events.push_back({e.at("time"), e.at("operation")});
    return clip;
}

class RewardsScrollerScriptTest : public ScreensFixture {
protected:
    // The level-complete panel, inactive until the fill screen opens it, with the needle's clip player
    // beside the scroller so the clip's events reach it.
    RewardsScrollerScript& Panel(bool authoredNeedle = false) {
        GameObject& panel = GameObject::Create("LevelComplete");
        // Inactive until the test opens it, which lets a race's earnings be set before the
        // scroller reads them.
        panel.SetActive(false);
        auto& needle = panel.AddComponent<ClipPlayer>();
        // Without the authored clip the player has nothing to play, so zone changes come only from
        // the test itself.
        if (authoredNeedle) {
            needle.AddClip(AuthoredNeedle());
            needle.playOnEnable = true;
        }
        auto& scroller = panel.AddComponent<RewardsScrollerScript>();
        scroller.ScrollerAnimator = needle;
        scroller.MultiValueText = GameObject::Create("Amount", &panel.transform()).AddComponent<Text>();
        scroller.WinScreenAmmount = GameObject::Create("Earnings", &panel.transform()).AddComponent<Text>();
        scroller.audioSource = panel.AddComponent<AudioSource>();
        return scroller;
    }
};

TEST_F(RewardsScrollerScriptTest, ShowsTheRaceEarningsOrTheDefaultWithoutARace) {
    RewardsScrollerScript& alone = Panel();
    alone.gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(alone.TotalValue, 100);
    EXPECT_EQ(alone.WinScreenAmmount->text, "+100");

    // The race has to carry its earnings before the second panel opens. The first panel found no
    // race and used 100.
    Race().TotalEarning = 425;
    RewardsScrollerScript& scroller = Panel();
    scroller.gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(scroller.TotalValue, 425);
    EXPECT_EQ(scroller.WinScreenAmmount->text, "+425");
}

TEST_F(RewardsScrollerScriptTest, EachZoneEventSetsItsMultiplier) {
    struct Case {
        const char* event;
        int multiplier;
    };
    RewardsScrollerScript& scroller = Panel();
    scroller.gameObject().SetActive(true);
    engine.Step(kFrame);
    // The tick is left out by MultiEvent_2_NoAudio only; sound is not part of these tests.
    for (Case c :
         {Case{"MultiEvent_2_NoAudio", 2}, Case{"MultiEvent_3", 3}, Case{"MultiEvent_4", 4}, Case{"MultiEvent_2", 2}}) {
        SCOPED_TRACE(c.event);
        // SendMessage returns how many receivers took the call; exactly one means the name reaches
        // the scroller and nothing handles it twice.
        EXPECT_EQ(scroller.gameObject().SendMessage(c.event), 1);
        EXPECT_EQ(scroller.MultiValue, c.multiplier);
        // There is no race in this test, so the base is the default 100 and MultiEvent_3 gives
        // 300.
        EXPECT_EQ(scroller.NewTotalValue, c.multiplier * 100);
        EXPECT_EQ(scroller.MultiValueText->text, std::to_string(c.multiplier * 100));
    }
}

TEST_F(RewardsScrollerScriptTest, TheAuthoredNeedlePaysFromTheFirstFrameAndFreezesOnClaim) {
    RunnerControllerManager& race = Race();
    race.TotalEarning = 500;
    RewardsScrollerScript& scroller = Panel(true);
    scroller.gameObject().SetActive(true);
    // A claim at once: the needle's first zone with this race's earnings, never 0.
    engine.Step(kFrame);
    // The clip's event at time 0 fires in the opening frame and selects ×2, so 500 already reads
    // as 1000.
    EXPECT_EQ(scroller.NewTotalValue, 2 * 500);

    // Into the ×3 zone (0.2 s to 0.4 s), then Claim.
    engine.RunFor(0.25, kFrame);
    ASSERT_EQ(scroller.MultiValue, 3);
    GameObject& claimObject = GameObject::Create("Claim");
    auto& claim = claimObject.AddComponent<Button>();
    auto& attention = claimObject.AddComponent<ClipPlayer>();
    // An enlarged scale stands for a button caught in the middle of its attention animation.
    // Claiming must stop that animation and also put the scale back to 1, or the button would stay
    // enlarged.
    claimObject.transform().SetLocalScale(glm::vec3(1.15f));
    scroller.OnBtnGiveRewardShow(claim);
    EXPECT_FALSE(claim.interactable());
    EXPECT_FALSE(attention.enabled());
    EXPECT_EQ(claimObject.transform().localScale(), glm::vec3(1));

    // Three seconds go far beyond the end of the ×3 zone at 0.4 s. The multiplier is still 3 and
    // the total still 3 × 500, so no later event got through.
    engine.RunFor(3, kFrame);
    EXPECT_EQ(scroller.MultiValue, 3);
    EXPECT_EQ(scroller.NewTotalValue, 1500);
}

TEST_F(RewardsScrollerScriptTest, TheAuthoredNeedleOnlyCallsTheZoneEvents) {
    const ClipPlayer::Clip needle = AuthoredNeedle();
    ASSERT_FALSE(needle.events.empty());
    // The exact 0 matters: a later first event would leave the panel without a payable total in
    // its opening frame. It is the silent variant, so the panel does not tick as it opens.
    EXPECT_EQ(needle.events.front().time, 0.0f);
    EXPECT_EQ(needle.events.front().operation, "MultiEvent_2_NoAudio");
    RewardsScrollerScript& scroller = Panel();
    for (const auto& e : needle.events) {
        // Operations are looked up by name at run time, so a misspelt name in the content would
        // not be caught by the compiler, but it is caught here.
        EXPECT_TRUE(scroller.HasOperation(e.operation)) << e.operation;
        EXPECT_LE(e.time, needle.length) << e.operation;
    }
}

TEST_F(RewardsScrollerScriptTest, StopMultiplierAnimationFreezesTheNeedleOnly) {
    RewardsScrollerScript& scroller = Panel(true);
    scroller.gameObject().SetActive(true);
    engine.Step(kFrame);
    scroller.StopMultiplierAnimation();
    // The needle is stopped in the ×2 zone, and half a second would have taken it past the start
    // of ×3 at 0.2 s.
    engine.RunFor(0.5, kFrame);
    EXPECT_EQ(scroller.MultiValue, 2);
}

TEST_F(RewardsScrollerScriptTest, RewardMultiplierShowsAndGivesTheMultipliedReward) {
    GameObject& object = GameObject::Create("Multiplier");
    auto& multiplier = object.AddComponent<RewardMultiplier>();
    multiplier.baseRewardValue = 150;
    multiplier.rewardText = object.AddComponent<Text>();
    multiplier.claimButton = GameObject::Create("Claim").AddComponent<Button>();
    multiplier.multiplierAnimation = GameObject::Create("Needle").AddComponent<ClipPlayer>();
    // 3 × 150 gives the 450 expected from both the getter and the text.
    multiplier.Multiplier(3);
    EXPECT_EQ(multiplier.GetRewardValue(), 450);
    EXPECT_EQ(multiplier.rewardText->text, "450");
    // Pressing the button stops the needle but leaves the button usable; it is GiveReward that
    // locks it, so the two steps are checked separately.
    multiplier.OnClickMultiplyRewardBtn();
    EXPECT_FALSE(multiplier.multiplierAnimation->enabled());
    EXPECT_TRUE(multiplier.claimButton->interactable());
    multiplier.GiveReward();
    EXPECT_FALSE(multiplier.claimButton->interactable());
}

class GlowStarsEffectTest : public ScreensFixture {
protected:
    // Stars start unlit, each with its own animator, because the effect sets a playback speed per
    // star. The parent is returned inactive so that a test decides when the effect begins.
    GlowStarsEffect& Stars(int count) {
        GameObject& object = GameObject::Create("Stars");
        object.SetActive(false);
        auto& effect = object.AddComponent<GlowStarsEffect>();
        for (int i = 0; i < count; ++i) {
            GameObject& star = GameObject::Create("Star" + std::to_string(i), &object.transform());
            star.AddComponent<Animator>();
            star.SetActive(false);
            effect.GlowStarsObjects.push_back(star);
        }
        return effect;
    }
    static int Lit(const GlowStarsEffect& effect) {
        int lit = 0;
        for (auto& star : effect.GlowStarsObjects) lit += star->activeSelf();
        return lit;
    }
};

TEST_F(GlowStarsEffectTest, LightsOneStarAtATimeWhileEnabled) {
    GlowStarsEffect& effect = Stars(4);
    // Activation sets CanShow at once, while the first star appears only after frames have run.
    effect.gameObject().SetActive(true);
    EXPECT_TRUE(effect.CanShow);
    EXPECT_EQ(Lit(effect), 0);  // the first star waits a frame
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(Lit(effect), 1);
    engine.RunFor(0.75, kFrame);  // the pause after a star is at least 0.8 s
    EXPECT_EQ(Lit(effect), 1);
    // Five seconds are enough for the remaining three stars to be lit, with the pauses between
    // them.
    engine.RunFor(5, kFrame);
    EXPECT_EQ(Lit(effect), 4);  // stars are not put out here: that is their own animation's end
    for (auto& star : effect.GlowStarsObjects) {
        // Each star gets a speed between 0.25 and 1 and a rotation in whole degrees from 0 to 149.
        // The small tolerances absorb the rounding of reading the angle back from the transform.
        const float speed = star->GetComponent<Animator>()->speed;
        EXPECT_GE(speed, 0.25f);
        EXPECT_LE(speed, 1.0f);
        const float angle = star->transform().localEulerAngles().z;
        EXPECT_NEAR(angle, std::round(angle), 1e-2f);
        EXPECT_GE(angle, -1e-2f);
        EXPECT_LE(angle, 149.01f);
    }

    // Disabling the component has to end the running sequence. The stars are then put out by hand,
    // so any star lit during the next three seconds would have come from a sequence still going.
    effect.SetEnabled(false);
    EXPECT_FALSE(effect.CanShow);
    for (auto& star : effect.GlowStarsObjects) star->SetActive(false);
    engine.RunFor(3, kFrame);
    EXPECT_EQ(Lit(effect), 0);
}

TEST_F(GlowStarsEffectTest, WithoutStarsTheEffectEndsQuietly) {
    // An empty list gives the effect nothing to choose from. It must get through its frames
    // without picking a star, and CanShow stays true since the component is still enabled.
    GlowStarsEffect& effect = Stars(0);
    effect.gameObject().SetActive(true);
    engine.RunFrames(3, kFrame);
    EXPECT_TRUE(effect.CanShow);
}

TEST_F(RewardsScrollerScriptTest, EveryZoneShownPulsesAndTicksUnlessItIsTheSilentOne) {
    GameObject::Create("Vibration").AddComponent<VibrationManager>();
    RewardsScrollerScript& scroller = Panel();
    // This source has a clip, unlike the one from Panel, so isPlaying can tell a ticking zone from
    // the silent one.
    auto& tick = scroller.gameObject().AddComponent<AudioSource>();
    tick.clip = AudioClip::Silent("tick", 0.08f);
    scroller.audioSource = tick;
    scroller.gameObject().SetActive(true);
    engine.Step(kFrame);
    // Pulses are counted from this point, so that any made while the panel opened do not matter.
    const long before = Haptics::current().count();
    // The silent variant leaves out the tick alone: the pulse still comes, and the count rises by
    // one as it does for MultiEvent_3.
    scroller.MultiEvent_2_NoAudio();
    EXPECT_FALSE(tick.isPlaying());
    EXPECT_EQ(Haptics::current().count(), before + 1);
    scroller.MultiEvent_3();
    EXPECT_TRUE(tick.isPlaying());
    EXPECT_EQ(Haptics::current().count(), before + 2);
    EXPECT_EQ(Haptics::current().last()->type, HapticFeedback::HeavyImpact);
}

}  // namespace
