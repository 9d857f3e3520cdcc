/*
 * Plays one swell of a star's scale per activation: enabling restarts the clock, and LateUpdate
 * advances it until the object deactivates itself.
 */
#include "scenes/StarTwinkle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void StarTwinkle::OnEnable() {
    elapsed_ = 0;
    transform().SetLocalScale(glm::vec3(0, 0, 1));
}

void StarTwinkle::LateUpdate() {
    const float speed = animator ? animator->speed : 1;
    elapsed_ += Time::deltaTime() * speed;
    // A length of zero or less counts as finished, which also avoids dividing by zero.
    const float t = length > 0 ? elapsed_ / length : 1;
    if (t >= 1) {
        gameObject().SetActive(false);
        return;
    }
    // Half a sine wave: t of 0, 0.5 and 1 gives sizes 0, 1 and 0.
    const float size = std::sin(glm::pi<float>() * t);
    transform().SetLocalScale(glm::vec3(size, size, 1));
}
