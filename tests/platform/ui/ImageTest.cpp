/*
 * Checks the fill of an image: how the amount is limited, and which part of the unit square the
 * fill polygon covers. Measure reduces a polygon to its area and centroid, so the cases state what
 * is visible without fixing the number or order of the vertices. One image from the fixture is
 * reused throughout, so each case sets the complete fill state before asking for the polygon.
 */
#include <cmath>
#include <limits>

#include "tests/platform/ui/UiFixture.h"

namespace {

class ImageTest : public UiFixture {
protected:
    // Base class members are constructed first, so the canvas behind root() already exists when
    // this initialiser runs.
    Image& image = Box(root(), "Gauge", {0, 0, 100, 100});
};

// Area and centroid of a triangle fan around its first point.
struct FanShape {
    float area = 0;
    glm::vec2 centroid{0};
};
FanShape Measure(const std::vector<glm::vec2>& fan) {
    FanShape s;
    // Written as i + 1 < size because size() - 1 would wrap around for an empty fan; fewer than
    // three points give area 0.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        glm::vec2 u = fan[i] - fan[0], v = fan[i + 1] - fan[0];
        // Half the cross product is the triangle's area; the absolute value makes the winding
        // direction irrelevant.
        float a = std::abs(u.x * v.y - u.y * v.x) / 2;
        s.area += a;
        // A triangle's centroid is the mean of its corners. Weighting by area lets the fan's
        // triangles be summed and divided once at the end.
        s.centroid += a * (fan[0] + fan[i] + fan[i + 1]) / 3.0f;
    }
    // An empty or flat fan keeps centroid (0, 0) instead of dividing by zero.
    if (s.area > 0) s.centroid /= s.area;
    return s;
}

TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
    const std::pair<float, float> cases[] = {
        {0.4f, 0.4f}, {-0.2f, 0}, {1.5f, 1}, {std::numeric_limits<float>::infinity(), 1}, {0, 0}, {1, 1}};
    for (auto [in, out] : cases) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
    // Starts from a value that is neither bound, so keeping it can be told from clamping.
    image.SetFillAmount(0.3f);
    image.SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.3f) << "not a number leaves the amount as it was";

    // A loading bar that adds frame time over a duration reaches exactly 1 and stops there.
    image.SetFillAmount(0);
    int frames = 0;
    // The amounts run 0.3, 0.6, 0.9 and then 1.2 clamped to 1, hence four frames. The limit of 100
    // ends the loop if the amount stops growing.
    while (image.fillAmount() < 1 && frames < 100) {
        image.SetFillAmount(image.fillAmount() + 0.3f);
        ++frames;
    }
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(image.fillAmount(), 1);
}

TEST_F(ImageTest, FillPolygonShowsTheFilledShare) {
    struct Case {
        const char* what;
        FillMethod method;
        // The cases show Default standing for the left edge in a horizontal fill and for the
        // bottom in vertical and radial ones.
        FillOrigin origin;
        bool clockwise;
        float amount;
        float area;
        glm::vec2 centroid;
    };
    // Coordinates are fractions of the rect with y up. The radial eighth is the triangle (0.5,
    // 0.5), (1, 0.5), (1, 1) with area 0.5 * 0.5 / 2 = 0.125. For three quarters the centroid is
    // (0.5 - 0.25 * 0.25) / 0.75 = 0.5833 on both axes.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, FillOrigin::Default, true, 0.25f, 0.25f, {0.125f, 0.5f}},
        {"horizontal from the right", FillMethod::Horizontal, FillOrigin::Right, true, 0.25f, 0.25f, {0.875f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, FillOrigin::Default, true, 0.5f, 0.5f, {0.5f, 0.25f}},
        {"vertical from the top", FillMethod::Vertical, FillOrigin::Top, true, 0.5f, 0.5f, {0.5f, 0.75f}},
        {"radial from the bottom, clockwise: lower-left quarter",
         FillMethod::Radial360,
         FillOrigin::Default,
         true,
         0.25f,
         0.25f,
         {0.25f, 0.25f}},
        {"radial from the bottom, anticlockwise",
         FillMethod::Radial360,
         FillOrigin::Bottom,
         false,
         0.25f,
         0.25f,
         {0.75f, 0.25f}},
        {"radial from the top, clockwise: right half",
         FillMethod::Radial360,
         FillOrigin::Top,
         true,
         0.5f,
         0.5f,
         {0.75f, 0.5f}},
        {"radial eighth from the right",
         FillMethod::Radial360,
         FillOrigin::Right,
         false,
         0.125f,
         0.125f,
         {(0.5f + 1 + 1) / 3, (0.5f + 0.5f + 1) / 3}},
        {"radial, three quarters",
         FillMethod::Radial360,
         FillOrigin::Left,
         true,
         0.75f,
         0.75f,
         {0.5f + 0.25f / 3, 0.5f + 0.25f / 3}},  // all but the lower-left quarter
        {"radial, full", FillMethod::Radial360, FillOrigin::Default, true, 1, 1, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillClockwise = c.clockwise;
        image.SetFillAmount(c.amount);
        FanShape s = Measure(image.FillPolygon());
        EXPECT_NEAR(s.area, c.area, 1e-4f) << c.what;
        // Area alone could not tell a fill from the left from one from the right; the centroid
        // does.
        EXPECT_NEAR(s.centroid.x, c.centroid.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.centroid.y, c.centroid.y, 1e-3f) << c.what;
        // A polygon could match both measures and still reach outside the square, so each vertex
        // is checked as well.
        for (glm::vec2 p : image.FillPolygon())
            EXPECT_TRUE(p.x >= -1e-5f && p.x <= 1 + 1e-5f && p.y >= -1e-5f && p.y <= 1 + 1e-5f) << c.what;
    }
    image.SetFillAmount(0);
    // Zero gives no polygon at all rather than one without area.
    EXPECT_TRUE(image.FillPolygon().empty());
}

}  // namespace
