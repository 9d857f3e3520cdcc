/*
 * Checks how anchors, pivot, offset and size give a rectangle, and how that rectangle and the
 * plain Transform keep each other up to date. Most tests hang children under one panel and compare
 * canvasRect, which is in canvas units, with numbers worked out from the panel's edges. The
 * queries come straight after the edits with no engine step, so the layout has to be current
 * whenever it is asked for. Changes come from both sides: through layout fields, and through
 * position, scale, rotation or parent on the Transform.
 */
#include "tests/platform/ui/UiFixture.h"

namespace {

class RectTransformTest : public UiFixture {
protected:
    // The parent panel covers canvas x 100..900, y 200..1200.
    RectTransform& panel = Place(root(), "Panel", {100, 200, 800, 1000});
};

TEST_F(RectTransformTest, AnchorsPivotAndStretchGiveTheRect) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        UiRect canvas;
    };
    // The size is the anchor span plus sizeDelta, and the pivot is placed at its share of the span
    // plus the offset. Along the top: width 800 - 40 = 760 and height 0 + 60. The pivot is at (100
    // + 400, 1200 - 10) = (500, 1190), so the rect starts at (500 - 380, 1190 - 60) = (120, 1130).
    const Case cases[] = {
        {"pinned at the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {450, 675, 100, 50}},
        {"pinned lower-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 220, 30, 40}},
        {"pinned upper-right, pivot upper-right", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {30, 40}, {860, 1140, 30, 40}},
        {"stretched both ways with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-100, -200}, {150, 300, 700, 800}},
        {"stretched along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-40, 60}, {120, 1130, 760, 60}},
        {"stretched, pivot lower-left", {.25f, .5f}, {.75f, 1}, {0, 0}, {5, 5}, {0, 0}, {305, 705, 400, 500}},
        // The reference point follows the pivot inside the anchor span, so the rect is where it was.
        {"stretched, pivot lower-right", {.25f, .5f}, {.75f, 1}, {1, 0}, {5, 5}, {0, 0}, {305, 705, 400, 500}},
    };
    for (const Case& c : cases) {
        auto& rt = GameObject::Create(c.what, &panel.transform()).AddComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.sizeDelta = c.sizeDelta;
        rt.SetAnchoredPosition(c.anchoredPosition);
        UiRect local = rt.rect();
        EXPECT_FLOAT_EQ(local.width, c.canvas.width) << c.what;
        EXPECT_FLOAT_EQ(local.height, c.canvas.height) << c.what;
        // rect() is measured from the pivot, so its left edge is at minus the pivot's share of the
        // width.
        EXPECT_FLOAT_EQ(local.x, -c.pivot.x * c.canvas.width) << c.what;
        ExpectRectNear(rt.canvasRect(), c.canvas, c.what);
        // For the upper-right case this is (860 + 30, 1140 + 40) = (890, 1180), the panel's corner
        // moved by (-10, -20).
        glm::vec2 pivotPoint = c.canvas.min() + c.pivot * c.canvas.size();
        EXPECT_NEAR(rt.transform().position().x, pivotPoint.x, 1e-3f) << c.what << ": world position is the pivot";
        EXPECT_NEAR(rt.transform().position().y, pivotPoint.y, 1e-3f) << c.what;
    }
}

TEST_F(RectTransformTest, AnchoredPositionIsKeptWhenTheLayoutAroundChanges) {
    auto& corner = GameObject::Create("Corner", &panel.transform()).AddComponent<RectTransform>();
    // Anchors and pivot edited right after creation, before any query: the object sits at its new anchor.
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    corner.sizeDelta = {30, 40};
    ExpectRectNear(corner.canvasRect(), {870, 1160, 30, 40}, "at the upper-right corner");

    corner.SetAnchoredPosition({-10, -20});
    // The panel's pivot is its lower-left corner, so it shrinks towards (100, 200) and its
    // upper-right corner goes to (700, 1100). Less the offset and the child's size, that gives
    // (660, 1040).
    panel.sizeDelta = {600, 900};
    EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-10, -20));
    ExpectRectNear(corner.canvasRect(), {660, 1040, 30, 40}, "follows the parent's upper-right corner");

    auto& fill = GameObject::Create("Fill", &panel.transform()).AddComponent<RectTransform>();
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    // SetSize takes the resulting size and stores the difference from the anchor span. The panel
    // is 600 x 900 at this moment, so sizeDelta becomes zero and the child keeps filling later
    // sizes.
    fill.SetSize({600, 900});
    EXPECT_EQ(fill.sizeDelta, glm::vec2(0, 0));
    panel.sizeDelta = {400, 500};
    EXPECT_FLOAT_EQ(fill.rect().width, 400);
    ExpectRectNear(fill.canvasRect(), {100, 200, 400, 500}, "stretched child still fills the parent");
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRect) {
    // Tweens and game code move UI objects through their Transform; the rect and anchored position follow.
    auto& icon = Place(panel.transform(), "Icon", {0, 0, 50, 50});
    icon.transform().SetPosition({300, 400, 0});
    ExpectRectNear(icon.canvasRect(), {300, 400, 50, 50}, "moved in canvas units");
    // The new position minus the panel's lower-left corner: (300 - 100, 400 - 200).
    EXPECT_EQ(icon.anchoredPosition(), glm::vec2(200, 200));

    icon.transform().SetLocalPosition(icon.transform().localPosition() + glm::vec3(10, 0, 0));
    EXPECT_EQ(icon.anchoredPosition(), glm::vec2(210, 200));
    // A later change of the parent keeps that anchored position.
    panel.SetAnchoredPosition({0, 0});
    // The panel now starts at the canvas origin, so the icon's canvas position equals its anchored
    // position.
    ExpectRectNear(icon.canvasRect(), {210, 200, 50, 50}, "carried with the parent");
}

TEST_F(RectTransformTest, ReparentingKeepsWhatTheTransformKept) {
    auto& other = Place(root(), "Other", {500, 500, 200, 200});
    other.pivot = {0.5f, 0.5f};  // now covers 400..600: its lower-left corner is not its origin
    auto& a = Place(panel.transform(), "A", {10, 10, 20, 20});
    auto& b = Place(panel.transform(), "B", {10, 10, 20, 20});

    // With true the world position is kept and the offset is worked out again from the new
    // parent's corner at (400, 400): 110 - 400 = -290 and 210 - 400 = -190.
    a.transform().SetParent(&other.transform(), true);
    ExpectRectNear(a.canvasRect(), {110, 210, 20, 20}, "world position stays");
    EXPECT_EQ(a.anchoredPosition(), glm::vec2(-290, -190));

    // With false the offset (10, 10) is kept and the object moves, to (400 + 10, 400 + 10).
    b.transform().SetParent(&other.transform(), false);
    EXPECT_EQ(b.anchoredPosition(), glm::vec2(10, 10));
    ExpectRectNear(b.canvasRect(), {410, 410, 20, 20}, "anchored position stays");
}

TEST_F(RectTransformTest, ScaleAndRotationApplyAroundThePivot) {
    auto& button = Place(root(), "Button", {100, 100, 200, 100});
    button.pivot = {0.5f, 0.5f};
    button.SetAnchoredPosition({200, 150});  // centre stays at (200, 150)
    auto& label = GameObject::Create("Label", &button.transform()).AddComponent<RectTransform>();
    // Stretched with no margins, so the label's rect equals the button's and shows what a child
    // inherits.
    label.anchorMin = {0, 0};
    label.anchorMax = {1, 1};
    label.sizeDelta = {0, 0};

    button.transform().SetLocalScale(glm::vec3(0.8f));
    // 200 x 100 times 0.8 is 160 x 80, and half of that off the centre (200, 150) gives (120,
    // 110).
    ExpectRectNear(button.canvasRect(), {120, 110, 160, 80}, "shrinks around its centre");
    ExpectRectNear(label.canvasRect(), {120, 110, 160, 80}, "children shrink with it");
    EXPECT_FLOAT_EQ(label.rect().width, 200) << "its own rect is unscaled";

    // Back to full size first, so that the numbers below show the rotation alone.
    button.transform().SetLocalScale(glm::vec3(1));
    button.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRectNear(label.canvasRect(), {150, 50, 100, 200}, "a quarter turn swaps width and height");
    // Turned, the label covers x 150..250 and y 50..250. This point is above the unrotated top
    // edge at 200, so it is hit only if the test follows the rotation.
    EXPECT_TRUE(label.ContainsCanvasPoint({160, 240}));
    EXPECT_FALSE(label.ContainsCanvasPoint({290, 150})) << "inside the unrotated rect only";
}

// A layout follows its parent when the parent gets a layout of its own, becomes a canvas or is replaced.
TEST_F(RectTransformTest, TheRectFollowsChangesOfTheParentsLayout) {
    // Made without a rect, so the child starts under a parent that has no layout.
    auto& holder = GameObject::Create("Holder", &panel.transform());
    auto& child = GameObject::Create("Child", &holder.transform()).AddComponent<RectTransform>();
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    child.sizeDelta = {0, 0};
    EXPECT_EQ(child.rect().size(), glm::vec2(0)) << "a plain parent is a rect of no size";
    // Added after the child has been queried; the child must notice that its parent now has a size
    // to stretch over.
    auto& holderRect = holder.AddComponent<RectTransform>();
    holderRect.sizeDelta = {200, 100};
    EXPECT_EQ(child.rect().size(), glm::vec2(200, 100));
    child.transform().SetParent(&panel.transform(), false);
    EXPECT_EQ(child.rect().size(), panel.rect().size());
    // Destroyed while the child is elsewhere and with no step before it returns, so a component
    // marked for destruction must already count as absent.
    GameObject::Destroy(holderRect);
    child.transform().SetParent(&holder.transform(), false);
    EXPECT_EQ(child.rect().size(), glm::vec2(0)) << "the parent's layout is being destroyed";
}

}  // namespace
