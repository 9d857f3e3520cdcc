#pragma once
// The engagement kit on the manual clock: an in-memory store, the player data, a device clock set to a
// known local time, the coin burst with a pool of coins and a calendar of seven days wired the way the
// UI scene wires them. No ads facade: a rewarded video grants nothing until a test runs its reward.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engagement/DailyRewards.h"
#include "engagement/RewardClaimAnimation.h"
#include "platform/device/ManualDeviceClock.h"
#include "platform/ui/Canvas.h"
#include "tests/game/ui/ScreensFixture.h"

class EngagementFixture : public ScreensFixture {
protected:
    // The constructor's body runs after the member clock has been built, so the registered pointer
    // refers to a finished object. The destructor clears it before that member is destroyed, so no
    // dangling clock stays current.
    EngagementFixture() : clock(*DeviceClock::Parse("2026-12-24 10:00:00")) { DeviceClock::SetCurrent(&clock); }
    ~EngagementFixture() override { DeviceClock::SetCurrent(nullptr); }

    // The text must be a readable time, since the parse result is dereferenced directly.
    void SetClock(const char* text) { clock.Set(*DeviceClock::Parse(text)); }

    // Seven days worth 100, 200, ... 700.
    DailyRewards& Calendar() {
        GameObject& panel = GameObject::Create("DailyRewards");
        panel.SetActive(false);
        for (int i = 0; i < DailyRewards::DayCount; ++i) {
            GameObject& go = GameObject::Create("Day" + std::to_string(i + 1), &panel.transform());
            go.transform().SetPosition({100.0f * static_cast<float>(i), 500, 0});
            auto& day = go.AddComponent<DailyRewardsDay>();
            day.title = "Day " + std::to_string(i + 1);
            day.value = 100 * (i + 1);
            day.m_base = go.AddComponent<Image>();
            day.m_button = go.AddComponent<::Button>();
            auto label = [&](const char* name) {
                return Ref<Text>(GameObject::Create(name, &go.transform()).AddComponent<Text>());
            };
            day.m_title = label("Title");
            day.m_value = label("Value");
            day.m_timer = label("Timer");
            day.claim = Sprite::Shape("due", SpriteShape::Rectangle);
            day.locked = Sprite::Shape("locked", SpriteShape::Rectangle);
            day.claimed = Sprite::Shape("claimed", SpriteShape::Rectangle);
            day.claimAnimator = GameObject::Create("Attention", &go.transform()).AddComponent<ClipPlayer>();
            day.animatorObject = go;
            days.push_back(&day);
        }
        auto& calendar = panel.AddComponent<DailyRewards>();
        for (DailyRewardsDay* day : days) calendar.days.push_back(*day);
        calendar.rewardedVideoAdBtn = GameObject::Create("Double", &panel.transform()).AddComponent<::Button>();
        panel.SetActive(true);
        return calendar;
    }

    // The default text tells a key that was never written from one that holds an empty string.
    std::string Stored(const std::string& suffix) { return store->GetString(DailyRewards::Key + suffix, "(absent)"); }

    ManualDeviceClock clock;
    // Plain pointers that own nothing: they are usable only while the day objects exist.
    std::vector<DailyRewardsDay*> days;
};
