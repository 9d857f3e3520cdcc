/*
 * Recolours a label in an endless chain, where the completion of each blend starts the next one
 * from the colour the label has by then.
 */
#include "essentials/ColorLerper.h"

#include "platform/engine/Random.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"

void ColorLerper::Start() { SwitchColor(); }

glm::vec4 ColorLerper::GetColor() {
    // With no colours the label blends to its own colour, and the modulo by zero below is avoided.
    if (colors.empty()) return target->color;
    const int count = static_cast<int>(colors.size());
    // Starting from -1, the first ordered pick is 0; with six colours, 5 wraps back to 0.
    colorIndex = pickInOrder ? (colorIndex + 1) % count : Random::current().Range(0, count);
    return colors[static_cast<size_t>(colorIndex)];
}

void ColorLerper::SwitchColor() {
    const glm::vec4 from = target->color;
    Tweens::Value(from, GetColor(), time,
                  [self = Ref<ColorLerper>(this)](const glm::vec4& c) {
                      if (self) self->UpdateColor(c);
                  })
        .SetDelay(delay)
        .SetTarget(gameObject())
        .OnComplete([self = Ref<ColorLerper>(this)] {
            if (self) self->SwitchColor();
        });
}

void ColorLerper::UpdateColor(const glm::vec4& c) { target->color = c; }
