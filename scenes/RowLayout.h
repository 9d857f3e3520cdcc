#pragma once
// RowLayout: lays its object's children out in a row, in sibling order, centred on the object's rect:
// the form buttons of a mission (whichever of the slots are shown) and the randomiser's strip of
// pictures (so that shuffling the strip's children moves the pictures). Runs each frame after every update.

#include "platform/engine/Component.h"

class RowLayout : public Behaviour {
public:
    float spacing = 240;     // from one child's centre to the next
    bool activeOnly = true;  // inactive children take no place

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};
