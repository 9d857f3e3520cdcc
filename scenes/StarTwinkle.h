#pragma once
// StarTwinkle: one decorative star's animation. Each time the star is shown it swells from nothing to
// its full size and back over `length` seconds at its Animator's playback speed, then puts itself out,
// ready to be lit again.

#include "platform/anim/Animator.h"

class StarTwinkle : public Behaviour {
public:
    Ref<Animator> animator;  // its speed is the playback rate
    float length = 0.8f;     // seconds at speed 1

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    float elapsed_ = 0;
};
