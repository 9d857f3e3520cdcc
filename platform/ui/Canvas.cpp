#include "platform/ui/Canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

glm::vec2 Canvas::screenSize() const { return (events_ ? *events_ : EventSystem::current()).screenSize(); }

namespace {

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
    const float bottom = std::min(insets.x, whole.y), top = std::min(insets.y, whole.y - bottom);
    return {0, bottom, whole.x, whole.y - bottom - top};
}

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
    glm::vec2 corner = area.min() + own.pivot.value() * area.size();
    const glm::vec3 position = t.position();
    glm::vec3 target(corner, position.z);
    bool moved = false;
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

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1), t.localScale());
}

}  // namespace

void Canvas::Collect(GameObject& object, const glm::mat4& parentWorld, bool isRoot, bool clipped, const UiRect& clip,
                     const UiRect* parentRect, std::vector<UiDrawItem>& out) {
    if (!object.activeInHierarchy() || object.IsDestroyMarked()) return;
    if (!isRoot && object.GetComponent<Canvas>()) return;
    const RectTransform* rt = object.GetComponent<RectTransform>();
    auto graphics = object.GetComponents<Graphic>();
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

    std::array<glm::vec2, 4> corners{};
    UiRect bounds;
    if (rt) {
        auto at = [&](float x, float y) { return glm::vec2(world * glm::vec4(x, y, 0, 1)); };
        corners = {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
        glm::vec2 lo = glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3]));
        glm::vec2 hi = glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]));
        bounds = UiRect::FromMinMax(lo, hi);
        bool hasArea = r.width > 0 && r.height > 0;
        for (Graphic* g : graphics) {
            if (!g->isActiveAndEnabled() || !hasArea) continue;
            if (clipped && !bounds.Overlaps(clip)) continue;
            UiDrawItem item;
            item.graphic = g;
            item.corners = corners;
            item.rect = bounds;
            item.scale = {glm::length(glm::vec2(world[0])), glm::length(glm::vec2(world[1]))};
            item.color = g->effectiveColor();
            item.clipped = clipped;
            item.clipRect = clip;
            out.push_back(item);
        }
    }

    UiRect childClip = clip;
    bool childClipped = clipped;
    if (auto* mask = object.GetComponent<RectMask>(); mask && mask->isActiveAndEnabled() && rt) {
        childClip = clipped ? clip.Intersect(bounds) : bounds;
        childClipped = true;
    }
    for (Transform* child : object.transform().children())
        Collect(child->gameObject(), world, false, childClipped, childClip, rt ? &r : nullptr, out);
}

std::vector<UiDrawItem> Canvas::DrawList() const {
    std::vector<UiDrawItem> out;
    if (!isActiveAndEnabled()) return out;
    // The root is placed first so that the matrix above it is read after any move it makes.
    rectTransform().SyncSelf();
    Transform* parent = transform().parent();
    Collect(gameObject(), parent ? parent->localToWorldMatrix() : glm::mat4(1), true, false, {}, nullptr, out);
    return out;
}

std::vector<Canvas*> Canvas::InDrawOrder() {
    auto all = EventSystem::current().ActiveCanvases();
    std::erase_if(all, [](Canvas* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(all.begin(), all.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return all;
}
