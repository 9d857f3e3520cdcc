/*
 * Dresses a built track with primitives: surfaces, obstacles, start and finish, enemies, keys and
 * the land around. Attach stores the track and its built objects on a component, and DressOnce
 * runs the work at most once, straight away for an active root or later from Awake. Dress has
 * Layout turn the patches into spans of z and floor height, then passes each span to the painter
 * for its ground kind. Painters work in a frame centred on the patch, or at its far end for walls
 * and decks, and parent some meshes to the builder's own objects.
 */
#include "scenes/TrackLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/EffectLook.h"
#include "scenes/EnemyReaction.h"
#include "scenes/LookMotion.h"
#include "scenes/RaceLayers.h"
#include "scenes/RacerLook.h"

namespace {

using P = PrimitiveType;
using G = RunnerGroundType;

constexpr glm::vec4 kSoil{0.5f, 0.37f, 0.25f, 1};
constexpr glm::vec4 kAsphalt{0.3f, 0.31f, 0.34f, 1};
constexpr glm::vec4 kPaint{0.96f, 0.96f, 0.92f, 1};
constexpr glm::vec4 kDirt{0.55f, 0.41f, 0.27f, 1};
constexpr glm::vec4 kGrass{0.4f, 0.68f, 0.3f, 1};
constexpr glm::vec4 kRock{0.66f, 0.6f, 0.55f, 1};
constexpr glm::vec4 kSteel{0.22f, 0.3f, 0.6f, 1};
constexpr glm::vec4 kHazard{1.0f, 0.78f, 0.1f, 1};
constexpr glm::vec4 kBlack{0.08f, 0.08f, 0.1f, 1};
constexpr glm::vec4 kWood{0.64f, 0.44f, 0.25f, 1};
// Each ground kind's own surface colour, far enough apart from the others to tell at racing speed.
constexpr glm::vec4 kSand{0.9f, 0.7f, 0.36f, 1};
constexpr glm::vec4 kUphill{0.78f, 0.28f, 0.24f, 1};
constexpr glm::vec4 kDownhill{0.2f, 0.62f, 0.58f, 1};
constexpr glm::vec4 kMoss{0.3f, 0.36f, 0.16f, 1};
constexpr glm::vec4 kCrate{0.86f, 0.62f, 0.12f, 1};
constexpr glm::vec4 kCrateDark{0.76f, 0.52f, 0.08f, 1};
constexpr glm::vec4 kWoodDark{0.54f, 0.36f, 0.2f, 1};
constexpr glm::vec4 kBark{0.42f, 0.28f, 0.16f, 1};
constexpr glm::vec4 kSnow{0.95f, 0.97f, 1, 1};
// The one constant in this list with an alpha below 1; it needs a material flagged transparent as
// well, which Water sets.
constexpr glm::vec4 kWaterSurface{0.2f, 0.58f, 0.92f, 0.78f};
constexpr float kSlab = 0.04f;  // the thickness of a surface laid over the floor

GameObject& Mesh(const std::string& name, Transform& parent, P shape, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                 glm::vec3 euler = glm::vec3(0)) {
    return RacerLook::Part(name, parent, shape, at, scale, color, euler);
}

// A repeatable number in [0, 1) for the i-th piece of scenery.
float Hash(int i, int salt) {
    // Depends on nothing but its arguments, so a track gets the same scenery each time it is
    // dressed. Subtracting the floor also brings negative values into range: -3.25 gives 0.75.
    const double v = std::sin(i * 12.9898 + salt * 78.233) * 43758.5453;
    return static_cast<float>(v - std::floor(v));
}

// Where one patch lies: along the track and the floor's height at its start (after any ledge) and end.
struct Span {
    // Points into the track's patch list, so a span must not outlive the track. It is null for the
    // start apron and the run-out.
    const TrackDefinition::Patch* patch;
    float z0, z1, y0, y1;
};

std::vector<Span> Layout(const TrackDefinition& track, float& finishHeight) {
    std::vector<Span> spans;
    float z = 0, h = 0;
    for (const TrackDefinition::Patch& p : track.patches) {
        // The order of the height changes matters. The ledge drops the floor before y0 is taken,
        // and a slope moves it before the span is stored, so y1 is the slope's end.
        h -= p.ledge;
        const float y0 = h;
        if (p.ground == G::UpwardsSlope) h += p.rise;
        if (p.ground == G::DownwardsSlope) h -= p.rise;
        spans.push_back({&p, z, z + p.length, y0, h});
        // Added after the span is stored, so a wall's y1 stays at its foot and the next patch
        // starts on top. With a height of 3 on a floor at 0, the wall has y0 = y1 = 0 and its
        // successor y0 = 3.
        if (p.ground == G::RockClimbWall || p.ground == G::HeliBridge) h += p.height;
        z += p.length;
    }
    // Includes the rise of a last wall or bridge, so the finish stands on top of it.
    finishHeight = h;
    return spans;
}

// A frame on the floor between two points: x across, z along and y out of the surface.
Transform& SurfaceFrame(const std::string& name, Transform& look, float z0, float y0, float z1, float y1) {
    GameObject& frame = GameObject::Create(name, &look);
    const glm::vec3 from(0, y0, z0), to(0, y1, z1);
    // The origin is the midpoint, so painters measure z from -length/2 to +length/2 within the
    // frame.
    frame.transform().SetLocalPosition((from + to) * 0.5f);
    // The two points must differ: normalising a zero vector gives no usable direction, so a patch
    // or run-out needs a length above zero.
    frame.transform().SetLocalRotation(Transform::LookRotation(glm::normalize(to - from)));
    return frame.transform();
}

// The surface of a patch: a thin slab over the floor, its top just above the floor's.
Transform& Surface(const std::string& name, Transform& look, const Span& s, float width, glm::vec4 color) {
    Transform& frame = SurfaceFrame(name, look, s.z0, s.y0, s.z1, s.y1);
    const float length = glm::length(glm::vec2(s.z1 - s.z0, s.y1 - s.y0));
    // The slab is centred on the floor, so its top lies half of kSlab, 0.02, above it. Markings
    // are placed relative to that top.
    Mesh("Slab", frame, P::Box, glm::vec3(0), {width, kSlab, length}, color);
    return frame;
}

// Measured along the surface, not along z: 8 forward and 6 up gives 10, so markings reach both
// ends of a slope.
float LengthOf(const Span& s) { return glm::length(glm::vec2(s.z1 - s.z0, s.y1 - s.y0)); }

void Road(Transform& look, const Span& s, float width) {
    Transform& f = Surface("Road", look, s, width, kAsphalt);
    const float length = LengthOf(s);
    // At 0.024 a strip 0.01 thick spans 0.019 to 0.029. Its underside is sunk in the slab and its
    // top stands clear, so the two faces never share a plane and flicker.
    const float lift = kSlab / 2 + 0.004f;
    for (float x : {-width / 2 + 0.3f, width / 2 - 0.3f})
        Mesh("Edge", f, P::Box, {x, lift, 0}, {0.1f, 0.01f, length}, kPaint);
    // Here z is the near end of a dash, and the test admits whole dashes only. A length of 4 gives
    // dashes starting at -1.5 and 0.1; one at 1.7 would overrun the end at 2.
    for (float z = -length / 2 + 0.5f; z + 0.8f < length / 2; z += 1.6f)
        Mesh("Dash", f, P::Box, {0, lift, z + 0.4f}, {0.12f, 0.01f, 0.8f}, kPaint);
}

void Water(Transform& look, const Span& s, float width, const TrackBuilder::Built& built, size_t index) {
    Surface("WaterBed", look, s, width, {0.7f, 0.64f, 0.46f, 1});
    const float length = s.z1 - s.z0;
    // The minimum of 0.03 keeps the water above the bed's top at 0.02, even for a patch with no
    // depth.
    const float level = s.y0 + std::max(s.patch->depth, 0.03f);
    // The plane primitive is 10 units across at scale 1, hence the division: a track 6 wide needs
    // a scale of 0.6.
    GameObject& surface = Mesh("WaterSurface", look, P::Plane, {0, level, (s.z0 + s.z1) / 2},
                               {width / 10, 1, length / 10}, kWaterSurface);
    Material& m = surface.GetComponent<MeshRenderer>()->material;
    m.transparent = true;
    m.water = true;
    m.waveAmplitude = 0.04f;
    surface.AddComponent<LookMotion>().drift = {0.03f, 0.12f};
    // The body of water the track builder made shows the depth through the surface.
    if (index < built.patches.size() && built.patches[index])
        if (Transform* body = built.patches[index]->transform().Find("WaterBody")) {
            // Adds a renderer to the existing object, whose scale already carries the water's
            // size. If the object is not found, the surface is still drawn, just without this
            // tint.
            auto& r = body->gameObject().AddComponent<MeshRenderer>(P::Box, glm::vec4(0.1f, 0.38f, 0.68f, 0.35f));
            r.material.transparent = true;
        }
    // Each rim is 0.3 wide and centred 0.15 outside the track, so its inner face meets the water's
    // edge.
    for (float x : {-width / 2 - 0.15f, width / 2 + 0.15f})
        Mesh("Rim", look, P::Box, {x, level, (s.z0 + s.z1) / 2}, {0.3f, 0.25f, length}, {0.6f, 0.6f, 0.62f, 1});
}

void Sand(Transform& look, const Span& s, float width, int salt) {
    Transform& f = Surface("Sand", look, s, width, kSand);
    const float length = LengthOf(s);
    // Low mounds scattered over the sand (lines across it would read as planks).
    int i = 0;
    for (float z = -length / 2 + 0.4f; z < length / 2; z += 0.45f, ++i) {
        // Keeps mound centres 0.2 inside the edges: a width of 6 gives x from -2.8 to 2.8. The
        // size below uses another salt, so it does not follow from the position.
        const float x = (Hash(i, salt) - 0.5f) * (width - 0.4f);
        const float size = 0.25f + 0.35f * Hash(i, salt + 7);
        Mesh("Mound", f, P::Sphere, {x, kSlab / 2, z}, {size * 1.6f, 0.05f, size}, {0.8f, 0.58f, 0.27f, 1});
    }
    // Dunes along the verges, low and narrow enough to stay clear of the trees beyond.
    i = 0;
    for (float z = -length / 2 + 0.6f; z < length / 2; z += 1.8f, ++i) {
        // Odd dunes go right and even ones left, so dunes on the same side are 3.6 apart.
        const float side = i % 2 ? 1.0f : -1.0f;
        Mesh("Dune", f, P::Sphere, {side * (width / 2 + 0.3f), 0, z}, {0.9f + 0.3f * Hash(i, salt), 0.4f, 1.6f},
             {0.86f, 0.66f, 0.33f, 1});
    }
}

void Snow(Transform& look, const Span& s, float width, int salt) {
    Transform& f = Surface("Snow", look, s, width, kSnow);
    const float length = LengthOf(s);
    int i = 0;
    // The hash takes i but not the side, so the two drifts of a pair have the same height.
    for (float z = -length / 2 + 0.5f; z < length / 2; z += 1.1f, ++i)
        for (float side : {-1.0f, 1.0f})
            Mesh("Drift", f, P::Sphere, {side * (width / 2 - 0.05f), 0, z}, {0.55f, 0.3f + 0.15f * Hash(i, salt), 1.3f},
                 {0.98f, 0.99f, 1, 1});
}

void Slope(Transform& look, const Span& s, float width, bool up) {
    // Uphill red clay, downhill teal: neither is the grass beside the track.
    Transform& f = Surface(up ? "UpwardsSlope" : "DownwardsSlope", look, s, width, up ? kUphill : kDownhill);
    const float length = LengthOf(s);
    // White chevrons in two lanes, pointing the way the floor goes (^ up, v down).
    const float tilt = up ? 35.0f : -35.0f;
    for (float z = -length / 2 + 1; z < length / 2 - 0.5f; z += 1.6f)
        for (float x : {-1.2f, 1.2f}) {
            // The strips are 0.85 long, and turned by 35 degrees each reaches about 0.348 sideways
            // from its centre. With centres 0.34 off the lane's middle, their inner ends just meet
            // to form the point.
            Mesh("ChevronLeft", f, P::Box, {x - 0.34f, kSlab / 2 + 0.004f, z}, {0.85f, 0.01f, 0.2f}, kPaint,
                 {0, -tilt, 0});
            Mesh("ChevronRight", f, P::Box, {x + 0.34f, kSlab / 2 + 0.004f, z}, {0.85f, 0.01f, 0.2f}, kPaint,
                 {0, tilt, 0});
        }
}

void RockWall(Transform& look, const Span& s, float width, int salt) {
    Surface("Gravel", look, s, width, {0.58f, 0.55f, 0.5f, 1});
    const float h = s.patch->height;
    GameObject& wall = GameObject::Create("RockWall", &look);
    // The origin is the foot of the wall at the patch's end, where the raised floor begins;
    // negative z faces the oncoming racers.
    wall.transform().SetLocalPosition({0, s.y1, s.z1});
    Transform& w = wall.transform();
    // The face runs from z = -0.03 to 0.27, so it covers the front of the raised floor instead of
    // sharing its plane.
    Mesh("Face", w, P::Box, {0, h / 2, 0.12f}, {width + 0.4f, h, 0.3f}, kRock);
    const glm::vec4 holds[] = {{0.9f, 0.2f, 0.2f, 1}, {1, 0.8f, 0.15f, 1}, {0.25f, 0.8f, 0.3f, 1}, {0.2f, 0.5f, 1, 1}};
    int i = 0;
    // Rows stop 0.1 short of the top: a height of 3 gives six, from 0.3 to 2.55. The counter i
    // runs on across rows, so the mix of boulders and holds shifts instead of forming columns.
    for (float y = 0.3f; y < h - 0.1f; y += 0.45f)
        for (float x = -width / 2 + 0.5f; x < width / 2; x += 0.8f, ++i) {
            // Shifts a piece by at most 0.2 either way, so neighbours 0.8 apart keep their order.
            const float jitter = (Hash(i, salt) - 0.5f) * 0.4f;
            if (i % 3 == 0)
                Mesh("Boulder", w, P::Sphere, {x + jitter, y, -0.02f}, {0.5f, 0.32f, 0.22f},
                     {0.46f + 0.08f * Hash(i, salt + 1), 0.42f, 0.38f, 1});
            else
                Mesh("Hold", w, P::Sphere, {x + jitter, y, -0.04f}, glm::vec3(0.12f), holds[i % 4]);
        }
    // Caps the wall: it spans from 0.01 below the top to 0.05 above, covering the first 0.7 of the
    // next patch's slab.
    Mesh("Ledge", w, P::Box, {0, h + 0.02f, 0.35f}, {width + 0.4f, 0.06f, 0.7f}, kGrass);
}

void HeliBridge(Transform& look, const Span& s, float width) {
    Transform& f = Surface("Apron", look, s, width, {0.5f, 0.54f, 0.58f, 1});
    const float length = LengthOf(s);
    // Marks the last half unit before the deck's face, measured from the far end of the patch's
    // frame.
    for (float x = -width / 2 + 0.3f; x < width / 2; x += 0.6f)
        Mesh("Stripe", f, P::Box, {x, kSlab / 2 + 0.004f, length / 2 - 0.25f}, {0.3f, 0.01f, 0.5f}, kHazard,
             {0, 30, 0});
    const float h = s.patch->height;
    GameObject& deck = GameObject::Create("HeliDeck", &look);
    deck.transform().SetLocalPosition({0, s.y1, s.z1});
    Transform& d = deck.transform();
    // A deck level with the approach has no face to show, so this part is skipped and just the
    // helipad is drawn.
    if (h > 0) {
        Mesh("Face", d, P::Box, {0, h / 2, 0.12f}, {width + 0.4f, h, 0.3f}, kSteel);
        int i = 0;
        // These blocks span z from -0.05 to -0.03 and so rest on the front of the steel face.
        for (float x = -width / 2; x < width / 2; x += 0.5f, ++i)
            Mesh("Hazard", d, P::Box, {x + 0.25f, h - 0.12f, -0.04f}, {0.5f, 0.18f, 0.02f}, i % 2 ? kBlack : kHazard);
        // The cylinder primitive is 2 units tall at scale 1, so a y scale of h / 2 gives the full
        // height h. Other posts and trunks here are sized in the same way.
        for (float x : {-width / 2 - 0.1f, width / 2 + 0.1f})
            Mesh("Pillar", d, P::Cylinder, {x, h / 2, 0.1f}, {0.3f, h / 2, 0.3f}, {0.3f, 0.34f, 0.4f, 1});
    }
    // The helipad on the deck.
    const float pad = std::min(width * 0.7f, 3.0f);
    // The H is seen from behind at a low angle, so its legs are drawn long along the track and the bar
    // short, and it reads upright rather than squashed on its side.
    Mesh("Pad", d, P::Cylinder, {0, h + 0.03f, 1.6f}, {pad, 0.012f, pad}, kHazard);
    // The pad's top is at h + 0.042 and the letter spans h + 0.04 to h + 0.05, so it shows above
    // the pad. The legs' inner edges are at 0.32 and the bar reaches 0.35, which closes the H.
    Mesh("HLeft", d, P::Box, {-0.42f, h + 0.045f, 1.6f}, {0.2f, 0.01f, pad * 0.62f}, kBlack);
    Mesh("HRight", d, P::Box, {0.42f, h + 0.045f, 1.6f}, {0.2f, 0.01f, pad * 0.62f}, kBlack);
    Mesh("HBar", d, P::Box, {0, h + 0.045f, 1.6f}, {0.7f, 0.01f, 0.3f}, kBlack);
}

void Log(Transform& look, const Span& s, float width, const TrackBuilder::Built& built, size_t index) {
    Surface("Moss", look, s, width, kMoss);
    // The bark is a child of the builder's log and takes its size from that object's scale.
    // Turning it 90 degrees about z lays the cylinder across the track; the posts are drawn even
    // if no log is found.
    if (index < built.patches.size() && built.patches[index])
        if (Transform* log = built.patches[index]->transform().Find("Log"))
            Mesh("Bark", *log, P::Cylinder, glm::vec3(0), {1, 0.5f, 1}, kBark, {0, 0, 90});
    const float top = s.patch->height;
    for (float x : {-width / 2 - 0.15f, width / 2 + 0.15f})
        Mesh("Post", look, P::Cylinder, {x, s.y0 + top / 2, (s.z0 + s.z1) / 2}, {0.2f, top / 2, 0.2f}, kWoodDark);
}

void TreeBridge(Transform& look, const Span& s, float width) {
    Transform& f = Surface("Deck", look, s, width, kWoodDark);
    const float length = LengthOf(s);
    int i = 0;
    // Planks 0.44 deep at steps of 0.5 leave gaps of 0.06 through which the deck shows.
    for (float z = -length / 2 + 0.25f; z < length / 2; z += 0.5f, ++i)
        Mesh("Plank", f, P::Box, {0, kSlab / 2 + 0.02f, z}, {width * 0.96f, 0.04f, 0.44f}, i % 2 ? kWood : kWoodDark);
    for (float x : {-width / 2 + 0.08f, width / 2 - 0.08f}) {
        Mesh("Rail", f, P::Box, {x, 0.72f, 0}, {0.07f, 0.07f, length}, kBark);
        // The extra 0.01 keeps rounding in the repeated additions from dropping the last post. A
        // length of 8 gives five, from -4 to 4; a length that is not a multiple of 2 has none at
        // the far end.
        for (float z = -length / 2; z <= length / 2 + 0.01f; z += 2)
            Mesh("Post", f, P::Cylinder, {x, 0.36f, z}, {0.1f, 0.36f, 0.1f}, kBark);
    }
    // A tree at each end of the bridge.
    for (float z : {s.z0, s.z1})
        for (float x : {-width / 2 - 0.45f, width / 2 + 0.45f}) {
            // Uses y0 at both ends, which holds because only slopes end at a different height from
            // their start.
            Mesh("Trunk", look, P::Cylinder, {x, s.y0 + 0.9f, z}, {0.4f, 0.9f, 0.4f}, kBark);
            Mesh("Crown", look, P::Sphere, {x, s.y0 + 2.2f, z}, glm::vec3(1.5f), {0.25f, 0.55f, 0.22f, 1});
        }
}

void Barrier(Transform& look, const Span& s, float width, const TrackBuilder::Built& built, size_t& barrier) {
    Surface("Dirt", look, s, width, kDirt);
    // A patch without a barrier must leave the counter alone, as the barrier list is matched by
    // order and not by patch index. If the first wood patch has none, the second takes entry 0.
    if (!s.patch->barrier || barrier >= built.barriers.size()) return;
    const Ref<RoadBlockRemoveScript>& script = built.barriers[barrier++];
    if (!script) return;
    int i = 0;
    for (const Ref<Rigidbody>& part : script->breakawayParts) {
        if (!part) continue;
        // The crate copies the collider's size, or uses 0.5 if there is no box; the 0.96 below
        // leaves seams between neighbours. As a child of the rigid body it flies off with it.
        auto* box = part->gameObject().GetComponent<BoxCollider>();
        const glm::vec3 size = box ? box->size : glm::vec3(0.5f);
        GameObject& crate =
            Mesh("Crate", part->transform(), P::Box, glm::vec3(0), size * 0.96f, (i++ % 2) ? kCrate : kCrateDark);
        // Measured in the crate's own scaled space, where the front face is at -0.5, so the band
        // sits on that face and overhangs the sides slightly.
        Mesh("Band", crate.transform(), P::Box, {0, 0, -0.52f}, {1.02f, 0.18f, 0.04f}, kBark);
    }
    if (script->pfx) EffectLook::BlockBurst(script->pfx->gameObject());
}

void StartAndFinish(Transform& look, const TrackDefinition& track, float length, float finishHeight) {
    const float width = track.width;
    // This span and the run-out's have no patch, which works because Surface and Road read just
    // the z and y values. A painter that reads s.patch must not be given them.
    Span apron{nullptr, -TrackBuilder::StartApron, 0, 0, 0};
    Surface("Apron", look, apron, width, kAsphalt);
    Mesh("StartLine", look, P::Box, {0, kSlab / 2 + 0.004f, -0.1f}, {width, 0.01f, 0.2f}, kPaint);
    Span runout{nullptr, length, length + track.runout, finishHeight, finishHeight};
    Road(look, runout, width);

    GameObject& finish = GameObject::Create("Finish", &look);
    finish.transform().SetLocalPosition({0, finishHeight, length});
    Transform& f = finish.transform();
    // Rounds down to whole columns and then stretches them to fit: a width of 6 gives 12 cells of
    // 0.5, and 5.3 gives 10 of 0.53.
    const int columns = std::max(2, static_cast<int>(width / 0.5f));
    const float cell = width / static_cast<float>(columns);
    // The cells' tops are at 0.031, just over the run-out's road paint at 0.029, so the chequer
    // covers the lines beneath it.
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < columns; ++c)
            Mesh("Cell", f, P::Box, {-width / 2 + cell * (c + 0.5f), kSlab / 2 + 0.005f, cell * (row + 0.5f)},
                 {cell, 0.012f, cell}, (row + c) % 2 ? kBlack : kPaint);
    const glm::vec4 red{0.86f, 0.16f, 0.16f, 1};
    for (float x : {-width / 2 - 0.3f, width / 2 + 0.3f})
        Mesh("Post", f, P::Cylinder, {x, 1.6f, 0.25f}, {0.22f, 1.6f, 0.22f}, red);
    Mesh("Banner", f, P::Box, {0, 3.0f, 0.25f}, {width + 0.8f, 0.62f, 0.12f}, red);
    const int flags = columns * 2;
    // Twice as many flags as floor columns, over the wider banner: a width of 6 gives 24 flags of
    // 0.275. Their two rows span 2.725 to 3.225, inside the banner's 2.69 to 3.31.
    const float flag = (width + 0.6f) / static_cast<float>(flags);
    for (int row = 0; row < 2; ++row)
        for (int c = 0; c < flags; ++c)
            Mesh("Check", f, P::Box, {-(width + 0.6f) / 2 + flag * (c + 0.5f), 2.85f + 0.25f * row, 0.18f},
                 {flag, 0.25f, 0.02f}, (row + c) % 2 ? kBlack : kPaint);
}

