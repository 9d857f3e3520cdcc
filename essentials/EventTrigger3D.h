#pragma once
// EventTrigger3D: forwards a collider's entry into this object's trigger volume to the handlers the scene
// wires to it (the track's enemies and keys). With disableOnTrigger the object deactivates itself after the
// first entry, so it fires at most once.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

class Collider;

class EventTrigger3D : public Behaviour {
public:
    // Called in order with the entering collider.
    std::vector<std::function<void(Collider&)>> onTriggerEnter;
    bool disableOnTrigger = false;

    void OnTriggerEnter(Collider& other) override;
};
