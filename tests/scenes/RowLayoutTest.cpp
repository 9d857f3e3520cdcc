/*
 * Builds a row of three children under a canvas and takes it through hiding, moving, reordering,
 * new spacing, adding and destroying. The steps build on one another, so changing one shifts the
 * positions expected further down.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "scenes/RowLayout.h"

namespace {

// The row places its children only when something could have moved them; each of those must still be
// followed by the next frame.
TEST(RowLayoutTest, ChildrenAreLaidOutAgainAfterEveryChangeThatMovesThem) {
    Engine engine;
    EventSystem::current().SetScreenSize({1080, 1920});
    auto& canvas = GameObject::Create("Canvas").AddComponent<Canvas>();
    auto& rowObject = GameObject::Create("Row", &canvas.transform());
    auto& row = rowObject.AddComponent<RowLayout>();
    row.spacing = 100;
    std::vector<RectTransform*> slots;
    for (const char* name : {"A", "B", "C"})
        slots.push_back(&RectTransform::Of(GameObject::Create(name, &rowObject.transform())));
    // Runs one frame before reading, so each call gives the row a single chance to react.
    // Positions come in the order of slots, not in the row's order.
    auto xs = [&] {
        engine.Step(1.0f / 60);
        std::vector<float> out;
        for (RectTransform* slot : slots) out.push_back(slot->anchoredPosition().x);
        return out;
    };
    EXPECT_EQ(xs(), (std::vector<float>{-100, 0, 100}));
    EXPECT_EQ(xs(), (std::vector<float>{-100, 0, 100})) << "a frame with no change keeps them";

    slots[1]->gameObject().SetActive(false);
    // Two children at spacing 100 sit at -50 and 50.
    EXPECT_EQ(xs()[2], 50) << "a hidden child takes no place";
    slots[1]->gameObject().SetActive(true);
    EXPECT_EQ(xs(), (std::vector<float>{-100, 0, 100}));

    slots[0]->SetAnchoredPosition({30, 12});
    EXPECT_EQ(xs()[0], -100) << "a child moved by other code is put back in the row";
    EXPECT_EQ(slots[0]->anchoredPosition().y, 12) << "keeping its height";

    slots[2]->transform().SetSiblingIndex(0);
    // The row now runs C, A, B, while slots still holds A, B, C.
    EXPECT_EQ(xs(), (std::vector<float>{0, 100, -100})) << "the sibling order is the row's order";

    row.spacing = 10;
    EXPECT_EQ(xs(), (std::vector<float>{0, 10, -10}));

    auto& added = RectTransform::Of(GameObject::Create("D", &rowObject.transform()));
    slots.push_back(&added);
    // Four children at spacing 10 span 30: C at -15, A at -5, B at 5 and D at 15.
    EXPECT_EQ(xs(), (std::vector<float>{-5, 5, -15, 15}));

    GameObject::Destroy(slots[3]->gameObject());
    // Dropped before the next xs(), which would otherwise read a destroyed child.
    slots.pop_back();
    engine.Step(1.0f / 60);  // the child is gone at the end of this frame
    EXPECT_EQ(xs(), (std::vector<float>{0, 10, -10})) << "a destroyed child leaves the row";
}

}  // namespace
