#pragma once
// RectTransform: the rectangle of a UI object, laid out inside its parent's rectangle.
//
// It sits beside the object's Transform and uses the Transform's parent, children and sibling order for
// the hierarchy. The layout follows the usual anchor model:
//
//   anchorMin, anchorMax   fractions (0..1) of the parent's rect; equal values pin the object to a point,
//                          different values stretch it with the parent
//   pivot                  the point of this rect (fractions of its size) that the position refers to and
//                          that scales and rotations turn around
//   anchoredPosition       the pivot's offset from the anchor reference point, in canvas units
//   sizeDelta              the size beyond the anchors' span: width = parentWidth × (anchorMax.x − anchorMin.x)
//                          + sizeDelta.x, likewise the height. With pinned anchors it is the size itself.
//
// rect() is the resulting rectangle in the object's own units, relative to its pivot (so rect().x is
// −pivot.x × width); rect().width is the real width, stretched ones included.
//
// Coordinates. Canvas units have their origin at the lower-left corner of the canvas, x right and y up.
// A canvas places its root so that the world space of the UI is its canvas units: a UI object's
// transform().position() is its pivot in canvas units, and canvasRect() / GetWorldCorners() give where
// it ends up once every local position, scale and rotation on the way up is applied. (All canvases with
// the same reference resolution share these units.)
//
// The Transform's local position is the truth for where the object is, so tweens and game code may move
// the Transform directly and anchoredPosition() follows. When the layout around the object changes (the
// anchors or pivot are edited, the parent's rect changes size, the screen changes), the position is
// carried along so that anchoredPosition stays as it was. Re-parenting keeps what the Transform kept: the
// world position with worldPositionStays, otherwise the anchored position. The layout is brought up to
// date by every query here and for the whole UI once per frame after LateUpdate; read a UI object's world
// position through its Transform after one of those. A new RectTransform takes its Transform's local x and
// y as its first anchored position (zero for an object just created under its parent).
//
// An ancestor without a RectTransform counts as a rectangle of no size at its own position. Every widget
// (Canvas, Graphic, Button) makes its object's RectTransform on first use; Of() does the same for others.

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/UiRect.h"

class Canvas;

class RectTransform final : public Component {
public:
    LayoutValue<glm::vec2> anchorMin{{0.5f, 0.5f}};
    LayoutValue<glm::vec2> anchorMax{{0.5f, 0.5f}};
    LayoutValue<glm::vec2> pivot{{0.5f, 0.5f}};
    LayoutValue<glm::vec2> sizeDelta{{100, 100}};

    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(const glm::vec2& position);
    // Sets sizeDelta so that rect() has this size under the current anchors and parent.
    void SetSize(const glm::vec2& size);

    // This object's rectangle in its own units, relative to its pivot.
    UiRect rect() const;
    // The four corners in canvas units, lower-left, upper-left, upper-right, lower-right, with every
    // scale and rotation of this object and its ancestors applied.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the corners, in canvas units.
    UiRect canvasRect() const;
    // Whether a point in canvas units falls inside the (possibly scaled or rotated) rectangle.
    bool ContainsCanvasPoint(const glm::vec2& point) const;

    // The nearest canvas on this object or above it; nullptr when the object is on none.
    Canvas* canvas() const;

    // The object's RectTransform, made on first use.
    static RectTransform& Of(GameObject& object);

private:
    friend class Canvas;
    friend class EventSystem;
    // The rect of the parent that the anchors refer to, in the parent's own units.
    UiRect ParentRect() const;
    // The same once RefreshLinks() has run.
    UiRect LinkedParentRect() const;
    // The rect of an object's layout (made now for a widget object that has none yet); empty for a plain
    // object.
    static UiRect LayoutRect(GameObject& object);
    // rect() and SyncSelf() with the parent's rect already known (the layout pass goes top down).
    UiRect RectIn(const UiRect& parentRect) const;
    void SyncSelf(const UiRect& parentRect) const;
    // Both at once for an object whose Canvas (or none) is already known; returns the rect.
    UiRect SyncIn(const UiRect& parentRect, const Canvas* canvas) const;
    UiRect RectFor(const UiRect& parentRect, const Canvas* canvas) const;
    // The rect of an object without a Canvas of its own, laid out in `parentRect`.
    UiRect PlainRectIn(const UiRect& parentRect) const {
        const glm::vec2 size = parentRect.size() * (anchorMax.value() - anchorMin.value()) + sizeDelta.value();
        const glm::vec2& p = pivot;
        return {-p.x * size.x, -p.y * size.y, size.x, size.y};
    }
    // The point in the parent's rect that the anchored position counts from.
    glm::vec2 AnchorReference(const UiRect& parentRect) const {
        return parentRect.min() +
               parentRect.size() * (anchorMin.value() + (anchorMax.value() - anchorMin.value()) * pivot.value());
    }
    // The layout pass's SyncIn(parentRect, nullptr) for an object laid out before under the same parent at
    // the same anchor reference point, which leaves the Transform where it is: notes its local position as
    // SyncIn does and returns true. False when SyncIn has more to do.
    bool KeepSynced(const Transform& t, const UiRect& parentRect) const {
        if (!synced_ || t.parent() != syncedParent_ || AnchorReference(parentRect) != syncedReference_) return false;
        syncedLocal_ = glm::vec2(t.localPosition());
        return true;
    }
    // Brings this object's Transform up to date with the layout (its parent must be up to date already).
    void SyncSelf() const;
    // Brings every RectTransform from the root down to this one up to date; returns this one's rect.
    UiRect SyncChain() const;
    // The same for the layout of `t` (empty for a plain object, whose ancestors are still brought up to date).
    static UiRect SyncUpTo(const Transform* t);

    // The object's own Canvas and the parent's layout, found again only once the hierarchy has changed.
    void RefreshLinks() const;
    const Canvas* OwnCanvas() const;
    mutable uint64_t linksVersion_ = ~uint64_t{0};
    mutable const Canvas* ownCanvas_ = nullptr;
    mutable const RectTransform* parentLayout_ = nullptr;

    // rect() as last worked out, with the layout edits and the hierarchy version it holds for.
    mutable UiRect rect_;
    mutable uint64_t rectEdits_ = ~uint64_t{0};
    mutable uint64_t rectVersion_ = ~uint64_t{0};

    // SyncIn for an object laid out before under the same parent, whose anchor reference is known to come
    // out as syncedReference_ again.
    void SyncAtSameReference() const;
    // SyncIn(LinkedParentRect(), nullptr) for anchoredPosition() and SetAnchoredPosition(), once the links
    // are fresh. The anchor reference it works out stays what it was while there has been no layout edit or
    // change of the hierarchy since and nothing else has moved it.
    void SyncForQuery() const;
    mutable uint64_t queryEdits_ = ~uint64_t{0};
    mutable uint64_t queryVersion_ = ~uint64_t{0};
    mutable uint64_t queryReference_ = 0;

    mutable bool synced_ = false;
    mutable const Transform* syncedParent_ = nullptr;
    mutable glm::vec2 syncedReference_{0};
    mutable glm::vec2 syncedLocal_{0};
};
