/*
 * Joins nearby rectangles in the caller's list, in place, and sums the areas of a list.
 */
#include "platform/render/ScreenBoxes.h"

#include <cstddef>

namespace ScreenBoxes {

namespace {

glm::ivec4 Around(const glm::ivec4& p, const glm::ivec4& q) {
    return {glm::min(glm::ivec2(p), glm::ivec2(q)), glm::max(glm::ivec2(p.z, p.w), glm::ivec2(q.z, q.w))};
}

}  // namespace

void Merge(std::vector<glm::ivec4>& boxes, int gap, size_t most) {
    auto near = [gap](const glm::ivec4& p, const glm::ivec4& q) {
        // With gap 2, a box ending at x 10 is near one starting at 12, not 13; y must agree too.
        return p.x <= q.z + gap && q.x <= p.z + gap && p.y <= q.w + gap && q.y <= p.w + gap;
    };
    // A grown box may now reach one it missed, so passes repeat until one merges nothing.
    for (bool merged = true; merged;) {
        merged = false;
        // j runs downwards, so an erase shifts only boxes already compared with box i.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = boxes.size(); j-- > i + 1;)
                if (near(boxes[i], boxes[j])) {
                    boxes[i] = Around(boxes[i], boxes[j]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
    }
    if (boxes.size() > most) {
        glm::ivec4 whole = boxes.front();
        for (const glm::ivec4& q : boxes) whole = Around(whole, q);
        boxes = {whole};
    }
}

long Area(const std::vector<glm::ivec4>& boxes) {
    long area = 0;
    for (const glm::ivec4& b : boxes) area += static_cast<long>(b.z - b.x) * (b.w - b.y);
    return area;
}

}  // namespace ScreenBoxes
