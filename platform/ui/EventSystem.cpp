#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace {

// Disabled handlers are left out, so an object whose handlers are all disabled counts as having
// none and ReceiverFrom goes on to its parent.
std::vector<PointerHandler*> HandlersOn(GameObject& object) {
    std::vector<PointerHandler*> out;
    for (Behaviour* b : object.GetComponents<Behaviour>())
        if (auto* h = dynamic_cast<PointerHandler*>(b); h && b->isActiveAndEnabled()) out.push_back(h);
    return out;
}

}  // namespace

EventSystem::EventSystem(Engine& engine)
    : engine_(engine), layoutSystem_(engine_.AddSystem(SystemPhase::LateUpdate, [this] { UpdateLayout(); })) {}

EventSystem::~EventSystem() = default;

void EventSystem::SetScreenSize(const glm::vec2& pixels) {
    if (!(pixels.x > 0 && pixels.y > 0)) return;
    if (std::bit_cast<uint64_t>(pixels) != std::bit_cast<uint64_t>(screenSize_)) LayoutEdits::Count();
    screenSize_ = pixels;
    UpdateLayout();
}

void EventSystem::SetSafeInsets(const glm::vec2& pixels) {
    const glm::vec2 insets = glm::max(pixels, glm::vec2(0));
    if (insets == safeInsets_) return;
    LayoutEdits::Count();
    safeInsets_ = insets;
    UpdateLayout();
}

// Appends depth first, so a node's parent index is smaller than its own; UpdateLayout relies on
// this. An inactive object drops its whole subtree.
void EventSystem::CollectLayout(GameObject& object, int parentNode) {
    if (!object.activeInHierarchy()) return;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    auto add = [&](const RectTransform* layout) {
        layoutNodes_.push_back({&object, layout, object.GetComponent<Canvas>(), parentNode});
        return static_cast<int>(layoutNodes_.size()) - 1;
    };
    // Stays -1 without a RectTransform until a child needs a node to refer to; that node is then
    // added once and shared by the later children.
    int own = rt ? add(rt) : -1;
    for (Transform* child : object.transform().children()) {
        GameObject& next = child->gameObject();
        if (!next.activeInHierarchy()) continue;
        // An object without a layout of its own gets one when a child lays out against it, as a query of
        // the child's layout would make it.
        if (own < 0 && next.GetComponent<RectTransform>()) own = add(nullptr);
        CollectLayout(next, own);
    }
}

void EventSystem::RebuildLayoutOrder() {
    layoutNodes_.clear();
    for (Canvas* canvas : ActiveCanvases()) {
        canvas->rectTransform();  // the root needs a rect for its children to lay out against
        CollectLayout(canvas->gameObject(), -1);
    }
    layoutVersion_ = engine_.hierarchyVersion();
    layoutActivity_ = CanvasTreesActivity();
    canvasNodes_.clear();
    plainNodes_.clear();
    bareNodes_.clear();
    for (size_t i = 0; i < layoutNodes_.size(); ++i) {
        const LayoutNode& node = layoutNodes_[i];
        if (!node.layout)
            bareNodes_.push_back(i);
        else if (node.canvas)
            canvasNodes_.push_back(i);
        else
            plainNodes_.push_back({&node.object->transform(), node.layout});
    }
}

uint64_t EventSystem::CanvasTreesActivity() const {
    uint64_t sum = 0;  // every count only grows, so the sum moves whenever one of them does
    for (const Canvas* c : canvases_) sum += c->gameObject().treeActivityVersion();
    return sum;
}

Registration EventSystem::AddCanvas(Canvas& canvas) {
    auto later = std::upper_bound(canvases_.begin(), canvases_.end(), &canvas, [](Canvas* a, Canvas* b) {
        return a->gameObject().creationIndex() < b->gameObject().creationIndex();
    });
    canvases_.insert(later, &canvas);
    return Registration(lifetime_, [this, &canvas] { RemoveCanvas(canvas); });
}

