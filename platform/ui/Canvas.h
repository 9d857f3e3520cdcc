#pragma once
// Canvas: the root of a screen-space UI. Its object's RectTransform always covers the whole window.
//
// Scaling. The layout is authored for referenceResolution (portrait 1080 × 1920 by default) and shown at
// scaleFactor() = min(screenWidth / refWidth, screenHeight / refHeight), so the reference area always fits
// on screen. The canvas is then screenSize / scaleFactor canvas units large: one side equals the
// reference and the other is at least as long, and rects stretched with their parent fill the extra room.
// The screen size is the EventSystem's (the window layer sets it). A non-positive reference resolution
// counts as a scale of 1. The canvas places its own object (world position, rotation and local scale are
// its own to set), so keep canvases at the root of a scene or under objects that are not scaled.
//
// Positions. Screen positions are window pixels with the origin at the top-left corner and y down, as the
// window system reports them. Canvas positions have their origin at the lower-left corner and y up (see
// RectTransform for how they relate to world positions of UI objects).
//
// Drawing order, back to front: canvases by ascending sortOrder (equal ones in creation order), and in
// each canvas its objects depth first from the canvas's own object: a parent before its children,
// children in sibling order. Later means on top, for drawing and for the pointer. Only active objects
// and enabled graphics are drawn; a disabled or inactive canvas draws nothing. A Canvas further down a
// canvas's hierarchy is a canvas of its own, with its own sort order, and is not part of the outer one.
//
// Safe area. A canvas with withinSafeArea set lays its children out in the window less the EventSystem's
// safe-area insets (the strips a banner ad or the device keeps for itself): its own rect, and so every
// rect stretched with it, stops short of them. Other canvases (the ads' own overlay, the operator's tools)
// keep the whole window.
//
// The draw list is collected when asked for (the renderer, a raycast) and handed out again while nothing
// it is made from has changed; its colours are read anew each time.
//
// For the renderer:
//     for (Canvas* canvas : Canvas::InDrawOrder())
//         for (const UiDrawItem& item : canvas->DrawList())
//             draw item.graphic at item.corners (canvas units × canvas->scaleFactor() = pixels from the
//             lower-left corner of the window) in item.color, clipped to item.clipRect when item.clipped

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Registration.h"
#include "platform/ui/LayoutValue.h"
#include "platform/ui/UiDrawItem.h"

class EventSystem;
class GameObject;
class Graphic;
class RectTransform;

class Canvas final : public Behaviour {
public:
    LayoutValue<glm::vec2> referenceResolution{{1080, 1920}};
    int sortOrder = 0;
    LayoutValue<bool> withinSafeArea{false};

    glm::vec2 screenSize() const;
    float scaleFactor() const;
    // The canvas's size in canvas units.
    glm::vec2 size() const;
    // The part of the canvas its children lay out in (canvas units): all of it, or the safe area.
    UiRect layoutArea() const;
    glm::vec2 ScreenToCanvas(const glm::vec2& screenPosition) const;
    glm::vec2 CanvasToScreen(const glm::vec2& canvasPosition) const;

    RectTransform& rectTransform() const;

    // This canvas's widgets, back to front, with their final rectangles and colours (see UiDrawItem).
    std::vector<UiDrawItem> DrawList() const;
    // The canvases that draw (active and enabled), back to front.
    static std::vector<Canvas*> InDrawOrder();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend class EventSystem;
    friend class RectTransform;
    // Puts the canvas's object where its rect covers canvas units (0, 0) to size().
    void PlaceRoot() const;
    void PlaceRoot(const RectTransform& own) const;  // the same with the root's RectTransform at hand
    // Whether the root was found in place at the last placement, with the layout edits and the root's
    // world version then: while both hold it is still in place.
    mutable bool placedStill_ = false;
    mutable uint64_t placedEdits_ = 0;
    mutable uint64_t placedWorldVersion_ = 0;
    EventSystem* events_ = nullptr;  // the engine's, known from Awake on
    Registration inEvents_;          // from Awake until the canvas is destroyed
    // The objects the kept draw list was collected from, in the order they were visited, with what their
    // part of it was made from.
    struct DrawNode {
        const GameObject* object;
        bool active, destroyMarked;      // as visited; an object left out stops there
        std::array<uint32_t, 10> local;  // the bits of its Transform's local position, rotation and scale
        const RectTransform* layout;     // the layout synced on the visit, if any
        uint64_t reference;              // its anchor reference after the visit
        const Behaviour* mask;           // its RectMask, if any, and whether it was on
        bool maskOn;
        uint32_t graphics;  // how many of the record's graphics are its own, each with whether it was on
    };
    struct DrawRecord {
        std::vector<DrawNode> nodes;
        std::vector<std::pair<const Graphic*, bool>> graphics;
    };
    static void Collect(GameObject& object, const glm::mat4& parentWorld, bool isRoot, bool clipped, const UiRect& clip,
                        const UiRect* parentRect, std::vector<UiDrawItem>& out, DrawRecord& record);
    // Whether the kept draw list is what collecting it again would give: no layout edit, change of the
    // hierarchy or of what is shown since, and every object, graphic and mask as it was. When it is, brings
    // the layouts up to date as collecting would.
    bool KeepDrawList() const;
    mutable std::vector<UiDrawItem> drawList_;
    mutable DrawRecord drawRecord_;
    mutable bool drawListKept_ = false;
    mutable uint64_t drawEdits_ = 0, drawVersion_ = 0, drawActivity_ = 0;
    mutable glm::mat4 drawParentWorld_{1};
};
