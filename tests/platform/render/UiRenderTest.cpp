/*
 * Draws widgets on a canvas offscreen, without a camera, and checks where their pixels land and
 * how much the renderer redraws. Widget places an image or a text by its lower-left corner, Frame
 * steps the engine and takes a picture, and Pixel reads it in canvas coordinates. The last tests
 * look past the picture: they ask GlRenderer whether a frame changed at all, and its UI renderer
 * which regions of the screen have to be drawn again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/OffscreenFixture.h"

namespace {

// No camera: the screen is black under the UI. The canvas's reference is the window, so one canvas
// unit is one pixel, and canvas y (up from the bottom) is kHeight - 1 - picture row.
class UiRenderTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // The base may have skipped the test, which does not end this function by itself.
        if (IsSkipped()) return;
        canvasObject.AddComponent<Canvas>().referenceResolution = {kWidth, kHeight};
    }
    // A widget pinned to the canvas's lower-left corner at `at` (its lower-left) with `size`.
    template <class T>
    T& Widget(glm::vec2 at, glm::vec2 size, glm::vec4 color, Transform* parent = nullptr) {
        // With no parent given, the widget hangs directly under the canvas; otherwise `at` is
        // measured from the parent's lower-left corner.
        GameObject& o = GameObject::Create("Widget", parent ? parent : &canvasObject.transform());
        T& widget = o.AddComponent<T>();
        widget.color = color;
        RectTransform& r = RectTransform::Of(o);
        // With both anchors on one point the rect does not stretch with its parent, so sizeDelta
        // is the size itself and the anchored position is the lower-left corner.
        r.anchorMin = r.anchorMax = r.pivot = {0, 0};
        r.sizeDelta = size;
        r.SetAnchoredPosition(at);
        return widget;
    }
    // Pictures count rows from the top, so canvas row 0 is the picture's last row.
    glm::ivec3 Pixel(const Picture& p, int canvasX, int canvasY) { return p.at(canvasX, kHeight - 1 - canvasY); }
    Picture Frame() {
        engine.Step();
        return Shoot();
    }
    GameObject& canvasObject = GameObject::Create("Canvas");
    const glm::ivec3 black{0, 0, 0};
};

TEST_F(UiRenderTest, ImagesCoverTheirRectsInDrawOrderAndFillFromTheirOrigin) {
    Widget<Image>({10, 10}, {60, 40}, {1, 0, 0, 1});
    Widget<Image>({40, 20}, {60, 40}, {0, 0, 1, 1});  // later: on top
    Image& bar = Widget<Image>({0, 200}, {100, 20}, {0, 1, 0, 1});
    // 30% of a width of 100 ends at x = 30; the checks at 28 and 32 leave a little room on either
    // side of that edge.
    bar.SetFillAmount(0.3f);
    Picture p = Frame();
    EXPECT_EQ(Pixel(p, 15, 15), glm::ivec3(255, 0, 0));
    // This point lies in both rects, which overlap from 40 to 70 across and from 20 to 50 up.
    EXPECT_EQ(Pixel(p, 50, 30), glm::ivec3(0, 0, 255)) << "the later sibling covers the earlier";
    EXPECT_EQ(Pixel(p, 90, 55), glm::ivec3(0, 0, 255));
    EXPECT_EQ(Pixel(p, 15, 55), black) << "nothing above the red image";
    EXPECT_EQ(Pixel(p, 5, 210), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Pixel(p, 28, 210), glm::ivec3(0, 255, 0));
    EXPECT_EQ(Pixel(p, 32, 210), black) << "30% filled from the left";
}

TEST_F(UiRenderTest, ShapedSpritesLeaveTheirCornersOpen) {
    struct Case {
        SpriteShape shape;
        glm::vec2 origin;           // the 60 x 60 widget's lower-left corner
        glm::vec2 inside, outside;  // offsets from it
    };
    // Each outside point is within the square widget but off its shape. For the circle, (3, 3) is
    // about 38 from the centre and the radius is 30; for the star, (30, 3) falls in the gap
    // between the two lower points.
    const Case cases[] = {
        {SpriteShape::Circle, {0, 100}, {30, 30}, {3, 3}},
        {SpriteShape::RoundedRectangle, {60, 100}, {30, 2}, {1, 1}},
        {SpriteShape::Triangle, {120, 100}, {30, 5}, {5, 55}},
        {SpriteShape::Star, {0, 170}, {30, 30}, {30, 3}},
    };
    for (const Case& c : cases) Widget<Image>(c.origin, {60, 60}, {1, 1, 1, 1}).sprite = Sprite::Shape("s", c.shape);
    Picture p = Frame();
    for (const Case& c : cases) {
        glm::ivec2 in(c.origin + c.inside), out(c.origin + c.outside);
        EXPECT_EQ(Pixel(p, in.x, in.y), glm::ivec3(255, 255, 255)) << static_cast<int>(c.shape);
        EXPECT_EQ(Pixel(p, out.x, out.y), black) << static_cast<int>(c.shape);
    }
}

TEST_F(UiRenderTest, TextDrawsLatinAndChineseGlyphs) {
    // Draws one text alone, then destroys it so that the next call starts with an empty canvas.
    // The count covers picture rows kHeight - 160 to kHeight - 100, which are the widget's rect
    // from 100 to 160 up; the picture is returned as well for comparing.
    auto ink = [&](const std::string& s) {
        Text& t = Widget<Text>({0, 100}, {kWidth, 60}, {1, 1, 1, 1});
        t.text = s;
        t.fontSize = 40;
        Picture p = Frame();
        GameObject::Destroy(t.gameObject());
        return std::pair(p.Ink(0, kHeight - 160, kWidth, kHeight - 100, black), p);
    };
    auto [digit, digitPicture] = ink("3");
    auto [guan, guanPicture] = ink("关");
    auto [ka, kaPicture] = ink("卡");
    auto [label, labelPicture] = ink("关卡 3");
    EXPECT_GT(digit, 40);
    EXPECT_GT(guan, 80);
    EXPECT_GT(ka, 80);
    // A font without the character would draw the same placeholder box for both.
    EXPECT_NE(guanPicture.rgba, kaPicture.rgba);
    // Spacing and smoothed edges may differ a little, so a fifth of the sum is allowed; a glyph
    // missing or drawn twice should go beyond that.
    EXPECT_NEAR(label, digit + guan + ka, (digit + guan + ka) / 5) << "the label is its three glyphs";
    // Looks from the top of the screen down to five rows above the text's rect.
    EXPECT_EQ(labelPicture.Ink(0, 0, kWidth, kHeight - 165, black), 0) << "nothing outside the text's rect";
}

TEST_F(UiRenderTest, TextIsAlignedInItsRectAndTintedByItsColour) {
    Text& t = Widget<Text>({0, 0}, {kWidth, 100}, {0, 1, 0, 1});
    t.text = "ab";
    t.fontSize = 30;
    t.alignment = TextAnchor::UpperRight;
    Picture p = Frame();
    // The rect is the lowest 100 rows of the picture, and this is its first.
    int rowTop = kHeight - 100;
    EXPECT_GT(p.Ink(kWidth / 2, rowTop, kWidth, rowTop + 40, black), 30) << "upper right";
    EXPECT_EQ(p.Ink(0, rowTop, kWidth / 2, kHeight, black), 0);
    EXPECT_EQ(p.Ink(kWidth / 2, rowTop + 50, kWidth, kHeight, black), 0);
    // Edge pixels may be a mix with the background, so one pixel of the full colour is enough to
    // prove the tint.
    bool green = false;
    for (int y = rowTop; y < rowTop + 40; ++y)
        for (int x = kWidth / 2; x < kWidth; ++x) green |= p.at(x, y) == glm::ivec3(0, 255, 0);
    EXPECT_TRUE(green);
}

TEST_F(UiRenderTest, AMaskClipsWhatLiesOutsideIt) {
    // Fully transparent, so that the mask's own image adds nothing and only the clipped child is
    // seen.
    Image& frame = Widget<Image>({20, 20}, {50, 50}, {0, 0, 0, 0});
    frame.gameObject().AddComponent<RectMask>();
    // Starts at the mask's corner and would reach from 20 to 120 both ways, while the mask ends at
    // 70. The two black points below, at 90, are therefore inside this image and only empty
    // because of the clipping.
    Image& inner = Widget<Image>({0, 0}, {100, 100}, {1, 1, 0, 1}, &frame.transform());
    (void)inner;
    Picture p = Frame();
    EXPECT_EQ(Pixel(p, 40, 40), glm::ivec3(255, 255, 0));
    EXPECT_EQ(Pixel(p, 90, 40), black);
    EXPECT_EQ(Pixel(p, 40, 90), black);
}

TEST_F(UiRenderTest, TheUiIsDrawnOverTheSceneInOneOrFewCalls) {
    for (int i = 0; i < 30; ++i) {
        Image& image = Widget<Image>({static_cast<float>(i % 6) * 30, static_cast<float>(i / 6) * 30}, {28, 28},
                                     {0.2f, 0.4f, 0.8f, 1});
        image.sprite = Sprite::Shape("round", SpriteShape::RoundedRectangle);
        Text& label = Widget<Text>({static_cast<float>(i % 6) * 30, static_cast<float>(i / 6) * 30}, {28, 28},
                                   {1, 1, 1, 1}, &image.transform());
        label.text = std::to_string(i);
        label.fontSize = 14;
        // Widget placed the label at the button's canvas position, but it is measured from the
        // button. Left so, label 7 would sit at (60, 60) instead of on its button at (30, 30).
        RectTransform::Of(label.gameObject()).SetAnchoredPosition({0, 0});
    }
    Picture p = Frame();
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    // One for each of the 30 images and 30 labels; a label counts once even when it has two
    // digits.
    EXPECT_EQ(gl->stats().uiQuads, 60);
    EXPECT_EQ(gl->ui().drawCalls(), 1) << "shapes and glyphs share one batch";
    // The button's colour in bytes (0.2, 0.4 and 0.8 times 255) serves as the background, so what
    // counts is the pixels that differ from it.
    EXPECT_GT(p.Ink(0, kHeight - 30, 28, kHeight, glm::ivec3(51, 102, 204)), 5) << "the label shows on its button";
}

// The UI is kept in a picture of its own and drawn again only where it changed; a screen of UI alone
// that did not change is not drawn or presented again, and a screenshot still shows it.
TEST_F(UiRenderTest, OnlyWhatChangedIsDrawnAgainAndAStillScreenIsLeftAsItIs) {
    Image& red = Widget<Image>({10, 10}, {40, 40}, {1, 0, 0, 1});
    Image& blue = Widget<Image>({100, 10}, {40, 40}, {0, 0, 1, 1});
    Widget<Image>({10, 200}, {40, 40}, {1, 1, 0, 1});
    Frame();
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    // A second step with nothing touched since the last picture, so the renderer has no reason to
    // draw.
    engine.Step();
    EXPECT_TRUE(gl->unchanged()) << "nothing moved";
    Picture still = Shoot();
    EXPECT_EQ(Pixel(still, 20, 20), glm::ivec3(255, 0, 0));
    EXPECT_EQ(Pixel(still, 110, 20), glm::ivec3(0, 0, 255));

    // One widget changes only its colour and another only its place; the yellow one is left alone
    // to show that a partial redraw does not wipe it.
    blue.color = {0, 1, 0, 1};
    RectTransform::Of(red.gameObject()).SetAnchoredPosition({10, 100});
    engine.Step();
    EXPECT_FALSE(gl->unchanged());
    Picture moved = Shoot();
    EXPECT_EQ(Pixel(moved, 110, 20), glm::ivec3(0, 255, 0)) << "recoloured";
    EXPECT_EQ(Pixel(moved, 20, 20), black) << "the old place of the moved image is empty again";
    EXPECT_EQ(Pixel(moved, 20, 110), glm::ivec3(255, 0, 0)) << "at its new place";
    EXPECT_EQ(Pixel(moved, 20, 210), glm::ivec3(255, 255, 0)) << "what did not change stays";

    blue.gameObject().SetActive(false);
    // Taken without a step in between, so the picture itself has to notice that the widget is
    // gone.
    Picture fewer = Shoot();
    EXPECT_EQ(Pixel(fewer, 110, 20), black) << "a widget gone";
    EXPECT_EQ(Pixel(fewer, 20, 110), glm::ivec3(255, 0, 0));
}

// Things that change apart are drawn again apart, not with all that lies between them; a change that no
// pixel shows draws nothing again (a translucent widget drawn over itself would darken).
TEST_F(UiRenderTest, ChangesApartAreDrawnAgainApartAndAnUnseenChangeDrawsNothing) {
    Image& low = Widget<Image>({10, 10}, {20, 20}, {1, 0, 0, 1});
    Image& high = Widget<Image>({150, 200}, {20, 20}, {0, 0, 1, 1});
    Widget<Image>({80, 100}, {20, 20}, {1, 0, 0, 0.5f});
    // Far off the canvas, so it can change later without touching a pixel.
    Image& away = Widget<Image>({-500, -500}, {20, 20}, {0, 1, 0, 1});
    Frame();
    auto* gl = dynamic_cast<GlRenderer*>(&RenderSystem::current().renderer());
    ASSERT_NE(gl, nullptr);
    const glm::ivec2 screen(kWidth, kHeight);

    low.color = {1, 1, 0, 1};
    high.color = {0, 1, 1, 1};
    // Prepare has to run before the regions are asked for; false means that something differs from
    // what was drawn last.
    ASSERT_FALSE(gl->ui().Prepare(screen));
    const std::vector<glm::ivec4> regions = gl->ui().ChangedRegions(screen);
    // One box around both changes would run from 10 to 170 across and from 10 to 220 up, straight
    // over the translucent widget between them.
    ASSERT_EQ(regions.size(), 2u);
    for (const glm::ivec4& r : regions) {
        // x and y are the region's lower bounds, z and w its upper ones. A widget of 20 x 20 with
        // two pixels on each side makes 24 x 24.
        EXPECT_LE((r.z - r.x) * (r.w - r.y), 24 * 24) << "one widget's pixels and a margin";
        EXPECT_FALSE(r.x < 90 && r.z > 80 && r.y < 120 && r.w > 100) << "the widget between them is not drawn again";
    }
    Picture p = Frame();
    EXPECT_EQ(Pixel(p, 15, 15), glm::ivec3(255, 255, 0));
    EXPECT_EQ(Pixel(p, 155, 205), glm::ivec3(0, 255, 255));
    // Kept as the reference for the end of the test: half red over black is about 128, and a
    // second layer over itself would make it about 191.
    const glm::ivec3 half = Pixel(p, 85, 105);

    // Still off the screen, as it now ends at -380. Prepare reports a difference all the same, but
    // no region may come of it.
    RectTransform::Of(away.gameObject()).SetAnchoredPosition({-400, -400});
    ASSERT_FALSE(gl->ui().Prepare(screen));
    EXPECT_TRUE(gl->ui().ChangedRegions(screen).empty());
    EXPECT_EQ(Pixel(Frame(), 85, 105), half) << "the translucent widget is not drawn over itself";
}

}  // namespace
