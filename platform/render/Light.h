#pragma once
// Light: a directional light shining along its object's forward (+Z), with a colour and intensity, and
// the ambient light it adds to every surface. The renderer sums the active, enabled lights (up to four
// directional ones). With no light at all, surfaces show their plain colours.

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"

enum class LightType { Directional };

class Light final : public Behaviour {
public:
    LightType type = LightType::Directional;
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    float intensity = 1;
    glm::vec3 ambientColor{0.34f, 0.37f, 0.42f};
    float ambientIntensity = 1;

    glm::vec3 direction() const { return transform().forward(); }

    void OnEnable() override;
    void OnDisable() override;
};
