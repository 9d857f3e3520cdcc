/*
 * Picks the key once: `isPicked` is set first, so a repeated Pick call replays neither sound nor
 * vibration.
 */
#include "game/race/KeyPickup.h"

#include "essentials/VibrationManager.h"

KeyPickup::KeyPickup() {
    Operation("Pick", [this] { Pick(); });
}

void KeyPickup::Pick() {
    if (isPicked) return;
    isPicked = true;
    m_collider->SetEnabled(false);
    if (sfx) sfx->Play();
    gfx->SetActive(false);
    if (VibrationManager::instance) VibrationManager::instance->VibrateOnKeyPickup();
}
