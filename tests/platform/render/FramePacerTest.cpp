#include <gtest/gtest.h>

#include <vector>

#include "platform/render/FramePacer.h"

namespace {

// Runs frames that each take `work` seconds, sleeping what the pacer asks; returns the present times.
std::vector<double> RunFrames(FramePacer& pacer, const std::vector<double>& work) {
    std::vector<double> presents;
    double now = 0;
    for (double w : work) {
        now += w;
        presents.push_back(now);
        now += pacer.AfterPresent(now);
    }
    return presents;
}

TEST(FramePacerTest, PacesToTheRefreshRateWhereTheSwapDoesNotWait) {
    struct Case {
        const char* what;
        double refreshHz;
        double period;
    };
    for (const Case& c :
         {Case{"a 90 Hz display", 90, 1.0 / 90}, Case{"an unknown rate counts as 60 Hz", 0, 1.0 / 60}}) {
        FramePacer pacer(c.refreshHz, false);
        EXPECT_TRUE(pacer.pacing()) << c.what;
        auto presents = RunFrames(pacer, std::vector<double>(20, 0.001));
        for (size_t i = 2; i < presents.size(); ++i)
            EXPECT_NEAR(presents[i] - presents[i - 1], c.period, 1e-9) << c.what << ", frame " << i;
    }
}

TEST(FramePacerTest, LateFramesStartAtOnceAndAStallStartsANewCadence) {
    FramePacer pacer(50, false);  // 20 ms slots
    auto presents = RunFrames(pacer, {0.001, 0.001, 0.025, 0.001, 0.001, 0.100, 0.001, 0.001});
    // Slots start at 1, 21, 41, 61 ms... The 25 ms frame started at 21 ms overruns its slot: the frame after
    // it starts at once, and the one after that in its slot of the old cadence (61 ms).
    EXPECT_NEAR(presents[3] - presents[2], 0.001, 1e-9);
    EXPECT_NEAR(presents[4], 0.062, 1e-9);
    // After a stall of 100 ms the next frame starts at once, and the ones after it are a slot apart, not
    // rushed to catch up.
    EXPECT_NEAR(presents[6] - presents[5], 0.001, 1e-9);
    EXPECT_NEAR(presents[7] - presents[6], 0.020, 1e-9);
}

TEST(FramePacerTest, WatchesFirstWhereTheSwapShouldWait) {
    FramePacer honoured(60, true);
    auto presents = RunFrames(honoured, std::vector<double>(3 * FramePacer::DetectionFrames, 1.0 / 60));
    EXPECT_FALSE(honoured.pacing()) << "frames that come once per refresh are left alone";
    EXPECT_NEAR(presents.back() - presents.front(), (presents.size() - 1) / 60.0, 1e-9);

    FramePacer ignored(60, true);
    RunFrames(ignored, std::vector<double>(FramePacer::DetectionFrames + 1, 0.002));
    EXPECT_TRUE(ignored.pacing()) << "a display that ignores the swap interval is found out within the window";
    auto paced = RunFrames(ignored, std::vector<double>(10, 0.002));
    EXPECT_NEAR(paced.back() - paced[paced.size() - 2], 1.0 / 60, 1e-9);
}

}  // namespace
