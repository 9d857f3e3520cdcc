/*
 * Turns a track definition into colliders, trigger volumes and prop objects under one root. Build
 * first walks the patches to get a floor profile and a span per patch, then merges level
 * stretches, lays the solid floor, and adds patch volumes, the finish line and props. The running
 * height h links these steps: ledges lower it before a patch, slopes change it within one, and
 * walls and bridges raise it after one. Props come last because they read their height from the
 * finished profile. The root stays inactive until all of it is in place.
 */
#include "scenes/TrackBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/race/RunnerGroundType.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/RaceLayers.h"

namespace {

// A stretch of floor from (z0, y0) to (z1, y1); flat when both heights agree.
struct Stretch {
    float z0, z1, y0, y1;
    bool flat() const { return y0 == y1; }
};

// What one patch occupies: its length along the track and the heights its volume must span.
struct PatchSpan {
    // For a wall or bridge the heights leave out the raised deck, since that belongs to the floor
    // of the next patch.
    float z0, z1;
    float floorStart;  // the floor where the patch begins (after any ledge)
    float floorLow, floorHigh;
};

GameObject& Child(const std::string& name, Transform& parent, const glm::vec3& localPosition, int layer) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(localPosition);
    go.SetLayer(layer);
    return go;
}

BoxCollider& AddBox(GameObject& go, const glm::vec3& size, bool trigger, const glm::vec3& center = glm::vec3(0)) {
    BoxCollider& box = go.AddComponent<BoxCollider>();
    box.size = size;
    box.center = center;
    box.isTrigger = trigger;
    return box;
}

// A solid block spanning [z0, z1] along the track and [y0, y1] in height, across the whole width.
void SolidBlock(const std::string& name, Transform& parent, float width, float z0, float z1, float y0, float y1) {
    GameObject& go = Child(name, parent, glm::vec3(0, (y0 + y1) / 2, (z0 + z1) / 2), RaceLayers::Ground);
    AddBox(go, glm::vec3(width, y1 - y0, z1 - z0), false);
}

// A slab whose top face runs exactly from (z0, y0) to (z1, y1); it is `thickness` deep below that face.
void SlopedSlab(const std::string& name, Transform& parent, float width, const Stretch& s, float thickness) {
    // The centre is the midpoint of the top face, moved half the thickness against the surface
    // normal. For a slope from (z 0, y 0) to (z 4, y 3) the length is 5 and the normal is (0, 0.8,
    // -0.6), so a slab 3.5 thick is centred at y 0.1, z 3.05. The ends must differ or the division
    // by length fails; Build sends only stretches that are not flat.
    const glm::vec3 from(0, s.y0, s.z0), to(0, s.y1, s.z1);
    const glm::vec3 along = to - from;
    const float length = glm::length(along);
    const glm::quat rotation = Transform::LookRotation(along / length, glm::vec3(0, 1, 0));
    const glm::vec3 normal = rotation * glm::vec3(0, 1, 0);
    const glm::vec3 centre = (from + to) * 0.5f - normal * (thickness / 2);
    GameObject& go = Child(name, parent, centre, RaceLayers::Ground);
    go.transform().SetLocalRotation(rotation);
    AddBox(go, glm::vec3(width, thickness, length), false);
}

std::string PatchName(size_t index, RunnerGroundType ground) {
    return "Patch " + std::to_string(index) + " " + std::string(RunnerGroundTypeName(ground));
}

GameObject& PatchVolume(const std::string& name, Transform& parent, float width, const PatchSpan& span, float top,
                        RunnerGroundType ground, BoxCollider** volume) {
    // Starting half a unit below the lowest floor keeps a point at floor level well inside the
    // volume instead of on its lower face.
    const float bottom = span.floorLow - 0.5f;
    GameObject& go =
        Child(name, parent, glm::vec3(0, (bottom + top) / 2, (span.z0 + span.z1) / 2), RaceLayers::GroundPatch);
    go.tag = std::string(RunnerGroundTypeName(ground));
    BoxCollider& box = AddBox(go, glm::vec3(width, top - bottom, span.z1 - span.z0), true);
    // Hands the trigger back to callers that need it, as the barrier script does; null is
    // accepted.
    if (volume) *volume = &box;
    return go;
}

