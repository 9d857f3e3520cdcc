#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/render/NullRenderer.h"

RenderSystem::RenderSystem(Engine& engine) : engine_(engine), renderer_(std::make_unique<NullRenderer>()) {
    systemId_ = engine_.AddSystem(SystemPhase::Render, [this] {
        if (!drawEachFrame) return;
        Draw();
        if (present_) present_();
    });
}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Engine::current().Service<RenderSystem>(); }

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer, std::function<void()> present) {
    renderer_ = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
    present_ = std::move(present);
}

void RenderSystem::Draw() {
    renderer_->Draw(engine_, screenSize_);
    ++framesDrawn_;
}
