#pragma once
// TrackBuilder: turns a TrackDefinition into scene objects under one root.
//
// What it builds, along +Z from z = 0 (a short start apron lies behind it):
//   - Solid geometry on RaceLayers::Ground: one floor block per flat stretch, a sloped slab per slope.
//     A ledge is a drop in the floor; a wall or a bridge deck is the raised floor that follows its patch,
//     so its front face is the obstacle. Water stands over a level floor.
//   - One trigger volume per patch on RaceLayers::GroundPatch, tagged with the ground kind's exact name.
//     It spans the patch's length and reaches PatchHeadroom above its floor, or, for an obstacle (wall,
//     bridge, log, barrier), ObstacleClearance above the obstacle's top: a climber or flyer rises until
//     its probe is out of that volume, then runs on over the top.
//   - Each wood-block barrier: the patch object itself carries the tagged trigger (m_trigger) and the
//     RoadBlockRemoveScript; its child "Barrier" is the solid collider at the patch's end, and the
//     breakaway blocks fill the same space as kinematic bodies on RaceLayers::Debris, colliders off.
//   - The finish line: a thin trigger tagged "Finish" on RaceLayers::GroundPatch at the end of the last
//     patch, with a flat run-out beyond it.
//   - Props: an enemy is an object with children "Gfx", "AttackTrigger" (ahead of it) and
//     "DeathTrigger"; a key is an object with a child "Gfx" and a trigger sphere. Their triggers are on
//     RaceLayers::TrackProp. The components that make them react are added by whoever wires the scene.
//   Visual-only objects (the log, the body of water) carry their size as their scale and have no collider.

#include <vector>

#include <glm/glm.hpp>

#include "game/race/RoadBlockRemoveScript.h"
#include "platform/engine/GameObject.h"
#include "scenes/TrackDefinition.h"

class TrackBuilder {
public:
    static constexpr float PatchHeadroom = 1.0f;
    static constexpr float ObstacleClearance = 0.3f;
    static constexpr float StartApron = 3.0f;
    static constexpr float BarrierThickness = 0.6f;

    struct Built {
        Ref<GameObject> root;
        Ref<Transform> finishLine;
        float length = 0;                      // z of the finish line
        std::vector<Ref<GameObject>> patches;  // one per patch, in order: the object with the tagged volume
        std::vector<Ref<RoadBlockRemoveScript>> barriers;
        std::vector<Ref<GameObject>> enemies;
        std::vector<Ref<GameObject>> flashOnlyEnemies;  // also in enemies: only the Flash form attacks them
        std::vector<Ref<GameObject>> keys;
        std::vector<glm::vec2> floor;  // the floor's profile: a (z, y) pair of points per stretch, in order

        // The floor's height at z (the upper floor right at a step).
        float FloorHeightAt(float z) const;
    };

    // Builds the track; its root is left active unless `active` is false.
    static Built Build(const TrackDefinition& track, Transform* parent = nullptr, bool active = true);
};
