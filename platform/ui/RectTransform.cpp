#include "platform/ui/RectTransform.h"

#include <bit>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawItem.h"

namespace {

// The layout of an object: its RectTransform, made now for widget objects that have none yet; nullptr
// for a plain object.
const RectTransform* LayoutOf(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return rt;
    if (object.GetComponent<Canvas>() || object.GetComponent<Graphic>() || object.GetComponent<Button>())
        return &RectTransform::Of(object);
    return nullptr;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

UiRect RectTransform::LayoutRect(GameObject& object) {
    const RectTransform* rt = LayoutOf(object);
    return rt ? rt->rect() : UiRect{};
}

// Has to run before ownCanvas_ or parentLayout_ is read, as both may be stale once the hierarchy
// has changed.
void RectTransform::RefreshLinks() const {
    Engine& engine = Engine::current();
    if (linksVersion_ == engine.hierarchyVersion()) return;
    ownCanvas_ = gameObject().GetComponent<Canvas>();
    Transform* parent = transform().parent();
    parentLayout_ = parent ? LayoutOf(parent->gameObject()) : nullptr;
    linksVersion_ = engine.hierarchyVersion();  // making the parent's layout counts as a change
}

const Canvas* RectTransform::OwnCanvas() const {
    RefreshLinks();
    return ownCanvas_;
}

UiRect RectTransform::ParentRect() const {
    RefreshLinks();
    return LinkedParentRect();
}

// A plain parent gives an empty rect, even if an object further up has a layout.
UiRect RectTransform::LinkedParentRect() const { return parentLayout_ ? parentLayout_->rect() : UiRect{}; }

UiRect RectTransform::rect() const {
    RefreshLinks();
    const uint64_t edits = LayoutEdits::count();
    if (rectEdits_ == edits && rectVersion_ == linksVersion_) return rect_;
    // Working out the parent's rect may make its layout, which moves the hierarchy version; the rect is
    // then worked out again next time.
    const uint64_t version = linksVersion_;
    rect_ = ownCanvas_ ? RectFor({}, ownCanvas_) : RectFor(LinkedParentRect(), nullptr);
    rectEdits_ = edits;
    rectVersion_ = version;
    return rect_;
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const { return RectFor(parentRect, OwnCanvas()); }

UiRect RectTransform::RectFor(const UiRect& parentRect, const Canvas* canvas) const {
    if (!canvas) return PlainRectIn(parentRect);
    const glm::vec2 size = canvas->layoutArea().size();
    const glm::vec2& p = pivot;
    return {-p.x * size.x, -p.y * size.y, size.x, size.y};
}

void RectTransform::SetSize(const glm::vec2& size) {
    sizeDelta = size - ParentRect().size() * (anchorMax.value() - anchorMin.value());
}

void RectTransform::SyncSelf() const {
    if (const Canvas* c = OwnCanvas()) {
        c->PlaceRoot();
        return;
    }
    SyncIn(ParentRect(), nullptr);
}

void RectTransform::SyncSelf(const UiRect& parentRect) const { SyncIn(parentRect, OwnCanvas()); }

UiRect RectTransform::SyncIn(const UiRect& parentRect, const Canvas* canvas) const {
    if (canvas) {
        canvas->PlaceRoot(*this);
        return RectFor(parentRect, canvas);
    }
    Transform& t = transform();
    const Transform* parent = t.parent();
    glm::vec2 reference = AnchorReference(parentRect);
    glm::vec3 local = t.localPosition();
    glm::vec2 xy(local);
    glm::vec2 target;
    if (!synced_) {
        // A new RectTransform starts with the Transform's local x and y as its anchored position (zero
        // for a freshly created object), whatever its anchors and pivot were set to before this.
        target = reference + xy;
    } else if (parent != syncedParent_) {
        // Re-parented: an unchanged local position means the Transform kept its local values, so keep the
        // anchored position; otherwise it kept its world position, which stays.
        target = xy == syncedLocal_ ? reference + (syncedLocal_ - syncedReference_) : xy;
    } else {
        target = xy + (reference - syncedReference_);
    }
    if (target != xy) t.SetLocalPosition({target, local.z});
    synced_ = true;
    syncedParent_ = parent;
    syncedReference_ = reference;
    syncedLocal_ = target;
    return RectFor(parentRect, nullptr);
}

UiRect RectTransform::SyncUpTo(const Transform* t) {
    if (!t) return {};
    if (const RectTransform* rt = LayoutOf(t->gameObject())) return rt->SyncChain();
    // A plain object has no rect to pass down, but the layouts above it still have to be synced
    // because their positions enter the world matrix.
    SyncUpTo(t->parent());
    return {};
}

// Ancestors are placed before this object; the recursion ends where there is no parent.
UiRect RectTransform::SyncChain() const {
    const UiRect parentRect = SyncUpTo(transform().parent());
    SyncSelf(parentRect);
    return RectIn(parentRect);
}

void RectTransform::SyncAtSameReference() const {
    Transform& t = transform();
    const glm::vec3 local = t.localPosition();
    const glm::vec2 xy(local);
    const glm::vec2 target = xy + (syncedReference_ - syncedReference_);
    if (target != xy) t.SetLocalPosition({target, local.z});
    syncedLocal_ = target;
}

void RectTransform::SyncForQuery() const {
    Transform& t = transform();
    if (synced_ && queryEdits_ == LayoutEdits::count() && queryVersion_ == linksVersion_ &&
        std::bit_cast<uint64_t>(syncedReference_) == queryReference_ && t.parent() == syncedParent_) {
        SyncAtSameReference();
        return;
    }
    const uint64_t version = linksVersion_;  // working out the parent's rect may move the hierarchy version
    SyncIn(LinkedParentRect(), nullptr);     // the ancestors' rects are what counts here, not where they are
    queryEdits_ = LayoutEdits::count();
    queryVersion_ = version;
    queryReference_ = std::bit_cast<uint64_t>(syncedReference_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    RefreshLinks();
    if (ownCanvas_) return glm::vec2(0);
    SyncForQuery();
    return glm::vec2(transform().localPosition()) - syncedReference_;
}

void RectTransform::SetAnchoredPosition(const glm::vec2& position) {
    RefreshLinks();
    if (ownCanvas_) return;
    SyncForQuery();
    glm::vec3 local = transform().localPosition();
    glm::vec2 target = syncedReference_ + position;
    // Setting the same position again changes nothing.
    if (std::bit_cast<uint64_t>(target) != std::bit_cast<uint64_t>(glm::vec2(local)))
        transform().SetLocalPosition({target, local.z});
    syncedLocal_ = target;
}

// Corners run from lower-left through upper-left and upper-right to lower-right in the object's
// own axes, so rotation can put the first one anywhere.
std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const UiRect r = SyncChain();
    glm::mat4 world = transform().localToWorldMatrix();
    auto at = [&](float x, float y) { return glm::vec2(world * glm::vec4(x, y, 0, 1)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

// Takes the extremes of all four corners because rotation changes which is lowest; a 100 × 100
// square turned by 45 degrees has bounds of about 141 × 141.
UiRect RectTransform::canvasRect() const {
    auto c = GetWorldCorners();
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return UiRect::FromMinMax(lo, hi);
}

// Passes the corners themselves, as the bounds from canvasRect() are larger than a tilted rect.
bool RectTransform::ContainsCanvasPoint(const glm::vec2& point) const {
    return UiDrawItem::CornersContain(GetWorldCorners(), point);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }
