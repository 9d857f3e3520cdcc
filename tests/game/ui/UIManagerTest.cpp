/*
 * Drives the UI manager through its public handlers, as button presses and race events would, then
 * steps the engine and reads back panels, labels, clip names and stored cash. Tests that need
 * player data or a race controller make them before the screens, because the manager's handlers
 * look to them. The manager's instance slot and its daily-reward flag are static, so they carry
 * over between the screens built in one test. No video is ever granted here, so paid outcomes are
 * tested by calling the reward step directly. Delays are checked from both sides, with one look
 * shortly before the moment and one shortly after.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engagement/DailyRewards.h"
#include "game/flow/LoadingScreen.h"
#include "game/ui/DroneSelection.h"
#include "game/ui/RewardsScrollerScript.h"
#include "platform/audio/AudioSource.h"
#include "tests/TodaysRewardTaken.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class UIManagerTest : public ScreensFixture {
protected:
    Screens Build() { return BuildScreens(); }
    // Returning std::string makes the comparisons below compare text; two C strings would be
    // compared by address.
    static std::string Clip(const Ref<ClipPlayer>& player) { return player->currentClip(); }
    // Reads the store rather than the label or the handler, so the claim tests check what was
    // saved.
    int Cash() { return store->GetInt(GameDataHandler::CashValue, 0); }
};

TEST_F(UIManagerTest, CreationCountsTheIconsAndMeasuresTheBar) {
    Screens s = Build();
    EXPECT_EQ(UIManager::Instance.get(), s.ui);
    EXPECT_EQ(s.ui->totalPlayers, 3);
    EXPECT_EQ(s.ui->playerPositions, std::vector<float>(3, 0.0f));
    // The length is derived from the bar's width of 563.2642 in floats, hence a tolerance instead
    // of equality.
    EXPECT_NEAR(s.ui->progressBarLength, 500.0f, 1e-3f);
    // A second manager (the next level's, built before this one is gone) leaves the slot alone.
    Screens second = Build();
    EXPECT_EQ(UIManager::Instance.get(), s.ui);
}

TEST_F(UIManagerTest, IconsGlideTowardTheirPlaceAndStopBelowTheFinish) {
    Screens s = Build();
    engine.Step(kFrame);
    // Before set-up there is no track length: the icons stay at the start instead of going off the bar.
    EXPECT_EQ(s.icons[0]->anchoredPosition(), glm::vec2(0, 12));

    // Progress is measured against this track length of 100, so each unit run is worth 5 units of
    // the 500-long bar.
    s.ui->SetupLevelUI(3, 100);
    s.ui->updateProgressSpeed = 6;  // a tenth of the way per 1/60 s frame
    // The target is 50 / 100 × 500 = 250. One frame covers a tenth of the way from 0, which gives
    // the 25 checked below.
    s.ui->PlayerProgress(0, 50);
    engine.Step(kFrame);
    EXPECT_NEAR(s.icons[0]->anchoredPosition().x, 25.0f, 1e-3f);
    EXPECT_EQ(s.icons[0]->anchoredPosition().y, 12.0f);

    s.ui->updateProgressSpeed = 1000;  // clamped to the whole way in one frame
    // Target 20 / 100 × 500 = 100. The first icon gets no new report, yet it still finishes its
    // way to 250, because targets are kept between frames.
    s.ui->PlayerProgress(1, 20);
    engine.Step(kFrame);
    EXPECT_NEAR(s.icons[0]->anchoredPosition().x, 250.0f, 1e-3f);
    EXPECT_NEAR(s.icons[1]->anchoredPosition().x, 100.0f, 1e-3f);

    // Gives 495. If the report of 130 that follows were clamped instead of dropped, the icon would
    // end at 500.
    s.ui->PlayerProgress(0, 99);
    s.ui->PlayerProgress(0, 130);  // past the finish: ignored
    // Three racers have indices 0 to 2, so 3 and -1 lie just outside on either side. The last icon
    // staying at 0 shows that neither report landed on a neighbour.
    s.ui->PlayerProgress(3, 10);   // no such racer
    s.ui->PlayerProgress(-1, 10);
    engine.Step(kFrame);
    EXPECT_NEAR(s.icons[0]->anchoredPosition().x, 495.0f, 1e-3f);
    EXPECT_NEAR(s.icons[2]->anchoredPosition().x, 0.0f, 1e-3f);
    // Exactly the track length still counts, so the limit is inclusive and the icon can reach the
    // end of the bar.
    s.ui->PlayerProgress(0, 100);
    engine.Step(kFrame);
    EXPECT_NEAR(s.icons[0]->anchoredPosition().x, s.ui->progressBarLength, 1e-3f);
}

TEST_F(UIManagerTest, SetUpLabelsAndDronePopupByDisplayLevel) {
    struct Case {
        int displayLevel;
        bool popup, droneButton;
    };
    GameDataHandler& data = Data(1);
    // The popup belongs to display level 5 alone, while the drone button stays from 5 onward; 4
    // and 6 check the levels on each side.
    for (Case c : {Case{4, false, false}, Case{5, true, true}, Case{6, false, true}}) {
        SCOPED_TRACE(c.displayLevel);
        data.SetDisplayLevelNumber(c.displayLevel);
        Screens s = Build();
        // The argument 12 and the stored display level differ, so the checks can tell them apart:
        // the labels follow the argument (12, then 12 + 1 = 13), the popup and button follow the
        // stored level.
        s.ui->SetupLevelUI(12, 80);
        EXPECT_EQ(s.ui->droneClaimPopup->activeSelf(), c.popup);
        EXPECT_EQ(s.ui->droneSelectionBtn->activeSelf(), c.droneButton);
        EXPECT_EQ(s.ui->pathLength, 80);
        EXPECT_EQ(s.ui->levelText[0]->text, "关卡 12");
        EXPECT_EQ(s.ui->levelText[1]->text, "关卡 12");
        EXPECT_EQ(s.ui->currentLevelText->text, "12");
        EXPECT_EQ(s.ui->nextLevelText->text, "13");
    }
}

TEST_F(UIManagerTest, StartShowsTheCashAndHidesTheLoadingOverlay) {
    auto& loading = GameObject::Create("Loading").AddComponent<LoadingScreen>();
    loading.LoadScreenObject = GameObject::Create("Overlay", &loading.transform());
    // Has to exist before the step below, when the label is filled in.
    Data(1, 1500);
    Screens s = Build();
    engine.Step(kFrame);
    // From a thousand up the amount is shortened: 1500 becomes 1.5K.
    EXPECT_EQ(s.ui->currencyText->text, "1.5K");
    EXPECT_FALSE(loading.LoadScreenObject->activeSelf());
}

// With no data handler the label is left as it was rather than set to zero.
TEST_F(UIManagerTest, WithoutPlayerDataTheCashLabelKeepsItsText) {
    Screens s = Build();
    s.ui->currencyText->text = "—";
    engine.Step(kFrame);
    EXPECT_EQ(s.ui->currencyText->text, "—");
}

TEST_F(UIManagerTest, DailyPanelOpensAtMostOncePerLaunch) {
    Screens first = Build();
    // A call with no reward to claim must not use up the single opening, which is why the next
    // call with true still opens the panel.
    first.ui->CheckDailyReward(false);
    EXPECT_FALSE(first.ui->dailyRewardsPanal->activeSelf());
    first.ui->CheckDailyReward(true);
    EXPECT_TRUE(first.ui->dailyRewardsPanal->activeSelf());

    // The next levels of the same launch, with a reward still claimable.
    for (int level = 0; level < 2; ++level) {
        // Each manager has its own panel, hidden at first, so what keeps it shut is the static
        // flag set by the first manager.
        Screens next = Build();
        next.ui->CheckDailyReward(true);
        EXPECT_FALSE(next.ui->dailyRewardsPanal->activeSelf());
    }
    // A new launch: the start-up clears the flag.
    UIManager::IsDailyRewardShowed = false;
    Screens relaunched = Build();
    relaunched.ui->CheckDailyReward(true);
    EXPECT_TRUE(relaunched.ui->dailyRewardsPanal->activeSelf());
}

TEST_F(UIManagerTest, PlaySwitchesToTheRaceAndReleasesTheRacers) {
    RunnerControllerManager& race = Race();
    Screens s = Build();
    s.ui->OnPlayBtnClick();
    EXPECT_FALSE(s.ui->BgCanvas->activeSelf());
    EXPECT_FALSE(s.ui->mainMenuPanel->activeSelf());
    EXPECT_TRUE(s.ui->gameplayPanel->activeSelf());
    // The panels switch within the call; the runner is checked after a frame.
    engine.Step(kFrame);
    EXPECT_TRUE(race.runner->canMove);
}

// No race controller exists here, so the handler has to get past a missing one and still finish
// the switch.
TEST_F(UIManagerTest, PlayWithoutARaceControllerOnlySwitchesPanels) {
    Screens s = Build();
    s.ui->OnPlayBtnClick();
    EXPECT_FALSE(s.ui->mainMenuPanel->activeSelf());
    EXPECT_TRUE(s.ui->gameplayPanel->activeSelf());
}

TEST_F(UIManagerTest, BoostButtonByDisplayLevelAndFreeTry) {
    struct Case {
        int displayLevel;
        int storedFreeBoostUsed;
        bool offered;  // shown (and focused after 0.5 s) rather than hidden
        bool adMark;
    };
    GameDataHandler& data = Data(1);
    // Two independent rules: the button is offered from display level 2, and the video mark shows
    // once the stored value is not 0. So 7 counts as used just like 1, and the last case has the
    // mark on a button that stays hidden.
    for (Case c : {Case{1, 0, false, false}, Case{2, 0, true, false}, Case{2, 1, true, true}, Case{9, 7, true, true},
                   Case{1, 1, false, true}}) {
        SCOPED_TRACE(testing::Message() << "display level " << c.displayLevel << ", stored " << c.storedFreeBoostUsed);
        data.SetDisplayLevelNumber(c.displayLevel);
        store->SetInt(UIManager::FreeBoostUsedKey, c.storedFreeBoostUsed);
        Screens s = Build();
        s.ui->ShowSpeedBoostBtn();
        EXPECT_EQ(s.ui->tryBoostIcon->activeSelf(), !c.adMark);
        EXPECT_EQ(s.ui->speedBoostAdIcon->activeSelf(), c.adMark);
        EXPECT_EQ(Clip(s.ui->speedBoostBtn), c.offered ? "ShowSpeedBoostBtn" : "HideSpeedBoostBtn");
        // 0.45 s and then 0.55 s enclose the half-second delay: not yet focused at the first look,
        // focused at the second. A hidden button must keep its hide clip at both.
        engine.RunFor(0.45, kFrame);
        EXPECT_EQ(Clip(s.ui->speedBoostBtn), c.offered ? "ShowSpeedBoostBtn" : "HideSpeedBoostBtn");
        engine.RunFor(0.1, kFrame);
        EXPECT_EQ(Clip(s.ui->speedBoostBtn), c.offered ? "FocusAnimation" : "HideSpeedBoostBtn");
    }
}

TEST_F(UIManagerTest, TheFreeBoostRunsOnceThenTheButtonAsksForAVideo) {
    Data(3);
    RunnerControllerManager& race = Race();
    // With a boost of one second, the elapsed time reads directly as the share of the bar that has
    // drained.
    race.speedBoostTime = 1;
    Screens s = Build();
    s.ui->ShowSpeedBoostBtn();
    EXPECT_TRUE(s.ui->tryBoostIcon->activeSelf());

    s.ui->OnClickSpeedBoostBtn();
    EXPECT_TRUE(UIManager::FreeBoostUsed());
    EXPECT_EQ(store->GetInt(UIManager::FreeBoostUsedKey, -1), 1);
    EXPECT_TRUE(race.speedBoostActive);
    EXPECT_EQ(Clip(s.ui->speedBoostBtn), "HideSpeedBoostBtn");
    EXPECT_EQ(Clip(s.ui->speedBoostBar), "ShowSpeedBoost");

    // The race controller drains the bar over the boost and the button comes back with the video mark.
    engine.RunFor(0.5, kFrame);
    // 1 − 0.5 / 1 = 0.5. The tolerance equals three frames of 1/60 s.
    EXPECT_NEAR(s.ui->speedBoostFillImage->fillAmount(), 0.5f, 0.05f);
    // About half a second of boost is left, so the one-second limit is ample. It asserts because
    // the checks below make sense only after the boost has ended.
    ASSERT_TRUE(engine.RunUntil([&] { return !race.speedBoostActive; }, 1, kFrame));
    EXPECT_EQ(s.ui->speedBoostFillImage->fillAmount(), 0.0f);
    EXPECT_EQ(Clip(s.ui->speedBoostBar), "HideSpeedBoost");
    EXPECT_EQ(Clip(s.ui->speedBoostBtn), "ShowSpeedBoostBtn");
    EXPECT_TRUE(s.ui->speedBoostAdIcon->activeSelf());
    EXPECT_FALSE(s.ui->tryBoostIcon->activeSelf());

    // A later boost costs a video; with none granted nothing happens.
    s.ui->OnClickSpeedBoostBtn();
    engine.Step(kFrame);
    EXPECT_FALSE(race.speedBoostActive);
    // Starting a boost hides the button, so any other clip means the press had no effect.
    EXPECT_NE(Clip(s.ui->speedBoostBtn), "HideSpeedBoostBtn");
}

TEST_F(UIManagerTest, FinishShowsTheBannerStopsTheProgressAndOpensTheFillScreenLater) {
    struct Case {
        int position;
        std::vector<bool> banners;
    };
    GameManager& game = Flow();
    // Positions count from 1 and banners from 0, so position 3 lights banner 2. With three
    // banners, 4 and 0 fall outside and must light none.
    for (const Case& c : {Case{1, {true, false, false}}, Case{3, {false, false, true}}, Case{4, {false, false, false}},
                          Case{0, {false, false, false}}}) {
        SCOPED_TRACE(c.position);
        Screens s = Build();
        s.ui->OpenGameplayPanel();
        // Set again on each pass, since RaceFinished clears it; otherwise the later check would
        // pass from the second case on without testing anything.
        game.IsInRunnerMode = true;
        s.ui->DisableLevelProgress();
        EXPECT_FALSE(s.ui->gameplayPanel->activeSelf());
        EXPECT_FALSE(s.ui->RestartBtn->activeSelf());
        EXPECT_FALSE(s.ui->ProgressBar->gameObject().activeSelf());

        s.ui->RaceFinished(c.position);
        for (size_t i = 0; i < c.banners.size(); ++i)
            EXPECT_EQ(s.ui->positionTexts[i]->activeSelf(), c.banners[i]) << i;
        EXPECT_FALSE(game.IsInRunnerMode);
        // The fill screen is due between 1.45 s and 1.55 s after the finish.
        engine.RunFor(1.45, kFrame);
        EXPECT_FALSE(s.ui->FillPanal->activeSelf());
        engine.RunFor(0.1, kFrame);
        EXPECT_TRUE(s.ui->FillPanal->activeSelf());
    }
}

TEST_F(UIManagerTest, MultipliedClaimReplacesTheEarnings) {
    Data(3, 1000);
    Flow();
    RunnerControllerManager& race = Race();
    // The finish: the race controller has credited 400.
    race.TotalEarning = 400;
    GameDataHandler::instance->AddCashValue(race.TotalEarning);
    Screens s = Build();
    s.ui->OpenLevelCompletePanel();
    engine.Step(kFrame);
    ASSERT_EQ(s.scroller->TotalValue, 400);
    // Plays the part of the needle entering the ×3 zone, which leaves 400 × 3 = 1200 waiting to be
    // claimed.
    s.scroller->MultiEvent_3();

    // Claim asks for a video; without one granted only the needle and the claim button freeze.
    s.ui->OnLevelCompelte_ClaimBtn(s.ui->claimRewardBtn);
    EXPECT_FALSE(s.scroller->ScrollerAnimator->enabled());
    EXPECT_FALSE(s.ui->claimRewardBtn->interactable());
    EXPECT_TRUE(s.ui->noThanksBtn->interactable());
    EXPECT_EQ(Cash(), 1400);

    // The video's reward operation: 400 × 3 in place of the 400.
    s.ui->OnLevelCompelte_ClaimBtn_Process();
    // 1400 − 400 + 1200 = 2200. Adding the multiplied sum without taking back the earnings would
    // give 2600.
    EXPECT_EQ(Cash(), 1000 + 1200);
    EXPECT_FALSE(s.ui->noThanksBtn->interactable());
    // The next level loads between 2.4 s and 2.6 s after the claim.
    engine.RunFor(2.4, kFrame);
    EXPECT_EQ(gameplayBuilds, 0);
    engine.RunFor(0.2, kFrame);
    EXPECT_EQ(gameplayBuilds, 1);
    EXPECT_EQ(uiBuilds, 1);
}

TEST_F(UIManagerTest, AClaimBeforeTheNeedleEntersAZoneKeepsTheEarnings) {
    Data(3, 1000);
    RunnerControllerManager& race = Race();
    race.TotalEarning = 300;
    GameDataHandler::instance->AddCashValue(race.TotalEarning);
    Screens s = Build();
    s.ui->OpenLevelCompletePanel();
    engine.Step(kFrame);
    // Zero here means no zone has been entered. Were it treated as a real amount, swapping the 300
    // for it would leave 1000 instead of 1300.
    ASSERT_EQ(s.scroller->NewTotalValue, 0);
    s.ui->OnLevelCompelte_ClaimBtn_Process();
    EXPECT_EQ(Cash(), 1300);
}

TEST_F(UIManagerTest, NoThanksKeepsTheEarningsAndGoesOnAtOnce) {
    Data(3, 1000);
    Flow();
    RunnerControllerManager& race = Race();
    race.TotalEarning = 500;
    GameDataHandler::instance->AddCashValue(race.TotalEarning);
    Screens s = Build();
    s.ui->OpenLevelCompletePanel();
    engine.Step(kFrame);
    // A multiplier event is fired first, so cash staying at 1000 + 500 shows that declining
    // ignores it.
    s.scroller->MultiEvent_4();
    s.ui->OnLevelCompelte_NoThanks();
    EXPECT_FALSE(s.ui->noThanksBtn->interactable());
    EXPECT_FALSE(s.ui->claimRewardBtn->interactable());
    EXPECT_FALSE(s.scroller->ScrollerAnimator->enabled());
    // Two frames are enough here, unlike the wait of about 2.5 s after a multiplied claim.
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(gameplayBuilds, 1);
    EXPECT_EQ(Cash(), 1500);
}

TEST_F(UIManagerTest, RestartNeitherAdvancesNorPays) {
    GameDataHandler& data = Data(4, 1000, 4);
    Flow();
    RunnerControllerManager& race = Race();
    Screens s = Build();
    s.ui->OnPlayBtnClick();
    engine.Step(kFrame);
    // Asserted so that the stop checked after the restart is a real change and not a runner that
    // never started.
    ASSERT_TRUE(race.runner->canMove);

    s.ui->OnResetBtnClick();
    EXPECT_FALSE(race.runner->canMove);
    // The restart goes through the same scene build as a level change, so unchanged levels and
    // cash are what set it apart from a win.
    engine.RunFrames(2, kFrame);
    EXPECT_EQ(gameplayBuilds, 1);
    EXPECT_EQ(data.GetCurrentLevel(), 4);
    EXPECT_EQ(data.DisplayLevelNumber(), 4);
    EXPECT_EQ(Cash(), 1000);
}

}  // namespace
