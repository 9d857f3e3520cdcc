/*
 * Computes where an object sits in the world from its local values and its chain of parents, and
 * keeps the parent and child links consistent. Setters write local values and mark the cached
 * world values stale; the next query that needs them rebuilds them from the topmost stale ancestor
 * down. World setters work backwards, turning a world value into a local one through the parent.
 * Changing the parent also passes the new parent's scene and active state on to the GameObject.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void Transform::MarkStale() {
    stale_ = true;
    // Told on the way from fresh to stale: a stale Transform's world values have not been read since the
    // last change, so whoever listens has not seen them and has been told already.
    if (listener_) listener_->TransformChanged(*this);
    // Skipping a stale child is sound because UpdateWorld refreshes a parent before its child, so
    // nothing below a stale Transform is fresh.
    for (Transform* c : children_)
        if (!c->stale_) c->MarkStale();
}

// The local matrix scales first, then rotates, then moves. With a parent at x = 10 and scale 2, a
// child at local x = 1 lands at world x = 12.
void Transform::UpdateWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                      glm::scale(glm::mat4(1), localScale_);
    if (parent_) {
        if (parent_->stale_) parent_->UpdateWorld();
        worldMatrix_ = parent_->worldMatrix_ * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // Scale is multiplied axis by axis, without regard to rotation, so it cannot express the
        // skew that worldMatrix_ may hold.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    stale_ = false;
    ++worldVersion_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    if (stale_) UpdateWorld();
    return worldMatrix_;
}

// Reads through the parent's matrix, so this Transform's own stale flag stays as it was.
glm::vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Changed();
}

glm::quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (stale_) UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // Removes the parent's turn from the left, the reverse of the product in UpdateWorld.
    // Normalizing keeps rounding from building up in the stored quaternion.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    Changed();
}

glm::vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (stale_) UpdateWorld();
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

// The matrix must be invertible, so no scale in the chain may be zero on an axis.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(world, 1));
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

// Builds right, up and forward axes as matrix columns. Forward +X with up +Y gives right = -Z and
// up = +Y, which is a yaw of 90 degrees.
glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len <= 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) <= 1e-6f) {
        // Forward is parallel to the up hint: pick any right axis perpendicular to it.
        r = glm::cross(std::abs(f.y) < 0.99f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

glm::quat Transform::QuatFromEuler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    // A zero angle is no turn, so its factor is left out rather than computed and multiplied in.
    glm::quat q(1, 0, 0, 0);
    // Tells whether q already holds a turn; the first turn replaces the identity instead of being
    // multiplied with it.
    bool any = false;
    auto turn = [&](float angle, const glm::vec3& axis) {
        if (angle == 0) return;
        q = any ? q * glm::angleAxis(angle, axis) : glm::angleAxis(angle, axis);
        any = true;
    };
    turn(r.y, glm::vec3(0, 1, 0));
    turn(r.x, glm::vec3(1, 0, 0));
    turn(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(q);
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& qIn) {
    // Inverse of QuatFromEuler (R = Ry * Rx * Rz), result in [0, 360).
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; R[1][2] in row-major terms is m[2][1].
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a pitch of 90 degrees up or down (beyond about 89.2), yaw and roll turn about the
        // same axis and cannot be told apart, so the whole turn is given to yaw and roll is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle such as -0.0001 becomes 359.9999 above; it is reported as 0 rather
        // than almost a full turn.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    Engine::current().HierarchyChanged();
    for (Transform* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("SetParent would make '" + name() + "' its own ancestor");
    // World values must be taken before the links change, since they are computed through the old
    // parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Divides out the new parent's scale: world 6 under a parent of 2 becomes local 3. On an
        // axis where the parent's scale is 0, the world value is stored as it is.
        glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localScale_ =
            glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Needed when local values were kept, and also after the scale was written directly above.
    Changed();
    GameObject& go = gameObject();
    if (parent_) go.SetSceneRecursive(parent_->gameObject().scene());
    // A new root counts as having an active parent, and it stays in the scene it was in.
    go.RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// The index counts positions after this Transform is taken out: moving A to 1 in A, B, C gives B,
// A, C. Out-of-range values go to the nearest end, and a root is left alone. World values do not
// depend on sibling order, so nothing is marked stale.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    Engine::current().HierarchyChanged();
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(const std::string& childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name == childName) return c;
    return nullptr;
}

// Unlinks from the parent without the scene, active-state and hierarchy notices of SetParent.
// Local values are kept, so they become the world values, and the children stay attached.
void Transform::DetachForDestroy() {
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
        Changed();
    }
}
