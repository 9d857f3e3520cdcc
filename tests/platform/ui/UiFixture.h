#pragma once
// A canvas at the reference resolution (1080 × 1920 screen, scale 1) and helpers that place widgets by
// their rectangle in the parent's lower-left-based units.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

inline std::ostream& operator<<(std::ostream& os, const UiRect& r) {
    return os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

inline void ExpectRectNear(const UiRect& actual, const UiRect& expected, const std::string& what, float eps = 1e-3f) {
    EXPECT_TRUE(std::abs(actual.x - expected.x) < eps && std::abs(actual.y - expected.y) < eps &&
                std::abs(actual.width - expected.width) < eps && std::abs(actual.height - expected.height) < eps)
        << what << ": " << actual << " expected " << expected;
}

class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    EventSystem& events = EventSystem::current();
    Canvas& canvas = MakeCanvas("Canvas");

    static Canvas& MakeCanvas(const std::string& name, int sortOrder = 0) {
        auto& c = GameObject::Create(name).AddComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }

    // A UI object whose rect is `r` measured from the parent's lower-left corner.
    static RectTransform& Place(Transform& parent, const std::string& name, const UiRect& r) {
        auto& rt = GameObject::Create(name, &parent).AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = r.size();
        rt.SetAnchoredPosition(r.min());
        return rt;
    }
    static Image& Box(Transform& parent, const std::string& name, const UiRect& r) {
        return Place(parent, name, r).gameObject().AddComponent<Image>();
    }
    static Button& ButtonAt(Transform& parent, const std::string& name, const UiRect& r) {
        return Box(parent, name, r).gameObject().AddComponent<Button>();
    }
    Transform& root() { return canvas.transform(); }
    // Screen pixels of a canvas point (the screen is the reference size, so only y flips).
    glm::vec2 Screen(const glm::vec2& canvasPoint) const { return canvas.CanvasToScreen(canvasPoint); }
    std::string TopAt(const glm::vec2& canvasPoint) const {
        Graphic* g = events.RaycastTop(Screen(canvasPoint));
        return g ? g->gameObject().name : "(none)";
    }
};
