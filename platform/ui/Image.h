#pragma once
// Image: draws a sprite over its rect (a plain rectangle of its colour when it has none), filled to
// fillAmount.
//
// Fill. fillAmount (0..1, clamped on every write; a non-number is ignored) shows that share of the image:
//   Horizontal   from the left edge (fillOrigin Right: from the right edge)
//   Vertical     from the bottom edge (fillOrigin Top: from the top edge)
//   Radial360    a sweep around the centre starting at the middle of the fillOrigin edge (Bottom by
//                default, or Right, Top, Left), clockwise unless fillClockwise is false
// A fill amount of 1 shows the whole image whatever the method. FillPolygon() gives the visible part.

#include <memory>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

enum class FillMethod { Horizontal, Vertical, Radial360 };
// Default is the method's natural start: Left for Horizontal, Bottom for Vertical and Radial360.
enum class FillOrigin { Default, Left, Right, Bottom, Top };

class Image final : public Graphic {
public:
    std::shared_ptr<const Sprite> sprite;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Default;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    glm::vec4 effectiveColor() const override;

    // The visible part of the image in the rect's unit square ((0, 0) lower-left, (1, 1) upper-right), as
    // a triangle fan around the first point; empty when nothing shows.
    std::vector<glm::vec2> FillPolygon() const;

private:
    float fillAmount_ = 1;
};
