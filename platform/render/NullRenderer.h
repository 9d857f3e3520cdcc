#pragma once
// NullRenderer: the renderer of headless runs. It draws nothing and has no pixels.

#include "platform/render/Renderer.h"

class NullRenderer final : public Renderer {
public:
    const char* name() const override { return "null"; }
    void Draw(Engine& /*engine*/, glm::ivec2 /*size*/) override {}
    bool ReadPixels(glm::ivec2 /*size*/, std::vector<uint8_t>& /*rgba*/) override { return false; }
};
