#pragma once
// UiDrawItem: one widget to draw, as Canvas::DrawList hands it to the renderer.
//
// Everything is in canvas units (origin at the lower-left corner of the canvas, y up); multiply by the
// canvas's scaleFactor() for pixels from the lower-left corner of the window.

#include <array>
#include <cmath>

#include <glm/glm.hpp>

#include "platform/ui/UiRect.h"

class Graphic;

struct UiDrawItem {
    // The widget: an Image (sprite, fill) or a Text (string, font size, alignment, bold); dynamic_cast to read it.
    Graphic* graphic = nullptr;
    // Corners in canvas units: lower-left, upper-left, upper-right, lower-right. They differ from `rect`
    // only when the widget or an ancestor is rotated.
    std::array<glm::vec2, 4> corners{};
    // The axis-aligned bounds of the corners.
    UiRect rect;
    // How much the widget's own units are scaled on the canvas (local scales of it and its ancestors);
    // a Text's font size is drawn at fontSize × scale.y canvas units.
    glm::vec2 scale{1, 1};
    // The final colour: the graphic's colour, times its sprite's colour for an Image, times the tint of a
    // Button that targets it. Multiply the sprite's pixels (or the text's glyphs) by it.
    glm::vec4 color{1, 1, 1, 1};
    // When set, only the part inside clipRect (canvas units) is drawn, from a RectMask above the widget.
    bool clipped = false;
    UiRect clipRect;

    // Whether a point in canvas units is on the drawn widget (inside its corners and its clip).
    bool Contains(const glm::vec2& p) const { return (!clipped || clipRect.Contains(p)) && CornersContain(corners, p); }

    // Whether a point lies inside the parallelogram of four corners in the order above.
    static bool CornersContain(const std::array<glm::vec2, 4>& c, const glm::vec2& p) {
        glm::vec2 u = c[3] - c[0], v = c[1] - c[0], d = p - c[0];
        float det = u.x * v.y - u.y * v.x;
        if (std::abs(det) < 1e-12f) return false;
        float a = (d.x * v.y - d.y * v.x) / det;
        float b = (u.x * d.y - u.y * d.x) / det;
        return a >= 0 && a <= 1 && b >= 0 && b <= 1;
    }
};
