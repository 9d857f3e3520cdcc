#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"

// A system runs exactly while its registration lasts, wherever the registration is moved.
TEST(RegistrationTest, ASystemRunsWhileItsHandleLastsAndStopsOnce) {
    Engine engine;
    int a = 0, b = 0;
    Registration first = engine.AddSystem(SystemPhase::Tweens, [&] { ++a; });
    Registration kept;
    {
        Registration second = engine.AddSystem(SystemPhase::Tweens, [&] { ++b; });
        kept = std::move(second);  // the moved-from handle removes nothing when it goes
    }
    engine.Step();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    kept = std::move(first);  // the system `kept` held is removed; `first`'s goes on under `kept`
    engine.Step();
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(kept);

    kept.Reset();
    kept.Reset();
    engine.Step();
    EXPECT_EQ(a, 2);
    EXPECT_FALSE(kept);
}

// A handle may outlive the engine it was registered with.
TEST(RegistrationTest, AHandleThatOutlivesItsRegistryDoesNothing) {
    std::vector<Registration> handles;
    {
        Engine engine;
        handles.push_back(engine.AddSystem(SystemPhase::LateUpdate, [] {}));
        EXPECT_TRUE(handles.back());
    }
    EXPECT_FALSE(handles.back());
    handles.clear();  // under the sanitizers: no call into the engine that is gone
}