void EventSystem::RemoveCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

// Does not test whether the canvas itself is enabled, so a disabled one on an active object still
// gets its layout.
std::vector<Canvas*> EventSystem::ActiveCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : canvases_)
        if (c->gameObject().activeInHierarchy() && !c->gameObject().IsDestroyMarked() && !c->IsDestroyMarked())
            out.push_back(c);
    return out;
}

bool EventSystem::LayoutUnchanged() {
    if (layoutVersion_ != engine_.hierarchyVersion() || layoutActivity_ != CanvasTreesActivity()) {
        // Most changes of the hierarchy are elsewhere in the scene and leave the flat list as it was.
        const std::vector<LayoutNode> before = std::move(layoutNodes_);
        RebuildLayoutOrder();
        if (layoutNodes_ != before) return false;
        // Each object must also still be laid out in the parent it was, which a query in between (after
        // a move there and back) may have changed.
        for (const PlainNode& n : plainNodes_)
            if (!n.layout->synced_ || n.transform->parent() != n.layout->syncedParent_) return false;
        // An object without a layout of its own may have become a widget, which lays out in a rect of its
        // own made now, as the pass would make it.
        for (size_t i : bareNodes_)
            if (std::bit_cast<std::array<uint64_t, 2>>(RectTransform::LayoutRect(*layoutNodes_[i].object)) !=
                std::bit_cast<std::array<uint64_t, 2>>(layoutRects_[i]))
                return false;
    }
    return layoutEdits_ == LayoutEdits::count();
}

void EventSystem::UpdateLayout() {
    if (LayoutUnchanged()) {
        // Every rect is what the last pass found and every anchor reference where it was, so each object
        // stays where it is: the roots are placed (their Transforms may have been moved) and the others
        // only note their local positions, as a full pass would.
        for (size_t i : canvasNodes_) layoutNodes_[i].canvas->PlaceRoot(*layoutNodes_[i].layout);
        for (const PlainNode& n : plainNodes_) n.layout->syncedLocal_ = glm::vec2(n.transform->localPosition());
        return;
    }
    layoutEdits_ = LayoutEdits::count();
    layoutRects_.resize(layoutNodes_.size());
    for (size_t i = 0; i < layoutNodes_.size(); ++i) {
        const LayoutNode& node = layoutNodes_[i];
        const UiRect parentRect = node.parent >= 0 ? layoutRects_[static_cast<size_t>(node.parent)] : UiRect{};
        const RectTransform* rt = node.layout;
        if (!rt)
            layoutRects_[i] = RectTransform::LayoutRect(*node.object);
        else if (!node.canvas && rt->KeepSynced(node.object->transform(), parentRect))
            layoutRects_[i] = rt->PlainRectIn(parentRect);  // most of a frame's nodes: nothing moved around them
        else
            layoutRects_[i] = rt->SyncIn(parentRect, node.canvas);
    }
}

// Both lists run back to front, so they are walked in reverse and the first hit is the top-most.
// The position is converted for each canvas because their scales can differ.
Graphic* EventSystem::RaycastTop(const glm::vec2& screenPosition) const {
    auto canvases = Canvas::InDrawOrder();
    for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
        glm::vec2 p = (*c)->ScreenToCanvas(screenPosition);
        auto items = (*c)->DrawList();
        for (auto it = items.rbegin(); it != items.rend(); ++it)
            if (it->graphic->raycastTarget && it->Contains(p)) return it->graphic;
    }
    return nullptr;
}

GameObject* EventSystem::ReceiverFrom(Graphic* hit) {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent())
        if (!HandlersOn(t->gameObject()).empty()) return &t->gameObject();
    return nullptr;
}

GameObject* EventSystem::ReceiverAt(const glm::vec2& screenPosition) const {
    return ReceiverFrom(RaycastTop(screenPosition));
}

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.receiver.get();
}

