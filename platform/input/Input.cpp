/*
 * Turns raw device events into per-frame input state. Feeding calls update the live state (held
 * keys and buttons, positions, fingers) at once, record the change in pending_ under the next
 * frame's number, and then tell the listeners. The first call of a new frame that goes through
 * Sync swaps pending_ into current_, which the per-frame queries read. Fingers live outside that
 * pair and carry their own frame numbers, from which touches() works out the phases. The primary
 * finger also writes the mouse state, so mouse queries answer for touch.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"

namespace {
// Keep these names in step with GetAxisRaw, which answers them before it looks into axes_.
bool IsBuiltInAxis(const std::string& name) {
    return name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel" || name == "Horizontal" ||
           name == "Vertical";
}
}  // namespace

// The two FrameEvents are swapped and reused, so a field left out here would carry old input into
// a later frame.
void Input::FrameEvents::Reset(long f) {
    frame = f;
    keyDown.fill(false);
    keyUp.fill(false);
    mouseDown.fill(false);
    mouseUp.fill(false);
    pointerDelta = glm::vec2(0);
    wheel = 0;
    keys.clear();
    pointers.clear();
}

Input::Input(Engine& engine) : engine_(engine) {}

// The cast makes a negative value huge, so this one comparison rejects both ends, Count included.
size_t Input::KeyIndex(KeyCode key) {
    auto i = static_cast<size_t>(key);
    if (i >= static_cast<size_t>(KeyCode::Count)) throw std::out_of_range("not a key code");
    return i;
}

// Events fed while the frame count is 10 are stored for frame 11. The first Sync in frame 11 swaps
// them into current_ and opens pending_ for 12; further calls in that frame change nothing. If
// frame 11 passes without a Sync, the one in frame 12 drops them and current_ keeps an older
// number, which is why readers compare current_.frame first.
long Input::Sync() {
    const long frame = engine_.frameCount();
    if (pending_.frame == frame) {
        std::swap(current_, pending_);
        pending_.Reset(frame + 1);
    } else if (pending_.frame < frame) {
        pending_.Reset(frame + 1);  // fed for a frame that has gone by unread
    }
    // Runs once per frame. A finger is dropped only after the frame that showed its end, and
    // movement gathered for this frame moves from pendingDelta to frameDelta, leaving pendingDelta
    // empty for the next one.
    if (touchesFrame_ != frame) {
        touchesFrame_ = frame;
        std::erase_if(fingers_, [&](const Finger& f) { return f.endedFrame >= 0 && f.endedFrame < frame; });
        for (Finger& f : fingers_) {
            f.frameDelta = f.deltaFor == frame ? f.pendingDelta : glm::vec2(0);
            if (f.deltaFor <= frame) f.pendingDelta = glm::vec2(0);
        }
    }
    return frame;
}

// Syncs before handing out the buffer; otherwise a new event could join those of a frame already
// due and be swapped in or dropped with them.
Input::FrameEvents& Input::Pending() {
    Sync();
    return pending_;
}

// The event is queued before the listeners run, so input fed by a listener lands behind it in the
// queue. The loop goes over a copy because a listener may add or remove listeners.
void Input::EmitKey(const KeyEvent& e) {
    Pending().keys.push_back(e);
    auto copy = listeners_;
    for (auto& l : copy)
        if (l.key) l.key(e);
}

void Input::Emit(const PointerEvent& e) {
    Pending().pointers.push_back(e);
    auto copy = listeners_;
    for (auto& l : copy)
        if (l.pointer) l.pointer(e);
}

// Only the change from up to down sets keyDown. A press of a key already held is reported as a
// repeat, whatever the caller passed.
void Input::KeyPressed(KeyCode key, bool repeat) {
    size_t i = KeyIndex(key);
    if (key == KeyCode::None) return;
    if (!held_[i]) {
        held_[i] = true;
        Pending().keyDown[i] = true;
    } else {
        repeat = true;
    }
    EmitKey({key, true, repeat});
}

// A release without a press is ignored, so the real key-up that arrives after ReleaseAll causes no
// second event.
void Input::KeyReleased(KeyCode key) {
    size_t i = KeyIndex(key);
    if (key == KeyCode::None || !held_[i]) return;
    held_[i] = false;
    Pending().keyUp[i] = true;
    EmitKey({key, false, false});
}

void Input::MouseMoved(glm::vec2 position) {
    // The first position ever seen has nothing to be measured from, so it counts as no movement.
    glm::vec2 delta = mousePresent_ ? position - mousePosition_ : glm::vec2(0);
    mousePosition_ = position;
    mousePresent_ = true;
    Pending().pointerDelta += delta;
    int id = -1;
    // The lowest held button names the move: with only button 1 held the id is -1 - 1 = -2.
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[static_cast<size_t>(b)]) {
            id = -1 - b;
            break;
        }
    Emit({PointerEvent::Type::Move, id, position, delta, true});
}

void Input::MouseButtonPressed(int button, glm::vec2 position) {
    if (button < 0 || button >= kMouseButtons) return;
    // The jump is fed as a move first, so its delta is counted and listeners get the move before
    // the press.
    if (position != mousePosition_) MouseMoved(position);
    mousePresent_ = true;
    auto b = static_cast<size_t>(button);
    if (mouseHeld_[b]) return;
    mouseHeld_[b] = true;
    Pending().mouseDown[b] = true;
    Emit({PointerEvent::Type::Down, -1 - button, position, glm::vec2(0), true});
}

void Input::MouseButtonReleased(int button, glm::vec2 position) {
    if (button < 0 || button >= kMouseButtons) return;
    if (position != mousePosition_) MouseMoved(position);
    auto b = static_cast<size_t>(button);
    if (!mouseHeld_[b]) return;
    mouseHeld_[b] = false;
    Pending().mouseUp[b] = true;
    Emit({PointerEvent::Type::Up, -1 - button, position, glm::vec2(0), true});
}

// Steps add up over the frame, so 1, 1 and -1 read as 1. No pointer event is queued and no
// listener is called.
void Input::MouseWheel(float steps) { Pending().wheel += steps; }

// Skips ended fingers: one can stay listed until its last frame has passed while a new touch
// already uses the same id.
Input::Finger* Input::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id && f.endedFrame < 0) return &f;
    return nullptr;
}

void Input::TouchBegan(int fingerId, glm::vec2 position) {
    Sync();
    if (FindFinger(fingerId)) return;
    bool anyDown = std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.endedFrame < 0; });
    if (anyDown && !multiTouchEnabled) return;
    // A finger is primary if no primary is down when it lands, and it keeps that role for its
    // lifetime. When the primary lifts first, the remaining fingers are not promoted; the next one
    // to land is.
    bool primaryDown =
        std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return f.primary && f.endedFrame < 0; });
    Finger f{fingerId, position};
    f.beganFrame = engine_.frameCount() + 1;
    f.primary = !primaryDown;
    fingers_.push_back(f);
    if (f.primary) {
        // The primary finger is also mouse button 0; it starts where it touches, with no movement.
        mousePosition_ = position;
        mousePresent_ = true;
        // A real mouse may already hold button 0; the touch then adds no second press.
        if (!mouseHeld_[0]) {
            mouseHeld_[0] = true;
            Pending().mouseDown[0] = true;
        }
    }
    Emit({PointerEvent::Type::Down, fingerId, position, glm::vec2(0), f.primary});
}

void Input::TouchMoved(int fingerId, glm::vec2 position) {
    // Clears out the deltas of past frames before this movement is added to pendingDelta.
    Sync();
    Finger* f = FindFinger(fingerId);
    if (!f) return;
    glm::vec2 delta = position - f->position;
    f->position = position;
    f->pendingDelta += delta;
    f->deltaFor = engine_.frameCount() + 1;
    // Copied because listeners run inside Emit and may change fingers_, which would invalidate the
    // pointer.
    bool primary = f->primary;
    if (primary) {
        mousePosition_ = position;
        Pending().pointerDelta += delta;
    }
    Emit({PointerEvent::Type::Move, fingerId, position, delta, primary});
}

// A cancel ignores `position` and reports the last known one. For a tap that starts and ends while
// the frame count is 10, beganFrame is 11 and endedFrame is max(11, 12) = 12.
void Input::EndFinger(int fingerId, glm::vec2 position, bool canceled) {
    Sync();
    Finger* f = FindFinger(fingerId);
    if (!f) return;
    if (!canceled && position != f->position) TouchMoved(fingerId, position);
    f = FindFinger(fingerId);
    // A finger that goes down and up before one frame still shows Began first, and ends in the frame after.
    f->endedFrame = std::max(engine_.frameCount() + 1, f->beganFrame + 1);
    f->canceled = canceled;
    bool primary = f->primary;
    glm::vec2 at = f->position;
    if (primary && mouseHeld_[0]) {
        mouseHeld_[0] = false;
        Pending().mouseUp[0] = true;
    }
    Emit({canceled ? PointerEvent::Type::Cancel : PointerEvent::Type::Up, fingerId, at, glm::vec2(0), primary});
}

void Input::TouchEnded(int fingerId, glm::vec2 position) { EndFinger(fingerId, position, false); }
void Input::TouchCanceled(int fingerId) { EndFinger(fingerId, glm::vec2(0), true); }

// A value stored under a built-in name could never be read back, so it is refused.
void Input::SetAxis(const std::string& name, float value) {
    if (IsBuiltInAxis(name)) throw std::invalid_argument("axis \"" + name + "\" is driven by the devices");
    axes_[name] = value;
}

// Goes through the ordinary release calls, so queues and listeners get the up events. Values given
// with SetAxis stay as they are.
void Input::ReleaseAll() {
    for (size_t i = 0; i < held_.size(); ++i)
        if (held_[i]) KeyReleased(static_cast<KeyCode>(i));
    // The ids are collected first because each cancel calls listeners, which may change fingers_.
    std::vector<int> down;
    for (const Finger& f : fingers_)
        if (f.endedFrame < 0) down.push_back(f.id);
    for (int id : down) TouchCanceled(id);
    // Comes after the fingers: cancelling the primary one already frees button 0, which would
    // otherwise get an Up event of its own here.
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[static_cast<size_t>(b)]) MouseButtonReleased(b, mousePosition_);
}

// Reads the live state, not the frame's. After a tap that fits between two frames this is false,
// while GetKeyDown and GetKeyUp are both true in the next frame.
bool Input::GetKey(KeyCode key) const { return held_[KeyIndex(key)]; }

bool Input::GetKeyDown(KeyCode key) {
    long f = Sync();
    return current_.frame == f && current_.keyDown[KeyIndex(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    long f = Sync();
    return current_.frame == f && current_.keyUp[KeyIndex(key)];
}

bool Input::anyKey() const {
    return std::any_of(held_.begin(), held_.end(), [](bool b) { return b; }) ||
           std::any_of(mouseHeld_.begin(), mouseHeld_.end(), [](bool b) { return b; });
}

bool Input::anyKeyDown() {
    long f = Sync();
    if (current_.frame != f) return false;
    return std::any_of(current_.keyDown.begin(), current_.keyDown.end(), [](bool b) { return b; }) ||
           std::any_of(current_.mouseDown.begin(), current_.mouseDown.end(), [](bool b) { return b; });
}

bool Input::GetMouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouseHeld_[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonDown(int button) {
    long f = Sync();
    return button >= 0 && button < kMouseButtons && current_.frame == f &&
           current_.mouseDown[static_cast<size_t>(button)];
}

bool Input::GetMouseButtonUp(int button) {
    long f = Sync();
    return button >= 0 && button < kMouseButtons && current_.frame == f &&
           current_.mouseUp[static_cast<size_t>(button)];
}

// Rebuilds the one shared list on each call, so a reference or iterator from an earlier call
// should not be kept across another.
const std::vector<Touch>& Input::touches() {
    long frame = Sync();
    touchView_.clear();
    for (const Finger& f : fingers_) {
        if (f.beganFrame > frame) continue;  // fed during this frame: the next frame sees it
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.frameDelta;
        // The order decides when several apply: a finger that moved before its first frame is
        // still Began, and one that moved just before lifting is Ended, with the movement in
        // deltaPosition either way.
        if (f.beganFrame == frame)
            t.phase = TouchPhase::Began;
        else if (f.endedFrame == frame)
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
        else if (f.frameDelta != glm::vec2(0))
            t.phase = TouchPhase::Moved;
        else
            t.phase = TouchPhase::Stationary;
        touchView_.push_back(t);
    }
    return touchView_;
}

int Input::touchCount() { return static_cast<int>(touches().size()); }

Touch Input::GetTouch(int index) {
    const auto& all = touches();
    if (index < 0 || index >= static_cast<int>(all.size())) throw std::out_of_range("no touch at that index");
    return all[static_cast<size_t>(index)];
}

// Mouse axes hold for one frame and read 0 when current_ belongs to another. Screen y grows
// downward, so a move 12 pixels down gives "Mouse Y" -12.
float Input::GetAxisRaw(const std::string& name) {
    long f = Sync();
    bool fresh = current_.frame == f;
    if (name == "Mouse X") return fresh ? current_.pointerDelta.x : 0.0f;
    if (name == "Mouse Y") return fresh ? -current_.pointerDelta.y : 0.0f;
    if (name == "Mouse ScrollWheel") return fresh ? current_.wheel : 0.0f;
    auto held = [&](KeyCode k) { return held_[KeyIndex(k)]; };
    // Each side counts once however many of its keys are held: D with RightArrow gives 1, and D
    // with LeftArrow gives 1 - 1 = 0.
    if (name == "Horizontal")
        return static_cast<float>((held(KeyCode::RightArrow) || held(KeyCode::D)) -
                                  (held(KeyCode::LeftArrow) || held(KeyCode::A)));
    if (name == "Vertical")
        return static_cast<float>((held(KeyCode::UpArrow) || held(KeyCode::W)) -
                                  (held(KeyCode::DownArrow) || held(KeyCode::S)));
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

// Events fed while a caller walks this list go to pending_, so the list stays unchanged until a
// later frame's Sync.
const std::vector<KeyEvent>& Input::keyEvents() {
    static const std::vector<KeyEvent> none;
    long f = Sync();
    return current_.frame == f ? current_.keys : none;
}

const std::vector<PointerEvent>& Input::pointerEvents() {
    static const std::vector<PointerEvent> none;
    long f = Sync();
    return current_.frame == f ? current_.pointers : none;
}

// Ids are counted up and not reused, so a registration removes its own entry even after others
// have shifted position in the list.
Registration Input::AddKeyListener(std::function<void(const KeyEvent&)> listener) {
    const int id = nextListener_++;
    listeners_.push_back({id, std::move(listener), nullptr});
    return Registration(lifetime_, [this, id] { RemoveListener(id); });
}

Registration Input::AddPointerListener(std::function<void(const PointerEvent&)> listener) {
    const int id = nextListener_++;
    listeners_.push_back({id, nullptr, std::move(listener)});
    return Registration(lifetime_, [this, id] { RemoveListener(id); });
}

void Input::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}
