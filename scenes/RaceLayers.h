#pragma once
// The physics layers of a race. Tracks put their solid geometry on Ground and their patch volumes and
// the finish line on GroundPatch; racers live on Racer, the freed blocks of a barrier on Debris, and the
// trigger volumes of enemies and keys on TrackProp.
//
//   layer        what is on it                               seen by
//   Ground       floors, walls, bridge decks, barrier solids  the runner's ground check, everything solid
//   GroundPatch  patch volumes (tagged with their kind), the finish line ("Finish")   the ground probe
//   Racer        racer bodies                                 ground, props (not other racers, debris or patches)
//   Debris       breakaway blocks once a barrier bursts       ground and each other
//   TrackProp    enemy and key volumes                        racers

#include "platform/physics/Physics.h"

namespace RaceLayers {
constexpr int Ground = 8;
constexpr int GroundPatch = 9;
constexpr int Racer = 10;
constexpr int Debris = 11;
constexpr int TrackProp = 12;

inline unsigned GroundMask() { return Physics::LayerMask(Ground); }
inline unsigned GroundPatchMask() { return Physics::LayerMask(GroundPatch); }

// Racers run in their own lanes and pass through each other; flying blocks never push a racer. The
// probes find patch volumes by query, so racer bodies and patch volumes need no contacts at all (a
// racer deep inside a volume would otherwise cost a penetration solve every step).
inline void ConfigurePhysics() {
    Physics::IgnoreLayerCollision(Racer, Racer);
    Physics::IgnoreLayerCollision(Racer, GroundPatch);
    Physics::IgnoreLayerCollision(Debris, Racer);
    Physics::IgnoreLayerCollision(Debris, GroundPatch);
    Physics::IgnoreLayerCollision(Debris, TrackProp);
}
}  // namespace RaceLayers
