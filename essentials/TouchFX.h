#pragma once
// TouchFX: a sparkle where a touch begins. In each frame in which the primary pointer goes down, a copy
// of touchFXPrefab is made under this object, at the pointer's screen position in pixels (so it lives on
// a screen-space overlay), and removes itself when its clip player stops (DestroyOnAnimationComplete):
// the template's clip player must start playing by itself.

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

class TouchFX : public Behaviour {
public:
    Template touchFXPrefab;

protected:
    void Update() override;
};
