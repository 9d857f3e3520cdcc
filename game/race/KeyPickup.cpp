#include "game/race/KeyPickup.h"

KeyPickup::KeyPickup() {
    Operation("Pick", [this] { Pick(); });
}

void KeyPickup::Pick() {
    if (isPicked) return;
    isPicked = true;
    if (m_collider) m_collider->SetEnabled(false);
    // The pick-up sound plays here, once sound sources are part of the platform.
    if (gfx) gfx->SetActive(false);
    // A key pick-up vibrates here, once haptics are part of the game.
}