// PointerHandler is not a Behaviour, so the enabled state is reached by a cast across the object.
// It cannot give null here, as HandlersOn found each handler through a Behaviour.
template <class F>
void EventSystem::Deliver(GameObject& receiver, F&& call) {
    for (PointerHandler* h : HandlersOn(receiver))
        // An earlier handler may have disabled this one or deactivated the object.
        if (dynamic_cast<Behaviour*>(h)->isActiveAndEnabled()) call(*h);
}

GameObject* EventSystem::PointerDown(const glm::vec2& screenPosition, int pointerId) {
    return PointerDownOver(screenPosition, pointerId, nullptr);
}

// The double pointer separates two cases: a null `top` means nobody has looked yet, while a null
// `*top` means a raycast found nothing.
GameObject* EventSystem::PointerDownOver(const glm::vec2& screenPosition, int pointerId, Graphic* const* top) {
    if (auto it = presses_.find(pointerId); it != presses_.end()) {
        PressState earlier = it->second;
        // Copied and erased before any handler runs, since a handler may call back into this class
        // and change presses_, which could invalidate the iterator.
        presses_.erase(it);
        top = nullptr;  // the release below may change what is under the pointer
        if (GameObject* r = earlier.receiver.get()) {
            PointerEventData e{pointerId, screenPosition, earlier.pressPosition};
            Deliver(*r, [&](PointerHandler& h) { h.OnPointerUp(e); });
        }
    }
    GameObject* receiver = top ? ReceiverFrom(*top) : ReceiverAt(screenPosition);
    if (!receiver) return nullptr;
    // Stored before OnPointerDown, so a handler that asks for PressedObject or releases the
    // pointer already finds the press.
    presses_[pointerId] = {Ref<GameObject>(receiver), screenPosition};
    PointerEventData e{pointerId, screenPosition, screenPosition};
    Deliver(*receiver, [&](PointerHandler& h) { h.OnPointerDown(e); });
    return receiver;
}

bool EventSystem::PointerUp(const glm::vec2& screenPosition, int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return false;
    PressState press = it->second;
    presses_.erase(it);
    GameObject* receiver = press.receiver.get();
    if (!receiver) return false;
    PointerEventData e{pointerId, screenPosition, press.pressPosition};
    Deliver(*receiver, [&](PointerHandler& h) { h.OnPointerUp(e); });
    // Looked up after OnPointerUp has run, so a handler that hides or moves the object there
    // prevents the click. A press on a button released beside it ends here with false.
    if (ReceiverAt(screenPosition) != receiver) return false;
    Deliver(*receiver, [&](PointerHandler& h) { h.OnPointerClick(e); });
    return true;
}

GameObject* EventSystem::PointerDown(const Canvas& canvas, const glm::vec2& canvasPosition, int pointerId) {
    return PointerDown(canvas.CanvasToScreen(canvasPosition), pointerId);
}

bool EventSystem::PointerUp(const Canvas& canvas, const glm::vec2& canvasPosition, int pointerId) {
    return PointerUp(canvas.CanvasToScreen(canvasPosition), pointerId);
}

bool EventSystem::Press(GameObject& object) {
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!canvas) throw std::invalid_argument("Press: '" + object.name + "' is not on a canvas");
    // GetWorldCorners syncs the object and its ancestors first, so the centre is right even before
    // this frame's layout pass.
    auto corners = RectTransform::Of(object).GetWorldCorners();
    // The mean of the corners is the centre for rotated rects too: (0,0), (0,100), (200,100),
    // (200,0) give (100,50).
    glm::vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    glm::vec2 screen = canvas->CanvasToScreen(centre);
    Graphic* top = RaycastTop(screen);
    // Decided before the events are sent, because handlers may hide or re-parent the object.
    bool reached = top && top->transform().IsChildOf(object.transform());
    PointerDownOver(screen, PressPointerId, &top);
    PointerUp(screen, PressPointerId);
    return reached;
}
