#pragma once
// TextFit: how a label's text is set in its rect. The text keeps its own size when it fits; otherwise it
// shrinks, down to its readable minimum (Text::MinimumSize), and when it does not fit even then it is
// wrapped, at the largest size from the minimum up at which the wrapped lines fit. Lines break at spaces,
// and between any two characters of text without spaces (Chinese). Text that fits at no size is set at
// the minimum, wrapped, and reported as not fitting.
//
// Sizes are whole pixels; the font is reached through Measure, so the same rule serves the renderer and
// tools without a window.

#include <string>
#include <vector>

#include <glm/glm.hpp>

class Text;

class TextFit {
public:
    struct Measure {
        virtual ~Measure() = default;
        // The width of one line of UTF-8 text at `pixelSize`, in pixels.
        virtual float Width(const std::string& line, int pixelSize, bool bold) = 0;
        // The height of `lines` lines at `pixelSize`, in pixels.
        virtual float Height(int lines, int pixelSize, bool bold) = 0;
    };
    struct Result {
        int pixelSize = 0;
        std::vector<std::string> lines;
        bool fits = true;
    };
    static Result Fit(const std::string& utf8, int pixelSize, int minimumPixelSize, glm::vec2 box, bool bold,
                      Measure& measure);
    // The widths the lines of `result` take, the widest, in pixels.
    static float Widest(const Result& result, bool bold, Measure& measure);
};
