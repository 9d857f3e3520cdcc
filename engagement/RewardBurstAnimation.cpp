/*
 * Runs a coin burst as a chain of tween callbacks. Enabling the object scatters the coins, the end
 * of each scatter starts that coin's flight, and each landing hides the coin and plays the pop
 * clip. A coroutine started alongside the burst deactivates the object on its own timer, without
 * waiting for the coins.
 */
#include "engagement/RewardBurstAnimation.h"

#include "platform/tween/Tweens.h"

void RewardBurstAnimation::Awake() {
    if (!random) random = Random::TimeSeeded();
}

void RewardBurstAnimation::OnEnable() {
    BurstAnimation();
    StartCoroutine(CloseCoinAnim(3));
}

glm::vec3 RewardBurstAnimation::GetRandom2DPositionInRadius(int radius) {
    if (!random) random = Random::TimeSeeded();
    const float a = static_cast<float>(random->Range(-radius, radius));
    const float b = static_cast<float>(random->Range(-radius, radius));
    return {a, b, 0};
}

void RewardBurstAnimation::BurstAnimation() {
    iterator = 0;
    const Ref<RewardBurstAnimation> self(this);
    for (const Ref<GameObject>& coin : Coins) {
        // A tween left over from an earlier burst would otherwise keep moving this coin.
        Tweens::Kill(coin->transform());
        coin->SetActive(true);
        coin->transform().SetLocalPosition(glm::vec3(0));
        Tweens::LocalMove(coin->transform(), GetRandom2DPositionInRadius(burstRadius), 0.5f).OnComplete([self, coin] {
            if (self) self->TransferAnimation(coin);
        });
    }
}

void RewardBurstAnimation::TransferAnimation(Ref<GameObject> item) {
    if (!item) return;
    // Coins are numbered as they finish scattering, so the first waits 0.05 seconds, the second
    // 0.10 and so on.
    iterator += 1;
    const glm::vec3 to = Target->position();
    const Ref<RewardBurstAnimation> self(this);
    Tweens::Move(item->transform(), to, 0.25f)
        .SetDelay(static_cast<float>(iterator) * 0.05f)
        .SetEase(Ease::Linear)
        .OnComplete([self, item] {
            if (self) self->ResetChildObject(item);
        });
}

void RewardBurstAnimation::ResetChildObject(Ref<GameObject> obj) {
    if (!obj) return;
    Tweens::Kill(obj->transform());
    obj->SetActive(false);
    popAnimation->Play();
}

Routine RewardBurstAnimation::CloseCoinAnim(float Delay) {
    co_await WaitForSeconds(Delay);
    gameObject().SetActive(false);
}
