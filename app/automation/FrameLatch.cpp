/*
 * A LateUpdate system sets seen_ when the condition holds; the condition is then not asked again
 * until Reset().
 */
#include "app/automation/FrameLatch.h"

#include "platform/engine/Engine.h"

FrameLatch::FrameLatch(Engine& engine, std::function<bool()> condition)
    : engine_(engine), condition_(std::move(condition)) {
    system_ = engine_.AddSystem(SystemPhase::LateUpdate, [this] {
        if (!seen_ && condition_()) seen_ = true;
    });
}

FrameLatch::~FrameLatch() = default;
