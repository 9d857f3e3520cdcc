/*
 * Runs the daily calendar from two stored values, the day index and the next due time, which are
 * read afresh from the store at each query. UpdateDaysUI turns them into a state for each day, and
 * Update keeps the countdown going until the wait ends. A tap comes back through the day's
 * OnSelect to OnClickClaimRewardBtn, the one path that pays; the finished video enters it too,
 * with a multiplier of 2. Named readers also expose the day, its state and the time left to
 * Queries.
 */
#include "engagement/DailyRewards.h"

#include <algorithm>

#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "platform/engine/Queries.h"
#include "platform/store/PreferenceStore.h"

namespace {
// The calendar of the result UI.
const char* const kCalendar = "daily-reward calendar";
// Counted from 1 for readers, while the stored index starts at 0.
int Day(UIManager& ui) { return ui.dailyRewards->RewardIndex() + 1; }
const char* State(UIManager& ui) { return ui.dailyRewards->IsRewardClaimable() ? "claim" : "next"; }
long long TimeLeft(UIManager& ui) { return std::max<long long>(ui.dailyRewards->NextRewardSpan().count(), 0); }
const Queries::Registration readers{
    {"daily-day", Queries::Of(UIManager::Instance, kCalendar, Day)},
    {"daily-state", Queries::Of(UIManager::Instance, kCalendar, State)},
    {"daily-time-left", Queries::Of(UIManager::Instance, kCalendar, TimeLeft)},
};
}  // namespace

namespace {

using namespace std::chrono;

const std::string& TimeKey() { return DailyRewards::NextRewardTimeKey; }
const std::string& IndexKey() {
    static const std::string key = DailyRewards::Key + "_RewardIndex";
    return key;
}

DeviceClock::LocalTime Now() { return DeviceClock::current().Now(); }

constexpr std::chrono::seconds kOneDay = std::chrono::hours(24);

}  // namespace

DailyRewards::DailyRewards() {
    Operation("WatchRewardedVideoAdBtn", [this] { WatchRewardedVideoAdBtn(); });
    Operation("GiveReward", [this] { GiveReward(); });
    Operation("OnCompleteWatchRewardedVideoAd", [this] { OnCompleteWatchRewardedVideoAd(); });
}

void DailyRewards::Awake() {
    // Wired before UpdateDaysUI shows any day as claimable, so a tap finds its handler in place.
    for (const Ref<DailyRewardsDay>& day : days)
        day->OnSelect = [self = Ref<DailyRewards>(this)](Ref<DailyRewardsDay> d, int multiplier) {
            if (self) self->OnClickClaimRewardBtn(d, multiplier);
        };
    UpdateDaysUI();
}

DeviceClock::LocalTime DailyRewards::NextRewardTime() {
    const DeviceClock::LocalTime now = Now();
    const std::string stored = PreferenceStore::current().GetString(TimeKey(), DeviceClock::Format(now));
    // With no stored time, or one that does not parse, the wait comes out at about zero, so a
    // first launch can claim straight away.
    return DeviceClock::Parse(stored).value_or(now);
}

void DailyRewards::SetNextRewardTime(DeviceClock::LocalTime time) {
    PreferenceStore::current().SetString(TimeKey(), DeviceClock::Format(time));
}

std::chrono::seconds DailyRewards::NextRewardSpan() { return NextRewardTime() - Now(); }

bool DailyRewards::IsRewardClaimable() { return NextRewardSpan() <= seconds{0}; }

int DailyRewards::RewardIndex() const {
    // A stored index out of the calendar (a damaged value) starts the calendar again at the first day.
    const int index = PreferenceStore::current().GetInt(IndexKey(), 0);
    return index >= 0 && index < DayCount ? index : 0;
}

