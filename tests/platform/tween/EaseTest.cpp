/*
 * Checks the easing curves by sampling EaseValue at fixed times. One table holds the value of each
 * curve halfway through and drives the endpoint, midpoint, clamping and continuity checks. A
 * second list ties InOut curves to their In curves, so the two halves are checked against each
 * other as well as against constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/Ease.h"

namespace {

struct EaseCase {
    Ease ease;
    const char* name;
    float atHalf;  // the eased progress at t = 0.5
};

// Midpoints may lie outside 0 to 1: InBack is still below its start at half time, and OutBack is
// already past its end.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.5f},
    {Ease::InSine, "InSine", 0.2928932f},
    {Ease::OutSine, "OutSine", 0.7071068f},
    {Ease::InOutSine, "InOutSine", 0.5f},
    {Ease::InQuad, "InQuad", 0.25f},
    {Ease::OutQuad, "OutQuad", 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.5f},
    {Ease::InCubic, "InCubic", 0.125f},
    {Ease::OutCubic, "OutCubic", 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.5f},
    {Ease::InQuart, "InQuart", 0.0625f},
    {Ease::OutQuart, "OutQuart", 0.9375f},
    {Ease::InOutQuart, "InOutQuart", 0.5f},
    {Ease::InQuint, "InQuint", 0.03125f},
    {Ease::OutQuint, "OutQuint", 0.96875f},
    {Ease::InOutQuint, "InOutQuint", 0.5f},
    {Ease::InExpo, "InExpo", 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.5f},
    {Ease::InCirc, "InCirc", 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.5f},
    {Ease::InBack, "InBack", -0.0876975f},
    {Ease::OutBack, "OutBack", 1.0876975f},
    {Ease::InOutBack, "InOutBack", 0.5f},
    {Ease::InElastic, "InElastic", -0.015625f},
    {Ease::OutElastic, "OutElastic", 1.015625f},
    {Ease::InOutElastic, "InOutElastic", 0.5f},
    {Ease::InBounce, "InBounce", 0.234375f},
    {Ease::OutBounce, "OutBounce", 0.765625f},
    {Ease::InOutBounce, "InOutBounce", 0.5f},
};

TEST(EaseTest, EveryEaseRunsFromZeroToOneThroughItsKnownMidpoint) {
    // Takes InOutBounce as the last enumerator and the values as running from 0 without gaps.
    ASSERT_EQ(std::size(kEases), static_cast<size_t>(Ease::InOutBounce) + 1) << "an ease is missing from the table";
    for (const auto& c : kEases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-5);
        // Outside [0, 1] the progress is clamped.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), EaseValue(c.ease, 0));
        EXPECT_EQ(EaseValue(c.ease, 2), EaseValue(c.ease, 1));
        // No jumps: the branches of the piecewise eases meet.
        float previous = EaseValue(c.ease, 0);
        for (int i = 1; i <= 200; ++i) {
            float v = EaseValue(c.ease, static_cast<float>(i) / 200);
            // The limit is tight on purpose: a quarter circle such as OutCirc climbs to sqrt(1 -
            // 0.995²) = 0.0999 in its first step of 0.005. Fewer steps would need a higher limit.
            EXPECT_LT(std::abs(v - previous), 0.1f) << "at t = " << static_cast<float>(i) / 200;
            previous = v;
        }
    }
}

TEST(EaseTest, InOutEasesMirrorTheirHalves) {
    // The first quarter of an InOut ease is the In ease squeezed into half the time and height.
    const std::pair<Ease, Ease> pairs[] = {
        {Ease::InOutSine, Ease::InSine},   {Ease::InOutQuad, Ease::InQuad},       {Ease::InOutCubic, Ease::InCubic},
        {Ease::InOutQuart, Ease::InQuart}, {Ease::InOutQuint, Ease::InQuint},     {Ease::InOutExpo, Ease::InExpo},
        {Ease::InOutCirc, Ease::InCirc},   {Ease::InOutElastic, Ease::InElastic}, {Ease::InOutBounce, Ease::InBounce}};
    // InOutBack is not in the list, so this relation is not claimed for it.
    for (auto [inOut, in] : pairs) {
        SCOPED_TRACE(static_cast<int>(inOut));
        for (float t : {0.1f, 0.25f, 0.4f}) {
            // For InOutQuad at t = 0.25, InQuad(0.5) / 2 = 0.125, and the mirrored point at 0.75
            // gives 0.875. The sampled t stay below 0.5 so that 2t stays inside the In curve.
            EXPECT_NEAR(EaseValue(inOut, t), EaseValue(in, 2 * t) / 2, 1e-5);
            EXPECT_NEAR(EaseValue(inOut, 1 - t), 1 - EaseValue(in, 2 * t) / 2, 1e-5);
        }
    }
}

}  // namespace
