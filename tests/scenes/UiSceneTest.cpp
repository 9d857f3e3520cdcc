/*
 * Drives the real UI of a booted level by pressing buttons and stepping the engine, then reads
 * back object states and the race and UI managers. One test follows the speed boost from the free
 * offer through its run to the video offer. The other compares what the reward needle points at
 * with what a claim would pay, then checks that a claim freezes both. Objects are found by their
 * path in the scene, so renaming or moving one in the hierarchy breaks these tests.
 */
#include <gtest/gtest.h>

#include "game/ui/RewardsScrollerScript.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ScreenContent.h"
#include "tests/scenes/GameFixture.h"

namespace {

class UiSceneTest : public GameFixture {
protected:
    // A level whose buttons have randomised before, at a display level that offers the boost.
    void BootRaceReady(int displayLevel) {
        // The values go into the store before Boot, so that the level starts with them already in
        // place.
        store->SetInt(GameDataHandler::ini_system_values, 1);
        store->SetInt(GameDataHandler::LevelNumber, 4);
        store->SetInt(RunnerControllerManager::RandomShowIndexKey, 4);
        store->SetInt("DisplayLevelNumber", displayLevel);
        Boot(AuthoredLevels());
    }
    float Fill() { return Object("UI Canvas/Gameplay/BoostBar/Body/Fill").GetComponent<Image>()->fillAmount(); }
};

TEST_F(UiSceneTest, TheBoostButtonGivesTheFreeBoostAndIsOfferedAgainForAVideoWhenTheBarRunsOut) {
    BootRaceReady(2);
    const std::string button = "UI Canvas/Gameplay/BoostButton/Button";
    EXPECT_FALSE(Active(button)) << "not offered before the race";
    ASSERT_TRUE(Press("UI Canvas/MainMenu/PlayButton"));
    // Leaves time for the button to appear after the race is started.
    engine.RunFor(0.6, kFrame);
    ASSERT_TRUE(Active(button));
    EXPECT_TRUE(Active(button + "/TryIcon"));
    EXPECT_FALSE(Active(button + "/AdIcon"));

    ASSERT_TRUE(Press(button));
    RunnerControllerManager& race = *RunnerControllerManager::Instance;
    EXPECT_TRUE(race.speedBoostActive);
    EXPECT_EQ(GetInt(UIManager::FreeBoostUsedKey), 1);
    engine.RunFor(0.5, kFrame);
    EXPECT_FALSE(Active(button)) << "the button hides while the boost runs";
    EXPECT_TRUE(Active("UI Canvas/Gameplay/BoostBar/Body"));
    EXPECT_TRUE(Active("Player/SpeedBoostPfx/Trail")) << "the trail shows with the boost";

    // Half a second of the boost has already run, so this stops at its midpoint, where the bar
    // should be half full.
    engine.RunFor(race.speedBoostTime / 2 - 0.5, kFrame);
    EXPECT_NEAR(Fill(), 0.5f, 0.05f) << "the bar drains over the boost";
    // Runs the second half and 0.6 s more, enough for the boost to end and the button to come
    // back.
    engine.RunFor(race.speedBoostTime / 2 + 0.6, kFrame);
    EXPECT_FALSE(race.speedBoostActive);
    EXPECT_FALSE(Active("UI Canvas/Gameplay/BoostBar/Body"));
    EXPECT_FALSE(Active("Player/SpeedBoostPfx/Trail"));
    ASSERT_TRUE(Active(button)) << "the next boost is offered";
    EXPECT_FALSE(Active(button + "/TryIcon"));
    EXPECT_TRUE(Active(button + "/AdIcon"));
    // The next one needs a video; none is granted, so nothing starts.
    ASSERT_TRUE(Press(button));
    EXPECT_FALSE(race.speedBoostActive);
}

TEST_F(UiSceneTest, TheNeedlePointsAtTheZoneWhoseMultiplierAClaimWouldPayAndStopsOnClaim) {
    BootRaceReady(3);
    // Opens the panel directly, without running a race to its end.
    UIManager::Instance->OpenLevelCompletePanel();
    engine.Step(kFrame);
    auto* scroller = Object("UI Canvas/LevelComplete/Card/Multiplier").GetComponent<RewardsScrollerScript>();
    GameObject& needle = Object("UI Canvas/LevelComplete/Card/Multiplier/Needle");
    const ScreenContent screens = ScreenContent::Load();
    // Finds the zone from the drawn rectangles, not from the needle's clip, so the check does not
    // depend on the scroller's own idea of where it is. With a margin of 16, a zone from 100 to
    // 300 counts only between 116 and 284.
    auto zoneUnder = [&](float margin) {
        const float x = RectTransform::Of(needle).canvasRect().center().x;
        for (size_t i = 0; i < screens.needleZones.size(); ++i) {
            const UiRect zone =
                RectTransform::Of(Object("UI Canvas/LevelComplete/Card/Multiplier/Zones/Zone" + std::to_string(i + 1)))
                    .canvasRect();
            if (x > zone.xMin() + margin && x < zone.xMax() - margin) return screens.needleZones[i].multiplier;
        }
        return 0;  // on a boundary
    };
    int checked = 0;
    // Two and a half clip lengths at 60 frames a second, so the needle crosses the zones in both
    // directions and the clip has to loop. A clip of 2 s would give 300 frames.
    for (int frame = 0; frame < 2.5 * screens.multiplierNeedle.length * 60; ++frame) {
        engine.Step(kFrame);
        // Away from the boundaries, where one frame's travel could put the needle either side.
        const int under = zoneUnder(16);
        if (under == 0) continue;
        EXPECT_EQ(under, scroller->MultiValue) << "frame " << frame;
        ++checked;
    }
    // Frames on a boundary are skipped, so without this the loop could pass having compared almost
    // nothing.
    EXPECT_GT(checked, 200);

    // Claim freezes the needle and what it pays; the video grants nothing, so No thanks stays.
    ASSERT_TRUE(Press("UI Canvas/LevelComplete/Card/ClaimButton"));
    const int frozen = scroller->MultiValue;
    const glm::vec2 at = RectTransform::Of(needle).anchoredPosition();
    // Long enough for a needle that was still moving to leave its place.
    engine.RunFor(1.5, kFrame);
    EXPECT_EQ(scroller->MultiValue, frozen);
    EXPECT_EQ(RectTransform::Of(needle).anchoredPosition(), at);
    EXPECT_FALSE(UIManager::Instance->claimRewardBtn->interactable());
    EXPECT_TRUE(UIManager::Instance->noThanksBtn->interactable());
    EXPECT_TRUE(Active("UI Canvas/LevelComplete"));
}

}  // namespace
