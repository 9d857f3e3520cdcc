#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its parent.
//
// Axes follow the game's convention: +X right, +Y up, +Z forward (the race direction). Rotations are
// unit quaternions; Euler angles are degrees, applied Z, then X, then Y (roll, pitch, yaw), so a yaw of
// 90 turns forward (+Z) into right (+X). World values are computed through the parent chain and kept
// until this Transform or one above it changes: a change marks the Transform and everything below it
// stale (an already stale one has a stale subtree, so marking stops there), and the next world query
// computes the chain again, with the same arithmetic as computing it afresh.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Component.h"

class Transform;

// Told when the world values of a Transform may have changed (it or one above it was set or re-parented)
// and when its object's layer changed, so that a cache of them is brought up to date only then. A
// Transform has at most one listener; the listener must leave (SetListener(nullptr)) before it dies.
class TransformListener {
public:
    virtual void TransformChanged(Transform& transform) = 0;

protected:
    ~TransformListener() = default;
};

class Transform final : public Component {
public:
    // Local values, relative to the parent (or to the world for a root).
    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Changed();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Changed();
    }
    glm::vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        localRotation_ = QuatFromEuler(degrees);
        Changed();
    }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Changed();
    }

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
        SetPosition(p);
        SetRotation(q);
    }

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    // Turn so that forward points at the target, keeping up as close to `worldUp` as possible.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }

    glm::mat4 localToWorldMatrix() const;
    // A number that moves whenever the world values may have changed (this Transform or one above it was
    // set or re-parented since), for caches of them.
    uint64_t worldVersion() const {
        if (stale_) UpdateWorld();
        return worldVersion_;
    }
    void SetListener(TransformListener* listener) { listener_ = listener; }
    TransformListener* listener() const { return listener_; }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy. With worldPositionStays the object keeps its world position, rotation and scale;
    // otherwise its local values are kept and it moves with the new parent. A null parent makes it a root.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0) - 1); }
    bool IsChildOf(const Transform& other) const;
    // The child whose name is `name`, searched among direct children only; nullptr when none.
    Transform* Find(const std::string& name) const;

    static glm::quat QuatFromEuler(const glm::vec3& degrees);
    static glm::vec3 EulerFromQuat(const glm::quat& q);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible; identity for a zero
    // forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

private:
    friend class GameObject;
    friend class Engine;
    void DetachForDestroy();
    // Marks the world values of this Transform and its subtree stale.
    void Changed() {
        if (!stale_) MarkStale();
    }
    void MarkStale();
    // Brings the world values up to date (the parent's first).
    void UpdateWorld() const;

    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    TransformListener* listener_ = nullptr;
    mutable bool stale_ = true;
    mutable uint64_t worldVersion_ = 0;
    mutable glm::mat4 worldMatrix_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::vec3 worldScale_{1};
};
