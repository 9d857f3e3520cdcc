/*
 * Poses a widget's target once per frame from its player's current clip. LateUpdate finds the
 * clip's binding, turns the player's progress into t, and writes the scale, active state or
 * anchored x that the bound motion asks for. Each pose is computed afresh from t, so nothing
 * accumulates between frames.
 */
#include "scenes/ClipLook.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/ui/RectTransform.h"

float ClipLook::ShowScale(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // An ease-out with a small overshoot ("back" easing).
    const float s = 1.70158f;
    // u runs from -1 to 0: the result is 0 at t = 0, about 1.09 at t = 0.5 and exactly 1 at t = 1.
    const float u = t - 1;
    return 1 + u * u * ((s + 1) * u + s);
}

const ClipLook::Binding* ClipLook::BindingFor(const std::string& clip) const {
    for (const Binding& b : bindings)
        if (b.clip == clip) return &b;
    return nullptr;
}

void ClipLook::LateUpdate() {
    if (!player || !target || !player->isActiveAndEnabled()) return;
    const Binding* binding = BindingFor(player->currentClip());
    if (!binding) return;
    const bool playing = player->IsPlaying();
    // A player that is not playing counts as finished, which rests Show at full size and lets Hide
    // deactivate the target.
    const float t = playing ? player->normalizedTime() : 1.0f;
    Transform& transform = target->transform();
    auto setX = [&](float x) {
        RectTransform& rect = RectTransform::Of(*target);
        rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
    };
    switch (binding->motion) {
        case Motion::Show:
            if (!target->activeSelf()) target->SetActive(true);
            transform.SetLocalScale(glm::vec3(ShowScale(t), ShowScale(t), 1));
            break;
        case Motion::Hide:
            if (!playing) {
                target->SetActive(false);
                // Restored once hidden, so a later activation does not begin at the shrunken
                // scale.
                transform.SetLocalScale(glm::vec3(1));
            } else {
                transform.SetLocalScale(glm::vec3(1 - t, 1 - t, 1));
            }
            break;
        case Motion::Pulse: {
            if (!playing) break;
            const float swell = 1 + pulseAmount * 0.5f * (1 - std::cos(2 * glm::pi<float>() * t));
            transform.SetLocalScale(glm::vec3(swell, swell, 1));
            break;
        }
        case Motion::Sweep:
            // The factor is 0.5 at t = 0.25, 1 at t = 0.5 and 0.5 again at t = 0.75.
            if (playing) setX(from + (to - from) * (1 - std::abs(1 - 2 * t)));
            break;
        case Motion::Slide:
            if (playing) setX(from + (to - from) * t);
            break;
    }
}
