#pragma once
// Graphic: the base of every widget that draws (Image, Text).
//
// `color` is the widget's own colour (RGBA, 0..1). A Button that targets the graphic multiplies it by its
// state's tint without touching `color`; effectiveColor() is what is drawn. A graphic with raycastTarget
// catches the pointer wherever its rect is, even when fully transparent, and hides what lies below it
// from the pointer. Disabling the graphic hides it and lets the pointer through; its children still draw.

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;

    RectTransform& rectTransform() const;
    // The canvas this graphic is drawn on; nullptr when it is on none.
    Canvas* canvas() const;
    // The tint a Button currently applies (white when none does).
    glm::vec4 tint() const { return tint_; }
    // The colour drawn: color × tint, and for an Image also × its sprite's colour.
    virtual glm::vec4 effectiveColor() const { return color * tint_; }

protected:
    Graphic() = default;

private:
    friend class Button;
    glm::vec4 tint_{1, 1, 1, 1};
};
