#pragma once
// LookMotion: the small idle motions of scenery and props, in game time: a spin about the object's own
// axes, a bob up and down about where the object stood when it started, and a texture drift on the
// object's MeshRenderer (the ripples of water). None of it happens in an engine that nothing draws
// (Engine::drawn); nothing with a collider moves this way.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class LookMotion : public Behaviour {
public:
    glm::vec3 spin{0};    // degrees per second about the local X, Y and Z axes
    float bobHeight = 0;  // how far above and below its place the object goes
    float bobSpeed = 1;   // bobs per second
    float bobPhase = 0;   // where in its bob the object starts, 0..1
    glm::vec2 drift{0};   // texture offset per second

protected:
    void Start() override;
    void Update() override;

private:
    glm::vec3 home_{0};
};
