#pragma once
// TrackDefinition: one authored track as read from its file, before it is built into the scene. The
// track runs along +Z from z = 0: its patches follow each other in order, the finish line stands at the
// end of the last patch, and a flat run-out lies beyond it.

#include <string>
#include <vector>

#include "game/race/RunnerGroundType.h"

struct TrackDefinition {
    struct Patch {
        RunnerGroundType ground = RunnerGroundType::Road;
        float length = 0;
        float ledge = 0;       // the floor drops by this much where the patch begins
        float height = 0;      // wall / bridge rise at the patch's end, log or barrier height above the floor
        float rise = 0;        // slopes: the floor rises (upwards) or falls (downwards) by this much
        float depth = 0;       // water: how deep it stands over the floor
        bool barrier = true;   // wood blocks: whether the patch has its breakable barrier
        int blockColumns = 4;  // wood blocks: the barrier's blocks across and up
        int blockRows = 3;
    };
    enum class PropKind { Enemy, Key };
    struct Prop {
        PropKind kind = PropKind::Enemy;
        float z = 0;
        float x = 0;
        float y = 0;             // above the floor
        bool flashOnly = false;  // an enemy that only the Flash form attacks
    };

    std::string name;
    float width = 6;
    std::vector<Patch> patches;
    std::vector<Prop> props;
    float runout = 10;

    // The distance from the start to the finish line.
    float Length() const {
        float total = 0;
        for (const Patch& p : patches) total += p.length;
        return total;
    }
};
