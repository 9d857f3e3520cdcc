/*
 * Turns a label's string into lines and a pixel size by trial. Paragraphs splits at line breaks,
 * Pieces cuts a paragraph into breakable units, Wrap packs those into lines, and Fits measures the
 * outcome against the box. Fit runs these from the largest size down, first unwrapped and then
 * wrapped. No state is kept between calls; all font knowledge comes through the Measure passed in.
 */
#include "platform/ui/TextFit.h"

#include <algorithm>

namespace {

std::vector<std::string> Paragraphs(const std::string& text) {
    // Starting with one element means empty text still gives one empty line, and a trailing line
    // break gives a blank last line.
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    return out;
}

// The text's breakable pieces: words with the spaces before them, or single characters (UTF-8 sequences)
// where there are no spaces.
std::vector<std::string> Pieces(const std::string& paragraph) {
    std::vector<std::string> out;
    const bool spaced = paragraph.find(' ') != std::string::npos;
    for (size_t i = 0; i < paragraph.size();) {
        const auto lead = static_cast<unsigned char>(paragraph[i]);
        // The lead byte gives the sequence length, so a character is never split: 0xE4 takes 3
        // bytes. substr stops at the end if the sequence is cut short.
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string ch = paragraph.substr(i, n);
        i += n;
        // A space after a word starts the next piece; without spaces every character is a piece.
        const bool starts = out.empty() || !spaced || (ch == " " && out.back().back() != ' ');
        if (starts)
            out.push_back(ch);
        else
            out.back() += ch;
    }
    return out;
}

std::string TrimLeft(std::string s) {
    // For a string of spaces only, find_first_not_of gives npos and the whole string is erased.
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

std::vector<std::string> Wrap(const std::string& text, int px, float width, bool bold, TextFit::Measure& m) {
    std::vector<std::string> lines;
    for (const std::string& paragraph : Paragraphs(text)) {
        std::string line;
        for (const std::string& piece : Pieces(paragraph)) {
            const std::string longer = line + piece;
            // An empty line takes its piece unmeasured, so a word wider than the box gets its own
            // line and Fits rejects that size.
            if (line.empty() || m.Width(longer, px, bold) <= width) {
                line = line.empty() ? TrimLeft(longer) : longer;
            } else {
                lines.push_back(line);
                line = TrimLeft(piece);
            }
        }
        // Pushed even when empty, which keeps blank paragraphs as blank lines.
        lines.push_back(line);
    }
    return lines;
}

bool Fits(const std::vector<std::string>& lines, int px, glm::vec2 box, bool bold, TextFit::Measure& m) {
    if (m.Height(static_cast<int>(lines.size()), px, bold) > box.y) return false;
    return std::all_of(lines.begin(), lines.end(), [&](const std::string& l) { return m.Width(l, px, bold) <= box.x; });
}

}  // namespace

TextFit::Result TextFit::Fit(const std::string& utf8, int pixelSize, int minimumPixelSize, glm::vec2 box, bool bold,
                             Measure& measure) {
    // A minimum above pixelSize is lowered to it: 50 with pixelSize 40 becomes 40.
    const int minimum = std::clamp(minimumPixelSize, 1, std::max(pixelSize, 1));
    const std::vector<std::string> plain = Paragraphs(utf8);
    for (int px = pixelSize; px >= minimum; --px)
        if (Fits(plain, px, box, bold, measure)) return {px, plain, true};
    // Reached only when no size fits unwrapped, so one line at 24 wins over two at 40. Breaks
    // depend on the size, hence a new Wrap each time.
    for (int px = pixelSize; px >= minimum; --px) {
        auto wrapped = Wrap(utf8, px, box.x, bold, measure);
        if (Fits(wrapped, px, box, bold, measure)) return {px, std::move(wrapped), true};
    }
    return {minimum, Wrap(utf8, minimum, box.x, bold, measure), false};
}

float TextFit::Widest(const Result& result, bool bold, Measure& measure) {
    float widest = 0;
    for (const std::string& line : result.lines) widest = std::max(widest, measure.Width(line, result.pixelSize, bold));
    return widest;
}
