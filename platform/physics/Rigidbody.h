#pragma once
// Rigidbody: puts its object under the physics world. Dynamic bodies are moved by the world (gravity,
// collisions, impulses); kinematic bodies follow their Transform. Constraints freeze motion along axes.
// The body reads the colliders of its object (and of children without their own body) when it enters the
// world, and writes the simulated position and rotation back to the Transform after every physics step.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

enum RigidbodyConstraints : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePositionX | FreezePositionY | FreezePositionZ | FreezeRotation,
};

struct RigidbodyBody;  // the physics world's side of the body

class Rigidbody : public Behaviour {
public:
    float mass = 1;
    bool useGravity = true;

    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    unsigned constraints() const { return constraints_; }
    void SetConstraints(unsigned c);

    glm::vec3 velocity() const;
    void SetVelocity(const glm::vec3& v);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(const glm::vec3& w);
    // Moves the body (and its Transform) at once.
    void MovePosition(const glm::vec3& p);
    void AddForce(const glm::vec3& force);      // continuous, over the next step
    void AddImpulse(const glm::vec3& impulse);  // instantaneous change of momentum
    // Like a blast at `center`: an impulse that falls off linearly to zero at `radius`, pushing away
    // from the centre; `upwardsModifier` moves the apparent centre down by that much, adding lift.
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0);

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

    RigidbodyBody* body() const { return body_; }

private:
    bool isKinematic_ = false;
    unsigned constraints_ = FreezeNone;
    RigidbodyBody* body_ = nullptr;
};
