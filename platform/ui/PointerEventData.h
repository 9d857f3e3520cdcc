#pragma once
// PointerEventData: what a pointer handler is told about the pointer.

#include <glm/glm.hpp>

struct PointerEventData {
    // 0 for the mouse and the first finger; each further finger has its own id.
    int pointerId = 0;
    // Where the pointer is now and where it went down, in screen pixels (origin top-left, y down).
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
};
