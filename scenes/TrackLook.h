#pragma once
// TrackLook: what a built track looks like. Every ground kind has its own surface over the floor:
// asphalt with lane markings (road), rippling water over a sandy bed, sand with dunes, snow with drifts,
// a rock wall with climbing holds, grassy slopes with chevrons, a log on posts, wooden crates for the
// barrier's blocks, a plank bridge with rails (tree bridge), a steel deck face with a helipad (heli
// bridge), and a chequered finish with its arch. Floors show their earth sides, enemies and keys get
// their models, and trees and hills line the track.
//
// A scene may hold tracks it does not show (the gameplay scene shows only the one being played), so a
// track is dressed the first time it becomes active (Attach); Dress does it at once. A track in an engine that nothing draws
// (Engine::drawn) is never dressed.

#include <glm/glm.hpp>

#include "game/race/RunnerGroundType.h"
#include "platform/engine/Component.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackDefinition.h"

class TrackLook : public Behaviour {
public:
    // Dresses the track when its root is first active (at once if it already is).
    static TrackLook& Attach(const TrackDefinition& track, const TrackBuilder::Built& built);
    static void Dress(const TrackDefinition& track, const TrackBuilder::Built& built);
    // The colour that tells a ground kind at a glance (its surface's, or its obstacle's), for drawings of a track.
    static glm::vec4 GroundColour(RunnerGroundType ground);

    bool dressed() const { return dressed_; }

    // The look objects are under this child of the track's root.
    static constexpr const char* LookName = "Look";

protected:
    void Awake() override;

private:
    void DressOnce();
    TrackDefinition track_;
    TrackBuilder::Built built_;
    bool ready_ = false;
    bool dressed_ = false;
};
