#pragma once
// RowLayout: lays its object's children out in a row, in sibling order, centred on the object's rect:
// the form buttons of a mission (whichever of the slots are shown) and the randomiser's strip of
// pictures (so that shuffling the strip's children moves the pictures). Runs each frame after every
// update, and places the children again only when something could have moved them: the hierarchy
// changed (children added, removed or reordered), an object of its tree was shown or hidden, the spacing
// changed, or a child is not where the row last put it.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class RowLayout : public Behaviour {
public:
    float spacing = 240;     // from one child's centre to the next
    bool activeOnly = true;  // inactive children take no place

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override;

private:
    bool StillArranged() const;

    // What the last Arrange left: the hierarchy version and settings it saw, and each placed child's
    // local position.
    uint64_t arrangedVersion_ = ~uint64_t{0};
    uint64_t arrangedActivity_ = 0;
    float arrangedSpacing_ = 0;
    bool arrangedActiveOnly_ = true;
    std::vector<std::pair<const Transform*, glm::vec2>> arranged_;
};
