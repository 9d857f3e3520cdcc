#pragma once
// GlowStarsEffect: makes the decorative stars of a screen twinkle at random while it is enabled. Each
// turn lights one star that is not lit yet, at a random playback speed and angle, then pauses. A star
// puts itself out when its animation ends (authored with the star).

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class GlowStarsEffect : public Behaviour {
public:
    std::vector<Ref<GameObject>> GlowStarsObjects;  // each carries an Animator
    float MinDelayRange = 0.8f;
    float MaxDelayRange = 1;
    float MinAnimatorRange = 0.25f;
    float MaxAnimatorRange = 1;
    bool CanShow = false;

    // Seconds to wait when the star drawn is already lit.
    static constexpr float LitStarWait = 0.25f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine ShowStars();
    Coroutine stars_;
};
