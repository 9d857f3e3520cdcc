#pragma once
// LookTowardsScript: after every frame's updates, turns its object to face ObjectPosToLookAt (world up as
// the up hint), while the target exists.

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class LookTowardsScript : public Behaviour {
public:
    Ref<Transform> ObjectPosToLookAt;  // may be destroyed while looked at: then this holds still

protected:
    void LateUpdate() override;
};
