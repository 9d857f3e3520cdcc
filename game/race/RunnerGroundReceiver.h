#pragma once
// RunnerGroundReceiver: a racer's controller as its ground probe sees it. The probe reports each change
// of ground kind and hands over the wood-block barrier it touches; whether the blocks break is the
// controller's decision (only the block-breaking forms do).

#include "game/race/RunnerGroundType.h"
#include "platform/engine/Component.h"

class RoadBlockRemoveScript;

class RunnerGroundReceiver : public Behaviour {
public:
    virtual void ChangeGroundType(RunnerGroundType NewGroundIs) = 0;
    virtual void TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> roadBlock) = 0;
};
