/*
 * Enabling a light adds it to the RenderSystem; disabling removes it.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

void Light::OnEnable() { RenderSystem::current().Add(*this); }

void Light::OnDisable() {
    // With no RenderSystem found, removal is skipped.
    if (auto* system = Engine::current().FindService<RenderSystem>()) system->Remove(*this);
}
