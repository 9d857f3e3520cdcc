/*
 * Gives each test a fresh engine and short helpers that create objects, attach colliders or bodies
 * and advance the simulation. Box creates its own object, while Body and Sphere add to one made
 * with Object, so several colliders can share a body.
 */
#pragma once
// Small scene-building helpers shared by the physics tests.

#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

// Remembers every trigger entry its object is told about.
class TriggerLog : public Behaviour {
public:
    // Not owned: an entry outlives its collider if that is destroyed, so compare these pointers
    // and do not follow them.
    std::vector<Collider*> entered;
    // Optional. It runs after the entry is recorded, so a callback that destroys or deactivates
    // objects does not lose the record.
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        entered.push_back(&other);
        if (onEnter) onEnter(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    Engine engine;

    static GameObject& Object(const char* name, glm::vec3 position, int layer = 0, Transform* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent);
        // Set after parenting and in world space, so a child's position is not an offset from its
        // parent.
        go.transform().SetPosition(position);
        go.SetLayer(layer);
        return go;
    }
    static BoxCollider& Box(const char* name, glm::vec3 position, glm::vec3 size, bool trigger = false, int layer = 0) {
        auto& box = Object(name, position, layer).AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    static Rigidbody& Body(GameObject& go, bool kinematic = false, bool gravity = true) {
        auto& rb = go.AddComponent<Rigidbody>();
        rb.SetKinematic(kinematic);
        rb.useGravity = gravity;
        return rb;
    }
    static SphereCollider& Sphere(GameObject& go, float radius, bool trigger = false) {
        auto& s = go.AddComponent<SphereCollider>();
        s.radius = radius;
        s.isTrigger = trigger;
        return s;
    }
    // Runs whole physics steps (one frame each).
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Step(engine.fixedDeltaTime());
    }
    static std::vector<Collider*> Overlap(glm::vec3 c, float r, unsigned mask = Physics::AllLayers) {
        return Physics::OverlapSphere(c, r, mask);
    }
};
