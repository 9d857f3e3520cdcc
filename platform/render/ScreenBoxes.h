#pragma once
// ScreenBoxes: rectangles of a picture that changed, as the renderers keep them (x0, y0, x1, y1 in
// pixels from the lower-left corner), made into a few that do not overlap.

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace ScreenBoxes {

// Boxes that overlap or lie within `gap` pixels of each other become one, until none do: things that
// change apart (a pulsing button at one side, a bobbing marker at the other) stay apart, not joined with
// everything between them. More than `most` left become the one box around them all.
void Merge(std::vector<glm::ivec4>& boxes, int gap, size_t most);
// The pixels the boxes cover, counted once per box (merged boxes do not overlap).
long Area(const std::vector<glm::ivec4>& boxes);

}  // namespace ScreenBoxes
