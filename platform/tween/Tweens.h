#pragma once
// Tweens: the factories of the tweening library and the kill switch, acting on the running engine's
// TweenManager. Each factory starts a tween at once and returns its handle for further settings (see
// Tween). Transform tweens belong to their transform: they stop silently when it is destroyed and are
// found by Kill(transform) or Kill(its GameObject).
//
// End values are fixed when the tween is created; start values are read when the tween starts (after
// its delay), so a tween queued behind another starts from wherever the first one left the target. A
// tween of zero duration jumps to its end in its first frame. Tweens keep running on inactive objects.
//
//   Move / LocalMove     world / local position to `end`
//   Scale                local scale to `end`
//   ScaleFrom            local scale jumps to `from` now and returns to its current value
//   LocalRotate          local orientation to the Euler angles `end` (degrees, see RotateMode)
//   LocalRotateBy        turns by `degrees` about `axis` in the object's own space, any amount (720 is two turns)
//   ShakePosition        shakes the local position (see OffsetPath); with snapping the offset is kept to
//                        whole units, rounded towards the start
//   PunchScale           punches the local scale by `punch` and springs back (see OffsetPath)
//   Value                a float or colour (glm::vec4, rgba) from `from` to `to`, handed to `onUpdate` on
//                        every update and once more with the end value
//
// Shakes and punches are offsets added to the current value and taken away again by their end, so they
// compose with other motion and with each other: the value ends where it would be without them (a
// shaken camera that changes parent keeps shaking about its new place; overlapping punches all return
// to the original scale). Their randomness comes from a generator of their own, seeded from
// Random::current() when the tween is created, so a run on the manual clock repeats exactly.

#include <functional>

#include <glm/glm.hpp>

#include "platform/tween/RotateMode.h"
#include "platform/tween/Tween.h"

class Object;
class Transform;

class Tweens {
public:
    static Tween Move(Transform& target, glm::vec3 end, float duration);
    static Tween LocalMove(Transform& target, glm::vec3 end, float duration);
    static Tween Scale(Transform& target, glm::vec3 end, float duration);
    static Tween Scale(Transform& target, float end, float duration);
    static Tween ScaleFrom(Transform& target, glm::vec3 from, float duration);
    static Tween ScaleFrom(Transform& target, float from, float duration);
    static Tween LocalRotate(Transform& target, glm::vec3 end, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateBy(Transform& target, glm::vec3 axis, float degrees, float duration);

    static Tween ShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true);
    static Tween PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);
    static Tween Value(glm::vec4 from, glm::vec4 to, float duration, std::function<void(const glm::vec4&)> onUpdate);

    // Stops every tween of `target` (see TweenManager::Kill); returns how many.
    static int Kill(const Object& target, bool complete = false);
};
