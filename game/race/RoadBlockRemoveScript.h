#pragma once
// RoadBlockRemoveScript: the wood-block barrier of a WoodBlocksToBreak patch. Its trigger volume is the
// patch the probes find (tagged "WoodBlocksToBreak" on this object) and its solid collider blocks the
// racers. Remove() takes the barrier away once: the effect plays, both colliders go off, and later the
// authored blocks are freed with a burst and then hidden.

#include <vector>

#include "platform/anim/ParticleEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

class RoadBlockRemoveScript : public Behaviour {
public:
    Ref<Collider> m_trigger;
    Ref<Collider> m_collider;
    Ref<Transform> explosionPoint;
    std::vector<Ref<Rigidbody>> breakawayParts;  // authored kinematic with their colliders off
    Ref<ParticleEffect> pfx;
    AuthoredReferences Authored() const override {
        return {{"m_trigger", m_trigger}, {"m_collider", m_collider}, {"breakawayParts", breakawayParts}, {"pfx", pfx}};
    }
    Ref<AudioSource> sfx;  // the burst sound; none in a race without sound (the level checker)
    float destroyFXDelay = 1;
    float partsDisableDelay = 2.5f;
    float explosionForce = 4;
    float upwardModifier = 0.5f;
    float explosionRadius = 0.5f;
    bool IsRemoved = false;

    RoadBlockRemoveScript();

    void Remove();
    // Frees the blocks and bursts them apart from explosionPoint.
    void DestroyFXDelayed();
    // Hides every block.
    void DisableParts();
};
