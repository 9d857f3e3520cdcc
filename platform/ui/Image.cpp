/*
 * Works out an image's final colour and the polygon its fill leaves visible. The polygon lies in a
 * unit square, so it does not depend on the rect's size, and it relies on SetFillAmount keeping
 * the amount within 0 to 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

void Image::SetFillAmount(float amount) {
    // Clamping would let NaN through, since its comparisons are all false.
    if (std::isnan(amount)) return;
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

glm::vec4 Image::effectiveColor() const {
    glm::vec4 c = Graphic::effectiveColor();
    return sprite ? c * sprite->color : c;
}

namespace {

// Where a ray from the centre of the unit square at `degrees` (counter-clockwise from +x) leaves it.
glm::vec2 EdgePoint(float degrees) {
    float r = glm::radians(degrees);
    glm::vec2 d(std::cos(r), std::sin(r));
    // Stretches the direction until its larger component is 0.5. At 0 degrees this gives (1, 0.5),
    // at 45 degrees (1, 1).
    float s = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return glm::vec2(0.5f) + d * s;
}

}  // namespace

std::vector<glm::vec2> Image::FillPolygon() const {
    float f = fillAmount_;
    if (f <= 0) return {};
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            bool fromRight = fillOrigin == FillOrigin::Right;
            // With f = 0.25 from the right, the strip runs from 0.75 to 1.
            float x0 = fromRight ? 1 - f : 0, x1 = fromRight ? 1 : f;
            return {{x0, 0}, {x0, 1}, {x1, 1}, {x1, 0}};
        }
        case FillMethod::Vertical: {
            bool fromTop = fillOrigin == FillOrigin::Top;
            float y0 = fromTop ? 1 - f : 0, y1 = fromTop ? 1 : f;
            return {{0, y0}, {0, y1}, {1, y1}, {1, y0}};
        }
        case FillMethod::Radial360: {
            float start = -90;
            if (fillOrigin == FillOrigin::Right) start = 0;
            if (fillOrigin == FillOrigin::Top) start = 90;
            if (fillOrigin == FillOrigin::Left) start = 180;
            float dir = fillClockwise ? -1.0f : 1.0f;
            float sweep = f * 360;
            struct Corner {
                float angle;
                glm::vec2 p;
            };
            const Corner corners[] = {{45, {1, 1}}, {135, {0, 1}}, {225, {0, 0}}, {315, {1, 0}}};
            std::vector<std::pair<float, glm::vec2>> passed;
            for (const Corner& c : corners) {
                // Degrees from the start to this corner in the sweep's direction; 720 keeps the
                // fmod argument positive. Clockwise from -90, the corner at 225 gives -315 + 720 =
                // 405, so 45.
                float travelled = std::fmod((c.angle - start) * dir + 720.0f, 360.0f);
                if (travelled > 0 && travelled < sweep) passed.emplace_back(travelled, c.p);
            }
            // The table runs counter-clockwise, so a clockwise sweep meets the corners in another
            // order. A quarter from the bottom yields (0.5,0.5), (0.5,0), (0,0), (0,0.5).
            std::sort(passed.begin(), passed.end(), [](auto& a, auto& b) { return a.first < b.first; });
            std::vector<glm::vec2> fan{{0.5f, 0.5f}, EdgePoint(start)};
            for (auto& c : passed) fan.push_back(c.second);
            fan.push_back(EdgePoint(start + dir * sweep));
            return fan;
        }
    }
    return {};
}
