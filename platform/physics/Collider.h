#pragma once
// Colliders: box, sphere and capsule shapes on an object, solid or trigger. A collider without a
// Rigidbody on its object or a parent is static. Trigger colliders do not block; when another collider
// starts overlapping one, OnTriggerEnter(other) is sent once to the behaviours of both objects (each
// receives the other's collider), in the physics step that first sees the overlap. Disabled colliders
// and colliders of inactive objects take no part in anything.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

struct ColliderShape;  // the physics world's side of the collider

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0};
    // The body this collider belongs to (own object or nearest parent), or nullptr for a static collider.
    class Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;
    ColliderShape* shape() const { return shape_; }
    // Called after the size, centre or trigger flag changed so the world rebuilds the shape.
    void Refresh();

protected:
    friend class PhysicsWorld;
    ColliderShape* shape_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    glm::vec3 size{1};  // full extents in local units
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;  // total height along local Y, including the caps
};