// The earth under the track: every solid floor block shows its sides.
void Floors(Transform& root) {
    // Adds meshes under the children, not under the root, so the list being walked does not
    // change.
    for (Transform* child : root.children()) {
        GameObject& go = child->gameObject();
        // The name needs to begin with "Floor"; rfind with position 0 tests just the start of the
        // string.
        if (go.layer() != RaceLayers::Ground || go.name.rfind("Floor", 0) != 0) continue;
        auto* box = go.GetComponent<BoxCollider>();
        if (!box) continue;
        // Its top is level with the collider's, so the surface slabs, 0.02 higher, hide it from
        // above and leave the sides visible.
        Mesh("Earth", *child, P::Box, box->center, box->size, kSoil);
    }
}

void Enemy(GameObject& enemy) {
    Transform* gfx = enemy.transform().Find("Gfx");
    if (!gfx) return;
    // It faces the racers coming along the track.
    GameObject& model = GameObject::Create("Model", gfx);
    // The model is built facing +z, the way the racers run, so the half turn brings its eyes round
    // to them.
    model.transform().SetLocalEulerAngles({0, 180, 0});
    Transform& m = model.transform();
    const glm::vec4 green{0.36f, 0.6f, 0.26f, 1};
    Mesh("Body", m, P::Capsule, {0, 0.55f, 0}, {0.5f, 0.35f, 0.4f}, green);
    Mesh("Head", m, P::Sphere, {0, 1.05f, 0.02f}, glm::vec3(0.38f), green);
    Mesh("HornLeft", m, P::Cone, {-0.12f, 1.25f, 0}, {0.08f, 0.18f, 0.08f}, {0.95f, 0.9f, 0.8f, 1}, {0, 0, 20});
    Mesh("HornRight", m, P::Cone, {0.12f, 1.25f, 0}, {0.08f, 0.18f, 0.08f}, {0.95f, 0.9f, 0.8f, 1}, {0, 0, -20});
    for (float x : {-0.08f, 0.08f}) {
        GameObject& eye = Mesh("Eye", m, P::Sphere, {x, 1.08f, 0.17f}, glm::vec3(0.07f), {1, 0.2f, 0.1f, 1});
        eye.GetComponent<MeshRenderer>()->material.emissive = 0.8f;
    }
    Mesh("Club", m, P::Cylinder, {0.35f, 0.7f, 0.1f}, {0.1f, 0.35f, 0.1f}, kBark, {30, 0, -20});
    auto& reaction = model.AddComponent<EnemyReaction>();
    reaction.animator = enemy.GetComponent<Animator>();
    reaction.model = model.transform();
}

