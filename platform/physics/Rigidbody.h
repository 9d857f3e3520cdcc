#pragma once
// Rigidbody: puts its object under the physics world. Dynamic bodies are moved by the world (gravity,
// collisions, impulses); kinematic bodies follow their Transform. Constraints freeze motion along axes.
// The body reads the colliders of its object (and of children without their own body) when it enters the
// world, and writes the simulated position and rotation back to the Transform after every physics step.
// Setting the Transform of a dynamic body between steps moves the body there. The centre of mass is the
// volume-weighted centre of its solid colliders. Bodies never fall asleep.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Registration.h"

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
    // Like a blast at `center`: an impulse at the centre of mass that falls off linearly with the distance
    // from `center` to the centre of mass, to zero at `radius` (nothing beyond it), pushing away from the
    // centre; `upwardsModifier` moves the apparent centre down by that much for the direction, adding lift.
    // Kinematic bodies are not pushed.
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0);
    // The centre of mass in world space (the object's position while the body is not in the world).
    glm::vec3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;

    RigidbodyBody* body() const { return body_; }

private:
    friend class PhysicsWorld;
    bool isKinematic_ = false;
    unsigned constraints_ = FreezeNone;
    RigidbodyBody* body_ = nullptr;
    // Velocities of a body that is not in the world yet, handed to it when it enters.
    glm::vec3 velocity_{0};
    glm::vec3 angularVelocity_{0};
    Registration inWorld_;  // while the body is in the world
};
