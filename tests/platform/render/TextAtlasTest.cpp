// The glyph texture on Mesa through SDL's offscreen driver, read back texel by texel.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cmath>
#include <vector>

#include "OffscreenFixture.h"
#include "platform/render/TextAtlas.h"

namespace {

constexpr int kSize = TextAtlas::kTextureSize;

// The texture's coverage, one byte a texel, rows from the texture's first.
std::vector<uint8_t> ReadBack(GLuint texture) {
    GLuint target = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4));
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &target);
    std::vector<uint8_t> coverage(static_cast<size_t>(kSize * kSize));
    for (size_t i = 0; i < coverage.size(); ++i) coverage[i] = rgba[i * 4];
    return coverage;
}

using TextAtlasTest = OffscreenTest;

// The texture starts with whatever the driver's memory held: only the glyphs and the texels around them,
// which filtering at a glyph's edge reads, are written. Here the texture is filled first so that any
// texel a glyph's quad can sample but nobody wrote shows.
TEST_F(TextAtlasTest, EveryGlyphIsFramedByEmptyTexelsWhateverTheTextureHeldBefore) {
    TextAtlas atlas;
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    std::vector<uint8_t> full(static_cast<size_t>(kSize * kSize), 255);
    glBindTexture(GL_TEXTURE_2D, atlas.texture());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kSize, kSize, GL_RED, GL_UNSIGNED_BYTE, full.data());

    // Small and large glyphs, Latin and Chinese, enough of them for several shelves of the texture.
    std::vector<TextAtlas::PlacedGlyph> glyphs;
    for (int size : {12, 64, 30})
        for (const auto& line : atlas.Layout("Wg|.,关卡 ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 jqy", size, size == 64))
            glyphs.insert(glyphs.end(), line.glyphs.begin(), line.glyphs.end());
    ASSERT_FALSE(atlas.TakeReset()) << "the texture filled up: the case needs fewer glyphs";
    const std::vector<uint8_t> texels = ReadBack(atlas.texture());

    int rows = 0, lastTop = -1;
    for (const auto& g : glyphs) {
        const int x0 = static_cast<int>(std::lround(g.uvMin.x * kSize)), x1 = static_cast<int>(std::lround(g.uvMax.x * kSize));
        const int y0 = static_cast<int>(std::lround(g.uvMin.y * kSize)), y1 = static_cast<int>(std::lround(g.uvMax.y * kSize));
        ASSERT_LT(x0, x1);
        ASSERT_LT(y0, y1);
        if (y0 != lastTop) ++rows, lastTop = y0;
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) ink += texels[static_cast<size_t>(y * kSize + x)] > 0;
        EXPECT_GT(ink, 0) << "glyph at " << x0 << ", " << y0;
        for (int y = y0 - 1; y <= y1; ++y)
            for (int x = x0 - 1; x <= x1; ++x) {
                const bool frame = y == y0 - 1 || y == y1 || x == x0 - 1 || x == x1;
                if (!frame || x < 0 || y < 0 || x >= kSize || y >= kSize) continue;
                ASSERT_EQ(texels[static_cast<size_t>(y * kSize + x)], 0)
                    << "texel " << x << ", " << y << " around the glyph at " << x0 << ", " << y0;
            }
    }
    EXPECT_GT(rows, 1) << "the glyphs fill more than one shelf of the texture";
}

// Texts laid out once are kept; when the texture fills up and is emptied, a kept text must not come
// back pointing at texels that now hold other glyphs.
TEST_F(TextAtlasTest, ATextLaidOutAgainAfterTheTextureWasEmptiedGetsItsNewPlaces) {
    TextAtlas atlas;
    ASSERT_TRUE(atlas.ok()) << atlas.error();
    const TextAtlas::PlacedGlyph before = atlas.Layout("Tarnwick", 20, false)[0].glyphs[0];
    EXPECT_EQ(atlas.Layout("Tarnwick", 20, false)[0].glyphs[0].uvMin, before.uvMin) << "kept while nothing moved";

    // Large glyphs until the texture is emptied; what they left in it afterwards is in `placed`.
    std::vector<TextAtlas::PlacedGlyph> placed;
    for (int size = 200; size < 400 && !atlas.TakeReset(); size += 7) {
        placed.clear();
        for (const auto& line : atlas.Layout("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size, true))
            placed.insert(placed.end(), line.glyphs.begin(), line.glyphs.end());
    }
    const TextAtlas::PlacedGlyph after = atlas.Layout("Tarnwick", 20, false)[0].glyphs[0];
    for (const auto& g : placed) {
        const bool overlaps = after.uvMin.x < g.uvMax.x && g.uvMin.x < after.uvMax.x && after.uvMin.y < g.uvMax.y &&
                              g.uvMin.y < after.uvMax.y;
        EXPECT_FALSE(overlaps) << "the T points into another glyph";
    }
    EXPECT_NE(after.uvMin, before.uvMin) << "the T was placed again after the texture was emptied";
}

}  // namespace