void Key(GameObject& key) {
    Transform* gfx = key.transform().Find("Gfx");
    if (!gfx) return;
    GameObject& model = GameObject::Create("Model", gfx);
    // The motion goes on the model, so spinning and bobbing leave the key's trigger where it is.
    auto& motion = model.AddComponent<LookMotion>();
    motion.spin = {0, 120, 0};
    motion.bobHeight = 0.08f;
    Transform& m = model.transform();
    const glm::vec4 gold{1, 0.8f, 0.2f, 1};
    // Mesh returns references to objects held by the scene, so their addresses stay valid through
    // the loop that makes each part glow.
    for (GameObject* part : {&Mesh("Ring", m, P::Cylinder, {0, 0.15f, 0}, {0.26f, 0.03f, 0.26f}, gold, {90, 0, 0}),
                             &Mesh("Shaft", m, P::Box, {0, -0.1f, 0}, {0.06f, 0.34f, 0.05f}, gold),
                             &Mesh("Tooth", m, P::Box, {0.06f, -0.22f, 0}, {0.1f, 0.05f, 0.05f}, gold),
                             &Mesh("Tooth", m, P::Box, {0.06f, -0.12f, 0}, {0.08f, 0.05f, 0.05f}, gold)})
        part->GetComponent<MeshRenderer>()->material.emissive = 0.35f;
}

