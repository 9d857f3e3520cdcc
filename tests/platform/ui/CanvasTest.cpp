/*
 * Checks how a canvas turns a tree of widgets into scaled geometry and a flat draw list. The tests
 * build widgets under root(), change them through transforms, components or the screen size, and
 * read the result back from the canvas. The draw list is examined for order, geometry, colour and
 * clipping, and for staying true to the tree after an edit. Where a mask hides part of a widget,
 * hit testing has to agree with it.
 */
#include <algorithm>
#include <cstring>
#include <functional>

#include <glm/gtc/epsilon.hpp>

#include "platform/ui/RectMask.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

class CanvasTest : public UiFixture {};

std::vector<std::string> Names(const std::vector<UiDrawItem>& items) {
    std::vector<std::string> out;
    for (auto& i : items) out.push_back(i.graphic->gameObject().name);
    return out;
}

TEST_F(CanvasTest, ScalesTheReferenceResolutionToFitTheScreen) {
    // A full-screen panel and a badge pinned to the upper-right corner.
    auto& fill = GameObject::Create("Fill", &root()).AddComponent<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    auto& badge = GameObject::Create("Badge", &root()).AddComponent<RectTransform>();
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    badge.sizeDelta = {100, 100};

    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 size;
    };
    // The factor is the smaller of the two ratios of screen to reference, and the canvas size is
    // the screen divided by it. For 1920 x 1080 the ratios are 1.778 and 0.5625, so the size
    // becomes 1920 / 0.5625 = 3413.333 by 1080 / 0.5625 = 1920.
    const Case cases[] = {
        {{1080, 1920}, 1, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{2160, 3840}, 2, {1080, 1920}},
        {{1080, 2340}, 1, {1080, 2340}},             // a taller phone gets more height
        {{1920, 1080}, 0.5625f, {3413.333f, 1920}},  // a landscape window: the height fits
    };
    // The same widgets go through the cases with no frame run in between, so the rects have to be
    // right as soon as SetScreenSize returns.
    for (const Case& c : cases) {
        events.SetScreenSize(c.screen);
        std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5f) << what;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(canvas.size(), c.size, 1e-2f))) << what;
        ExpectRectNear(fill.canvasRect(), {0, 0, c.size.x, c.size.y}, what + ": stretched panel fills the canvas",
                       1e-2f);
        EXPECT_NEAR(fill.rect().width, c.size.x, 1e-2f) << what;
        // Screen pixels have their origin at the top-left corner, y down.
        glm::vec2 badgeScreen = canvas.CanvasToScreen(badge.canvasRect().max());
        EXPECT_TRUE(glm::all(glm::epsilonEqual(badgeScreen, glm::vec2(c.screen.x, 0), 1e-2f))) << what;
        EXPECT_TRUE(glm::all(glm::epsilonEqual(canvas.ScreenToCanvas({0, c.screen.y}), glm::vec2(0), 1e-3f))) << what;
        glm::vec2 p{123.5f, 456.25f};
        EXPECT_TRUE(glm::all(glm::epsilonEqual(canvas.ScreenToCanvas(canvas.CanvasToScreen(p)), p, 1e-2f))) << what;
    }

    // A zero size would make the factor 0 and the canvas size a division by it, so the last case's
    // size stays in force.
    events.SetScreenSize({0, 0});
    EXPECT_EQ(events.screenSize(), glm::vec2(1920, 1080)) << "a minimised window keeps the last size";
    canvas.referenceResolution = {0, 0};
    EXPECT_EQ(canvas.scaleFactor(), 1);
}

