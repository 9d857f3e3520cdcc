/*
 * Builds tweens for transforms and plain values and hands them to the current TweenManager. Each
 * factory fills a TweenCore with closures: `begin` captures the start once the delay is over, and
 * `apply` turns eased progress into a value and writes it. Absolute tweens mix between a start and
 * an end, while shakes and punches add an offset from a path built when the factory is called.
 * State that must last from frame to frame lives in shared pointers held by the closures.
 */
#include "platform/tween/Tweens.h"

#include <climits>
#include <cmath>
#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/tween/OffsetPath.h"
#include "platform/tween/TweenCore.h"
#include "platform/tween/TweenManager.h"

namespace {

// Exact at both ends: 0 gives a, 1 gives b.
template <class T>
T Mix(const T& a, const T& b, float t) {
    // Progress outside [0, 1] extrapolates, which the overshooting eases rely on: from 10 to 20 at
    // t = 1.1 gives 10 * -0.1 + 20 * 1.1 = 21.
    return a * (1 - t) + b * t;
}

std::shared_ptr<TweenCore> NewCore(Object* target, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->duration = duration;
    core->SetTarget(target);
    return core;
}

// A tween of one value of a transform, between a start read by `get` when the tween starts and `end`.
template <class T, class Get, class Set>
Tween ValueOf(Transform& target, T end, float duration, Get get, Set set) {
    auto core = NewCore(&target, duration);
    // On the heap because `begin` writes it and `apply` reads it, and each closure keeps its own
    // copy of the pointer.
    auto start = std::make_shared<T>();
    Transform* t = &target;  // only used while the target lives: the core stops with it
    core->begin = [t, start, get] { *start = get(*t); };
    core->apply = [t, start, end, set](float e) { set(*t, Mix(*start, end, e)); };
    return TweenManager::current().Add(core);
}

// An offset that follows `path` and is added to the value read by `get`; the previous frame's offset is
// taken away first, so other changes to the value survive.
template <class Get, class Set>
Tween OffsetOf(Transform& target, float duration, std::shared_ptr<OffsetPath> path, bool snapping, Get get, Set set) {
    auto core = NewCore(&target, duration);
    // The path already carries the motion; another ease would distort its timing.
    core->ease = Ease::Linear;
    auto applied = std::make_shared<glm::vec3>(0);
    Transform* t = &target;
    core->begin = [applied] { *applied = glm::vec3(0); };
    // With the value at 7, of which 2 is the last offset, other code moves it to 8; a new offset
    // of -1 then gives 8 - 2 - 1 = 5, so the base has followed from 5 to 6. Each tween takes away
    // only its own offset, so several can run on one value.
    core->apply = [t, path, applied, snapping, get, set](float e) {
        // Snapping cuts the offset towards zero (1.7 to 1, -1.7 to -1), not the resulting value,
        // which keeps its own fraction.
        glm::vec3 offset = path->At(e);
        if (snapping) offset = glm::trunc(offset);
        set(*t, get(*t) - *applied + offset);
        *applied = offset;
    };
    return TweenManager::current().Add(core);
}

// Joins two non-negative draws of at most 31 bits each into one seed. The shift by 31 keeps them
// from overlapping: high 1 and low 5 give 2147483653.
uint64_t SeedFromShared() {
    Random& shared = Random::current();
    uint64_t high = static_cast<uint64_t>(shared.Range(0, INT_MAX));
    uint64_t low = static_cast<uint64_t>(shared.Range(0, INT_MAX));
    return (high << 31) ^ low;
}

}  // namespace

Tween Tweens::Move(Transform& target, glm::vec3 end, float duration) {
    return ValueOf(
        target, end, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, const glm::vec3& v) { t.SetPosition(v); });
}

