/*
 * Draws toasts and modal dialogues on one canvas above the game, built from the small helpers
 * Node, Fill and Label. current() finds or makes the canvas object, and what is shown hangs under
 * its root. The toast is built once, then shown and hidden again, with Update ending it when its
 * time is up. A dialogue is built anew for each call and destroyed by Close.
 */
#include "platform/host/Overlay.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kName = "SDK Overlay";

}  // namespace

GameObject& Overlay::Node(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size) {
    GameObject& go = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(go);
    // Both anchors sit on one point, so the rect does not stretch with its parent and sizeDelta is
    // its whole size.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return go;
}

GameObject& Overlay::Fill(const std::string& name, Transform& parent) {
    GameObject& go = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(go);
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    // The anchors already span the parent, so a zero delta adds no margin.
    rect.sizeDelta = {0, 0};
    rect.SetAnchoredPosition({0, 0});
    return go;
}

namespace {

std::shared_ptr<const Sprite> Rounded() {
    // Made on the first call and shared by the toast, the panels and the buttons.
    static const auto sprite = [] {
        Sprite s;
        s.name = "OverlayPanel";
        s.shape = SpriteShape::RoundedRectangle;
        s.cornerRadius = 0.12f;
        return std::make_shared<const Sprite>(s);
    }();
    return sprite;
}

}  // namespace

Text& Overlay::Label(GameObject& on, const std::string& text, int size, glm::vec4 color, bool bold) {
    Text& label = on.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    // The label lies over its button's face, and would otherwise take the click meant for the
    // button.
    label.raycastTarget = false;
    return label;
}

// Looks the object up by name on each call instead of keeping a pointer, which would dangle once
// the engine destroyed it. One already marked for destruction is passed over and a new one made.
Overlay& Overlay::current() {
    Engine& engine = Engine::current();
    if (GameObject* found = engine.FindObject(kName); found && !found->IsDestroyMarked())
        if (auto* overlay = found->GetComponent<Overlay>()) return *overlay;
    GameObject& go = GameObject::Create(kName);
    GameObject::DontDestroyOnLoad(go);
    Canvas& canvas = go.AddComponent<Canvas>();
    canvas.referenceResolution = {1080, 1920};
    canvas.sortOrder = kSortOrder;
    return go.AddComponent<Overlay>();
}

Transform& Overlay::root() const { return transform(); }

void Overlay::Toast(const std::string& text, float seconds) {
    if (!toast_) {
        GameObject& toast = Node("Toast", root(), {0.5f, 0}, {0, 300}, {900, 120});
        Image& back = toast.AddComponent<Image>();
        back.sprite = Rounded();
        back.color = {0.12f, 0.12f, 0.12f, 0.88f};
        back.raycastTarget = false;
        GameObject& label = Fill("Label", toast.transform());
        toastLabel_ = Label(label, "", 44, {1, 1, 1, 1});
        toast_ = toast;
    }
    toastLabel_->text = text;
    toast_->SetActive(true);
    // Brings the toast in front of dialogues opened since it was built.
    toast_->transform().SetAsLastSibling();
    // Shown at 10 s for 2 s, it ends at 12 s; a second toast at 11 s moves the end to 13 s.
    toastUntil_ = Engine::current().realtimeSinceStartup() + seconds;
}

bool Overlay::toastShowing() const { return toast_ && toast_->activeSelf(); }

void Overlay::Update() {
    if (toast_ && toast_->activeSelf() && Engine::current().realtimeSinceStartup() >= toastUntil_)
        toast_->SetActive(false);
}

GameObject& Overlay::Dialogue(const std::string& name, const std::string& title, const std::string& message,
                              std::vector<Choice> choices) {
    // The shade is the dialogue's root: it is what the caller gets back and what Close expects.
    GameObject& shade = Fill(name, root());
    Image& dim = shade.AddComponent<Image>();
    dim.color = {0, 0, 0, 0.6f};  // takes every pointer: the dialogue is modal
    GameObject& panel = Node("Panel", shade.transform(), {0.5f, 0.5f}, {0, 0}, {920, 760});
    Image& back = panel.AddComponent<Image>();
    back.sprite = Rounded();
    back.color = {0.97f, 0.97f, 0.97f, 1};
    Label(Node("Title", panel.transform(), {0.5f, 1}, {0, -90}, {840, 100}), title, 54, {0.1f, 0.1f, 0.1f, 1}, true);
    Label(Node("Message", panel.transform(), {0.5f, 0.5f}, {0, 40}, {840, 300}), message, 40, {0.25f, 0.25f, 0.25f, 1});
    float n = static_cast<float>(choices.size());
    float width = choices.size() > 1 ? 380 : 500;
    for (size_t i = 0; i < choices.size(); ++i) {
        // Centres the row on the panel: two choices give x = -210 and 210, and at 380 wide they
        // leave a gap of 40. A single choice sits at 0.
        float x = (static_cast<float>(i) - (n - 1) / 2) * 420;
        GameObject& b = Node(choices[i].label, panel.transform(), {0.5f, 0}, {x, 110}, {width, 130});
        Image& face = b.AddComponent<Image>();
        face.sprite = Rounded();
        face.color = i == 0 ? glm::vec4{0.16f, 0.45f, 0.9f, 1} : glm::vec4{0.55f, 0.55f, 0.58f, 1};
        Button& button = b.AddComponent<Button>();
        button.targetGraphic = face;
        Label(Fill("Label", b.transform()), choices[i].label, 42, {1, 1, 1, 1}, true);
        Ref<GameObject> dialogue(shade);
        // The action is copied because choices ends with this call, while the listener lives as
        // long as the button. The Ref lets a late click find out that the dialogue is gone.
        button.onClick.AddListener([dialogue, action = choices[i].action] {
            if (!dialogue || dialogue->IsDestroyMarked()) return;  // one answer per dialogue
            Close(*dialogue);
            // An empty action is allowed: the button then only closes.
            if (action) action();
        });
    }
    return shade;
}

void Overlay::Close(GameObject& dialogue) {
    // Hides the dialogue at once, even if the object itself goes later.
    dialogue.SetActive(false);
    GameObject::Destroy(dialogue);
}
