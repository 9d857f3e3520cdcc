/*
 * Plays the reward gauge that fills after a race, from the stored starting value to the buttons
 * that close the screen. A test writes a gauge value and a reward index to the store, opens an
 * inactive screen and lets frames run while the gauge climbs in fixed steps. A partial fill ends
 * with Ok; a full one ends with a visual effect, then the choice to take or decline the reward.
 * Each way out leads to the level-complete panel. What is left in the store decides where the next
 * screen begins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game/ui/FillerScreen.h"
#include "platform/audio/AudioSystem.h"
#include "tests/game/ui/ScreensFixture.h"

namespace {

class FillerScreenTest : public ScreensFixture {
protected:
    FillerScreenTest() {
        // The result UI, whose level-complete panel the fill screen opens.
        levelComplete = BuildScreens().ui->levelCompletePanel.get();
    }

    // The fill screen as the result UI holds it: inactive until the UI opens it, with two rewards.
    FillerScreen& Build(std::vector<float> increments = {0.1f, 0.2f}) {
        GameObject& object = GameObject::Create("FillScreen");
        // Kept inactive so that nothing runs before the references are set and the test has
        // written its stored values.
        object.SetActive(false);
        FillerScreen& screen = object.AddComponent<FillerScreen>();
        screen.percentageText = GameObject::Create("Percent", &object.transform()).AddComponent<Text>();
        auto button = [&object](const char* name) {
            GameObject& b = GameObject::Create(name, &object.transform());
            // Buttons start hidden because their appearance is what the tests wait for: Fill
            // treats a visible Ok as the end of a partial fill.
            b.SetActive(false);
            return Ref<Button>(b.AddComponent<Button>());
        };
        screen.BtnOk = button("Ok");
        screen.BtnUnlock = button("Unlock");
        screen.BtnNoThanks = button("NoThanks");
        screen.fillTickLength = 0.1f;
        screen.FillingAudioSource = object.AddComponent<AudioSource>();  // no clip: the steps take fillTickLength
        screen.VfxCameraObject = GameObject::Create("Vfx", &object.transform());
        // Hidden at first for the same reason: its appearance marks the end of a full gauge.
        screen.VfxCameraObject->SetActive(false);
        screen.DelayWaitForVfx = 0.5f;
        // One reward per increment, where the increment is the share of the gauge that one race
        // adds. With the default list a race adds 0.1 to the first reward and 0.2 to the second.
        for (size_t i = 0; i < increments.size(); ++i) {
            GameObject& base = GameObject::Create("Reward" + std::to_string(i), &object.transform());
            base.SetActive(false);
            auto& gauge = GameObject::Create("Gauge", &base.transform()).AddComponent<Image>();
            screen.AllRewardsList.push_back({"Reward " + std::to_string(i), base, gauge, increments[i]});
        }
        return screen;
    }
    // Has to be called before the screen is activated, since the opening reads both values.
    void Stored(float gauge, int index) {
        store->SetFloat(FillerScreen::FillUpValueString, gauge);
        store->SetInt(FillerScreen::RewardsListValueString, index);
    }
    // Opens the screen and records every value its gauge takes until the fill is over.
    std::vector<float> Fill(FillerScreen& screen) {
        screen.gameObject().SetActive(true);
        engine.Step(kFrame);
        std::vector<float> seen;
        // Picked after the opening frame, when the screen has taken its current index from the
        // store. Before that the wrong reward's gauge might be watched.
        Image& gauge = *screen.AllRewardsList[static_cast<size_t>(screen.CurrentRewardIndex)].fillImage;
        float last = gauge.fillAmount();
        // Ends on Ok or on the visual effect, whichever the fill leads to. The limit of 600 frames
        // keeps a fill that never finishes from hanging the test.
        for (int frame = 0;
             frame < 600 && !screen.BtnOk->gameObject().activeSelf() && !screen.VfxCameraObject->activeSelf();
             ++frame) {
            engine.Step(kFrame);
            const float now = gauge.fillAmount();
            // Frames between two steps leave the gauge alone and are not recorded. The starting
            // value is not recorded either, because `last` already holds it.
            if (now == last) continue;
            // The snap onto the target after the last step is part of that step.
            if (std::abs(now - last) < 1e-5f && !seen.empty())
                seen.back() = now;
            else
                seen.push_back(now);
            last = now;
        }
        return seen;
    }
    // The fallback of -5 is a value no test stores, so a missing key cannot be mistaken for a real
    // 0.
    float StoredGauge() { return store->GetFloat(FillerScreen::FillUpValueString, -5); }
    int StoredIndex() { return store->GetInt(FillerScreen::RewardsListValueString, -5); }

    GameObject* levelComplete = nullptr;
};

TEST_F(FillerScreenTest, TheGaugeClimbsInStepsAndStopsExactlyAtItsTarget) {
    struct Case {
        const char* what;
        float stored;
        float increment;
        std::vector<float> steps;
        const char* text;
        bool full;
    };
    // A step is 0.025. From 0.9, adding 0.2 would give 1.1, so the target is capped at 1 and four
    // steps suffice. From 0.3 with 0.11, four steps reach 0.4, short of 0.41; the fifth reaches
    // 0.425 and is set back to 0.41. That correction is far larger than 1e-5, so Fill records it
    // as a value of its own.
    const Case cases[] = {
        {"0.3 with 0.1", 0.3f, 0.1f, {0.325f, 0.35f, 0.375f, 0.4f}, "40%", false},
        {"0.9 with 0.2, capped at 1", 0.9f, 0.2f, {0.925f, 0.95f, 0.975f, 1.0f}, "100%", true},
        // 0.5 + four float steps of 0.025 lands a hair below 0.6: no fifth step past the target.
        {"0.5 with 0.1", 0.5f, 0.1f, {0.525f, 0.55f, 0.575f, 0.6f}, "60%", false},
        {"an overshooting step is set back", 0.3f, 0.11f, {0.325f, 0.35f, 0.375f, 0.4f, 0.425f, 0.41f}, "41%", false},
        {"from 0 to full in one race", 0.0f, 1.0f, {}, "100%", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stored(c.stored, 0);
        FillerScreen& screen = Build({c.increment});
        const std::vector<float> seen = Fill(screen);
        if (!c.steps.empty()) {
            ASSERT_EQ(seen.size(), c.steps.size());
            for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.steps[i], 1e-5f) << "step " << i;
        } else {
            // 1 divided by 0.025 gives 40 steps; only their number is checked instead of listing
            // them all.
            EXPECT_EQ(seen.size(), 40u);
        }
        for (float value : seen) EXPECT_LE(value, 1.0f);
        // Exact equality is intended: the gauge must end on the target itself and not on a sum of
        // float steps close to it.
        EXPECT_EQ(screen.FillAmountValue, screen.FillAmountValueNew);
        EXPECT_EQ(screen.percentageText->text, c.text);
        EXPECT_TRUE(screen.AllRewardsList[0].fillBase->activeSelf());
        if (c.full) {
            // By the time the effect shows, the store already holds an empty gauge and the next
            // reward's index, before either button is offered.
            EXPECT_EQ(StoredGauge(), 0.0f);
            EXPECT_EQ(StoredIndex(), 1);
            EXPECT_TRUE(screen.VfxCameraObject->activeSelf());
            EXPECT_FALSE(screen.BtnUnlock->gameObject().activeSelf());
            // The effect lasts DelayWaitForVfx, 0.5 s here, before Unlock and NoThanks appear;
            // 0.55 s is just past it.
            engine.RunFor(0.55, kFrame);
            EXPECT_TRUE(screen.BtnUnlock->gameObject().activeSelf());
            EXPECT_TRUE(screen.BtnNoThanks->gameObject().activeSelf());
            EXPECT_FALSE(screen.BtnOk->gameObject().activeSelf());
        } else {
            EXPECT_EQ(StoredGauge(), screen.FillAmountValueNew);
            EXPECT_EQ(StoredIndex(), 0);
            EXPECT_TRUE(screen.BtnOk->gameObject().activeSelf());
            EXPECT_FALSE(screen.VfxCameraObject->activeSelf());
        }
        GameObject::Destroy(screen.gameObject());
    }
}

TEST_F(FillerScreenTest, StepsWaitForTheStartThenOneTickEach) {
    Stored(0.3f, 0);
    FillerScreen& screen = Build();
    screen.gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(screen.percentageText->text, "30%");
    // The first step comes 1.25 s after the start. At 1.2 s the text still reads 30%; at 1.3 s the
    // gauge is at 0.325, which rounds to 33%.
    engine.RunFor(1.2, kFrame);
    EXPECT_EQ(screen.percentageText->text, "30%");
    engine.RunFor(0.1, kFrame);
    EXPECT_EQ(screen.percentageText->text, "33%");
    // Four steps of 0.1 s each: done 1.25 + 0.4 s after the start.
    engine.RunFor(0.25, kFrame);
    EXPECT_FALSE(screen.BtnOk->gameObject().activeSelf());
    engine.RunFor(0.1, kFrame);
    EXPECT_TRUE(screen.BtnOk->gameObject().activeSelf());
}

TEST_F(FillerScreenTest, WithATickClipTheStepsLastAsLongAsTheTickAndEachStepButTheLastTicks) {
    Stored(0.3f, 0);
    FillerScreen& screen = Build();  // four steps to 40%
    // Replaces the clipless source from Build. Its clip of 0.2 s now sets the pace instead of the
    // fillTickLength of 0.1 s.
    auto& tick = screen.gameObject().AddComponent<AudioSource>();
    tick.clip = AudioClip::Silent("tick", 0.2f);
    screen.FillingAudioSource = tick;
    screen.gameObject().SetActive(true);
    std::set<int> ticks;  // one voice per tick played
    const bool done = engine.RunUntil(
        [&] {
            // A voice is seen again in every frame it sounds, so collecting ids in a set counts
            // each tick once.
            for (const auto& voice : AudioSystem::current().voices()) ticks.insert(voice.id);
            return screen.BtnOk->gameObject().activeSelf();
        },
        5, kFrame);
    ASSERT_TRUE(done);
    // The expected end is 1.25 + 0.8 = 2.05 s, with two frames of tolerance. The time is the
    // engine's own, so no frame may run before the screen opens. Four steps give three ticks, as
    // the last one is silent.
    EXPECT_NEAR(engine.time(), 1.25 + 4 * 0.2, 2 * kFrame);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(FillerScreenTest, TheFirstRaceInitialisesTheStoredGauge) {
    // The gauge and index are left unwritten, which is what a first race looks like. The leftover
    // count of 7 shows that the same initialisation also resets the number of earned rewards.
    store->SetFloat(FillerScreen::FillRewardValueString, 7);
    FillerScreen& screen = Build();
    screen.gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(StoredGauge(), 0.0f);
    EXPECT_EQ(StoredIndex(), 0);
    EXPECT_EQ(store->GetFloat(FillerScreen::FillRewardValueString, 0), 0.0f);
    EXPECT_EQ(screen.percentageText->text, "0%");
    EXPECT_TRUE(screen.AllRewardsList[0].fillBase->activeSelf());
}

TEST_F(FillerScreenTest, WithEveryRewardEarnedTheScreenIsSkipped) {
    // There are two rewards, so index 2 stands just past the last one. The screen must close
    // without touching the stored 0.5 or looking for a third reward.
    Stored(0.5f, 2);
    FillerScreen& screen = Build();
    screen.gameObject().SetActive(true);
    engine.Step(kFrame);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(levelComplete->activeSelf());
    for (auto& reward : screen.AllRewardsList) EXPECT_FALSE(reward.fillBase->activeSelf());
    EXPECT_EQ(StoredGauge(), 0.5f);
    EXPECT_EQ(StoredIndex(), 2);
}

TEST_F(FillerScreenTest, ContinueClosesTheScreenAndOpensTheLevelCompletePanel) {
    Stored(0.3f, 0);
    FillerScreen& screen = Build();
    Fill(screen);
    screen.BtnOk->onClick.Invoke();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(levelComplete->activeSelf());
}

TEST_F(FillerScreenTest, DecliningAFullBoxMovesOnToTheNextReward) {
    // 0.95 plus 0.1 is capped at 1, so this race fills the box. The 0.6 s run after the fill
    // outlasts the 0.5 s effect, and only then is NoThanks on offer.
    Stored(0.95f, 0);
    FillerScreen& screen = Build();
    Fill(screen);
    engine.RunFor(0.6, kFrame);
    screen.BtnNoThanks->onClick.Invoke();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(levelComplete->activeSelf());
    EXPECT_EQ(store->GetFloat(FillerScreen::FillRewardValueString, 0), 0.0f);

    // The next race: the second reward, from 0.
    FillerScreen& next = Build();
    // The second reward adds 0.2, so the gauge goes from its first step at 0.025 up to 0.2.
    // Starting from 0 proves that nothing of the first box was carried over.
    const std::vector<float> seen = Fill(next);
    EXPECT_EQ(next.CurrentRewardIndex, 1);
    EXPECT_TRUE(next.AllRewardsList[1].fillBase->activeSelf());
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.front(), 0.025f, 1e-6f);
    EXPECT_NEAR(seen.back(), 0.2f, 1e-6f);
}

TEST_F(FillerScreenTest, TakingTheRewardCountsItOnlyWhenTheVideoPays) {
    Stored(0.95f, 0);
    FillerScreen& screen = Build();
    Fill(screen);
    engine.RunFor(0.6, kFrame);
    // No video is granted: the screen stays as it is.
    screen.BtnUnlock->onClick.Invoke();
    engine.Step(kFrame);
    EXPECT_TRUE(screen.gameObject().activeSelf());
    EXPECT_EQ(store->GetFloat(FillerScreen::FillRewardValueString, 0), 0.0f);

    // Calls directly what a paid video would trigger. Only this raises the count and closes the
    // screen; the press above did neither.
    screen.OnBtnOkClicked_Reward_Process();
    EXPECT_EQ(store->GetFloat(FillerScreen::FillRewardValueString, 0), 1.0f);
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(levelComplete->activeSelf());
}

// Needs no screen or engine, as the text is a static function of the fill. 0.125 is exact in
// binary, so 12.5 is a true half: it must give 13, where rounding halves to even would give 12.
TEST(FillerScreenText, PercentHasNoDecimalsAndRoundsHalvesUp) {
    struct Case {
        float fill;
        const char* text;
    };
    for (Case c : {Case{0, "0%"}, Case{0.4f, "40%"}, Case{0.325f, "33%"}, Case{0.125f, "13%"}, Case{0.994f, "99%"},
                   Case{1, "100%"}})
        EXPECT_EQ(FillerScreen::PercentageText(c.fill), c.text) << c.fill;
}

}  // namespace
