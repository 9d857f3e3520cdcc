/*
 * Checks a seven-day reward calendar: when a day can be claimed, what it pays and what it leaves
 * in the store. Apart from the one on formatting, the tests build a calendar, move a manual device
 * clock and claim through a day's click event or the video's reward call. Two stored values carry
 * the state from claim to claim, the index of the current day and the time the next reward is due.
 * The days on screen follow them when the UI is updated or a frame is stepped.
 */
#include <gtest/gtest.h>

#include "tests/engagement/EngagementFixture.h"

namespace {

using State = DailyRewardsDayState;
using namespace std::chrono;

// Calendar() has to run before either helper is used: until then days is empty and Click would
// index past its end.
class DailyRewardsTest : public EngagementFixture {
protected:
    // Reads the state each day last took on, not the store, so after moving the clock a test needs
    // a frame or UpdateDaysUI first.
    std::vector<State> States() const {
        std::vector<State> states;
        for (DailyRewardsDay* day : days) states.push_back(day->State);
        return states;
    }
    // Counts from zero, so Click(0) is "DAY 1". It fires the event itself instead of a pointer
    // press, so tests can also send clicks to days that are not due.
    void Click(int day) { days[static_cast<size_t>(day)]->m_button->onClick.Invoke(); }
};

TEST_F(DailyRewardsTest, FirstLaunchIsDueAtOnceAndAClaimPaysAndWaitsADay) {
    GameDataHandler& data = Data(1, 1000);
    DailyRewards& calendar = Calendar();
    EXPECT_TRUE(calendar.IsRewardClaimable());
    EXPECT_EQ(States(), std::vector<State>({State::claim, State::locked, State::locked, State::locked, State::locked,
                                            State::locked, State::locked}));
    EXPECT_TRUE(calendar.rewardedVideoAdBtn->interactable());
    EXPECT_EQ(days[0]->m_title->text, "DAY 1");
    EXPECT_TRUE(days[0]->m_button->interactable());
    EXPECT_FALSE(days[1]->m_button->interactable());

    // Day 1 is worth 100, so 1000 becomes 1100. The claim is made at 10:00:00 on the 24th and the
    // next is due exactly 24 hours later; the zero-based index 1 stands for day 2.
    Click(0);
    EXPECT_EQ(data.GetCashValue(), 1100);
    EXPECT_EQ(Stored("_NextRewardTime"), "2026-12-25 10:00:00");
    EXPECT_EQ(store->GetInt(DailyRewards::Key + "_RewardIndex", -1), 1);
    EXPECT_EQ(States()[0], State::claimed);
    EXPECT_EQ(States()[1], State::next);
    EXPECT_EQ(calendar.currentDay.get(), days[1]);
    EXPECT_FALSE(calendar.rewardedVideoAdBtn->interactable());

    // A second click at once, on either day, pays nothing.
    Click(0);
    Click(1);
    EXPECT_EQ(data.GetCashValue(), 1100);

    // The count-down runs on the device clock and turns into a claim when it reaches zero.
    SetClock("2026-12-25 04:56:51");
    engine.Step(kFrame);
    EXPECT_EQ(days[1]->m_timer->text, "5H 3M 9S");
    EXPECT_TRUE(days[1]->m_timer->gameObject().activeSelf());
    EXPECT_FALSE(days[1]->m_value->gameObject().activeSelf());
    clock.Advance(hours(5) + minutes(3) + seconds(9));
    engine.Step(kFrame);
    EXPECT_EQ(days[1]->State, State::claim);
    EXPECT_TRUE(calendar.rewardedVideoAdBtn->interactable());
}

TEST_F(DailyRewardsTest, DaysComeInOrderAMissedDayCostsNothingAndTheSeventhWraps) {
    GameDataHandler& data = Data(1, 0);
    DailyRewards& calendar = Calendar();
    // Index 2 is day 3, and a due time equal to now already counts as due, so the click pays.
    calendar.SetRewardIndex(2);
    calendar.SetNextRewardTime(clock.Now());
    Click(2);  // day 3 at 10:00
    EXPECT_EQ(Stored("_NextRewardTime"), "2026-12-25 10:00:00");
    // One second short of the 24 hours is still too early.
    SetClock("2026-12-25 09:59:59");
    EXPECT_FALSE(calendar.IsRewardClaimable());
    SetClock("2026-12-27 10:00:00");  // two days later: day 4 is due, not day 5
    calendar.UpdateDaysUI();
    // The index moves with claims, not with the days gone by.
    EXPECT_EQ(calendar.RewardIndex(), 3);
    EXPECT_EQ(days[3]->State, State::claim);
    EXPECT_EQ(days[4]->State, State::locked);

    calendar.SetRewardIndex(6);
    calendar.SetNextRewardTime(clock.Now());
    calendar.UpdateDaysUI();
    // Day 3 has already paid, so the check is on the difference: day 7 adds 7 * 100. Its index 6
    // is the last, and the claim takes it back to 0.
    const int before = data.GetCashValue();
    Click(6);
    EXPECT_EQ(data.GetCashValue(), before + 700);
    EXPECT_EQ(store->GetInt(DailyRewards::Key + "_RewardIndex", -1), 0);
    // The next panel load: day 1 counts down, the rest are locked again.
    calendar.UpdateDaysUI();
    EXPECT_EQ(States(), std::vector<State>({State::next, State::locked, State::locked, State::locked, State::locked,
                                            State::locked, State::locked}));
}

TEST_F(DailyRewardsTest, DoubledByVideoPaysTwiceTheDayOnlyWhenTheVideoRewards) {
    GameDataHandler& data = Data(1, 0);
    UIManager& ui = *BuildScreens().ui;
    DailyRewards& calendar = Calendar();
    ui.dailyRewards = calendar;
    calendar.SetRewardIndex(1);
    calendar.SetNextRewardTime(clock.Now());
    calendar.UpdateDaysUI();

    calendar.WatchRewardedVideoAdBtn();  // no ads facade here: no video, no reward
    EXPECT_EQ(data.GetCashValue(), 0);
    EXPECT_TRUE(calendar.IsRewardClaimable()) << "a video without reward leaves the day due";

    calendar.GiveReward();  // the video's reward operation, through the UI
    EXPECT_EQ(data.GetCashValue(), 400) << "day 2 is worth 200";
    // Paying double is still one claim: the index goes from 1 to 2, not to 3.
    EXPECT_EQ(calendar.RewardIndex(), 2);
    EXPECT_FALSE(calendar.IsRewardClaimable());
}

TEST_F(DailyRewardsTest, OnlyAClaimMovesTheNextRewardTimeWhereverTheClockGoes) {
    GameDataHandler& data = Data(1, 100);
    DailyRewards& calendar = Calendar();
    // Unreadable: due now.
    for (const char* bad : {"", "tomorrow", "2026-12-25T10:00:00", "2026-02-30 10:00:00"}) {
        store->SetString(DailyRewards::NextRewardTimeKey, bad);
        EXPECT_TRUE(calendar.IsRewardClaimable()) << "'" << bad << "'";
    }
    // The clock stands at this very time, so day 1 is due and adds its 100 to the 100 the player
    // starts with.
    store->SetString(DailyRewards::NextRewardTimeKey, "2026-12-24 10:00:00");
    calendar.UpdateDaysUI();
    Click(0);  // day 1 at 10:00: day 2 is due at 10:00 tomorrow
    EXPECT_EQ(data.GetCashValue(), 200);
    // The clock set back 30 hours and forward again: day 2 is not due at once, and nothing was rewritten.
    clock.Advance(-hours(30));
    // 24 hours were left and the clock went back 30, which makes 54. The stored time is a fixed
    // point, so only the span changes.
    EXPECT_EQ(calendar.NextRewardSpan(), hours(54));
    engine.Step(kFrame);
    EXPECT_EQ(days[1]->m_timer->text, "54H 0M 0S");
    clock.Advance(hours(30));
    EXPECT_FALSE(calendar.IsRewardClaimable());
    // Both ways to claim, the day's button and the finished video, are tried while day 2 is still
    // 24 hours off.
    Click(1);
    calendar.OnCompleteWatchRewardedVideoAd();
    EXPECT_EQ(data.GetCashValue(), 200) << "the clock's round trip paid a day";
    EXPECT_EQ(Stored("_NextRewardTime"), "2026-12-25 10:00:00");
    // A claim made with the clock far ahead keeps its time when the clock is set right again.
    SetClock("2027-12-25 10:00:00");
    // Day 2 pays its 200, and the next time is counted from the clock as it stands, one day after
    // 2027-12-25.
    Click(1);
    EXPECT_EQ(data.GetCashValue(), 400);
    SetClock("2026-12-25 10:00:00");
    EXPECT_EQ(Stored("_NextRewardTime"), "2027-12-26 10:00:00");
    EXPECT_FALSE(calendar.IsRewardClaimable());
    // A damaged index starts the calendar at the first day.
    store->SetInt(DailyRewards::Key + "_RewardIndex", 42);
    // Valid indexes run from 0 to 6; 42 is read as 0 rather than used to pick a day.
    EXPECT_EQ(calendar.RewardIndex(), 0);
}

// Hours are not folded into days, so 30 hours read 30H and not 6H. A span below zero, as for an
// overdue reward, reads as zero.
TEST_F(DailyRewardsTest, CountDownTextShowsTotalHoursWithoutLeadingZeros) {
    struct Case {
        seconds span;
        const char* text;
    };
    for (const Case& c : {Case{hours(5) + minutes(3) + seconds(9), "5H 3M 9S"}, Case{hours(24), "24H 0M 0S"},
                          Case{seconds(59), "0H 0M 59S"}, Case{hours(30), "30H 0M 0S"}, Case{seconds(-5), "0H 0M 0S"},
                          Case{hours(23) + minutes(59) + seconds(59), "23H 59M 59S"}})
        EXPECT_EQ(DailyRewards::FormatSpan(c.span), c.text);
}

TEST_F(DailyRewardsTest, AClaimBurstsCoinsFromTheDayCountingUpFromTheCashBefore) {
    Data(1, 250);
    RewardClaimAnimation& coins = Coins(10);
    DailyRewards& calendar = Calendar();
    (void)calendar;
    Click(0);
    // The pool caps the burst: a reward of 100 still flies only 10 coins.
    EXPECT_EQ(coins.loop, 10);
    EXPECT_EQ(coins.burst->position(), days[0]->transform().position());
    // The label starts from the cash before the claim, although the claim has been made; three
    // seconds are enough for it to count up the 100.
    EXPECT_EQ(coins.valueText->text, "250");
    engine.RunFor(3);
    EXPECT_EQ(coins.valueText->text, "350");
}

}  // namespace
