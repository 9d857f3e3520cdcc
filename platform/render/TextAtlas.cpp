#include "platform/render/TextAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "platform/engine/ReadWholeFile.h"

namespace {
constexpr int kRegular = 0, kBold = 1, kFallback = 2, kFallbackBold = 3;
constexpr char32_t kReplacement = 0xFFFD;
}  // namespace

// Turns bytes into code points and replaces malformed input with U+FFFD instead of failing. E2 82
// AC starts with c = 2, becomes 0x82 after the second byte and 0x20AC after the third.
std::vector<char32_t> TextAtlas::DecodeUtf8(const std::string& utf8) {
    std::vector<char32_t> out;
    out.reserve(utf8.size());
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    size_t i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int extra;
        char32_t c;
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            c = b & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra); ++j) {
            // Stops at the end of the text or at a byte that does not continue the sequence. That
            // byte is not consumed: E2 82 41 gives one replacement, then a normal 'A'.
            if (i + j >= n || (s[i + j] & 0xC0) != 0x80) break;
            c = (c << 6) | (s[i + j] & 0x3F);
        }
        if (j <= static_cast<size_t>(extra)) {  // truncated sequence: skip what was read
            out.push_back(kReplacement);
            i += j;
            continue;
        }
        // The smallest code point that needs this many extra bytes. C0 80 decodes to 0, below
        // 0x80, so it is overlong and gets replaced.
        static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        bool overlong = c < kMinimum[extra];
        bool surrogate = c >= 0xD800 && c <= 0xDFFF;
        out.push_back(overlong || surrogate || c > 0x10FFFF ? kReplacement : c);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Rounds larger sizes to steps of about a twelfth, so that nearby sizes share their glyphs; up to
// 24 the size stays exact. For 100 the step is 8, and (100 + 4) / 8 * 8 gives 104.
int TextAtlas::RenderSize(int pixelSize) {
    if (pixelSize <= 24) return pixelSize;
    int step = pixelSize / 12;
    return (pixelSize + step / 2) / step * step;
}

TextAtlas::TextAtlas() : TextAtlas(Fonts{}) {}

TextAtlas::TextAtlas(Fonts fonts) : fonts_(std::move(fonts)) {
    if (TTF_Init() != 0) {  // counted: each TTF_Init has its TTF_Quit
        error_ = std::string("SDL_ttf does not start: ") + TTF_GetError();
        return;
    }
    // Set before anything else can fail, so that the destructor calls TTF_Quit exactly when
    // TTF_Init succeeded.
    ttfStarted_ = true;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Left as the driver gives it: each glyph goes up with the empty texels around it (see GetGlyph), and
    // nothing else is ever read. Emptying it first made the first glyph's upload wait for the clear
    // (Mesa's software renderer: 3-4 ms before the first frame).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Opens one size as a trial; the result stays in the font cache.
    if (!Font(kRegular, 16)) {
        error_ = "the font " + fonts_.regular + " does not open: " + TTF_GetError();
        return;
    }
    ok_ = true;
}

TextAtlas::~TextAtlas() {
    for (auto& [which, f] : fontCache_)
        if (f.font) TTF_CloseFont(f.font);
    if (texture_) glDeleteTextures(1, &texture_);
    if (ttfStarted_) TTF_Quit();
}