void DailyRewards::SetRewardIndex(int value) {
    PreferenceStore::current().SetInt(IndexKey(), value >= 0 && value < DayCount ? value : 0);
    SetNextRewardTime(Now() + kOneDay);
    // Must come after both writes, because UpdateDaysUI reads the index and the time back from the
    // store. During a claim this happens inside the open batch, so it relies on reads seeing
    // writes not yet committed.
    UpdateDaysUI();
}

// With index 2, days 0 and 1 become claimed, day 2 becomes claim or next depending on the clock,
// and days 3 to 6 become locked.
void DailyRewards::UpdateDaysUI() {
    const int index = RewardIndex();
    const bool claimable = IsRewardClaimable();
    for (size_t i = 0; i < days.size(); ++i) {
        const Ref<DailyRewardsDay>& day = days[i];
        day->UpdateUI();
        const int at = static_cast<int>(i);
        if (at < index) {
            day->SetState(DailyRewardsDayState::claimed);
        } else if (at > index) {
            day->SetState(DailyRewardsDayState::locked);
        } else {
            currentDay = day;
            day->SetState(claimable ? DailyRewardsDayState::claim : DailyRewardsDayState::next);
            rewardedVideoAdBtn->SetInteractable(claimable);
        }
    }
}

std::string DailyRewards::FormatSpan(std::chrono::seconds span) {
    if (span < seconds{0}) span = seconds{0};
    // 18189 seconds gives 5 hours, 303 % 60 = 3 minutes and 9 seconds: "5H 3M 9S".
    const long total = static_cast<long>(span.count());
    return std::to_string(total / 3600) + "H " + std::to_string(total / 60 % 60) + "M " + std::to_string(total % 60) +
           "S";
}

void DailyRewards::Update() {
    // Once the day has turned to claim this returns early, so the switch below runs once per wait
    // and writes nothing to the store.
    if (!currentDay || currentDay->State != DailyRewardsDayState::next) return;
    currentDay->SetTimerText(FormatSpan(NextRewardSpan()));
    if (IsRewardClaimable()) {
        rewardedVideoAdBtn->SetInteractable(true);
        currentDay->SetState(DailyRewardsDayState::claim);
    }
}

void DailyRewards::OnClickClaimRewardBtn(Ref<DailyRewardsDay> day, int multiplier) {
    // Checked again at the tap, since the shown state may be older than the clock: Update does not
    // turn a claim back into next.
    if (!day || !IsRewardClaimable()) return;
    // Only the current day is ever due; a click reaching another day pays nothing.
    const int current = RewardIndex();
    if (static_cast<size_t>(current) >= days.size() || days[static_cast<size_t>(current)] != day) return;
    // The index, the next time and the cash of one claim are one durable step.
    auto batch = PreferenceStore::current().Begin();
    // Goes before ClaimReward, which needs the day's own value but not the index. The refresh
    // inside starts the next day's countdown and disables the video button.
    SetRewardIndex(current + 1);
    day->ClaimReward(multiplier);
    batch.Commit();
    const int index = RewardIndex();
    if (static_cast<size_t>(index) < days.size()) currentDay = days[static_cast<size_t>(index)];
}

void DailyRewards::OnClickNoThanksBtn(Ref<GameObject> PanalParent) {
    if (PanalParent) PanalParent->SetActive(false);
}

void DailyRewards::WatchRewardedVideoAdBtn() {
    if (CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowRewardedVideo("OnDailyReward_2x", {*this, [this] { GiveReward(); }});
}

// Pays nothing itself; the doubled claim is made in OnCompleteWatchRewardedVideoAd.
void DailyRewards::GiveReward() {
    if (UIManager::Instance) UIManager::Instance->DailyRewards_GiveReward();
}

void DailyRewards::OnCompleteWatchRewardedVideoAd() {
    const int index = RewardIndex();
    // Takes the same checks as a plain tap, so a video that ends when no reward is due pays
    // nothing.
    if (static_cast<size_t>(index) < days.size()) OnClickClaimRewardBtn(days[static_cast<size_t>(index)], 2);
}
