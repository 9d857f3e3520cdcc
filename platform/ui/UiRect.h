#pragma once
// UiRect: an axis-aligned rectangle of the UI, with y up. (x, y) is the lower-left corner.

#include <algorithm>

#include <glm/glm.hpp>

struct UiRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges count as inside; a rectangle with no area contains nothing.
    bool Contains(const glm::vec2& p) const {
        return width > 0 && height > 0 && p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool Overlaps(const UiRect& o) const {
        return xMin() < o.xMax() && o.xMin() < xMax() && yMin() < o.yMax() && o.yMin() < yMax();
    }
    // The common part of two rectangles; zero-sized when they do not overlap.
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::max(xMin(), o.xMin()), y0 = std::max(yMin(), o.yMin());
        float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static UiRect FromMinMax(const glm::vec2& lo, const glm::vec2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};