TEST_F(CanvasTest, DrawListIsDepthFirstInSiblingOrder) {
    auto& bg = canvas.gameObject().AddComponent<Image>();
    (void)bg;
    auto& a = Box(root(), "A", {0, 0, 500, 500});
    Box(a.transform(), "A1", {0, 0, 100, 100});
    Box(a.transform(), "A2", {0, 0, 100, 100});
    Box(root(), "B", {0, 0, 100, 100});
    Box(root(), "Hidden", {0, 0, 100, 100}).gameObject().SetActive(false);
    auto& off = Box(root(), "Off", {0, 0, 100, 100});
    off.SetEnabled(false);
    Box(off.transform(), "UnderOff", {0, 0, 100, 100});
    auto& group = GameObject::Create("Group", &root());  // no graphic, no rect: only its children draw
    Box(group.transform(), "InGroup", {0, 0, 100, 100});
    // The outer walk stops at a nested canvas. InNested belongs to the inner list alone, or it
    // would be drawn twice.
    auto& nested = GameObject::Create("Nested", &root()).AddComponent<Canvas>();
    Box(nested.transform(), "InNested", {0, 0, 100, 100});
    // Active and enabled, but with zero width there is nothing to draw.
    Box(root(), "Empty", {0, 0, 0, 100});

    using V = std::vector<std::string>;
    EXPECT_EQ(Names(canvas.DrawList()), (V{"Canvas", "A", "A1", "A2", "B", "UnderOff", "InGroup"}));
    EXPECT_EQ(Names(nested.DrawList()), (V{"InNested"}));

    a.transform().SetAsLastSibling();
    EXPECT_EQ(Names(canvas.DrawList()), (V{"Canvas", "B", "UnderOff", "InGroup", "A", "A1", "A2"}));

    canvas.SetEnabled(false);
    EXPECT_TRUE(canvas.DrawList().empty());
    canvas.SetEnabled(true);

    auto& late = MakeCanvas("Late", -1);
    auto& front = MakeCanvas("Front", 5);
    std::vector<Canvas*> expected{&late, &canvas, &nested, &front};
    EXPECT_EQ(Canvas::InDrawOrder(), expected) << "by sort order, ties in creation order";
}

TEST_F(CanvasTest, DrawItemsCarryFinalGeometryAndColour) {
    auto& panel = Place(root(), "Panel", {100, 100, 400, 200});
    // The anchored position says where the pivot sits. Once the pivot is the centre, it takes 300,
    // 200 to keep the rect at 100, 100, 400, 200.
    panel.pivot = {0.5f, 0.5f};
    panel.SetAnchoredPosition({300, 200});
    auto& icon = Box(panel.transform(), "Icon", {0, 0, 400, 200});
    icon.color = {1, 0.5f, 1, 1};
    icon.sprite = Sprite::Shape("Star", SpriteShape::Star, {0.5f, 1, 1, 0.5f});
    auto& label = GameObject::Create("Label", &panel.transform()).AddComponent<Text>();
    label.text = "关卡 3";
    auto& button = panel.gameObject().AddComponent<Button>();
    button.targetGraphic = &icon;
    button.SetInteractable(false);

    panel.transform().SetLocalScale({0.5f, 0.5f, 1});
    auto items = canvas.DrawList();
    ASSERT_EQ(items.size(), 2u);
    // Half of 400 x 200 around the centre 300, 200 runs from 200 to 400 and from 150 to 250.
    ExpectRectNear(items[0].rect, {200, 150, 200, 100}, "scaled around the panel's centre");
    EXPECT_EQ(items[0].scale, glm::vec2(0.5f, 0.5f));
    glm::vec4 expected = glm::vec4(1, 0.5f, 1, 1) * glm::vec4(0.5f, 1, 1, 0.5f) * button.disabledColor;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(items[0].color, expected, 1e-5f))) << "colour × sprite × button tint";
    EXPECT_EQ(items[1].graphic, &label);
    EXPECT_EQ(items[1].color, label.color) << "the label is not the button's target";

    panel.transform().SetLocalScale({1, 1, 1});
    panel.transform().SetLocalEulerAngles({0, 0, 90});
    items = canvas.DrawList();
    // The rect is the upright box around the turned corners, so width and height swap. Corners
    // keep their index: the lower-left one, at -200, -100 from the centre, turns to 100, -200 and
    // lands on 400, 0.
    ExpectRectNear(items[0].rect, {200, 0, 200, 400}, "rotated a quarter turn");
    EXPECT_TRUE(glm::all(glm::epsilonEqual(items[0].corners[0], glm::vec2(400, 0), 1e-3f))) << "lower-left turned";
}

