#pragma once
// RenderSystem: the engine's rendering service (RenderSystem::current()).
//
// In the Render phase of every frame it has its Renderer draw the scene and the UI, then presents the
// picture (the window swaps buffers). It also keeps the screen size in pixels and the lists of the
// renderers, particle visuals, cameras and lights that are enabled on active objects, which those
// components keep up to date themselves.

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"
#include "platform/render/Renderer.h"

class Engine;
class MeshRenderer;
class ParticleVisual;
class Camera;
class Light;

class RenderSystem : public EngineService<RenderSystem> {
public:
    explicit RenderSystem(Engine& engine);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    Renderer& renderer() { return *renderer_; }
    // Installs a renderer and what presents its picture; nullptr goes back to a NullRenderer.
    void SetRenderer(std::unique_ptr<Renderer> renderer, std::function<void()> present = {});

    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = glm::max(size, glm::ivec2(1)); }

    // Whether the Render phase draws (a paused, minimised window need not).
    bool drawEachFrame = true;
    // Draws the current state of the scene and UI into the target without presenting it.
    void Draw();
    long framesDrawn() const { return framesDrawn_; }

    // Enabled components on active objects, in the order they were enabled.
    const std::vector<MeshRenderer*>& meshRenderers() const;
    // The slots of that list as kept, holes included (what the list costs while nobody reads it).
    size_t meshSlots() const { return meshes_.size(); }
    const std::vector<ParticleVisual*>& particleVisuals() const { return particles_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }

    // A removed renderer leaves a hole that the next read of the list closes, so that showing and hiding
    // a model of many parts costs no search of every renderer; holes also close once they are half the
    // list, so a list nobody reads (headless) stays bounded.
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(ParticleVisual& p) { particles_.push_back(&p); }
    void Remove(ParticleVisual& p) { Erase(particles_, &p); }
    void Add(Camera& c) { cameras_.push_back(&c); }
    void Remove(Camera& c) { Erase(cameras_, &c); }
    void Add(Light& l) { lights_.push_back(&l); }
    void Remove(Light& l) { Erase(lights_, &l); }

private:
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

    void Compact() const;
    static constexpr size_t kHolesBeforeCompacting = 64;

    Engine& engine_;
    Registration system_;
    std::unique_ptr<Renderer> renderer_;
    std::function<void()> present_;
    glm::ivec2 screenSize_{540, 960};
    long framesDrawn_ = 0;
    mutable std::vector<MeshRenderer*> meshes_;  // nullptr: a hole left by Remove
    mutable size_t meshHoles_ = 0;
    std::vector<ParticleVisual*> particles_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
};