// The land either side of the track: grass, trees (snowy beside snow), rocks and distant hills.
void Scenery(Transform& look, const TrackDefinition& track, const std::vector<Span>& spans, float length, float low) {
    const float width = track.width;
    const float end = length + track.runout;
    // Lies 0.6 under the lowest floor of the whole track, so the terrain cannot cut through a
    // patch that drops.
    const float ground = low - 0.6f;
    // Extends 30 past z = 0 and past the end: with an end of 110 it is 170 long, from -30 to 140.
    Mesh("Terrain", look, P::Plane, {0, ground, end / 2}, {10, 1, (end + 60) / 10}, kGrass);
    // Spans include their start but not their end, so a boundary belongs to the later patch. The
    // apron and run-out are in no span and count as road.
    auto groundAt = [&](float z) {
        for (const Span& s : spans)
            if (z >= s.z0 && z < s.z1) return s.patch->ground;
        return G::Road;
    };
    int i = 0;
    for (float z = -6; z < end + 6; z += 3.2f, ++i) {
        for (float side : {-1.0f, 1.0f}) {
            // Gives each spot its own number, such as 6 on the left and 7 on the right for i = 3.
            // The different salts below then vary position, height and kind independently.
            const int k = i * 2 + (side > 0 ? 1 : 0);
            const float x = side * (width / 2 + 1.6f + 4 * Hash(k, 1));
            // The shift stays below 1.5 while rows are 3.2 apart, so rows never change places.
            const float at = z + 1.5f * Hash(k, 2);
            const float tall = 0.8f + 0.6f * Hash(k, 3);
            const bool snowy = groundAt(at) == G::Snow;
            // Roughly one spot in seven becomes a rock; the rest are trees, split about evenly
            // between pines and round crowns.
            if (Hash(k, 4) < 0.15f) {
                Mesh("Rock", look, P::Sphere, {x, ground + 0.2f, at}, {1.0f, 0.6f, 0.9f}, kRock);
                continue;
            }
            Mesh("Trunk", look, P::Cylinder, {x, ground + 0.5f * tall, at}, {0.22f, 0.5f * tall, 0.22f}, kBark);
            const glm::vec4 leaves =
                snowy ? glm::vec4(0.9f, 0.95f, 1, 1) : glm::vec4(0.16f, 0.46f + 0.15f * Hash(k, 5), 0.2f, 1);
            if (Hash(k, 6) < 0.5f)
                Mesh("Pine", look, P::Cone, {x, ground + tall + 0.9f, at}, {1.2f, 1.8f * tall, 1.2f}, leaves);
            else
                Mesh("Crown", look, P::Sphere, {x, ground + tall + 0.6f, at}, glm::vec3(1.4f * tall), leaves);
        }
    }
    // The spheres are centred at ground level, so the terrain hides their lower halves.
    for (float z = -20; z < end + 40; z += 28)
        for (float side : {-1.0f, 1.0f})
            Mesh("Hill", look, P::Sphere, {side * 38, ground, z}, {34, 14, 30}, {0.36f, 0.58f, 0.33f, 1});
}

}  // namespace

