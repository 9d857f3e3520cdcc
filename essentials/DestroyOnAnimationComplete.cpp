/*
 * Awake looks up the clip player once and LateUpdate polls it; a missing player counts as
 * finished.
 */
#include "essentials/DestroyOnAnimationComplete.h"

#include "platform/engine/GameObject.h"

void DestroyOnAnimationComplete::Awake() { m_animation = GetComponent<ClipPlayer>(); }

void DestroyOnAnimationComplete::LateUpdate() {
    if (!m_animation || !m_animation->IsPlaying()) GameObject::Destroy(gameObject());
}
