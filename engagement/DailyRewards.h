#pragma once
// DailyRewards: the seven-day cash calendar. Each day pays its value once; the next day becomes due 24
// hours after a claim, by the device's local clock (DeviceClock). Days are claimed in order, a missed day
// costs nothing, and after the seventh the calendar starts again at the first. A claim is plain (×1) or
// doubled by a rewarded video ("OnDailyReward_2x").
//
// Stored (PreferenceStore), under Key = "UserEngagementKit.DailyRewards":
//   Key + "_NextRewardTime"   "yyyy-MM-dd HH:mm:ss", local time; absent or unreadable means now
//   Key + "_RewardIndex"      0..6, the day to claim next (default 0)
//
// The device clock is the player's to set, so the stored time changes only on a claim: a clock set back
// after a claim makes the wait longer (30 hours left read 30H 0M 0S), never a new day due at once.

#include <chrono>
#include <string>
#include <vector>

#include "engagement/DailyRewardsDay.h"
#include "platform/device/DeviceClock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"

class DailyRewards : public Behaviour {
public:
    // Set by the scene.
    Ref<::Button> rewardedVideoAdBtn;        // interactable exactly while a reward is claimable
    std::vector<Ref<DailyRewardsDay>> days;  // seven, in calendar order
    AuthoredReferences Authored() const override {
        return {{"rewardedVideoAdBtn", rewardedVideoAdBtn}, {"days", days}};
    }
    Ref<DailyRewardsDay> currentDay;
    bool testMode = false;

    static inline const std::string Key = "UserEngagementKit.DailyRewards";
    static inline const std::string NextRewardTimeKey = Key + "_NextRewardTime";
    static constexpr int DayCount = 7;

    DailyRewards();

    DeviceClock::LocalTime NextRewardTime();
    void SetNextRewardTime(DeviceClock::LocalTime time);
    std::chrono::seconds NextRewardSpan();
    bool IsRewardClaimable();
    int RewardIndex() const;
    // Stores `value` (0 when it is 7 or more), makes the next reward due one day from now and refreshes
    // every day.
    void SetRewardIndex(int value);

    void OnClickClaimRewardBtn(Ref<DailyRewardsDay> day, int multiplier);
    void OnClickNoThanksBtn(Ref<GameObject> PanalParent);
    void WatchRewardedVideoAdBtn();
    void GiveReward();
    void OnCompleteWatchRewardedVideoAd();
    void UpdateDaysUI();

    // The count-down's text for a span: total hours, minutes and seconds without leading zeros, "5H 3M 9S".
    static std::string FormatSpan(std::chrono::seconds span);

protected:
    void Awake() override;
    void Update() override;
};
