/*
 * Keeps the collider in the current physics world while it is enabled; a non-null shape_ marks it
 * as entered.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* r = GetComponentInParent<Rigidbody>();
    // If the body found is disabled the result is nullptr; no outer body is tried.
    return r && r->isActiveAndEnabled() ? r : nullptr;
}

void Collider::OnEnable() {
    if (!shape_) inWorld_ = PhysicsWorld::current().AddCollider(*this);
}

void Collider::OnDisable() { inWorld_.Reset(); }

void Collider::Refresh() {
    if (shape_) PhysicsWorld::current().RefreshCollider(*this);
}
