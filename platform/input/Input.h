#pragma once
// Input: pointer (mouse and touch), keyboard and named axes, per engine (Input::current(), or
// Input::current() for the running engine).
//
// The window's event pump (or a test) feeds raw events in between frames; game code reads them during
// the next frame. Everything fed before frame N runs is what frame N sees: GetKeyDown, GetMouseButtonDown,
// the touch phases, the pointer deltas and this frame's event queues hold for exactly that frame and are
// gone in the frame after. A press and release that both arrive before one frame are both seen (down and
// up in that frame), so quick taps are never lost.
//
// Screen positions are pixels of the drawable area with the origin at the top-left corner and y down,
// the same screen positions the UI uses.
//
// The primary pointer is the mouse, or the first finger down when touching: it drives mouse button 0,
// mousePosition and the "Mouse X" / "Mouse Y" axes, so code written for the mouse also works with touch.
// With multiTouchEnabled false, fingers that go down while another is held are ignored.
//
// Named axes (raw values, no smoothing):
//   "Mouse X", "Mouse Y"      primary pointer movement this frame, in pixels (right and up positive:
//                             "Mouse Y" is the negated screen y movement)
//   "Mouse ScrollWheel"       wheel steps this frame (away from the user positive)
//   "Horizontal", "Vertical"  -1, 0 or 1 from the arrow keys and A/D, W/S held
//   any other name            the value last given with SetAxis (a virtual joystick, a test), else 0
//
// Losing focus releases every held key, button and finger (with their up events), so nothing stays
// stuck while the window is in the background.

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"
#include "platform/input/KeyCode.h"

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};  // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool pressed = false;  // false: released
    bool repeat = false;   // a key-repeat of a held key
};

// One pointer event, in the order they arrived. Mouse buttons use pointer ids -1 (left), -2 (right) and
// -3 (middle); a touch uses its finger id (0 and up). Moves of the mouse with no button held use id -1.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };
    Type type = Type::Down;
    int pointerId = -1;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    bool primary = true;  // the primary pointer (mouse, or the first finger down)
};

class Input : public EngineService<Input> {
public:
    static constexpr int kMouseButtons = 3;

    explicit Input(Engine& engine);
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    bool multiTouchEnabled = true;

    // --- Feeding (the window's event pump, tests) ---
    void KeyPressed(KeyCode key, bool repeat = false);
    void KeyReleased(KeyCode key);
    void MouseMoved(glm::vec2 position);
    void MouseButtonPressed(int button, glm::vec2 position);
    void MouseButtonReleased(int button, glm::vec2 position);
    void MouseWheel(float steps);
    void TouchBegan(int fingerId, glm::vec2 position);
    void TouchMoved(int fingerId, glm::vec2 position);
    void TouchEnded(int fingerId, glm::vec2 position);
    void TouchCanceled(int fingerId);
    // Sets a named axis that no device drives (a virtual joystick).
    void SetAxis(const std::string& name, float value);
    // Releases everything held (focus lost).
    void ReleaseAll();

    // --- Queries for the current frame ---
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key);
    bool GetKeyUp(KeyCode key);
    // Any key or mouse button held / pressed this frame.
    bool anyKey() const;
    bool anyKeyDown();

    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button);
    bool GetMouseButtonUp(int button);
    glm::vec2 mousePosition() const { return mousePosition_; }
    bool mousePresent() const { return mousePresent_; }

    int touchCount();
    Touch GetTouch(int index);
    const std::vector<Touch>& touches();

    float GetAxisRaw(const std::string& name);
    float GetAxis(const std::string& name) { return GetAxisRaw(name); }

    // This frame's key and pointer events, in arrival order.
    const std::vector<KeyEvent>& keyEvents();
    const std::vector<PointerEvent>& pointerEvents();

    // Listeners are called at once when an event is fed (before the frame that sees it), for as long as
    // the returned registration lasts.
    Registration AddKeyListener(std::function<void(const KeyEvent&)> listener);
    Registration AddPointerListener(std::function<void(const PointerEvent&)> listener);

private:
    struct FrameEvents {
        long frame = -1;
        std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown{}, keyUp{};
        std::array<bool, kMouseButtons> mouseDown{}, mouseUp{};
        glm::vec2 pointerDelta{0};
        float wheel = 0;
        std::vector<KeyEvent> keys;
        std::vector<PointerEvent> pointers;
        void Reset(long f);
    };
    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 pendingDelta{0};
        glm::vec2 frameDelta{0};
        long deltaFor = -1;    // the frame that sees pendingDelta
        long beganFrame;       // the frame that sees Began
        long endedFrame = -1;  // the frame that sees Ended/Canceled; -1 while down
        bool canceled = false;
        bool primary = false;
    };

    // Brings the frame state up to date with the engine's frame count; returns the frame being read.
    long Sync();
    FrameEvents& Pending();
    void Emit(const PointerEvent& e);
    void EmitKey(const KeyEvent& e);
    Finger* FindFinger(int id);
    void EndFinger(int fingerId, glm::vec2 position, bool canceled);
    static size_t KeyIndex(KeyCode key);

    Engine& engine_;
    FrameEvents current_, pending_;
    long touchesFrame_ = -1;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{};
    std::array<bool, kMouseButtons> mouseHeld_{};
    glm::vec2 mousePosition_{0};
    bool mousePresent_ = false;
    std::vector<Finger> fingers_;
    std::vector<Touch> touchView_;
    std::unordered_map<std::string, float> axes_;
    struct Listener {
        int id;
        std::function<void(const KeyEvent&)> key;
        std::function<void(const PointerEvent&)> pointer;
    };
    std::vector<Listener> listeners_;
    int nextListener_ = 1;
    Registration::Lifetime lifetime_ = Registration::NewLifetime();
    void RemoveListener(int id);
};
