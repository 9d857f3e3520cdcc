/*
 * Tracks a press through two flags and tints a graphic to match. Pointer down sets both flags,
 * pointer up clears the one for the tint, and the click uses up the other. Changes of state end in
 * ApplyColors, which works out the tint afresh and remembers which graphic carries it.
 */
#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

void Button::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // A button switched off and on again during a press therefore does not click on release.
    if (!value) pressed_ = armed_ = false;
    ApplyColors();
}

RectTransform& Button::rectTransform() const { return RectTransform::Of(gameObject()); }

Graphic* Button::ResolvedTarget() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = armed_ = interactable_;
    ApplyColors();
}

void Button::OnPointerUp(const PointerEventData&) {
    // armed_ is left set here, because OnPointerClick still needs it.
    pressed_ = false;
    ApplyColors();
}

void Button::OnPointerClick(const PointerEventData&) {
    bool armed = armed_;
    // Cleared before the listeners run, so one press gives at most one click.
    armed_ = false;
    if (armed && interactable_ && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnEnable() { ApplyColors(); }

void Button::OnDisable() {
    pressed_ = armed_ = false;
    ApplyColors();
}

// Picks up changes to the public colours and targetGraphic, which have no setter to react to.
void Button::LateUpdate() { ApplyColors(); }

void Button::ApplyColors() {
    Graphic* target = isActiveAndEnabled() ? ResolvedTarget() : nullptr;
    // The previous graphic goes back to white, which multiplies to no change, when the target
    // moves or the button stops being active.
    if (Graphic* old = tinted_.get(); old && old != target) old->tint_ = glm::vec4(1);
    tinted_ = target;
    if (!target) return;
    target->tint_ = !interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor;
}
