#pragma once
// Renderer: what draws a frame. The RenderSystem holds one: a NullRenderer until a Window puts its
// OpenGL ES renderer there.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual const char* name() const = 0;
    // Draws the engine's scene and UI into the current target of `size` pixels.
    virtual void Draw(Engine& engine, glm::ivec2 size) = 0;
    // Reads what was drawn, RGBA, top row first; false when there is nothing to read.
    virtual bool ReadPixels(glm::ivec2 size, std::vector<uint8_t>& rgba) = 0;
};