// Throws when there is no root to carry the component. The fields are filled after AddComponent,
// so an Awake that runs during that call finds ready_ unset and does nothing.
TrackLook& TrackLook::Attach(const TrackDefinition& track, const TrackBuilder::Built& built) {
    if (!built.root) throw std::logic_error("TrackLook: the track '" + track.name + "' has no root");
    auto& look = built.root->AddComponent<TrackLook>();
    look.track_ = track;
    look.built_ = built;
    look.ready_ = true;
    // Covers a root that is already active. For an inactive one the dressing is left to Awake, by
    // which time ready_ is set.
    if (built.root->activeInHierarchy()) look.DressOnce();
    return look;
}

// Gives the colour of what marks the kind, which is not always its floor slab: a rock wall returns
// its rock, not its gravel, and wood blocks their crates, not the dirt. Sharing the painters'
// constants keeps both in step.
glm::vec4 TrackLook::GroundColour(RunnerGroundType ground) {
    switch (ground) {
        case G::Road:
            return kAsphalt;
        case G::Water:
            return kWaterSurface;
        case G::Sand:
            return kSand;
        case G::Snow:
            return kSnow;
        case G::RockClimbWall:
            return kRock;
        case G::UpwardsSlope:
            return kUphill;
        case G::DownwardsSlope:
            return kDownhill;
        case G::LogToGoUnder:
            return kBark;
        case G::WoodBlocksToBreak:
            return kCrate;
        case G::BridgeTree:
            return kWoodDark;
        case G::HeliBridge:
            return kSteel;
    }
    // Reached just for a value outside the listed kinds.
    return kAsphalt;
}

