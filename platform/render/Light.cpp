/*
 * Enabling adds the light to the engine's RenderSystem; disabling removes it if that service is
 * found.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

void Light::OnEnable() { Engine::current().Service<RenderSystem>().Add(*this); }

void Light::OnDisable() {
    if (auto* system = Engine::current().FindService<RenderSystem>()) system->Remove(*this);
}
