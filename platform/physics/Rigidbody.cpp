/*
 * Keeps a rigid body's settings and velocities and passes them on to the Bullet body behind body_
 * while there is one. Without it, velocities are held in velocity_ and angularVelocity_, the
 * centre of mass is given as the Transform's position, and forces and impulses are dropped.
 * Methods that depend on the mass or centre of mass call SyncStructure before they use them.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

PhysicsWorld& World() { return PhysicsWorld::current(); }

// Velocity components along frozen axes are dropped, as the solver would.
glm::vec3 Unfrozen(glm::vec3 v, unsigned constraints, unsigned x, unsigned y, unsigned z) {
    if (constraints & x) v.x = 0;
    if (constraints & y) v.y = 0;
    if (constraints & z) v.z = 0;
    return v;
}

}  // namespace

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (body_) World().BodySettingsChanged(body_);
}

void Rigidbody::SetConstraints(unsigned c) {
    constraints_ = c;
    if (body_) World().BodySettingsChanged(body_);
}

glm::vec3 Rigidbody::velocity() const {
    return body_ ? PhysicsWorld::ToGlm(body_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& v) {
    velocity_ = Unfrozen(v, constraints_, FreezePositionX, FreezePositionY, FreezePositionZ);
    if (body_) body_->body->setLinearVelocity(PhysicsWorld::ToBt(velocity_));
}

glm::vec3 Rigidbody::angularVelocity() const {
    return body_ ? PhysicsWorld::ToGlm(body_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = Unfrozen(w, constraints_, FreezeRotationX, FreezeRotationY, FreezeRotationZ);
    if (body_) body_->body->setAngularVelocity(PhysicsWorld::ToBt(angularVelocity_));
}

void Rigidbody::MovePosition(const glm::vec3& p) {
    transform().SetPosition(p);
    if (!body_) return;
    PhysicsWorld& world = World();
    world.SyncStructure();
    // A teleport: the body is there at once, for queries too, without a velocity from the jump.
    glm::quat q = transform().rotation();
    // Bullet places a body by its centre of mass, the Transform by the object's origin, so com is
    // turned by q and added. With no rotation, p (1, 2, 3) and com (0, 0.5, 0) put the body at (1,
    // 2.5, 3).
    btTransform t(btQuaternion(q.x, q.y, q.z, q.w), PhysicsWorld::ToBt(p + q * body_->com));
    body_->body->setWorldTransform(t);
    body_->body->setInterpolationWorldTransform(t);
    body_->lastPosition = transform().position();
    body_->lastRotation = q;
}

void Rigidbody::AddForce(const glm::vec3& force) {
    if (!body_ || isKinematic_) return;
    body_->body->applyCentralForce(PhysicsWorld::ToBt(force));
}

void Rigidbody::AddImpulse(const glm::vec3& impulse) {
    if (!body_ || isKinematic_) return;
    World().SyncStructure();  // the mass is known once the body is built
    body_->body->applyCentralImpulse(PhysicsWorld::ToBt(impulse));
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier) {
    // A radius of zero or less must stop here, as the falloff below divides by it.
    if (!body_ || isKinematic_ || radius <= 0) return;
    PhysicsWorld& world = World();
    world.SyncStructure();
    glm::vec3 com = world.CenterOfMass(*body_);
    float distance = glm::length(com - center);
    if (distance > radius) return;
    // Only the direction uses the lowered centre; the distance is from the real one. With the
    // centre at the origin, com (3, 0, 0) and a modifier of 4 give (3, 4, 0), which is (0.6, 0.8,
    // 0) at unit length.
    glm::vec3 dir = com - (center - glm::vec3(0, upwardsModifier, 0));
    float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : glm::vec3(0, 1, 0);
    // With force 10 and radius 4, a body 1 away gets 10 * (1 - 0.25) = 7.5.
    body_->body->applyCentralImpulse(PhysicsWorld::ToBt(dir * (force * (1 - distance / radius))));
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (!body_) return transform().position();
    PhysicsWorld& world = World();
    world.SyncStructure();
    return world.CenterOfMass(*body_);
}

void Rigidbody::OnEnable() {
    if (!body_) inWorld_ = World().AddBody(*this);
}

void Rigidbody::OnDisable() { inWorld_.Reset(); }
