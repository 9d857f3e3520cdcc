/*
 * The constructor registers AutoCheckProcess under a name, and OnEnable schedules it by that same
 * name, so the two strings must stay equal.
 */
#include "essentials/AutoDisablerOrDestroyer.h"

#include "platform/engine/GameObject.h"

AutoDisablerOrDestroyer::AutoDisablerOrDestroyer() {
    Operation("AutoCheckProcess", [this] { AutoCheckProcess(); });
}

void AutoDisablerOrDestroyer::OnEnable() { Invoke("AutoCheckProcess", DelayToCheck); }

void AutoDisablerOrDestroyer::AutoCheckProcess() {
    if (IsToDestroy) {
        GameObject::Destroy(gameObject());
    } else {
        gameObject().SetActive(false);
    }
}