TEST_F(CanvasTest, RectMaskClipsWhatIsBelowIt) {
    auto& window = Box(root(), "Window", {100, 100, 200, 200});
    window.gameObject().AddComponent<RectMask>();
    // On the canvas the window spans 100 to 300 in x. Inside lies at 150 to 250, Across at 250 to
    // 350 and is cut at 300, and Outside starts at 350.
    auto& strip = Place(window.transform(), "Strip", {0, 0, 200, 200});
    Box(strip.transform(), "Inside", {50, 50, 100, 100});
    Box(strip.transform(), "Across", {150, 0, 100, 100});
    Box(strip.transform(), "Outside", {250, 0, 100, 100});

    auto items = canvas.DrawList();
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(items), (V{"Window", "Inside", "Across"})) << "nothing outside the window is drawn";
    EXPECT_FALSE(items[0].clipped) << "the mask's own graphic is not clipped";
    ExpectRectNear(items[2].clipRect, {100, 100, 200, 200}, "clip in canvas units");
    EXPECT_EQ(TopAt({260, 150}), "Across");
    EXPECT_EQ(TopAt({320, 150}), "(none)") << "the hidden part of a widget is not hit";
    EXPECT_EQ(TopAt({400, 150}), "(none)");

    strip.SetAnchoredPosition({-150, 0});  // slide the strip left, as a scroller does
    // Inside now ends at 100, exactly on the window's left edge: touching without overlap counts
    // as outside.
    EXPECT_EQ(Names(canvas.DrawList()), (V{"Window", "Across", "Outside"}));
}

// A draw list asked for again while nothing changed is the one kept; any change shows in the next one,
// exactly as a list collected afresh.
TEST_F(CanvasTest, AKeptDrawListFollowsEveryChange) {
    auto& panel = Box(root(), "Panel", {100, 100, 400, 400});
    auto& mask = panel.gameObject().AddComponent<RectMask>();
    // Starts off so that switching it on can be one of the changes. Item reaches from 300 to 500
    // in a panel 400 wide, which leaves something to clip.
    mask.SetEnabled(false);
    auto& item = Box(panel.transform(), "Item", {300, 50, 200, 100});
    auto& spare = Place(root(), "Spare", {0, 0, 10, 10});  // editing it makes the next list collected afresh
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up on the same objects, so their order matters: each "on" needs the "off"
    // before it, and destroying item has to come last.
    const Case cases[] = {
        {"nothing", [] {}},
        {"a move",
         [&] {
             item.transform().SetLocalPosition({320, 80, 0});
         }},
        {"a scale above",
         [&] {
             panel.transform().SetLocalScale({0.5f, 0.5f, 1});
         }},
        {"a turn",
         [&] {
             item.transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"a colour",
         [&] {
             item.color = {1, 0, 0, 0.5f};
         }},
        {"a mask switched on", [&] { mask.SetEnabled(true); }},
        {"a graphic switched off", [&] { item.SetEnabled(false); }},
        {"a graphic switched on", [&] { item.SetEnabled(true); }},
        {"an object hidden", [&] { item.gameObject().SetActive(false); }},
        {"an object shown", [&] { item.gameObject().SetActive(true); }},
        {"an object being destroyed", [&] { GameObject::Destroy(item.gameObject()); }},
    };
    // Compares without tolerance, since a kept list has to match a fresh one exactly. The size
    // check must come first: std::equal with three iterators would read past the end of a shorter
    // second list.
    auto same = [](const std::vector<UiDrawItem>& a, const std::vector<UiDrawItem>& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& x, auto& y) {
                   return x.graphic == y.graphic && std::memcmp(&x.corners, &y.corners, sizeof x.corners) == 0 &&
                          x.rect == y.rect && x.scale == y.scale && x.color == y.color && x.clipped == y.clipped &&
                          x.clipRect == y.clipRect;
               });
    };
    float spareWidth = 10;
    for (const Case& c : cases) {
        const auto before = canvas.DrawList();
        EXPECT_TRUE(same(canvas.DrawList(), before)) << c.what << ": asked again";
        c.change();
        const auto kept = canvas.DrawList();
        EXPECT_EQ(same(kept, before), std::string(c.what) == "nothing") << c.what;
        // The width grows with each case, 11, 12 and so on, so that every write is a real change.
        // Spare has no graphic, so the edit leaves the items themselves alone.
        spare.sizeDelta = {++spareWidth, 10};
        EXPECT_TRUE(same(kept, canvas.DrawList())) << c.what << ": as collected afresh";
    }
}

}  // namespace