void TrackLook::Awake() {
    if (ready_) DressOnce();
}

void TrackLook::DressOnce() {
    // Returns before dressed_ is set, so a call made while the engine is undrawn does not use up
    // the one dressing.
    if (dressed_ || !Engine::current().drawn()) return;  // nothing is built for a track nobody sees
    dressed_ = true;
    Dress(track_, built_);
}

void TrackLook::Dress(const TrackDefinition& track, const TrackBuilder::Built& built) {
    if (!built.root) return;
    Transform& root = built.root->transform();
    Floors(root);
    GameObject& lookObject = GameObject::Create(LookName, &root);
    Transform& look = lookObject.transform();

    float finishHeight = 0;
    // Holds one span per patch in the same order, so the loop index also selects the matching
    // entry of built.patches.
    const std::vector<Span> spans = Layout(track, finishHeight);
    const float width = track.width;
    float low = 0;
    // Barrier advances this itself, because it counts barriers and not patches.
    size_t barrier = 0;
    for (size_t i = 0; i < spans.size(); ++i) {
        const Span& s = spans[i];
        // Starts from 0 and takes both ends of each patch, so a slope's lower end counts too.
        low = std::min({low, s.y0, s.y1});
        // Differs for each patch, so two sand patches do not repeat the same mounds.
        const int salt = static_cast<int>(i) + 1;
        switch (s.patch->ground) {
            case G::Road:
                Road(look, s, width);
                break;
            case G::Water:
                Water(look, s, width, built, i);
                break;
            case G::Sand:
                Sand(look, s, width, salt);
                break;
            case G::Snow:
                Snow(look, s, width, salt);
                break;
            case G::RockClimbWall:
                RockWall(look, s, width, salt);
                break;
            case G::UpwardsSlope:
                Slope(look, s, width, true);
                break;
            case G::DownwardsSlope:
                Slope(look, s, width, false);
                break;
            case G::LogToGoUnder:
                Log(look, s, width, built, i);
                break;
            case G::WoodBlocksToBreak:
                Barrier(look, s, width, built, barrier);
                break;
            case G::BridgeTree:
                TreeBridge(look, s, width);
                break;
            case G::HeliBridge:
                HeliBridge(look, s, width);
                break;
        }
    }
    StartAndFinish(look, track, built.length, finishHeight);
    // These models go under the enemies' and keys' own objects, not under the look object, so they
    // follow whatever happens to those.
    for (const Ref<GameObject>& enemy : built.enemies)
        if (enemy) Enemy(*enemy);
    for (const Ref<GameObject>& key : built.keys)
        if (key) Key(*key);
    Scenery(look, track, spans, built.length, low);
}
