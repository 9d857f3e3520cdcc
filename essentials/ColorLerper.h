#pragma once
// ColorLerper: cycles a label's colour for ever. Each change waits `delay` seconds, then blends from the
// label's colour to the next one over `time` seconds (the tween library's default easing), and starts
// the next change when it ends. The colours go in order from the first, or at random.

#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

class ColorLerper : public Behaviour {
public:
    int colorIndex = -1;
    Ref<Text> target;
    AuthoredReferences Authored() const override { return {{"target", target}}; }
    float delay = 10;
    float time = 5;
    bool pickInOrder = true;
    std::vector<glm::vec4> colors{{1, 1, 1, 1}, {0, 1, 1, 1}, {1, 0.92156863f, 0.015686275f, 1},
                                  {0, 1, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};

    glm::vec4 GetColor();
    void SwitchColor();
    void UpdateColor(const glm::vec4& c);

protected:
    void Start() override;
};
