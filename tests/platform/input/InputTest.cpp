/*
 * Checks how raw key, mouse and touch events become the state a frame sees. Events are fed between
 * frames, and engine.Step() publishes them as down, up, phase and movement for that one frame.
 * Held keys and the axes made from them change at once, and key listeners are called at once too.
 * A touch also drives the primary pointer, so code written for the mouse works with a finger.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    // Declared before `input`, so the engine exists by the time Input::current() is called. Each
    // test gets a new fixture and with it a new engine.
    Engine engine;
    Input& input = Input::current();
};

TEST_F(InputTest, KeyPressIsDownForExactlyTheNextFrame) {
    input.KeyPressed(KeyCode::Space);
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space)) << "fed between frames: the next frame sees it";
    engine.Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space));
    EXPECT_TRUE(input.anyKeyDown());
    ASSERT_EQ(input.keyEvents().size(), 1u);
    EXPECT_TRUE(input.keyEvents()[0].pressed);
    engine.Step();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input.GetKey(KeyCode::Space)) << "still held";
    EXPECT_TRUE(input.keyEvents().empty());

    input.KeyReleased(KeyCode::Space);
    engine.Step();
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input.GetKey(KeyCode::Space));
    engine.Step();
    EXPECT_FALSE(input.GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, ATapWithinOneFrameIsNotLost) {
    // Both edges fall into the same frame, so down and up are true together while the held state
    // is already false.
    input.MouseButtonPressed(0, {10, 20});
    input.MouseButtonReleased(0, {10, 20});
    input.KeyPressed(KeyCode::R);
    input.KeyReleased(KeyCode::R);
    engine.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::R));
    EXPECT_TRUE(input.GetKeyUp(KeyCode::R));

    // A touch has one phase per frame, so a tap within a frame is spread over two: Began, then
    // Ended, and after that the touch is gone.
    input.TouchBegan(7, {5, 5});
    input.TouchEnded(7, {5, 5});
    engine.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    engine.Step();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended) << "the end follows in the next frame";
    engine.Step();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, EventsUnreadInTheirFrameDoNotLeakIntoLaterFrames) {
    input.KeyPressed(KeyCode::A);
    input.MouseMoved({0, 0});
    // A movement of 30 in the first frame, which must read 0 in the second. The held key A is
    // state and not an event, so it stays.
    input.MouseMoved({30, 0});
    engine.Step();  // nobody looks in this frame
    engine.Step();
    EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_TRUE(input.GetKey(KeyCode::A));
}

TEST_F(InputTest, TouchDrivesThePrimaryPointerAndItsAxes) {
    input.TouchBegan(3, {100, 200});
    engine.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(100, 200));
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f) << "a new touch does not jump";

    // Moves within a frame add up: x goes 100, 112, 120, which is +20, and y goes 200, 190, 185,
    // which is -15. The axis turns y round to +15, while deltaPosition keeps the screen's sign.
    input.TouchMoved(3, {112, 190});
    input.TouchMoved(3, {120, 185});
    engine.Step();
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 20.0f);
    EXPECT_EQ(input.GetAxisRaw("Mouse Y"), 15.0f) << "up is positive while screen y grows downwards";
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(20, -15));

    engine.Step();
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.0f);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(input.GetMouseButton(0));

    input.TouchEnded(3, {120, 185});
    engine.Step();
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    // An ended touch is still listed for the frame in which it ends, so its phase can be read.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    std::vector<PointerEvent> seen;
    // `seen` is declared before the handle and so outlives it; the listener cannot write to a
    // vector that is gone.
    auto listening = input.AddPointerListener([&](const PointerEvent& e) { seen.push_back(e); });
    input.multiTouchEnabled = false;
    input.TouchBegan(0, {10, 10});
    // Finger 0 is already down, so the whole life of finger 1 is dropped: no touch is counted and
    // no listener is called for it.
    input.TouchBegan(1, {50, 50});
    input.TouchMoved(1, {60, 60});
    input.TouchEnded(1, {60, 60});
    engine.Step();
    EXPECT_EQ(input.touchCount(), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].pointerId, 0);

    input.multiTouchEnabled = true;
    // The finger has to begin anew after the switch, as its earlier touch was ignored. Finger 0 is
    // still down, which makes two.
    input.TouchBegan(1, {50, 50});
    engine.Step();
    EXPECT_EQ(input.touchCount(), 2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].primary) << "the second finger is not the primary pointer";
    EXPECT_EQ(input.mousePosition(), glm::vec2(10, 10));
}

TEST_F(InputTest, NamedAxes) {
    EXPECT_EQ(input.GetAxisRaw("Joystick Move X"), 0.0f) << "an axis nothing drives reads 0";
    input.SetAxis("Joystick Move X", -0.5f);
    EXPECT_EQ(input.GetAxisRaw("Joystick Move X"), -0.5f);
    // The mouse axes are computed from pointer movement, so setting one by hand is refused.
    EXPECT_THROW(input.SetAxis("Mouse X", 1), std::invalid_argument);

    // No Step comes between the presses and the reads, as these axes follow the held keys
    // directly. The left arrow gives -1, and D adds +1 to make 0.
    input.KeyPressed(KeyCode::LeftArrow);
    input.KeyPressed(KeyCode::W);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), -1.0f);
    EXPECT_EQ(input.GetAxisRaw("Vertical"), 1.0f);
    input.KeyPressed(KeyCode::D);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f) << "both sides held cancel out";

    input.MouseWheel(2);
    // The wheel, unlike the keys above, is a per-frame movement and is read after a Step.
    engine.Step();
    EXPECT_EQ(input.GetAxisRaw("Mouse ScrollWheel"), 2.0f);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingWithUpEvents) {
    input.KeyPressed(KeyCode::Space);
    input.MouseButtonPressed(1, {1, 1});
    input.TouchBegan(0, {5, 5});
    engine.Step();
    std::vector<PointerEvent> pointers;
    // Added after the presses, so `pointers` holds only what ReleaseAll brings about.
    auto listening = input.AddPointerListener([&](const PointerEvent& e) { pointers.push_back(e); });
    input.ReleaseAll();
    engine.Step();
    EXPECT_FALSE(input.anyKey());
    EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(input.GetMouseButtonUp(1));
    // The touch is canceled, not ended, so that a game does not take losing the input for a
    // finished tap.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
    bool canceled = false;
    // The released mouse button may send events too, so the cancel is looked for anywhere in the
    // list.
    for (auto& p : pointers) canceled |= p.type == PointerEvent::Type::Cancel;
    EXPECT_TRUE(canceled);
}

TEST_F(InputTest, KeyListenersHearPressesAtOnceAndRepeats) {
    std::vector<KeyEvent> heard;
    auto listening = input.AddKeyListener([&](const KeyEvent& e) { heard.push_back(e); });
    input.KeyPressed(KeyCode::Escape);
    input.KeyPressed(KeyCode::Escape, true);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].repeat);
    EXPECT_TRUE(heard[1].repeat);
    // Resetting the handle removes the listener, so the release below is not heard.
    listening.Reset();
    input.KeyReleased(KeyCode::Escape);
    EXPECT_EQ(heard.size(), 2u);
    engine.Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape)) << "a repeat is no second press";
    // The frame's list still has all three events, press, repeat and release, whether or not a
    // listener was there.
    EXPECT_EQ(input.keyEvents().size(), 3u);
}

}  // namespace
