#pragma once
// MeshRenderer: draws one primitive shape (PrimitiveMesh) with the object's Transform and its own
// Material. Only enabled renderers on objects active in the hierarchy are drawn, and only by cameras
// whose culling mask has the object's layer.

#include <cstddef>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"

class MeshRenderer final : public Behaviour {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(PrimitiveType shape, glm::vec4 color = glm::vec4(1)) : mesh(shape) { material.color = color; }

    PrimitiveType mesh = PrimitiveType::Box;
    Material material;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderSystem;
    size_t renderSlot_ = 0;  // its place in the render system's list while enabled
};
