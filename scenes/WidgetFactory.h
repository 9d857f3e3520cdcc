#pragma once
// WidgetFactory: puts the screens' widgets together: canvases, plain rect nodes, pictures, labels and
// buttons, each a named object placed in its parent's rect (UiPlace), so that object paths such as
// "UI Canvas/MainMenu/PlayButton" find them.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

// Where a widget sits in its parent's rect (canvas units, y up).
struct UiPlace {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 position{0, 0};  // the pivot's offset from the anchor
    glm::vec2 size{100, 100};  // beyond the anchors' span; the size itself when they are pinned

    // Pinned at one point of the parent (fractions), its centre `position` away from it.
    static UiPlace At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Centred in the parent.
    static UiPlace Centre(glm::vec2 size, glm::vec2 position = {0, 0}) { return At({0.5f, 0.5f}, position, size); }
    // Filling the parent, less the insets (left, bottom, right, top).
    static UiPlace Fill(glm::vec4 insets = glm::vec4(0));
};

class WidgetFactory {
public:
    // A canvas at the root of the scene being built, laid out for portrait 1080 × 1920.
    static Canvas& MakeCanvas(const std::string& name, int sortOrder);
    // A rect without a graphic: a panel or a group that only places its children.
    static GameObject& Node(const std::string& name, Transform& parent, const UiPlace& place, bool active = true);
    static Image& Picture(const std::string& name, Transform& parent, const UiPlace& place,
                          std::shared_ptr<const Sprite> sprite, glm::vec4 color = glm::vec4(1));
    static Text& Label(const std::string& name, Transform& parent, const UiPlace& place, const std::string& text,
                       int fontSize, glm::vec4 color = glm::vec4(1), bool bold = true);
    // A button with its background picture on its own object and its text as the child "Label".
    static Button& TextButton(const std::string& name, Transform& parent, const UiPlace& place,
                              std::shared_ptr<const Sprite> sprite, glm::vec4 color, const std::string& label,
                              int fontSize, glm::vec4 labelColor = glm::vec4(1));

    // Sort orders of the game's own layers: the screens, the panels that dim them, and the coins that fly
    // over both. The loading overlay, the ads and the operator's tools sit above all three.
    static constexpr int ScreensOrder = 10;
    static constexpr int ModalOrder = 40;
    static constexpr int CoinsOrder = 45;
    // Makes `panel` a layer of its own above every screen (a canvas of its own, within the safe area):
    // whatever it covers is neither drawn over it nor reached by the pointer while it shows.
    static Canvas& Layer(GameObject& panel, int sortOrder = ModalOrder);

    // Decorations do not take the pointer, so a press goes to the button or panel under them.
    static void Decorative(Graphic& graphic) { graphic.raycastTarget = false; }
};
