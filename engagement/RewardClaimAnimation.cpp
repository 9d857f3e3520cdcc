/*
 * Drives a pool of coin images and an earnings counter with tweens, clips and a coroutine. In a
 * claim burst, each tween's completion hands its coin to the next stage: scatter, flight, then a
 * landing step that hides it. The counter runs beside the coins on its own delay and does not wait
 * for them. Upgrade purchases borrow the same pool and stagger counter, but fly the coins directly
 * and leave the panel and its text alone.
 */
#include "engagement/RewardClaimAnimation.h"

#include <algorithm>
#include <string>

#include "platform/tween/Tweens.h"

Ref<RewardClaimAnimation> RewardClaimAnimation::Instance;

RewardClaimAnimation::RewardClaimAnimation() = default;

void RewardClaimAnimation::Awake() {
    if (Instance && Instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void RewardClaimAnimation::Start() {
    if (!random) random = Random::TimeSeeded();
}

glm::vec3 RewardClaimAnimation::GetRandomPointInRadius2D(int radius) {
    // Seeds here as well as in Start, so a burst requested before Start still has a generator.
    if (!random) random = Random::TimeSeeded();
    const float a = static_cast<float>(random->Range(-radius, radius));
    const float b = static_cast<float>(random->Range(-radius, radius));
    return {a, b, 0};
}

void RewardClaimAnimation::PlayClip(const std::string& clip) {
    if (earningBaseAnimation->HasClip(clip)) earningBaseAnimation->Play(clip);
}

void RewardClaimAnimation::BurstAnimation(int value, int initialValue, glm::vec3 origin,
                                          std::shared_ptr<const Sprite> icon) {
    prefix_.clear();
    valueText->text = std::to_string(initialValue);
    iterator = 0;
    BurstSound->Play();
    rewardIcon->sprite = icon;
    // One coin per unit of cash, up to the pool size: with a pool of 20, a value of 7 uses 7 coins
    // and 500 uses 20.
    loop = std::clamp(value, 0, static_cast<int>(burstIcons.size()));
    burst->SetPosition(origin);
    const Ref<RewardClaimAnimation> self(this);
    for (int i = 0; i < loop; ++i) {
        const Ref<Image>& coin = burstIcons[static_cast<size_t>(i)];
        GameObject& go = coin->gameObject();
        Tweens::Kill(go.transform());
        coin->sprite = icon;
        go.SetActive(true);
        go.transform().SetLocalPosition(glm::vec3(0));
        go.transform().SetLocalScale(glm::vec3(1));
        // A lone coin grows in place from zero scale instead of scattering.
        Tween tween = loop == 1 ? Tweens::ScaleFrom(go.transform(), 0.0f, 0.5f)
                                : Tweens::LocalMove(go.transform(), GetRandomPointInRadius2D(burstRadius), 0.5f);
        tween.OnComplete([self, item = Ref<GameObject>(go)] {
            if (self) self->TransferAnimation(item);
        });
    }
    PlayClip("MoveIn");
    // Two counters would both write the label; the new burst's amount is the one to show.
    if (counter_) StopCoroutine(counter_);
    counter_ = StartCoroutine(TextAnimation(value, initialValue, 0.8f));
}

void RewardClaimAnimation::AmountBurstAnimation(int value, glm::vec3 origin, std::shared_ptr<const Sprite> icon) {
    BurstAnimation(value, 0, origin, std::move(icon));
    // Must follow the burst, which clears the prefix. The counter first reads it after its 0.8
    // second delay, so each number it writes carries the plus sign.
    prefix_ = "+";
    valueText->text = prefix_ + "0";
}

void RewardClaimAnimation::TransferAnimation(Ref<GameObject> item) {
    if (!item) return;
    iterator += 1;
    item->SetActive(true);
    const glm::vec3 to = target->transform().position();
    // Flights are equally long and their delays grow with the coin's number, so the coin numbered
    // loop lands last. The answer is captured now, because iterator may have moved on by the time
    // the coin lands.
    const bool last = iterator == loop;
    const Ref<RewardClaimAnimation> self(this);
    Tweens::Move(item->transform(), to, 0.25f)
        .SetDelay(static_cast<float>(iterator) * 0.05f)
        .SetEase(Ease::Linear)
        .OnComplete([self, item, last] {
            if (self) self->ResetChildObject({item, last});
        });
}

void RewardClaimAnimation::ResetChildObject(std::pair<Ref<GameObject>, bool> obj) {
    auto& [coin, last] = obj;
    if (coin) Tweens::Kill(coin->transform());
    PickSound->Play();
    Tweens::PunchScale(earningBaseAnimation->gameObject().transform(), {0.1f, 0.1f, 0}, 0.2f);
    if (coin) coin->SetActive(false);
    if (last) PlayClip("MoveOut");
}

// Larger changes count in larger steps to need fewer frames. The remainder is added up front so
// that the last step hits the exact total: a change of 1234 from 100 gives 24 steps of 50 and a
// remainder of 34, so the label first shows 184 and ends at 1334.
Routine RewardClaimAnimation::TextAnimation(int change, int initial, float delay) {
    int step = 1, count = change, remainder = 0;
    if (change >= 1000) {
        step = 50;
        count = change / 50;
        remainder = change % 50;
    } else if (change >= 100) {
        step = 5;
        count = change / 5;
        remainder = change % 5;
    }
    co_await WaitForSeconds(delay);
    int running = initial + remainder;
    // A change of zero or less skips the loop and leaves the label as it is.
    for (int i = 0; i < count; ++i) {
        co_await WaitForEndOfFrame();
        running += step;
        valueText->text = prefix_ + std::to_string(running);
    }
}

void RewardClaimAnimation::UpgradeCoinsReductionAnim(glm::vec3 origin, glm::vec3 Destination,
                                                     std::shared_ptr<const Sprite> icon, int UpgradeBtnIndex) {
    burst->SetPosition(origin);
    iterator = 0;
    const Ref<RewardClaimAnimation> self(this);
    for (int i = 0; i < 5; ++i) {
        // Each button has its own block of five coins, so button 2 uses coins 10 to 14 and
        // purchases on different buttons do not disturb each other.
        const size_t index = static_cast<size_t>(UpgradeBtnIndex) * 5 + static_cast<size_t>(i);
        // A negative index wraps round in the unsigned cast above, so the original value is tested
        // too. Skipped coins do not advance iterator and leave no gap in the stagger.
        if (UpgradeBtnIndex < 0 || index >= burstIcons.size()) continue;
        Image& coin = *burstIcons[index];
        GameObject& go = coin.gameObject();
        Tweens::Kill(go.transform());
        coin.sprite = icon;
        go.SetActive(true);
        go.transform().SetLocalPosition(glm::vec3(0));
        go.transform().SetLocalScale(glm::vec3(1));
        iterator += 1;
        Tweens::Move(go.transform(), Destination, 0.25f)
            .SetDelay(static_cast<float>(iterator) * 0.05f)
            .SetEase(Ease::Linear)
            .OnComplete([self, item = Ref<GameObject>(go)] {
                if (self) self->ResetChildObject_UpgradeCoins(item);
            });
    }
}

void RewardClaimAnimation::ResetChildObject_UpgradeCoins(Ref<GameObject> obj) {
    if (!obj) return;
    Tweens::Kill(obj->transform());
    PickSound->Play();
    obj->SetActive(false);
}
