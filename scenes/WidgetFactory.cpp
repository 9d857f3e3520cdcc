/*
 * Builds UI objects in layers: a UiPlace holds the anchors, pivot, offset and size, Node turns it
 * into a RectTransform on a new child object, and Picture and Label add their graphic to such a
 * node. TextButton stacks a Button on a Picture and puts a Label inside it. The functions keep no
 * state of their own and return references to what they attached, so callers can adjust it
 * further.
 */
#include "scenes/WidgetFactory.h"

#include "platform/ui/RectTransform.h"

UiPlace UiPlace::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    UiPlace place;
    // Equal anchors span nothing, so size is the widget's full size here.
    place.anchorMin = place.anchorMax = anchor;
    place.position = position;
    place.size = size;
    return place;
}

UiPlace UiPlace::Fill(glm::vec4 insets) {
    UiPlace place;
    place.anchorMin = {0, 0};
    place.anchorMax = {1, 1};
    // Size is relative to the parent's, hence negative. Insets of 10, 20, 30, 40 give size (-40,
    // -60) and position (-10, -10): the left edge lands 10 in and the right edge 30 in, which
    // relies on the centred default pivot.
    place.size = {-(insets.x + insets.z), -(insets.y + insets.w)};
    place.position = {(insets.x - insets.z) / 2, (insets.y - insets.w) / 2};
    return place;
}

Canvas& WidgetFactory::MakeCanvas(const std::string& name, int sortOrder) {
    GameObject& root = GameObject::Create(name);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.sortOrder = sortOrder;
    return canvas;
}

Canvas& WidgetFactory::Layer(GameObject& panel, int sortOrder) {
    Canvas& canvas = panel.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.sortOrder = sortOrder;
    canvas.withinSafeArea = true;
    return canvas;
}

GameObject& WidgetFactory::Node(const std::string& name, Transform& parent, const UiPlace& place, bool active) {
    GameObject& go = GameObject::Create(name, &parent);
    auto& rect = go.AddComponent<RectTransform>();
    rect.anchorMin = place.anchorMin;
    rect.anchorMax = place.anchorMax;
    rect.pivot = place.pivot;
    rect.sizeDelta = place.size;
    rect.SetAnchoredPosition(place.position);
    if (!active) go.SetActive(false);
    return go;
}

Image& WidgetFactory::Picture(const std::string& name, Transform& parent, const UiPlace& place,
                              std::shared_ptr<const Sprite> sprite, glm::vec4 color) {
    Image& image = Node(name, parent, place).AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& WidgetFactory::Label(const std::string& name, Transform& parent, const UiPlace& place, const std::string& text,
                           int fontSize, glm::vec4 color, bool bold) {
    Text& label = Node(name, parent, place).AddComponent<Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.bold = bold;
    Decorative(label);
    return label;
}

Button& WidgetFactory::TextButton(const std::string& name, Transform& parent, const UiPlace& place,
                                  std::shared_ptr<const Sprite> sprite, glm::vec4 color, const std::string& label,
                                  int fontSize, glm::vec4 labelColor) {
    Image& background = Picture(name, parent, place, std::move(sprite), color);
    Button& button = background.gameObject().AddComponent<Button>();
    button.targetGraphic = background;
    // An empty label creates no "Label" child, so a lookup of that path finds nothing on icon-only
    // buttons.
    if (!label.empty()) Label("Label", background.transform(), UiPlace::Fill(), label, fontSize, labelColor);
    return button;
}
