#include "essentials/EventTrigger3D.h"

#include "platform/engine/GameObject.h"

void EventTrigger3D::OnTriggerEnter(Collider& other) {
    // Several colliders can enter in the same physics step; once this volume has switched itself off, the
    // later ones of that step must not fire it again.
    if (!isActiveAndEnabled()) return;
    // A handler may rewire the list; the entry that fired is served by the handlers wired when it came.
    const auto handlers = onTriggerEnter;
    for (const auto& handler : handlers)
        if (handler) handler(other);
    if (disableOnTrigger) gameObject().SetActive(false);
}
