/*
 * Measures text by adding up glyph advances and kerning at the size the atlas renders at, then
 * scaling to the size asked for. Width and Height get their fonts from Font, which opens each face
 * once and resizes it as needed. The open fonts read straight from the bytes in files_, so those
 * must stay in place until the destructor has closed the fonts.
 */
#include "platform/render/FontMeasure.h"

#include <SDL_ttf.h>

#include "platform/engine/ReadWholeFile.h"

FontMeasure::FontMeasure() : FontMeasure(TextAtlas::Fonts{}) {}

FontMeasure::FontMeasure(TextAtlas::Fonts fonts) : fonts_(std::move(fonts)) {
    if (TTF_Init() != 0) return;  // counted: each TTF_Init has its TTF_Quit
    started_ = true;
    ok_ = Font(0, 16) != nullptr;
}

FontMeasure::~FontMeasure() {
    // Fonts are closed before TTF_Quit, while files_ still holds their bytes.
    for (auto& [which, f] : cache_)
        if (f.first) TTF_CloseFont(f.first);
    if (started_) TTF_Quit();
}

_TTF_Font* FontMeasure::Font(int which, int pixelSize) {
    // One font per face, set to the size asked for (as TextAtlas does).
    if (auto it = cache_.find(which); it != cache_.end()) {
        auto& [font, size] = it->second;
        // If resizing fails the old size stays on record, and the caller gets null rather than a
        // font of the wrong size.
        if (font && size != pixelSize && TTF_SetFontSize(font, pixelSize) == 0) size = pixelSize;
        return size == pixelSize ? font : nullptr;
    }
    auto open = [&](const std::string& file) -> TTF_Font* {
        auto [at, added] = files_.try_emplace(file);
        if (added) ReadWholeFile(file, at->second, TextAtlas::kMaxFontBytes);
        if (at->second.empty()) return nullptr;
        SDL_RWops* rw = SDL_RWFromConstMem(at->second.data(), static_cast<int>(at->second.size()));
        // The 1 hands rw over to SDL_ttf, which closes it.
        return rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
    };
    TTF_Font* font = open(which == 0 ? fonts_.regular : which == 1 ? fonts_.bold : fonts_.fallback);
    // Without a bold file, a second font opened from the regular one is emboldened, so the regular
    // face keeps its own style.
    if (!font && which == 1 && (font = open(fonts_.regular))) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A failed open is kept as null too, so the face is not tried again.
    cache_.emplace(which, std::pair{font, pixelSize});
    return font;
}

float FontMeasure::Width(const std::string& line, int pixelSize, bool bold) {
    if (!ok_ || pixelSize <= 0 || line.empty()) return 0;
    // The letter ends the number, so digits at the start of the text cannot be taken for part of
    // the size.
    const std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + line;
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    const int rendered = TextAtlas::RenderSize(std::min(pixelSize, 512));
    TTF_Font* primary = Font(bold ? 1 : 0, rendered);
    TTF_Font* fallback = nullptr;
    float pen = 0;
    char32_t previous = 0;
    TTF_Font* previousFont = nullptr;
    for (char32_t c : TextAtlas::DecodeUtf8(line)) {
        if (c == U'\r' || c == U'\n') continue;
        TTF_Font* font = primary;
        if (primary && c > 0x7F && !TTF_GlyphIsProvided32(primary, c)) {
            if (!fallback) fallback = Font(2, rendered);
            if (fallback && TTF_GlyphIsProvided32(fallback, c)) font = fallback;
        }
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (!font || TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        // Kerning is only defined within one font, so a pair split between primary and fallback
        // gets none.
        if (previous && font == previousFont)
            pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, c));
        pen += static_cast<float>(advance);
        previous = c;
        previousFont = font;
    }
    // If 24 pixels are rendered at 32, a pen of 200 becomes 200 * 24 / 32 = 150.
    const float width = pen * static_cast<float>(pixelSize) / static_cast<float>(rendered);
    // Text that keeps changing would grow the cache without end, so it is emptied now and then.
    if (widths_.size() > 4096) widths_.clear();
    widths_.emplace(key, width);
    return width;
}

float FontMeasure::Height(int lines, int pixelSize, bool bold) {
    if (!ok_ || pixelSize <= 0 || lines <= 0) return 0;
    const int rendered = TextAtlas::RenderSize(std::min(pixelSize, 512));
    TTF_Font* font = Font(bold ? 1 : 0, rendered);
    if (!font) return 0;
    // SDL_ttf gives the descent as a negative number, so subtracting it below adds to the height:
    // 3 lines with skip 20, ascent 15 and descent -5 make 2 * 20 + 20 = 60 before scaling.
    const float k = static_cast<float>(pixelSize) / static_cast<float>(rendered);
    // As the renderer sets a block: the line skip between lines, the first line's ascent and the last's descent.
    return (static_cast<float>(lines - 1) * static_cast<float>(TTF_FontLineSkip(font)) +
            static_cast<float>(TTF_FontAscent(font) - TTF_FontDescent(font))) *
           k;
}
