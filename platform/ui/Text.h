#pragma once
// Text: a label. `text` is UTF-8 (Latin and CJK glyphs are drawn), fontSize is in canvas units, and the
// text is placed inside its rect by `alignment`, on one line unless it holds line breaks. Text too long for
// its rect shrinks to fit, down to minimumFontSize(), and is wrapped when even that is too wide (TextFit).

#include <algorithm>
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
    int minFontSize = 0;  // 0: three fifths of fontSize

    int minimumFontSize() const {
        return minFontSize > 0 ? std::min(minFontSize, fontSize) : std::max(1, fontSize * 3 / 5);
    }
};