void BuildBarrier(GameObject& patch, BoxCollider& trigger, const TrackDefinition::Patch& def, const PatchSpan& span,
                  float width, TrackBuilder::Built& built) {
    Transform& root = patch.transform();
    const glm::vec3 origin = root.localPosition();  // the patch object's place under the track root
    // A short patch gets a thinner barrier: at length 1 it is 0.5 thick, while from length 1.2 up
    // it is the full 0.6. The barrier thus takes at most half of the patch and leaves room in
    // front of it.
    const float thickness = std::min(TrackBuilder::BarrierThickness, def.length / 2);
    const float front = span.z1 - thickness;
    const float floor = span.floorStart;
    // Converts track coordinates to the patch's local ones. Subtracting the position is enough
    // because the patch object has neither rotation nor scale of its own.
    auto local = [&](float y, float z) { return glm::vec3(0, y, z) - origin; };

    auto& script = patch.AddComponent<RoadBlockRemoveScript>();
    script.m_trigger = &trigger;

    GameObject& solid =
        Child("Barrier", root, local(floor + def.height / 2, front + thickness / 2), RaceLayers::Ground);
    script.m_collider = &AddBox(solid, glm::vec3(width, def.height, thickness), false);

    // The burst comes from low in front of the barrier, so the blocks fly forward and up.
    GameObject& point = Child("ExplosionPoint", root, local(floor + 0.2f, front - 0.4f), patch.layer());
    script.explosionPoint = &point.transform();

    GameObject& fx = Child("BurstFX", root, local(floor + def.height / 2, front), patch.layer());
    script.pfx = &fx.AddComponent<ParticleEffect>();

    // With width 6, height 1.5 and the default 4 by 3 blocks, each block is 1.5 wide and 0.5 tall,
    // and the column centres fall at x -2.25, -0.75, 0.75 and 2.25.
    const glm::vec3 blockSize(width / def.blockColumns, def.height / def.blockRows, thickness);
    // This is the same place as ExplosionPoint above, but in track coordinates. The two must be
    // changed together, because the blast radius is measured from here.
    const glm::vec3 centre = glm::vec3(0, floor + 0.2f, front - 0.4f);
    float farthest = 0;
    for (int row = 0; row < def.blockRows; ++row) {
        for (int column = 0; column < def.blockColumns; ++column) {
            const glm::vec3 at(-width / 2 + blockSize.x * (column + 0.5f), floor + blockSize.y * (row + 0.5f),
                               front + thickness / 2);
            GameObject& block = Child("Block " + std::to_string(row) + "." + std::to_string(column), root, at - origin,
                                      RaceLayers::Debris);
            // The blocks share their space with the solid barrier, so their colliders start
            // disabled and the barrier alone blocks the way.
            AddBox(block, blockSize, false).SetEnabled(false);
            auto& body = block.AddComponent<Rigidbody>();
            body.mass = 0.5f;
            // A kinematic body ignores gravity and forces, so the stack stands still in this
            // state.
            body.SetKinematic(true);
            script.breakawayParts.push_back(&body);
            // Distances run to block centres; the extra 0.5 added after the loop is a margin
            // beyond the farthest one.
            farthest = std::max(farthest, glm::length(at - centre));
        }
    }
    // The authored radius reaches every block of this barrier.
    script.explosionRadius = farthest + 0.5f;
    // Only patches with a barrier add an entry, so an index in this list is not a patch index.
    // TrackLook::Barrier keeps its own counter to follow the same order.
    built.barriers.push_back(&script);
}

void BuildProp(const TrackDefinition::Prop& prop, Transform& root, float width, TrackBuilder::Built& built) {
    // Needs the floor profile to be complete, as prop heights are given relative to the floor.
    const float floor = built.FloorHeightAt(prop.z);
    const glm::vec3 at(prop.x, floor + prop.y, prop.z);
    if (prop.kind == TrackDefinition::PropKind::Enemy) {
        GameObject& enemy = Child("Enemy", root, at, RaceLayers::TrackProp);
        Child("Gfx", enemy.transform(), glm::vec3(0), RaceLayers::TrackProp);
        // Shifting by -prop.x cancels the enemy's sideways offset, so both triggers span the whole
        // track wherever the enemy stands. Along the track this one covers 2 to 0.5 units before
        // the enemy and the death trigger 0.25 either side of it, so a racer coming forward meets
        // them in that order.
        GameObject& attack =
            Child("AttackTrigger", enemy.transform(), glm::vec3(-prop.x, 1, -1.25f), RaceLayers::TrackProp);
        AddBox(attack, glm::vec3(width, 2, 1.5f), true);
        GameObject& death = Child("DeathTrigger", enemy.transform(), glm::vec3(-prop.x, 1, 0), RaceLayers::TrackProp);
        AddBox(death, glm::vec3(width, 2, 0.5f), true);
        built.enemies.push_back(&enemy);
        // Such an enemy is in both lists, so code that walks all enemies still finds it.
        if (prop.flashOnly) built.flashOnlyEnemies.push_back(&enemy);
    } else {
        GameObject& key = Child("Key", root, at, RaceLayers::TrackProp);
        Child("Gfx", key.transform(), glm::vec3(0), RaceLayers::TrackProp);
        // Unlike the enemy triggers, this one stays at the key's own x, so the key is touched only
        // where it lies.
        auto& sphere = key.AddComponent<SphereCollider>();
        sphere.radius = 0.5f;
        sphere.isTrigger = true;
        built.keys.push_back(&key);
    }
}

}  // namespace

