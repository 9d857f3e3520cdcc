/*
 * Turns a canvas's object tree into the flat, back-to-front list of items to draw, and keeps the
 * canvas's root object fitted to the window. Sizes start from the EventSystem's screen size and
 * become canvas units through the scale factor. DrawList places the root, then either hands out
 * the kept list, if KeepDrawList finds the recorded visit still true, or has Collect walk the tree
 * again and write a new record. That record and its counters are mutable state, so const queries
 * do update the canvas.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

// Before Awake has stored the EventSystem, the current one is asked instead.
glm::vec2 Canvas::screenSize() const { return (events_ ? *events_ : EventSystem::current()).screenSize(); }

namespace {

// The smaller ratio wins, so the whole reference fits: 1080 × 1920 in a 1080 × 2400 window gives
// min(1, 1.25) = 1 and a canvas 2400 units high. The negated test also sends NaN to the scale of
// 1.
float ScaleFactor(const glm::vec2& referenceResolution, const glm::vec2& screen) {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
    return std::min(screen.x / referenceResolution.x, screen.y / referenceResolution.y);
}

}  // namespace

float Canvas::scaleFactor() const { return ScaleFactor(referenceResolution, screenSize()); }

glm::vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

UiRect Canvas::layoutArea() const {
    const EventSystem& events = events_ ? *events_ : EventSystem::current();
    const glm::vec2 screen = events.screenSize();
    const float scale = ScaleFactor(referenceResolution, screen);
    const glm::vec2 whole = screen / scale;
    if (!withinSafeArea) return {0, 0, whole.x, whole.y};
    const glm::vec2 insets = events.safeInsets() / scale;
    // insets.x is the bottom strip and insets.y the top one. Each is cut to the height still left,
    // so the area's height can't go negative. In a 540 × 960 window at scale 0.5, insets of (100,
    // 50) pixels become 200 and 100 units, leaving a height of 1920 - 200 - 100 = 1620 from y =
    // 200.
    const float bottom = std::min(insets.x, whole.y), top = std::min(insets.y, whole.y - bottom);
    return {0, bottom, whole.x, whole.y - bottom - top};
}

// The y axis is flipped in pixels, before dividing: at scale 0.5 in a 540 × 960 window, pixel
// (270, 240) becomes (540, (960 - 240) / 0.5) = (540, 1440).
glm::vec2 Canvas::ScreenToCanvas(const glm::vec2& p) const {
    float k = scaleFactor();
    return {p.x / k, (screenSize().y - p.y) / k};
}

glm::vec2 Canvas::CanvasToScreen(const glm::vec2& c) const {
    float k = scaleFactor();
    return {c.x * k, screenSize().y - c.y * k};
}

RectTransform& Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

void Canvas::Awake() {
    events_ = &EventSystem::current();
    // The EventSystem holds a plain pointer to this canvas from here on, which the registration's
    // callback erases again.
    inEvents_ = events_->AddCanvas(*this);
    rectTransform().SyncSelf();
}

void Canvas::OnDestroy() { inEvents_.Reset(); }

void Canvas::PlaceRoot() const { PlaceRoot(rectTransform()); }

void Canvas::PlaceRoot(const RectTransform& own) const {
    Transform& t = transform();
    // Most frames neither the layout nor the root's Transform (or one above it) has changed.
    if (placedStill_ && placedEdits_ == LayoutEdits::count() && placedWorldVersion_ == t.worldVersion()) return;
    const UiRect area = layoutArea();
    // The Transform sits at the pivot, not at a corner: a pivot of (0.5, 0.5) in a 1080 × 1920
    // area gives (540, 960). The z position is kept.
    glm::vec2 corner = area.min() + own.pivot.value() * area.size();
    const glm::vec3 position = t.position();
    glm::vec3 target(corner, position.z);
    bool moved = false;
    // Each value is written only when it differs, so a root already in place counts as not moved
    // and the early return above can take effect next time.
    if (position != target) t.SetPosition(target), moved = true;
    if (t.rotation() != glm::quat(1, 0, 0, 0)) t.SetRotation(glm::quat(1, 0, 0, 0)), moved = true;
    if (t.localScale() != glm::vec3(1)) t.SetLocalScale(glm::vec3(1)), moved = true;
    // A moved root is left stale, as always; the next placement reads it again.
    placedStill_ = !moved;
    if (placedStill_) {
        placedEdits_ = LayoutEdits::count();
        placedWorldVersion_ = t.worldVersion();
    }
}

namespace {

// Comparing bits instead of floats lets a NaN match itself, where == would fail on every check,
// and tells 0 from -0.
std::array<uint32_t, 10> LocalBits(const Transform& t) {
    const glm::vec3 p = t.localPosition(), s = t.localScale();
    const glm::quat q = t.localRotation();
    const float v[10] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
    return std::bit_cast<std::array<uint32_t, 10>>(v);
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

}  // namespace

void Canvas::Collect(GameObject& object, const glm::mat4& parentWorld, bool isRoot, bool clipped, const UiRect& clip,
                     const UiRect* parentRect, std::vector<UiDrawItem>& out, DrawRecord& record) {
    DrawNode& node = record.nodes.emplace_back();
    // The node is recorded before the early returns, so an object skipped as inactive is still
    // watched and its activation is noticed. The local bits are read before the layout is synced:
    // if the sync moves the object, the next check finds a difference and collects again.
    node = {&object,
            object.activeInHierarchy(),
            object.IsDestroyMarked(),
            LocalBits(object.transform()),
            nullptr,
            0,
            nullptr,
            false,
            0};
    if (!object.activeInHierarchy() || object.IsDestroyMarked()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    auto graphics = object.GetComponents<Graphic>();
    // A graphic needs a rect to be drawn in, so its object gets one here. An object with neither
    // draws nothing itself, but its children are still visited.
    if (!rt && !graphics.empty()) rt = &RectTransform::Of(object);
    // Below the root the parent's rect is handed down, so that each object is not laid out again from the
    // root up; a parent without a RectTransform of its own hands down none.
    UiRect r;
    if (rt && parentRect) {
        rt->SyncIn(*parentRect, nullptr);
        r = rt->RectIn(*parentRect);
    } else if (rt) {
        rt->SyncSelf();
        r = rt->rect();
    }
    glm::mat4 world = parentWorld * LocalMatrix(object.transform());
    if (rt) {
        // back() is still this object's node, since children are appended only by the recursion at
        // the end.
        record.nodes.back().layout = rt;
        record.nodes.back().reference = std::bit_cast<uint64_t>(rt->syncedReference_);
    }
    record.nodes.back().graphics = static_cast<uint32_t>(graphics.size());
    for (Graphic* g : graphics) record.graphics.emplace_back(g, g->isActiveAndEnabled());

    std::array<glm::vec2, 4> corners{};
    UiRect bounds;
    if (rt) {
        auto at = [&](float x, float y) { return glm::vec2(world * glm::vec4(x, y, 0, 1)); };
        corners = {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
        glm::vec2 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
        glm::vec2 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
        // For a rotated object this is the upright box around its corners, and both culling and
        // masking work with that box.
        bounds = UiRect::FromMinMax(lo, hi);
        bool hasArea = r.width > 0 && r.height > 0;
        for (Graphic* g : graphics) {
            if (!g->isActiveAndEnabled() || !hasArea) continue;
            if (clipped && !bounds.Overlaps(clip)) continue;
            UiDrawItem item;
            item.graphic = g;
            item.corners = corners;
            item.rect = bounds;
            // Column lengths give the scale whatever the rotation, but lose the sign: a mirrored
            // axis of -1 yields 1.
            item.scale = {glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1]))};
            item.color = g->effectiveColor();
            item.clipped = clipped;
            item.clipRect = clip;
            out.push_back(item);
        }
    }

    UiRect childClip = clip;
    bool childClipped = clipped;
    auto* mask = object.GetComponent<RectMask>();
    record.nodes.back().mask = mask;
    record.nodes.back().maskOn = mask && mask->isActiveAndEnabled();
    if (mask && mask->isActiveAndEnabled() && rt) {
        // A mask clips the children only, as the object's own graphics were added above with the
        // incoming clip. Nested masks narrow it: x from 0 to 100 met by a mask from 60 to 200
        // leaves 60 to 100.
        childClip = clipped ? clip.Intersect(bounds) : bounds;
        childClipped = true;
    }
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), world, false, childClipped, childClip, rt ? &r : nullptr, out, record);
}

bool Canvas::KeepDrawList() const {
    if (!drawListKept_ || drawEdits_ != LayoutEdits::count() || drawVersion_ != Engine::current().hierarchyVersion() ||
        drawActivity_ != gameObject().treeActivityVersion())
        return false;
    // Runs through the flat graphics list across all nodes. Nodes where the visit stopped early
    // hold a count of 0, so skipping them keeps it aligned.
    size_t g = 0;
    for (const DrawNode& n : drawRecord_.nodes) {
        if (n.object->activeInHierarchy() != n.active || n.object->IsDestroyMarked() != n.destroyMarked) return false;
        if (!n.active || n.destroyMarked) continue;
        if (LocalBits(n.object->transform()) != n.local) return false;
        // (The root is placed instead.)
        if (const RectTransform* rt = n.layout; rt && n.object != &gameObject() &&
                                                (!rt->synced_ || rt->transform().parent() != rt->syncedParent_ ||
                                                 std::bit_cast<uint64_t>(rt->syncedReference_) != n.reference))
            return false;
        if (n.mask && n.mask->isActiveAndEnabled() != n.maskOn) return false;
        for (uint32_t i = 0; i < n.graphics; ++i, ++g)
            if (drawRecord_.graphics[g].first->isActiveAndEnabled() != drawRecord_.graphics[g].second) return false;
    }
    // Collecting would sync each layout in the rects it had, which gives the anchor references they have.
    for (const DrawNode& n : drawRecord_.nodes)
        if (n.layout && n.active && !n.destroyMarked) {
            // Syncing waits until every check has passed, so a failed check leaves the layouts for
            // Collect to sync.
            if (n.object == &gameObject())
                PlaceRoot(*n.layout);
            else
                n.layout->SyncAtSameReference();
        }
    return true;
}

std::vector<UiDrawItem> Canvas::DrawList() const {
    if (!isActiveAndEnabled()) return {};
    // The root is placed first so that the matrix above it is read after any move it makes.
    rectTransform().SyncSelf();
    Transform* parent = transform().parent();
    const glm::mat4 parentWorld = parent ? parent->localToWorldMatrix() : glm::mat4(1);
    // The matrix above the canvas is compared separately because the record starts at the canvas's
    // own object.
    if (KeepDrawList() && std::memcmp(&parentWorld, &drawParentWorld_, sizeof parentWorld) == 0) {
        // Colours are read as they are now (a button's tint, a sprite's colour).
        for (UiDrawItem& item : drawList_) item.color = item.graphic->effectiveColor();
        return drawList_;
    }
    // The counters are stored before collecting, so a change counted during Collect makes the next
    // call collect again.
    drawEdits_ = LayoutEdits::count();
    drawVersion_ = Engine::current().hierarchyVersion();
    drawActivity_ = gameObject().treeActivityVersion();
    drawParentWorld_ = parentWorld;
    drawList_.clear();
    drawRecord_.nodes.clear();
    drawRecord_.graphics.clear();
    Collect(gameObject(), parentWorld, true, false, {}, nullptr, drawList_, drawRecord_);
    drawListKept_ = true;
    return drawList_;
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    auto all = EventSystem::current().ActiveCanvases();
    std::erase_if(all, [](Canvas* c) { return !c->isActiveAndEnabled(); });
    // The list arrives in creation order and the stable sort preserves it among equal sortOrder
    // values.
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return all;
}
