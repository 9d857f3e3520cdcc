/*
 * Spaces an object's children evenly about its centre, and keeps a record of the result so that a
 * frame in which nothing changed costs only a comparison.
 */
#include "scenes/RowLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void RowLayout::LateUpdate() {
    if (!StillArranged()) Arrange();
}

bool RowLayout::StillArranged() const {
    // The versions are compared first, so the stored child pointers are followed only while the
    // hierarchy is unchanged.
    if (arrangedVersion_ != Engine::current().hierarchyVersion() ||
        arrangedActivity_ != gameObject().treeActivityVersion() || arrangedSpacing_ != spacing ||
        arrangedActiveOnly_ != activeOnly)
        return false;
    for (const auto& [child, local] : arranged_)
        if (glm::vec2(child->localPosition()) != local) return false;
    return true;
}

void RowLayout::Arrange() {
    int count = 0;
    for (Transform* child : transform().children())
        if (!activeOnly || child->gameObject().activeSelf()) ++count;
    // Three children at spacing 240 start at -240 and land at -240, 0 and 240.
    float x = -spacing * static_cast<float>(count - 1) / 2;
    arranged_.clear();
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (activeOnly && !go.activeSelf()) continue;
        RectTransform& rect = RectTransform::Of(go);
        // Only x is set; each child keeps its own height.
        rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
        arranged_.emplace_back(child, glm::vec2(child->localPosition()));
        x += spacing;
    }
    // Making a child's RectTransform above counts as a change of the hierarchy.
    arrangedVersion_ = Engine::current().hierarchyVersion();
    arrangedActivity_ = gameObject().treeActivityVersion();
    arrangedSpacing_ = spacing;
    arrangedActiveOnly_ = activeOnly;
}
