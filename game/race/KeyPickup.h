#pragma once
// KeyPickup: a key on the track, picked once when something enters its volume. Keys are not counted or
// stored; picking only hides the key.

#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

class KeyPickup : public Behaviour {
public:
    Ref<GameObject> gfx;  // the model
    Ref<AudioSource> sfx;  // none in a race without sound (the level checker)
    Ref<Collider> m_collider;
    AuthoredReferences Authored() const override { return {{"gfx", gfx}, {"m_collider", m_collider}}; }
    bool isPicked = false;

    KeyPickup();

    void Pick();
};
