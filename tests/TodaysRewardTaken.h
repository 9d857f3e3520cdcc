#pragma once
// Today's daily reward has been taken, so the calendar does not open over the menu of a game booted on
// `store`; the calendar's own tests make a reward due instead.

#include <chrono>

#include "engagement/DailyRewards.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/PreferenceStore.h"

inline void TakeTodaysDailyReward(PreferenceStore& store) {
    store.SetString(DailyRewards::NextRewardTimeKey,
                    DeviceClock::Format(DeviceClock::current().Now() + std::chrono::hours(12)));
}
