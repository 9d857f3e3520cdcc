#pragma once
// TextAtlas: glyphs rendered with SDL_ttf into one OpenGL ES texture (one byte of coverage per texel),
// and the layout of UTF-8 strings with them. Only the glyphs and a texel around each are defined.
//
// Glyphs come from DejaVu Sans (or its bold face); characters DejaVu does not have, such as Chinese,
// come from WenQuanYi Micro Hei. Each glyph is rendered once per pixel size and kept; when the texture is
// full it is emptied and refilled with what the following frames use.
//
// Needs a current OpenGL ES 3 context for its whole life.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "platform/device/ContentFolder.h"

struct _TTF_Font;

class TextAtlas {
public:
    // The fonts shipped with the game in content/fonts (made by build-support/subset-fonts): DejaVu Sans
    // for Latin and symbols, and WenQuanYi Micro Hei for what it lacks (the CJK texts).
    struct Fonts {
        std::string regular = (ContentFolder::Path() / "fonts/DejaVuSans.ttf").string();
        std::string bold = (ContentFolder::Path() / "fonts/DejaVuSans-Bold.ttf").string();
        std::string fallback = (ContentFolder::Path() / "fonts/WenQuanYiMicroHei.ttf").string();
    };
    // A glyph placed by Layout: its quad in pixels (y up, relative to the layout origin) and texture rect.
    struct PlacedGlyph {
        glm::vec2 min, max;
        glm::vec2 uvMin, uvMax;
    };
    struct Line {
        float width = 0;
        std::vector<PlacedGlyph> glyphs;  // x from the line's start, y from its baseline
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineSkip = 0;
    };

    TextAtlas();  // the default fonts
    explicit TextAtlas(Fonts fonts);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // False when the regular font could not be opened (then nothing is drawn); error() says why.
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    GLuint texture() const { return texture_; }
    static constexpr int kTextureSize = 1024;  // texels a side
    // A font file of more than this is no font the game ships.
    static constexpr std::uintmax_t kMaxFontBytes = std::uintmax_t{64} << 20;

    // Splits UTF-8 text at line breaks and places every glyph at `pixelSize`. Invalid UTF-8 shows as U+FFFD.
    // A text laid out once is kept until the texture is emptied (the UI lays out every text each frame,
    // and asking FreeType again for kerning runs the font's hinting code); the reference is good until
    // the next call.
    const std::vector<Line>& Layout(const std::string& utf8, int pixelSize, bool bold);
    Metrics FontMetrics(int pixelSize, bool bold);
    // Whether any texture space was given up since the last call (placed glyphs from before are stale).
    bool TakeReset();

    static std::vector<char32_t> DecodeUtf8(const std::string& utf8);
    // The size glyphs are rendered at for text of `pixelSize`: exact up to 24 pixels, then in steps of
    // about 8%, so text whose size changes smoothly (a scale tween) reuses the same glyphs, scaled.
    static int RenderSize(int pixelSize);

private:
    struct Glyph {
        bool valid = false;
        glm::vec2 offset{0};  // of the bitmap's lower-left corner from the pen on the baseline, pixels
        glm::vec2 size{0};    // bitmap size in pixels
        glm::ivec2 atlas{0};  // the bitmap's top-left texel in the texture (rows go down the bitmap)
        float advance = 0;
    };
    _TTF_Font* Font(int which, int pixelSize);  // 0 regular, 1 bold, 2 fallback, 3 fallback bold
    _TTF_Font* OpenFont(const std::string& file, int pixelSize);
    const Glyph& GetGlyph(char32_t c, int pixelSize, bool bold, _TTF_Font*& usedFont);
    bool Place(int w, int h, glm::ivec2& at);
    void Clear();

    Fonts fonts_;
    bool ok_ = false;
    bool ttfStarted_ = false;
    std::string error_;
    GLuint texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool reset_ = false;
    std::unordered_map<std::string, std::string> fontFiles_;  // each file's bytes, read once; fonts read them
    struct SizedFont {
        _TTF_Font* font = nullptr;
        int size = 0;  // the pixel size it is set to
    };
    std::unordered_map<int, SizedFont> fontCache_;  // by face and style (Font's `which`)
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<std::string, std::vector<Line>> layouts_;  // by size, weight and text
    std::unordered_map<int, Metrics> metrics_;                    // by size and weight
    std::vector<Line> uncached_;
    uint64_t clears_ = 0;
    std::vector<uint8_t> scratch_;
};