// Points are read in pairs, one pair per stretch, and the height is interpolated within a pair:
// from (10, 0) to (14, 2), z 11 gives 0.5. At a step both neighbours contain z and the higher one
// wins. Beyond either end the nearest end height is used, and an empty profile gives 0.
float TrackBuilder::Built::FloorHeightAt(float z) const {
    bool found = false;
    float best = 0;
    for (size_t i = 0; i + 1 < floor.size(); i += 2) {
        const glm::vec2 a = floor[i], b = floor[i + 1];
        if (z < a.x || z > b.x) continue;
        const float y = b.x > a.x ? a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x) : std::max(a.y, b.y);
        best = found ? std::max(best, y) : y;
        found = true;
    }
    if (found || floor.empty()) return best;
    return z < floor.front().x ? floor.front().y : floor.back().y;
}

TrackBuilder::Built TrackBuilder::Build(const TrackDefinition& track, Transform* parent, bool active) {
    Built built;
    GameObject& root = GameObject::Create("Track " + track.name, parent);
    // Everything is put together inactive and enters the world at once when the root is activated.
    root.SetActive(false);
    built.root = &root;
    Transform& rootT = root.transform();
    const float width = track.width;

    // The floor's profile and each patch's span.
    std::vector<Stretch> stretches{{-StartApron, 0, 0, 0}};
    std::vector<PatchSpan> spans;
    float z = 0, h = 0;
    for (const TrackDefinition::Patch& p : track.patches) {
        // The ledge is taken off before the span is recorded, so the whole patch lies on the
        // lowered floor.
        h -= p.ledge;
        const float z0 = z, z1 = z + p.length;
        PatchSpan span{z0, z1, h, h, h};
        switch (p.ground) {
            case RunnerGroundType::UpwardsSlope:
                stretches.push_back({z0, z1, h, h + p.rise});
                h += p.rise;
                break;
            case RunnerGroundType::DownwardsSlope:
                stretches.push_back({z0, z1, h, h - p.rise});
                h -= p.rise;
                break;
            default:
                stretches.push_back({z0, z1, h, h});
                break;
        }
        span.floorLow = std::min(span.floorStart, h);
        span.floorHigh = std::max(span.floorStart, h);
        spans.push_back(span);
        // A wall or bridge deck is the floor of what follows.
        if (p.ground == RunnerGroundType::RockClimbWall || p.ground == RunnerGroundType::HeliBridge) h += p.height;
        z = z1;
    }
    built.length = z;
    stretches.push_back({z, z + track.runout, h, h});

    // Merge flat stretches that continue each other, so racers cross no seams on a level floor.
    std::vector<Stretch> merged;
    // Exact comparison works because each stretch starts from the very z and h where the last one
    // ended. A ledge, wall or bridge changes h between stretches and so breaks the run. Three
    // level patches of length 10 with the default run-out merge with the apron into one stretch
    // from -3 to 40.
    for (const Stretch& s : stretches) {
        if (!merged.empty() && merged.back().flat() && s.flat() && merged.back().y1 == s.y0 && merged.back().z1 == s.z0)
            merged.back().z1 = s.z1;
        else
            merged.push_back(s);
    }
    float base = 0;
    for (const Stretch& s : merged) {
        base = std::min({base, s.y0, s.y1});
        built.floor.push_back({s.z0, s.y0});
        built.floor.push_back({s.z1, s.y1});
    }
    // The common underside lies one unit below the lowest floor, or below 0 if no floor is lower,
    // so each solid block has some thickness. A lowest floor of -2 gives -3.
    base -= 1;

    for (size_t i = 0; i < merged.size(); ++i) {
        const Stretch& s = merged[i];
        const std::string name = "Floor " + std::to_string(i);
        if (s.flat()) {
            SolidBlock(name, rootT, width, s.z0, s.z1, base, s.y0);
        } else {
            const float low = std::min(s.y0, s.y1);
            // The slab is half a unit deeper than the height change, so it reaches below the
            // slope's low end along its whole run and leaves no hollow above the base block.
            SlopedSlab(name, rootT, width, s, std::abs(s.y1 - s.y0) + 0.5f);
            if (low > base) SolidBlock(name + " base", rootT, width, s.z0, s.z1, base, low);
        }
    }

    for (size_t i = 0; i < track.patches.size(); ++i) {
        const TrackDefinition::Patch& p = track.patches[i];
        const PatchSpan& span = spans[i];
        float top = span.floorHigh + PatchHeadroom;
        switch (p.ground) {
            case RunnerGroundType::Water:
                // Deep water raises the volume and shallow water does not: depth 1.2 gives 1.5
                // above the floor, while depth 0.5 stays at the usual headroom of 1.
                top = std::max(top, span.floorStart + p.depth + ObstacleClearance);
                break;
            case RunnerGroundType::RockClimbWall:
            case RunnerGroundType::HeliBridge:
                top = std::max(top, span.floorStart + p.height + ObstacleClearance);
                break;
            case RunnerGroundType::LogToGoUnder:
            case RunnerGroundType::WoodBlocksToBreak:
                // Assigned without the max used above, so a low obstacle ends its volume below the
                // usual headroom: a height of 0.5 gives 0.8, not 1.
                top = span.floorStart + p.height + ObstacleClearance;
                break;
            default:
                break;
        }
        BoxCollider* volume = nullptr;
        GameObject& patch = PatchVolume(PatchName(i, p.ground), rootT, width, span, top, p.ground, &volume);
        built.patches.push_back(&patch);
        // Without a barrier the patch keeps its tagged volume but has nothing solid in it.
        if (p.ground == RunnerGroundType::WoodBlocksToBreak && p.barrier)
            BuildBarrier(patch, *volume, p, span, width, built);
        if (p.ground == RunnerGroundType::Water && p.depth > 0) {
            // TrackLook finds this child by its name, and the Log child below likewise, so a
            // rename has to be made in both places.
            GameObject& go = GameObject::Create("WaterBody", &patch.transform());
            go.transform().SetLocalPosition(glm::vec3(0, span.floorStart + p.depth / 2, (span.z0 + span.z1) / 2) -
                                            patch.transform().localPosition());
            go.transform().SetLocalScale(glm::vec3(width, p.depth, p.length));
        }
        if (p.ground == RunnerGroundType::LogToGoUnder) {
            // The log is at most 0.4 thick and at most half its height, which leaves a gap
            // beneath: at height 1.2 it fills 0.8 to 1.2, and at height 0.6 it fills 0.3 to 0.6.
            const float log = std::min(0.4f, p.height / 2);
            GameObject& go = GameObject::Create("Log", &patch.transform());
            go.transform().SetLocalPosition(
                glm::vec3(0, span.floorStart + p.height - log / 2, (span.z0 + span.z1) / 2) -
                patch.transform().localPosition());
            go.transform().SetLocalScale(glm::vec3(width, log, std::min(p.length, 0.8f)));
        }
    }

    GameObject& finish = Child("FinishLine", rootT, glm::vec3(0, h, built.length), RaceLayers::GroundPatch);
    finish.tag = std::string(FinishTag);
    // The offset of 0.25 puts the front face of the 0.5 deep trigger exactly on the finish line.
    // In height it reaches from 0.5 below the floor to 2.5 above it.
    AddBox(finish, glm::vec3(width, 3, 0.5f), true, glm::vec3(0, 1, 0.25f));
    built.finishLine = &finish.transform();

    for (const TrackDefinition::Prop& prop : track.props) BuildProp(prop, rootT, width, built);

    RaceLayers::ConfigurePhysics();
    // When left inactive, the track wakes on a later activation; TrackLook::Attach handles both
    // cases.
    if (active) root.SetActive(true);
    return built;
}
