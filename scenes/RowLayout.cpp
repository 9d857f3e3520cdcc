#include "scenes/RowLayout.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void RowLayout::Arrange() {
    int count = 0;
    for (Transform* child : transform().children())
        if (!activeOnly || child->gameObject().activeSelf()) ++count;
    float x = -spacing * static_cast<float>(count - 1) / 2;
    for (Transform* child : transform().children()) {
        GameObject& go = child->gameObject();
        if (activeOnly && !go.activeSelf()) continue;
        RectTransform& rect = RectTransform::Of(go);
        rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
        x += spacing;
    }
}
