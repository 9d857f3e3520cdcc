#pragma once
// FixMobileDepth: asks the camera of its object, on creation, to keep a depth texture as well as the
// depth textures it already keeps.

#include "platform/engine/Component.h"

class FixMobileDepth : public Behaviour {
protected:
    void Awake() override;
};
