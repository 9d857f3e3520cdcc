#pragma once
// Overlay: the screen the outside services draw on, above the game: a canvas kept alive across scene
// loads, drawn over every game canvas. current() makes it on first use (and again after an engine
// shuts down).
//
//   Toast(text)          a short text near the bottom for `seconds` of real time; a new toast replaces it
//   Dialogue(...)        a modal panel: a full-screen shade takes every pointer, so nothing under it is
//                        clicked; each choice is a button that closes the panel, then runs its action
//   root()               the canvas's root, for services with panels of their own (full-screen ads)
//
// Object names: "SDK Overlay/Toast/Label", "SDK Overlay/<dialogue name>/Title|Message|<choice label>".

#include <functional>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameObject;
class Transform;
class Text;

class Overlay : public Behaviour {
public:
    static constexpr int kSortOrder = 30000;
    static Overlay& current();

    struct Choice {
        std::string label;
        std::function<void()> action;
    };

    void Toast(const std::string& text, float seconds = 2);
    bool toastShowing() const;
    GameObject& Dialogue(const std::string& name, const std::string& title, const std::string& message,
                         std::vector<Choice> choices);
    // Closes a dialogue without running any of its actions.
    static void Close(GameObject& dialogue);

    Transform& root() const;

    // Building blocks for panels on the overlay: a rect pinned to an anchor of its parent, a rect that
    // fills its parent, and a label that does not take the pointer.
    static GameObject& Node(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size);
    static GameObject& Fill(const std::string& name, Transform& parent);
    static Text& Label(GameObject& on, const std::string& text, int size, glm::vec4 color, bool bold = false);

protected:
    void Update() override;

private:
    Ref<GameObject> toast_;
    Ref<Text> toastLabel_;
    double toastUntil_ = 0;
};
