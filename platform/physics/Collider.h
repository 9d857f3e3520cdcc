#pragma once
// Colliders: box, sphere and capsule shapes on an object, solid or trigger. A collider without a
// Rigidbody on its object or a parent is static. Trigger colliders do not block; when another collider
// starts overlapping one, OnTriggerEnter(other) is sent once to the active and enabled behaviours of both
// objects (each receives the other's collider; a collider on a child of a body also tells the body's
// object), in the physics step that first sees the overlap. An overlap that lasts fires once; leaving and
// entering again fires again. As with any engine, a trigger meets only colliders of which one side
// belongs to a body: two static colliders never meet. Disabled colliders and colliders of inactive objects
// take no part in anything; enabling one again brings it back.
//
// Sizes scale with the object's world scale. Changes of layer and Transform are picked up at the next
// physics step, and so are changes of size, centre and trigger flag on a body's collider; a static
// collider's new size, centre or trigger flag is seen when it next moves or after Refresh() (the world
// does not look at static colliders that did not move). Refresh() also makes the collider look up its
// body again (needed after re-parenting it under another body). Colliders of one body collide with the
// body's layer.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Registration.h"

struct ColliderShape;  // the physics world's side of the collider

class Collider : public Behaviour {
public:
    bool isTrigger = false;
    glm::vec3 center{0};
    // Sliding friction, multiplied with the other collider's in a contact (0: frictionless). Read when the
    // collider joins the world; a body takes the friction of its first solid collider.
    float friction = 0.5f;
    // The body this collider belongs to (own object or nearest parent), or nullptr for a static collider.
    class Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    ColliderShape* shape() const { return shape_; }
    // Called after the size, centre or trigger flag changed so the world rebuilds the shape.
    void Refresh();

protected:
    friend class PhysicsWorld;
    ColliderShape* shape_ = nullptr;
    Registration inWorld_;  // while the collider is in the world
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
    float height = 2;   // total height along the axis, including the caps
    int direction = 1;  // axis of the capsule: 0 local X, 1 local Y, 2 local Z
};
