/*
 * Start subscribes to the button, if there is one, and each click passes the clip to the shared
 * audio manager, or does nothing without one.
 */
#include "essentials/PlaySfxOnBtn.h"

#include "essentials/AudioManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"

void PlaySfxOnBtn::Start() {
    if (auto* button = GetComponent<Button>())
        button->onClick.AddListener([self = Ref<PlaySfxOnBtn>(this)] {
            if (self) self->PlayOnClick();
        });
}

void PlaySfxOnBtn::PlayOnClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySfx(clip);
}