Tween Tweens::LocalMove(Transform& target, glm::vec3 end, float duration) {
    return ValueOf(
        target, end, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform& target, glm::vec3 end, float duration) {
    return ValueOf(
        target, end, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

Tween Tweens::Scale(Transform& target, float end, float duration) { return Scale(target, glm::vec3(end), duration); }

Tween Tweens::ScaleFrom(Transform& target, glm::vec3 from, float duration) {
    // Must be read before the next line overwrites the scale, or the tween would end where it
    // starts. Since `from` is set at once, it already shows during a delay.
    glm::vec3 end = target.localScale();
    target.SetLocalScale(from);
    // The getter returns `from` itself, so a scale change made during the delay does not move the
    // start.
    return ValueOf(
        target, end, duration, [from](Transform&) { return from; },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

Tween Tweens::ScaleFrom(Transform& target, float from, float duration) {
    return ScaleFrom(target, glm::vec3(from), duration);
}

Tween Tweens::LocalRotate(Transform& target, glm::vec3 end, float duration, RotateMode mode) {
    if (mode == RotateMode::FastBeyond360)
        return ValueOf(
            target, end, duration, [](Transform& t) { return t.localEulerAngles(); },
            [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
    auto core = NewCore(&target, duration);
    auto start = std::make_shared<glm::quat>();
    // The goal is fixed at the call, whereas the start orientation is read when the tween begins.
    glm::quat goal = Transform::QuatFromEuler(end);
    Transform* t = &target;
    core->begin = [t, start] { *start = t->localRotation(); };
    core->apply = [t, start, goal](float e) {
        // The ends bypass slerp so that they are written without rounding error.
        t->SetLocalRotation(e == 1 ? goal : (e == 0 ? *start : glm::slerp(*start, goal, e)));
    };
    return TweenManager::current().Add(core);
}

Tween Tweens::LocalRotateBy(Transform& target, glm::vec3 axis, float degrees, float duration) {
    auto core = NewCore(&target, duration);
    auto start = std::make_shared<glm::quat>();
    // An axis of almost no length cannot be normalized. It becomes zero and the angle with it, so
    // the tween runs its time and completes without touching the rotation.
    glm::vec3 unit = glm::length(axis) > 1e-6f ? glm::normalize(axis) : glm::vec3(0);
    if (unit == glm::vec3(0)) degrees = 0;
    Transform* t = &target;
    core->begin = [t, start] { *start = t->localRotation(); };
    core->apply = [t, start, unit, degrees](float e) {
        if (degrees == 0) return;
        // The angle is measured from the start on every frame, so errors do not add up and full
        // turns are kept: 720 degrees at e = 0.25 is a half turn. Multiplying on the right makes
        // the axis one of the object's own at its start orientation.
        t->SetLocalRotation(*start * glm::angleAxis(glm::radians(degrees * e), unit));
    };
    return TweenManager::current().Add(core);
}

Tween Tweens::ShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    return ShakePosition(target, duration, glm::vec3(strength), vibrato, randomness, snapping, fadeOut);
}

Tween Tweens::ShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut) {
    // The path draws from its own generator, so the shared one gives up only the two seed draws
    // however many points the shake has.
    Random random(SeedFromShared());
    auto path =
        std::make_shared<OffsetPath>(OffsetPath::Shake(random, duration, strength, vibrato, randomness, fadeOut));
    return OffsetOf(
        target, duration, path, snapping, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

Tween Tweens::PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    auto path = std::make_shared<OffsetPath>(OffsetPath::Punch(punch, duration, vibrato, elasticity));
    return OffsetOf(
        target, duration, path, false, [](Transform& t) { return t.localScale(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // There is no target and no start to capture, so `begin` stays unset. With an empty `onUpdate`
    // the tween still runs its time and completes.
    auto core = NewCore(nullptr, duration);
    core->apply = [from, to, onUpdate = std::move(onUpdate)](float e) {
        if (onUpdate) onUpdate(Mix(from, to, e));
    };
    return TweenManager::current().Add(core);
}

Tween Tweens::Value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(const glm::vec4&)> onUpdate) {
    auto core = NewCore(nullptr, duration);
    core->apply = [from, to, onUpdate = std::move(onUpdate)](float e) {
        if (onUpdate) onUpdate(Mix(from, to, e));
    };
    return TweenManager::current().Add(core);
}

int Tweens::Kill(const Object& target, bool complete) { return TweenManager::current().Kill(target, complete); }
