#pragma once
// RectMask: while enabled, the widgets below its object are drawn and hit only inside its object's rect
// (the axis-aligned bounds in canvas units). Masks nest: each one narrows the one above it.

#include "platform/engine/Component.h"

class RectMask final : public Behaviour {};
