/*
 * Adds the depth flag with a bitwise or; without a camera nothing happens.
 */
#include "essentials/FixMobileDepth.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"

void FixMobileDepth::Awake() {
    if (auto* camera = GetComponent<Camera>()) camera->depthTextureMode |= DepthTextureDepth;
}
