#pragma once
// WaterDisplacement: scrolls a water texture along u. After every frame's updates the texture offset
// `propertyName` of the renderer's own material is (time since start × scrollSpeed, 0).

#include <string>

#include "platform/engine/Component.h"
#include "platform/render/MeshRenderer.h"

class WaterDisplacement : public Behaviour {
public:
    Ref<MeshRenderer> m_renderer;
    AuthoredReferences Authored() const override { return {{"m_renderer", m_renderer}}; }
    std::string propertyName = Material::kMainTexture;
    float scrollSpeed = 0;

protected:
    void LateUpdate() override;
};
