#include "game/ui/GlowStarsEffect.h"

#include "platform/anim/Animator.h"
#include "platform/engine/Random.h"

void GlowStarsEffect::OnEnable() {
    CanShow = true;
    // Enabled again before the last routine saw CanShow cleared: that one is replaced, not doubled.
    if (stars_) StopCoroutine(stars_);
    stars_ = StartCoroutine(ShowStars());
}

void GlowStarsEffect::OnDisable() { CanShow = false; }

Routine GlowStarsEffect::ShowStars() {
    co_await NextFrame();
    while (CanShow) {
        const int count = static_cast<int>(GlowStarsObjects.size());
        // Nothing to light: the routine ends instead of drawing forever without a pause.
        if (count == 0) co_return;
        Ref<GameObject> star = GlowStarsObjects[static_cast<size_t>(Random::current().Range(0, count))];
        // A lit star (or one that is gone) is skipped for a short pause.
        if (!star || star->activeSelf()) {
            co_await WaitForSeconds(LitStarWait);
            continue;
        }
        star->SetActive(false);
        star->SetActive(true);
        if (auto* animator = star->GetComponent<Animator>())
            animator->speed = Random::current().Range(MinAnimatorRange, MaxAnimatorRange);
        glm::vec3 angles = star->transform().localEulerAngles();
        angles.z = static_cast<float>(Random::current().Range(0, 150));
        star->transform().SetLocalEulerAngles(angles);
        co_await WaitForSeconds(Random::current().Range(MinDelayRange, MaxDelayRange));
    }
}
