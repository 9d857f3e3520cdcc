/*
 * Enters an enabled renderer in the render system's list and takes it out again, and gathers the
 * values by which a changed look is noticed.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"

void MeshRenderer::OnEnable() { RenderSystem::current().Add(*this); }

void MeshRenderer::OnDisable() {
    // Without a render system there is no list to leave.
    if (auto* system = Engine::current().FindService<RenderSystem>()) system->Remove(*this);
}

MeshRenderer::Look MeshRenderer::look() const {
    return {material.color, material.emissive,   static_cast<int>(mesh), gameObject().layer(),
            material.transparent, material.water, material.fog,            material.overlay};
}
