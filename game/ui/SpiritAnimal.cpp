/*
 * Plays idle effects on one transform through tweens. Start records the resting position and
 * launches an endless picker, which starts each effect as its own routine and goes straight on to
 * its next wait without waiting for the effect to end.
 */
#include "game/ui/SpiritAnimal.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

void SpiritAnimal::Start() {
    // Hovers aim at this fixed point plus hoverDistance, so repeated hovers do not climb higher
    // and higher.
    referencePosition = transform().localPosition();
    StartCoroutine(PlayAnimations());
}

Routine SpiritAnimal::PlayAnimations() {
    Random& random = Random::current();
    while (true) {
        co_await WaitForSeconds(random.Range(2.0f, 5.0f));
        switch (random.Range(0, 4)) {
            case 0:
                StartCoroutine(HoverUpAndSpin());
                break;
            case 1:
                StartCoroutine(RotateRandomly());
                break;
            case 2:
                StartCoroutine(ScaleUpDown());
                break;
            default:
                StartCoroutine(PulseEffect());
                break;
        }
    }
}

Routine SpiritAnimal::HoverUpAndSpin() {
    Tweens::LocalMove(transform(), referencePosition + glm::vec3(0, hoverDistance, 0), hoverDuration)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, LoopType::Yoyo);
    // Two yoyo loops are one rise and one return, so the spin starts after 2 seconds with the
    // default duration of 1.
    co_await WaitForSeconds(2 * hoverDuration);
    Tweens::LocalRotate(transform(), {0, 720, 0}, 2, RotateMode::FastBeyond360).SetEase(Ease::OutElastic);
    co_await WaitForSeconds(2);
}

Routine SpiritAnimal::RotateRandomly() {
    Random& random = Random::current();
    const glm::vec3 angles(random.Range(0, 180), random.Range(0, 180), random.Range(0, 180));
    Tweens::LocalRotate(transform(), angles, 2, RotateMode::FastBeyond360).SetEase(Ease::OutBounce);
    co_await WaitForSeconds(2);
}

Routine SpiritAnimal::ScaleUpDown() {
    Tweens::Scale(transform(), 1.2f, 1).SetEase(Ease::OutBounce);
    co_await WaitForSeconds(1);
    Tweens::Scale(transform(), 0.8f, 1).SetEase(Ease::OutBounce);
    co_await WaitForSeconds(1);
}

Routine SpiritAnimal::PulseEffect() {
    Tweens::Scale(transform(), 1.2f, 0.8f).SetLoops(-1, LoopType::Yoyo);
    co_await WaitForSeconds(Random::current().Range(3.0f, 6.0f));
    // A loop count of -1 has no end of its own; this kill is what stops the pulse.
    Tweens::Kill(transform(), false);
}
