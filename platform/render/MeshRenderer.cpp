/*
 * Keeps the renderer registered with the RenderSystem while enabled; disabling skips removal when
 * that service is not found.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

void MeshRenderer::OnEnable() { Engine::current().Service<RenderSystem>().Add(*this); }

void MeshRenderer::OnDisable() {
    if (auto* system = Engine::current().FindService<RenderSystem>()) system->Remove(*this);
}
