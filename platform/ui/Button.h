#pragma once
// Button: a pointer handler that calls onClick.
//
// A click fires when the pointer goes down over the button and is released over it again, provided the
// button was interactable both when it went down and when it was released, and it is enabled and active.
// A button that is not interactable still takes the pointer (through its graphic), so nothing below it
// is clicked. Every listener runs once per click, in the order added.
//
// Colours. The target graphic (targetGraphic, or else the Graphic on the button's own object) is tinted
// by the button's state: normalColor, pressedColor while held, disabledColor while not interactable. The
// tint multiplies the graphic's colour (Graphic::effectiveColor) and is applied at once on every change
// of state; a new targetGraphic takes the tint from the next frame on. A disabled or inactive Button
// leaves its graphic untinted.

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

class Button final : public Behaviour, public PointerHandler {
public:
    UiEvent onClick;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.502f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Held down by a pointer that went down while the button was interactable.
    bool isPressed() const { return pressed_; }

    RectTransform& rectTransform() const;
    // The graphic the tint goes to: targetGraphic, or the Graphic on this object; nullptr when neither.
    Graphic* ResolvedTarget() const;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void ApplyColors();
    bool interactable_ = true;
    bool pressed_ = false;  // held, for the tint
    bool armed_ = false;    // the last pointer down found the button interactable
    Ref<Graphic> tinted_;
};
