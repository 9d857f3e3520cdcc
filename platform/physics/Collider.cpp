/*
 * Registers a collider with the physics world while it is enabled and takes it out when it is
 * disabled or destroyed; shape_ is non-null only while it is registered.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* r = GetComponentInParent<Rigidbody>();
    return r && r->isActiveAndEnabled() ? r : nullptr;
}

void Collider::OnEnable() { Engine::current().Service<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    // Returns early once the world has cleared shape_, so the destructor may call this again.
    if (!shape_ || !Engine::exists()) return;
    if (auto* world = Engine::current().FindService<PhysicsWorld>()) world->RemoveCollider(*this);
}

Collider::~Collider() { Collider::OnDisable(); }

void Collider::Refresh() {
    if (shape_) Engine::current().Service<PhysicsWorld>().RefreshCollider(*this);
}
