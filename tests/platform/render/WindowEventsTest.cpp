/*
 * Feeds hand-built SDL events to a headless window and checks where they end up: application
 * callbacks on a component, held keys and pointer state in the input system, clicks on a UI
 * button, and the renderer's draw flag. The fixture builds the engine first, then the window on
 * top of it, then an object that logs the callbacks. The tests pass events straight to HandleEvent
 * instead of posting them to SDL's queue. Clicks are checked right after the event, while the
 * key-down, button-down and axis checks come after an engine step.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace {

// Writes the callbacks down as words in arrival order, so one vector comparison catches a missing,
// repeated or misplaced callback.
class AppEvents : public Behaviour {
public:
    std::vector<std::string> log;
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}
// Positions are in window pixels with y growing downwards, as SDL reports them.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Fills in the keycode and leaves the scancode unset, so the tests depend on the window reading
// keysym.sym.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

// A headless window needs no display: its event handling and the routing to the UI work the same.
class WindowEventsTest : public ::testing::Test {
protected:
    // Declared before the window, which is constructed with a reference to it; members are built
    // in this order and destroyed in reverse.
    Engine engine;
    Window window{engine, [] {
                      WindowOptions o;
                      o.headless = true;
                      o.width = 270;
                      o.height = 480;
                      return o;
                  }()};
    // Comes last so that the object is created when the engine already exists. The fixture keeps a
    // reference and does not own the component.
    AppEvents& app = GameObject::Create("App").AddComponent<AppEvents>();
};

TEST_F(WindowEventsTest, FocusPauseAndQuitReachTheApplicationOnce) {
    Input& input = Input::current();
    input.KeyPressed(KeyCode::Space);
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // The repeated focus loss must not log a second "blur".
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(input.GetKey(KeyCode::Space)) << "keys held when focus goes are let go";
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(RenderSystem::current().drawEachFrame) << "nothing is drawn while minimised";
    // Hidden after minimised is still the same pause, so the log holds one "pause" and one
    // "resume" for these three events.
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event background{};
    // The mobile background and foreground events pause and resume the game without touching
    // focus, which gives the last two entries of the log.
    background.type = SDL_APP_WILLENTERBACKGROUND;
    window.HandleEvent(background);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    window.HandleEvent(background);
    EXPECT_EQ(app.log, (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause", "resume"}));
    EXPECT_TRUE(RenderSystem::current().drawEachFrame) << "drawing again once back";

    // PumpEvents returns true while the game should go on, and false once a quit was requested.
    EXPECT_TRUE(window.PumpEvents());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window.HandleEvent(quit);
    window.HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_FALSE(window.PumpEvents());
    EXPECT_EQ(app.log.back(), "quit");
    EXPECT_EQ(std::count(app.log.begin(), app.log.end(), "quit"), 1);
}

TEST_F(WindowEventsTest, MouseTouchAndKeysReachInputAndTheUi) {
    EXPECT_EQ(EventSystem::current().screenSize(), glm::vec2(270, 480)) << "the UI knows the window's size";
    GameObject& canvas = GameObject::Create("Canvas");
    // The reference resolution equals the window size, so a canvas unit is one pixel and the
    // button covers the left 100 columns of the top 100 rows.
    canvas.AddComponent<Canvas>().referenceResolution = {270, 480};
    GameObject& buttonObject = GameObject::Create("Button", &canvas.transform());
    buttonObject.AddComponent<Image>();
    Button& button = buttonObject.AddComponent<Button>();
    RectTransform& r = RectTransform::Of(buttonObject);
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};  // the top-left corner
    r.sizeDelta = {100, 100};
    r.SetAnchoredPosition({0, 0});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    engine.Step();

    Input& input = Input::current();
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 40));
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 40));
    EXPECT_EQ(clicks, 1) << "a click near the top-left corner";
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 50, 40));
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 50, 40));
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 400));
    window.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 400));
    EXPECT_EQ(clicks, 1) << "right button, and a click far below the button";
    // Press and release both arrived before this step, yet the button still reads as pressed in
    // it. The position is the last event's, in the same top-left coordinates.
    engine.Step();
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.mousePosition(), glm::vec2(50, 400));

    // Touch positions come normalised to the window; a large SDL finger id is fine.
    window.HandleEvent(Finger(SDL_FINGERDOWN, 987654321012LL, 0.1f, 0.05f));
    // On the 270 by 480 window this touch lands at (27, 24), inside the button.
    window.HandleEvent(Finger(SDL_FINGERUP, 987654321012LL, 0.1f, 0.05f));
    EXPECT_EQ(clicks, 2);
    window.HandleEvent(Finger(SDL_FINGERDOWN, 5, 0.1f, 0.05f));
    window.HandleEvent(Finger(SDL_FINGERMOTION, 5, 0.9f, 0.9f));
    window.HandleEvent(Finger(SDL_FINGERUP, 5, 0.9f, 0.9f));
    EXPECT_EQ(clicks, 2) << "released away from the button";
    engine.Step();
    // The finger went from x = 27 to x = 243, and the axis gives that move in pixels: 216.
    EXPECT_EQ(input.GetAxisRaw("Mouse X"), 0.8f * 270);

    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_1));
    window.HandleEvent(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    engine.Step();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Alpha1));
    EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
}

TEST_F(WindowEventsTest, AHeadlessWindowDrawsNothingAndSaysSoForScreenshots) {
    EXPECT_TRUE(window.headless());
    EXPECT_EQ(window.rendererName(), "null");
    EXPECT_EQ(std::string(RenderSystem::current().renderer().name()), "null");
    EXPECT_EQ(RenderSystem::current().screenSize(), glm::ivec2(270, 480));
    engine.RunFrames(3);
    std::string error;
    // With no picture to save, the call returns false and puts the reason in the error text.
    EXPECT_FALSE(window.SaveScreenshot(::testing::TempDir() + "tw_headless.png", &error));
    EXPECT_NE(error.find("headless"), std::string::npos) << error;
}

}  // namespace
