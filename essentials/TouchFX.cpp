/*
 * Spawns one effect per press: nothing happens while the pointer is merely held or when no
 * template is set, and each copy carries its own removal component.
 */
#include "essentials/TouchFX.h"

#include "essentials/DestroyOnAnimationComplete.h"
#include "platform/input/Input.h"

void TouchFX::Update() {
    if (!touchFXPrefab || !Input::current().GetMouseButtonDown(0)) return;
    GameObject& copy = touchFXPrefab.Instantiate(glm::vec3(0), glm::quat(1, 0, 0, 0), &transform());
    const glm::vec2 at = Input::current().mousePosition();
    copy.transform().SetPosition({at.x, at.y, 0});
    copy.AddComponent<DestroyOnAnimationComplete>();
}