_TTF_Font* TextAtlas::Font(int which, int pixelSize) {
    // One font opened per face and style, set to the size asked for: SDL_ttf keeps the face, its shaping
    // data and a glyph cache for each font it opens, and the game's texts come in some forty sizes.
    auto it = fontCache_.find(which);
    if (it != fontCache_.end()) {
        SizedFont& f = it->second;
        if (f.font && f.size != pixelSize && TTF_SetFontSize(f.font, pixelSize) == 0) f.size = pixelSize;
        return f.size == pixelSize ? f.font : nullptr;
    }
    TTF_Font* font = nullptr;
    switch (which) {
        case kRegular:
            font = OpenFont(fonts_.regular, pixelSize);
            break;
        case kBold:
            font = OpenFont(fonts_.bold, pixelSize);
            if (!font) {
                font = OpenFont(fonts_.regular, pixelSize);
                if (font) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            }
            break;
        case kFallback:
        case kFallbackBold:
            font = OpenFont(fonts_.fallback, pixelSize);
            if (font && which == kFallbackBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
            break;
        default:
            break;
    }
    fontCache_.emplace(which, SizedFont{font, pixelSize});
    return font;
}

_TTF_Font* TextAtlas::OpenFont(const std::string& file, int pixelSize) {
    // Each file is read once and its sizes opened from memory: FreeType reads a glyph's outline in many
    // small pieces, each a seek and a read when it streams from the file.
    auto [it, added] = fontFiles_.try_emplace(file);
    std::string& bytes = it->second;
    if (added) ReadWholeFile(file, bytes, kMaxFontBytes);
    if (bytes.empty()) {
        TTF_SetError("%s cannot be read", file.c_str());
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
}

TextAtlas::Metrics TextAtlas::FontMetrics(int pixelSize, bool bold) {
    // Kept: setting the face to another size runs the font's hinting program again.
    const int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    TTF_Font* font = Font(bold ? kBold : kRegular, pixelSize);
    if (!font) return {};
    const Metrics m{static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
                    static_cast<float>(TTF_FontLineSkip(font))};
    return metrics_.emplace(key, m).first->second;
}

// Reading clears the flag, so several calls to Clear between two reads are reported as one reset.
bool TextAtlas::TakeReset() {
    bool r = reset_;
    reset_ = false;
    return r;
}

void TextAtlas::Clear() {
    glyphs_.clear();
    layouts_.clear();
    ++clears_;
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    reset_ = true;
}

// Fills the texture in rows, left to right, with one free texel right of and below each glyph. A
// 10 x 12 glyph goes to x = 0, an 8 x 15 one after it to x = 11, and the next row starts at y =
// 16. False means either that the glyph can never fit or that the texture is full.
bool TextAtlas::Place(int w, int h, glm::ivec2& at) {
    if (w + 1 > kTextureSize || h + 1 > kTextureSize) return false;
    if (shelfX_ + w + 1 > kTextureSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kTextureSize) return false;
    at = {shelfX_, shelfY_};
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Returns a reference into glyphs_, which a later call may invalidate through Clear. usedFont is
// set for cached glyphs as well, because Layout needs it for kerning.
const TextAtlas::Glyph& TextAtlas::GetGlyph(char32_t c, int pixelSize, bool bold, _TTF_Font*& usedFont) {
    TTF_Font* primary = Font(bold ? kBold : kRegular, pixelSize);
    TTF_Font* font = primary;
    bool fromFallback = false;
    // ASCII stays with the primary font. When neither font has the character, the primary one is
    // kept.
    if (primary && c > 0x7F && !TTF_GlyphIsProvided32(primary, c)) {
        TTF_Font* fallback = Font(bold ? kFallbackBold : kFallback, pixelSize);
        if (fallback && TTF_GlyphIsProvided32(fallback, c)) {
            font = fallback;
            fromFallback = true;
        }
    }
    usedFont = font;
    // A code point fits in 21 bits, the size has the 19 bits from 21 to 39, and the two flags sit
    // above it. Layout's limit of 512 keeps the size within its field.
    uint64_t key = static_cast<uint64_t>(c) | (static_cast<uint64_t>(pixelSize) << 21) |
                   (static_cast<uint64_t>(bold) << 40) | (static_cast<uint64_t>(fromFallback) << 41);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.valid = true;
        g.advance = static_cast<float>(advance);
        // White text in ARGB8888 leaves the coverage in the top byte, the only part that is used.
        // Space and tab need just their advance.
        SDL_Surface* rendered =
            (c == U' ' || c == U'\t') ? nullptr : TTF_RenderGlyph32_Blended(font, c, SDL_Color{255, 255, 255, 255});
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (surface) {
            SDL_LockSurface(surface);
            // Crop to the covered texels.
            int c0 = surface->w, c1 = 0, r0 = surface->h, r1 = 0;
            for (int y = 0; y < surface->h; ++y) {
                const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                                    static_cast<ptrdiff_t>(y) * surface->pitch);
                for (int x = 0; x < surface->w; ++x)
                    if (row[x] >> 24) {
                        c0 = std::min(c0, x);
                        c1 = std::max(c1, x + 1);
                        r0 = std::min(r0, y);
                        r1 = std::max(r1, y + 1);
                    }
            }
            // When no texel is covered the bounds keep their crossed starting values, and the
            // glyph stays valid with an advance but no bitmap.
            if (c1 > c0 && r1 > r0) {
                int w = c1 - c0, h = r1 - r0;
                glm::ivec2 at;
                if (!Place(w, h, at)) {
                    // After Clear the texture counts as empty, so a second failure means that the
                    // glyph is too large for it. Only its advance is kept then. The entry is added
                    // to glyphs_ at the end, after any Clear.
                    Clear();
                    if (!Place(w, h, at)) w = h = 0;
                }
                if (w > 0) {
                    // The bitmap with a frame of empty texels: the gap Place leaves on its right and
                    // below it, and the one its neighbours left above and on its left (none at the
                    // texture's edge). Linear filtering at the glyph's edge reads them.
                    const int left = at.x > 0 ? 1 : 0, top = at.y > 0 ? 1 : 0;
                    // A 10 x 12 glyph placed at (11, 16) has left = top = 1, so a 12 x 14 block
                    // goes up at (10, 15).
                    const int fw = left + w + 1, fh = top + h + 1;
                    scratch_.assign(static_cast<size_t>(fw * fh), 0);
                    for (int y = 0; y < h; ++y) {
                        const auto* row =
                            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                              static_cast<ptrdiff_t>(y + r0) * surface->pitch);
                        uint8_t* out = &scratch_[static_cast<size_t>((y + top) * fw + left)];
                        for (int x = 0; x < w; ++x) out[x] = static_cast<uint8_t>(row[x + c0] >> 24);
                    }
                    glBindTexture(GL_TEXTURE_2D, texture_);
                    // Rows are fw bytes long with no padding, while GL's default alignment of 4
                    // would expect some.
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x - left, at.y - top, fw, fh, GL_RED, GL_UNSIGNED_BYTE,
                                    scratch_.data());
                    // The pen sits right of any overhang on the left, the baseline at the font's ascent
                    // (lower when a glyph reaches above it).
                    int penColumn = std::max(0, -minx);
                    int baselineRow = TTF_FontAscent(font) + std::max(0, maxy - TTF_FontAscent(font));
                    // Measured upwards from the baseline to the bitmap's lower edge. With an
                    // ascent of 12, a glyph whose last covered row is 11 (r1 = 12) gets 0, and one
                    // that reaches down to r1 = 15 gets -3.
                    g.offset = glm::vec2(c0 - penColumn, baselineRow - r1);
                    g.size = glm::vec2(w, h);
                    g.atlas = at;
                }
            }
            SDL_UnlockSurface(surface);
            SDL_FreeSurface(surface);
        }
    }
    return glyphs_.emplace(key, g).first->second;
}

