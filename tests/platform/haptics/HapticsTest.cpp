/*
 * Checks the path of a haptic pulse: a feedback type is turned into a strength and a duration,
 * handed to the device if one is set, and recorded with whether it was felt. A fake motor stands
 * in for the hardware and can be told to report that it is disconnected. The last test uses the
 * SDL device itself and needs a machine with no rumble controller.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/SdlRumble.h"

namespace {

class FakeMotor final : public HapticDevice {
public:
    // The pulse is noted even when disconnected. The return value is what ends up as `felt` in the
    // record.
    bool Rumble(float strength, int milliseconds) override {
        felt.emplace_back(strength, milliseconds);
        return connected;
    }
    bool connected = true;
    std::vector<std::pair<float, int>> felt;
};

TEST(HapticsTest, EveryFeedbackTypeIsAPulseOfItsOwn) {
    const HapticFeedback all[] = {HapticFeedback::Success,      HapticFeedback::Warning,
                                  HapticFeedback::Failure,      HapticFeedback::LightImpact,
                                  HapticFeedback::MediumImpact, HapticFeedback::HeavyImpact,
                                  HapticFeedback::SoftImpact};
    // A set drops equal pairs, so a size of 7 below proves that no two types share both strength
    // and duration.
    std::set<std::pair<float, int>> pulses;
    for (HapticFeedback type : all) {
        const HapticPulse p = PulseOf(type);
        EXPECT_GT(p.strength, 0);
        EXPECT_LE(p.strength, 1);
        EXPECT_GT(p.milliseconds, 0);
        pulses.emplace(p.strength, p.milliseconds);
    }
    EXPECT_EQ(pulses.size(), 7u);
    EXPECT_LT(PulseOf(HapticFeedback::LightImpact).strength, PulseOf(HapticFeedback::HeavyImpact).strength);
}

TEST(HapticsTest, PulsesReachTheDeviceAndTheRecordOnlyWhileActive) {
    Engine engine;
    Haptics& haptics = Haptics::current();
    haptics.Fire(HapticFeedback::Warning);
    ASSERT_TRUE(haptics.last());
    EXPECT_FALSE(haptics.last()->felt) << "no device";

    FakeMotor motor;
    haptics.SetDevice(&motor);
    haptics.Fire(HapticFeedback::HeavyImpact);
    ASSERT_EQ(motor.felt.size(), 1u);
    EXPECT_FLOAT_EQ(motor.felt[0].first, PulseOf(HapticFeedback::HeavyImpact).strength);
    EXPECT_TRUE(haptics.last()->felt);

    // While inactive, Fire reaches neither the motor nor the record: the last entry stays
    // HeavyImpact and the count stays 2.
    haptics.active = false;
    haptics.Fire(HapticFeedback::Failure);
    EXPECT_EQ(motor.felt.size(), 1u);
    EXPECT_EQ(haptics.last()->type, HapticFeedback::HeavyImpact);
    EXPECT_EQ(haptics.count(), 2);

    haptics.active = true;
    motor.connected = false;  // pulled out
    for (size_t i = 0; i < Haptics::Capacity + 5; ++i) haptics.Fire(HapticFeedback::LightImpact);
    EXPECT_EQ(haptics.fired().size(), Haptics::Capacity);
    EXPECT_FALSE(haptics.last()->felt);
    // The record is capped but the count is not: 2 pulses from before plus Capacity + 5 make
    // Capacity + 7.
    EXPECT_EQ(haptics.count(), static_cast<long>(Haptics::Capacity) + 7);
    // The device was given as a pointer to a local, so it is detached before `motor` goes out of
    // scope.
    haptics.SetDevice(nullptr);
}

}  // namespace

namespace {

TEST(SdlRumbleTest, WithoutAControllerAPulseIsNotFeltButStillRecorded) {
    Engine engine;
    SdlRumble rumble;
    if (rumble.Rumble(0.5f, 10)) GTEST_SKIP() << "a rumble controller is connected to this machine";
    EXPECT_FALSE(rumble.connected());
    Haptics::current().SetDevice(&rumble);
    Haptics::current().Fire(HapticFeedback::Success);
    ASSERT_TRUE(Haptics::current().last());
    EXPECT_FALSE(Haptics::current().last()->felt);
    Haptics::current().SetDevice(nullptr);
}

}  // namespace
