#pragma once
// EventSystem: the engine service that routes the pointer to the UI and keeps the UI's layout current.
//
//     EventSystem& events = EventSystem::current();   // EventSystem::current()
//
// The window layer tells it the window's size (SetScreenSize) and feeds mouse and touch into
// PointerDown / PointerUp with screen pixels (origin top-left, y down). Tests and the automation layer use
// the same calls, or give canvas positions, or Press an object.
//
// Routing. A pointer goes to the top-most raycast-target graphic under it among the active, enabled
// graphics of the active, enabled canvases: a canvas with a higher sortOrder is above a lower one, and
// within a canvas whatever is drawn later (later siblings, children over their parents) is above (see
// Canvas). Rotated and scaled rects are hit where they are drawn; a RectMask cuts off what it hides. From
// that graphic the events go to the first object upwards that has a pointer handler (see PointerHandler),
// for example the Button whose label was touched. Whatever is hit hides everything below it, also when
// it handles nothing or is a button that is not interactable.
//
// A pointer that goes down remembers the object that took it; its release is sent there (OnPointerUp)
// wherever the pointer is, and a click follows (OnPointerClick) only when the release is over the same
// object. A second PointerDown of the same pointer without a PointerUp first releases the earlier press
// without a click.
//
// Layout. Once per frame after LateUpdate the RectTransforms of every active canvas are brought up to
// date, so world positions of UI objects read by game code and tweens reflect the current layout. The
// rects are worked out again only after a layout edit (see LayoutValue) or a change of the hierarchy that
// reaches the canvases; otherwise the pass only places the canvases' roots and notes where the objects are.
//
// Canvases register here when they awake and leave when destroyed, so nothing searches the scene for them.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Object.h"
#include "platform/engine/Registration.h"
#include "platform/ui/UiRect.h"

class Canvas;
class Engine;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
struct PointerEventData;

class EventSystem : public EngineService<EventSystem> {
public:
    explicit EventSystem(Engine& engine);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The window's size in pixels; 1080 × 1920 until the window layer says otherwise. Non-positive
    // sizes (a minimised window) are ignored.
    glm::vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(const glm::vec2& pixels);
    // The strips at the bottom (x) and the top (y) of the window, in pixels, that canvases within the
    // safe area leave free (see Canvas). Negative values count as 0.
    glm::vec2 safeInsets() const { return safeInsets_; }
    void SetSafeInsets(const glm::vec2& pixels);

    // Pointer input in screen pixels. PointerDown returns the object that took the press (nullptr when
    // the pointer is over no raycast target or nothing there handles it); PointerUp returns whether a
    // click was sent to it (a Button that is not interactable ignores it).
    GameObject* PointerDown(const glm::vec2& screenPosition, int pointerId = 0);
    bool PointerUp(const glm::vec2& screenPosition, int pointerId = 0);
    // The same with a position in the canvas units of `canvas`.
    GameObject* PointerDown(const Canvas& canvas, const glm::vec2& canvasPosition, int pointerId = 0);
    bool PointerUp(const Canvas& canvas, const glm::vec2& canvasPosition, int pointerId = 0);

    // Down and up at the centre of the object's rect, with a pointer of its own (PressPointerId).
    // Returns whether the press reached the object: the top-most raycast target at its centre is the
    // object or one of its children. Throws std::invalid_argument when the object is not on a canvas.
    bool Press(GameObject& object);
    static constexpr int PressPointerId = -1;

    // The top-most raycast-target graphic at a screen position, or nullptr.
    Graphic* RaycastTop(const glm::vec2& screenPosition) const;
    // The object that a press at the position would go to, or nullptr.
    GameObject* ReceiverAt(const glm::vec2& screenPosition) const;
    bool IsPointerOverWidget(const glm::vec2& screenPosition) const { return RaycastTop(screenPosition) != nullptr; }
    // The object holding the press of a pointer that is down, or nullptr.
    GameObject* PressedObject(int pointerId = 0) const;

    // Brings the layout of every active canvas up to date now (also done once per frame).
    void UpdateLayout();

    // The awake canvases on active objects that are not being destroyed, in the order their objects were
    // created.
    std::vector<Canvas*> ActiveCanvases() const;

private:
    friend class Canvas;
    Registration AddCanvas(Canvas& canvas);  // the canvas takes part while the registration lasts
    void RemoveCanvas(Canvas& canvas);

    struct PressState {
        Ref<GameObject> receiver;
        glm::vec2 pressPosition{0};
    };
    static GameObject* ReceiverFrom(Graphic* hit);
    // PointerDown with what is under the pointer already known (`top`, nullptr: not known yet).
    GameObject* PointerDownOver(const glm::vec2& screenPosition, int pointerId, Graphic* const* top);
    // The layout pass goes over the RectTransforms of the active canvases in a flat list, parents before
    // their children, kept until the hierarchy changes (Engine::hierarchyVersion) or an object of a
    // canvas's tree is shown or hidden (GameObject::treeActivityVersion).
    struct LayoutNode {
        GameObject* object;
        const RectTransform* layout;  // nullptr: an object without one that a child lays out against
        const Canvas* canvas;         // the object's own Canvas, if any
        int parent;                   // the node whose rect this one lays out in; -1: an empty rect
        bool operator==(const LayoutNode&) const = default;
    };
    // The nodes of the flat list by kind: canvas roots, other RectTransforms and objects without one.
    struct PlainNode {
        const Transform* transform;
        const RectTransform* layout;
    };
    std::vector<size_t> canvasNodes_;
    std::vector<PlainNode> plainNodes_;
    std::vector<size_t> bareNodes_;        // objects without one
    uint64_t layoutEdits_ = ~uint64_t{0};  // LayoutEdits::count() at the last full pass
    void RebuildLayoutOrder();
    // Whether the last pass's rects all hold: the flat list is the same (made again here when the
    // hierarchy changed) and there has been no layout edit since.
    bool LayoutUnchanged();
    void CollectLayout(GameObject& object, int parentNode);
    template <class F>
    static void Deliver(GameObject& receiver, F&& call);

    Engine& engine_;
    Registration::Lifetime lifetime_ = Registration::NewLifetime();
    Registration layoutSystem_;
    glm::vec2 screenSize_{1080, 1920};
    glm::vec2 safeInsets_{0, 0};
    std::unordered_map<int, PressState> presses_;
    std::vector<Canvas*> canvases_;  // by creation order of their objects
    std::vector<LayoutNode> layoutNodes_;
    std::vector<UiRect> layoutRects_;  // the rect of each node in the last pass
    uint64_t layoutVersion_ = ~uint64_t{0};
    uint64_t layoutActivity_ = 0;
    // The SetActive counts of the canvases' trees, summed.
    uint64_t CanvasTreesActivity() const;
};
