#pragma once
// DestroyOnAnimationComplete: destroys its object, after the frame's updates, once the clip player of
// its object is not playing (also in the first frame, if the clip never started).

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/Component.h"

class DestroyOnAnimationComplete : public Behaviour {
public:
    Ref<ClipPlayer> m_animation;

protected:
    void Awake() override;
    void LateUpdate() override;
};
