#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), renderer_(std::make_unique<NullRenderer>()) {
    system_ = engine_.AddSystem(SystemPhase::Render, [this] {
        if (!drawEachFrame) return;
        Draw();
        if (present_) present_();
    });
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::Add(MeshRenderer& r) {
    r.renderSlot_ = meshes_.size();
    meshes_.push_back(&r);
}

void RenderSystem::Remove(MeshRenderer& r) {
    if (r.renderSlot_ < meshes_.size() && meshes_[r.renderSlot_] == &r) {
        meshes_[r.renderSlot_] = nullptr;
        ++meshHoles_;
        // Also when nothing reads the list (headless, a paused window): once holes are half of it, close
        // them, so the list never grows past twice the renderers there are, whatever comes and goes.
        if (meshHoles_ * 2 > meshes_.size() + kHolesBeforeCompacting) Compact();
    }
}

void RenderSystem::Compact() const {
    std::erase(meshes_, nullptr);
    for (size_t i = 0; i < meshes_.size(); ++i) meshes_[i]->renderSlot_ = i;
    meshHoles_ = 0;
}

const std::vector<MeshRenderer*>& RenderSystem::meshRenderers() const {
    if (meshHoles_ > 0) Compact();
    return meshes_;
}

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer, std::function<void()> present) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    present_ = std::move(present);
}

void RenderSystem::Draw() {
    renderer_->Draw(engine_, screenSize_);
    ++framesDrawn_;
}
