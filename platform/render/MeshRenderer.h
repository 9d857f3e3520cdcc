#pragma once
// MeshRenderer: draws one primitive shape (PrimitiveMesh) with the object's Transform and its own
// Material. Only enabled renderers on objects active in the hierarchy are drawn, and only by cameras
// whose culling mask has the object's layer.

#include <cstddef>
#include <cstdint>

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
    friend class GlRenderer;
    // How it looks, as far as the still part of a 3D view depends on it.
    struct Look {
        glm::vec4 color{0};
        float emissive = 0;
        int shape = -1, layer = -1;
        bool transparent = false, water = false, fog = false, overlay = false;
        bool operator==(const Look&) const = default;
    };
    // What the window's renderer last saw of it: its Transform's world version and its look, the frame
    // either last changed, and the still picture it was drawn into (-1: none).
    struct Seen {
        uint64_t worldVersion = ~uint64_t{0};
        Look look;
        long changedFrame = 0;
        long stillPicture = -1;
    };
    Look look() const;
    size_t renderSlot_ = 0;  // its place in the render system's list while enabled
    Seen seen_;
};
