#pragma once
// Smoothing helpers for followers and gauges.

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

// Critically damped approach of `current` to `target`. `velocity` carries the smoothing state from call
// to call; `smoothTime` is roughly the time to reach the target; the speed never exceeds `maxSpeed`.
inline glm::vec3 SmoothDamp(const glm::vec3& current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    glm::vec3 change = current - target;
    glm::vec3 originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float len = glm::length(change);
    if (len > maxChange && len > 0) change = change / len * maxChange;
    target = current - change;
    glm::vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 output = target + (change + temp) * exp;
    // Never overshoot the original target.
    if (glm::dot(originalTo - current, output - originalTo) > 0) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : glm::vec3(0);
    }
    return output;
}

inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
