#pragma once
// FontMeasure: the widths and heights of text set in the game's fonts, as the UI renderer draws it
// (TextAtlas: the same fonts, the same fallback for characters the Latin font lacks, kerning, and glyphs
// rendered at TextAtlas::RenderSize and scaled), without a window or a graphics context. The renderer
// and tools that check the layout fit labels with it (TextFit).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/render/TextAtlas.h"
#include "platform/ui/TextFit.h"

struct _TTF_Font;

class FontMeasure final : public TextFit::Measure {
public:
    FontMeasure();  // the game's fonts
    explicit FontMeasure(TextAtlas::Fonts fonts);
    ~FontMeasure() override;
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    bool ok() const { return ok_; }
    float Width(const std::string& line, int pixelSize, bool bold) override;
    float Height(int lines, int pixelSize, bool bold) override;

private:
    _TTF_Font* Font(int which, int pixelSize);  // 0 regular, 1 bold, 2 fallback
    TextAtlas::Fonts fonts_;
    std::unordered_map<std::string, std::string> files_;
    std::unordered_map<int, std::pair<_TTF_Font*, int>> cache_;  // by face: the font and its pixel size
    std::unordered_map<std::string, float> widths_;  // by size, boldness and text
    bool started_ = false, ok_ = false;
};
