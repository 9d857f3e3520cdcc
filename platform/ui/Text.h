#pragma once
// Text: a label. `text` is UTF-8 (Latin and CJK glyphs are drawn), fontSize is in canvas units, and the
// text is placed inside its rect by `alignment`, on one line unless it holds line breaks.

#include <string>

#include "platform/ui/Graphic.h"

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};
