#pragma once
// EnemyReaction: an enemy visibly takes the hit. When its animator's "Death" trigger is raised (a racer
// ran into it), the model flashes white, is knocked back along the track and topples over, and lies
// there until the enemy hides its graphics.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Animator;
class MeshRenderer;

class EnemyReaction : public Behaviour {
public:
    Ref<Animator> animator;  // the enemy's, with the trigger "Death"
    Ref<Transform> model;    // what moves
    float seconds = 0.45f;   // game time of the knock-back
    float knockBack = 0.8f;  // how far along +Z it is thrown
    float hop = 0.5f;        // how high it flies at most
    float flashSeconds = 0.12f;

    bool hit() const { return elapsed_ >= 0; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Flash(bool on);
    glm::vec3 home_{0};
    glm::quat rest_{1, 0, 0, 0};
    float elapsed_ = -1;  // < 0 until hit
    bool flashing_ = false;
    struct Saved {
        Ref<MeshRenderer> renderer;
        glm::vec4 color;
        float emissive;
    };
    std::vector<Saved> saved_;  // the model's own looks while it flashes
};
