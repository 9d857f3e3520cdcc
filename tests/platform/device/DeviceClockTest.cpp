#include <gtest/gtest.h>

#include "platform/device/DeviceClock.h"
#include "platform/device/ManualDeviceClock.h"

namespace {

using namespace std::chrono;

TEST(DeviceClockTest, TextFormRoundTripsAndTakesOnlyTheExactPatternOfARealDate) {
    // Covers a leap day, the last second of a day and a year that needs its leading zero.
    for (const char* text : {"2026-12-24 10:00:00", "2028-02-29 23:59:59", "0999-01-01 00:00:00"}) {
        auto parsed = DeviceClock::Parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(DeviceClock::Format(*parsed), text);
    }
    // Each text misses in one way, such as a trailing space, a full-width digit, a sign in the
    // year, or 29 February in 2027, which is no leap year.
    for (const char* text :
         {"", "2026-12-24", "2026-12-24 10:00", "2026-12-24T10:00:00", "2026-12-24 10:00:00 ", "2026/12/24 10:00:00",
          "2026-13-01 10:00:00", "2027-02-29 10:00:00", "2026-04-31 10:00:00", "2026-12-24 24:00:00",
          "2026-12-24 10:60:00", "2026-12-24 10:00:60", "２026-12-24 10:00:00", "+026-12-24 10:00:00"})
        EXPECT_FALSE(DeviceClock::Parse(text)) << "'" << text << "' should not parse";
}

TEST(DeviceClockTest, ManualClockStandsStillMovesBothWaysAndRunsWithItsSource) {
    const auto start = *DeviceClock::Parse("2026-12-24 10:00:00");
    ManualDeviceClock still(start);
    EXPECT_EQ(still.Now(), start);
    still.Advance(hours(25));
    EXPECT_EQ(DeviceClock::Format(still.Now()), "2026-12-25 11:00:00");
    still.Advance(-hours(30));
    EXPECT_EQ(DeviceClock::Format(still.Now()), "2026-12-24 05:00:00");

    double seconds = 100;
    ManualDeviceClock running(start, [&] { return seconds; });
    seconds = 102.7;
    EXPECT_EQ(DeviceClock::Format(running.Now()), "2026-12-24 10:00:02");
    running.Set(*DeviceClock::Parse("2027-01-01 00:00:00"));
    seconds = 104;
    EXPECT_EQ(DeviceClock::Format(running.Now()), "2027-01-01 00:00:01");

    // The process's clock is the system's until one is installed, and again after.
    DeviceClock& system = DeviceClock::current();
    DeviceClock::SetCurrent(&still);
    EXPECT_EQ(&DeviceClock::current(), &still);
    DeviceClock::SetCurrent(nullptr);
    EXPECT_EQ(&DeviceClock::current(), &system);
}

}  // namespace