const std::vector<TextAtlas::Line>& TextAtlas::Layout(const std::string& utf8, int pixelSize, bool bold) {
    static const std::vector<Line> kNothing(1);
    if (!ok_ || pixelSize <= 0) return kNothing;
    pixelSize = std::min(pixelSize, 512);
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + utf8;
    if (auto it = layouts_.find(key); it != layouts_.end()) return it->second;
    const uint64_t clearsBefore = clears_;
    std::vector<Line> lines(1);
    float pen = 0;
    char32_t previous = 0;
    TTF_Font* previousFont = nullptr;
    const float texel = 1.0f / static_cast<float>(kTextureSize);
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c == U'\n') {
            lines.back().width = pen;
            lines.emplace_back();
            pen = 0;
            previous = 0;
            continue;
        }
        if (c == U'\r') continue;
        TTF_Font* font = nullptr;
        const Glyph& g = GetGlyph(c, pixelSize, bold, font);
        if (!g.valid) continue;
        if (previous && font == previousFont)
            pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, c));
        if (g.size.x > 0) {
            PlacedGlyph p;
            p.min = glm::vec2(pen, 0) + g.offset;
            p.max = p.min + g.size;
            p.uvMin = glm::vec2(g.atlas) * texel;
            p.uvMax = (glm::vec2(g.atlas) + g.size) * texel;
            lines.back().glyphs.push_back(p);
        }
        pen += g.advance;
        previous = c;
        previousFont = font;
    }
    lines.back().width = pen;
    // A glyph placed above that emptied the texture left the ones before it stale: such a layout is
    // handed out once (TakeReset tells the caller) and not kept.
    if (clears_ != clearsBefore) {
        uncached_ = std::move(lines);
        return uncached_;
    }
    if (layouts_.size() >= 2048) layouts_.clear();
    return layouts_.emplace(std::move(key), std::move(lines)).first->second;
}
