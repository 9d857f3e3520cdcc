#pragma once
// UiDrawItem: one widget to draw, as Canvas::DrawList hands it to the renderer.
//
// Everything is in canvas units (origin at the lower-left corner of the canvas, y up); multiply by the
// canvas's scaleFactor() for pixels from the lower-left corner of the window.

#include <array>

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
};
