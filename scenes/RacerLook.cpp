/*
 * Builds the visible bodies of racers and drones out of primitive meshes and attaches them to
 * gameplay objects that exist already. For each form, DressForm picks a builder by form type; the
 * builder makes a tree of joints, hangs coloured meshes on it and returns the joints, which are
 * then handed to a FigurePose together with the form's animator. DressPlayer and DressAi dress the
 * forms first and then add the marker, signs and effects their racer has objects for. DressedAi
 * wraps a template so that spawned racers come out dressed, and BuildDrone stands apart, making a
 * new object of its own. The dressing calls add children without looking for earlier ones, so each
 * is meant to run once per object.
 */
#include "scenes/RacerLook.h"

#include "game/race/DroneFollow.h"
#include "game/race/RunnerAi.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerVehicleData.h"
#include "platform/engine/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/EffectLook.h"
#include "scenes/FigurePose.h"
#include "scenes/FormPalette.h"
#include "scenes/LookMotion.h"
#include "scenes/StuckCue.h"

namespace {

using P = PrimitiveType;

constexpr glm::vec4 kSkin{0.96f, 0.76f, 0.6f, 1};
constexpr glm::vec4 kWhite{0.97f, 0.97f, 0.97f, 1};
constexpr glm::vec4 kBlack{0.07f, 0.07f, 0.09f, 1};
// Height of the hip joint above the feet at size 1. Boots are centred 0.39 below the hips, so they
// end up 0.06 above the ground point; changing this alone lifts or sinks the figures.
constexpr float kHip = 0.45f;

// Position, rotation in degrees and scale are all local to the parent, so a mesh hung on a joint
// turns with it. The new object always carries a MeshRenderer, which lets callers fetch it from
// the returned reference and adjust the material without a null check.
GameObject& Mesh(const std::string& name, Transform& parent, P shape, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                 glm::vec3 euler = glm::vec3(0)) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshRenderer>(shape, color);
    return go;
}

// A joint has no mesh and keeps its scale untouched, so meshes under it are not stretched the way
// children of a scaled mesh would be.
Transform& Pivot(const std::string& name, Transform& parent, glm::vec3 at) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(at);
    return go.transform();
}

// The joints of a figure: the figure stands on the racer's feet and its body turns about the hips.
struct Rig {
    // The size of the form is applied here and nowhere else; offsets further down are written for
    // size 1.
    Transform* figure = nullptr;
    Transform* body = nullptr;
    Transform* armLeft = nullptr;
    Transform* armRight = nullptr;
    // Both legs stay null for a figure built without them, so code that takes any rig has to check
    // before use.
    Transform* legLeft = nullptr;
    Transform* legRight = nullptr;
};

// Arms and legs hang from the body, not from the figure, so leaning the body carries the whole
// character. Joints sit at the top of each limb, which makes a limb swing from shoulder or hip.
// Shoulders are 0.36 above the hips, thus 0.45 + 0.36 = 0.81 above the feet before scaling. A
// bulkier torso needs a larger shoulder value, or the arms start inside it.
Rig Skeleton(Transform& model, float size, bool legs = true, float shoulder = 0.22f) {
    Rig rig;
    rig.figure = &Pivot("Figure", model, glm::vec3(0));
    rig.figure->SetLocalScale(glm::vec3(size));
    rig.body = &Pivot("Body", *rig.figure, {0, kHip, 0});
    rig.armLeft = &Pivot("ArmLeft", *rig.body, {-shoulder, 0.36f, 0});
    rig.armRight = &Pivot("ArmRight", *rig.body, {shoulder, 0.36f, 0});
    if (legs) {
        rig.legLeft = &Pivot("LegLeft", *rig.body, {-0.09f, 0, 0});
        rig.legRight = &Pivot("LegRight", *rig.body, {0.09f, 0, 0});
    }
    return rig;
}

// The colours of a plain suited figure.
struct Suit {
    // Builders fill these by position, so the order is part of the contract: {suit, suit, trim,
    // suit, trim, suit} means trim on arms and legs and suit elsewhere. Swapping two fields would
    // recolour figures without a compile error.
    glm::vec4 head, torso, arms, hands, legs, boots;
    bool eyes = true;  // white mask eyes
    float bulk = 1;    // how broad the limbs and torso are
};

// Bulk widens the torso and limbs but leaves heights and joint positions alone, so a broad figure
// still reaches the ground. At bulk 1 the torso is 0.34 wide and each arm 0.1, so arms centred at
// 0.22 just touch the torso side at 0.17.
void Humanoid(Rig& rig, const Suit& s) {
    Transform& body = *rig.body;
    const float b = s.bulk;
    Mesh("Torso", body, P::Box, {0, 0.2f, 0}, {0.34f * b, 0.38f, 0.2f * b}, s.torso);
    Mesh("Head", body, P::Sphere, {0, 0.51f, 0}, glm::vec3(0.26f), s.head);
    if (s.eyes) {
        Mesh("EyeLeft", body, P::Sphere, {-0.055f, 0.53f, 0.11f}, {0.07f, 0.05f, 0.03f}, kWhite);
        Mesh("EyeRight", body, P::Sphere, {0.055f, 0.53f, 0.11f}, {0.07f, 0.05f, 0.03f}, kWhite);
    }
    for (Transform* arm : {rig.armLeft, rig.armRight}) {
        Mesh("Arm", *arm, P::Capsule, {0, -0.17f, 0}, {0.1f * b, 0.17f, 0.1f * b}, s.arms);
        Mesh("Hand", *arm, P::Sphere, {0, -0.35f, 0}, glm::vec3(0.1f * b), s.hands);
    }
    for (Transform* leg : {rig.legLeft, rig.legRight}) {
        // Lets a rig without legs through; the arms are assumed to exist.
        if (!leg) continue;
        Mesh("Leg", *leg, P::Capsule, {0, -0.21f, 0}, {0.13f * b, 0.2f, 0.13f * b}, s.legs);
        Mesh("Boot", *leg, P::Box, {0, -0.39f, 0.03f}, {0.13f * b, 0.08f, 0.19f}, s.boots);
    }
}

// A flat badge on the chest and the same on the back, where the camera sees it.
void Emblem(Transform& body, P shape, glm::vec3 size, glm::vec4 color, glm::vec3 euler = glm::vec3(0)) {
    // The torso is 0.2 deep at bulk 1, so its faces lie at 0.1 and a badge at 0.105 shows just
    // outside them. On a bulkier torso the badge would sink in. One rotation serves both sides, so
    // a tilted badge leans the opposite way when seen from behind.
    Mesh("EmblemFront", body, shape, {0, 0.24f, 0.105f}, size, color, euler);
    Mesh("EmblemBack", body, shape, {0, 0.24f, -0.105f}, size, color, euler);
}

// Slightly larger than the torso in both directions, 0.35 against 0.34 and 0.21 against 0.2, so it
// shows all round. Pass the same bulk as the suit's to keep that margin.
void Belt(Transform& body, glm::vec4 color, float bulk = 1) {
    Mesh("Belt", body, P::Box, {0, 0.03f, 0}, {0.35f * bulk, 0.05f, 0.21f * bulk}, color);
}

void Ears(Transform& body, glm::vec4 color, float height) {
    Mesh("EarLeft", body, P::Cone, {-0.07f, 0.66f, 0}, {0.06f, height, 0.06f}, color);
    Mesh("EarRight", body, P::Cone, {0.07f, 0.66f, 0}, {0.06f, height, 0.06f}, color);
}

// The centre is derived from the length so that the upper edge stays at shoulder height: a length
// of 0.5 gives a centre of 0.11, with the cloth running from 0.36 to -0.14 before the tilt. It is
// fixed to the body and has no hinge, unlike the cape made in DressForm.
void BackCape(Transform& body, glm::vec4 color, float length) {
    Mesh("Cape", body, P::Box, {0, 0.36f - length / 2, -0.13f}, {0.34f, length, 0.02f}, color, {10, 0, 0});
}

Rig BuildMiles(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {c.suit, c.suit, c.suit, c.trim, c.suit, c.trim});
    Emblem(*rig.body, P::Box, {0.1f, 0.14f, 0.01f}, c.trim);
    // Larger than the head and set back by 0.04, so it wraps the rear of the head while the face
    // and eyes stay in front.
    Mesh("Hood", *rig.body, P::Sphere, {0, 0.49f, -0.04f}, {0.28f, 0.26f, 0.26f}, c.suit);
    return rig;
}

Rig BuildSpiderman(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {c.suit, c.suit, c.trim, c.suit, c.trim, c.suit});
    // The suit keeps its default white eyes; these are wider and 0.005 further forward, so they
    // cover them.
    Mesh("EyeLeft", *rig.body, P::Sphere, {-0.06f, 0.53f, 0.115f}, {0.09f, 0.06f, 0.03f}, c.detail);
    Mesh("EyeRight", *rig.body, P::Sphere, {0.06f, 0.53f, 0.115f}, {0.09f, 0.06f, 0.03f}, c.detail);
    Emblem(*rig.body, P::Box, {0.05f, 0.12f, 0.01f}, kBlack);
    Mesh("Shoulders", *rig.body, P::Box, {0, 0.33f, 0}, {0.36f, 0.08f, 0.21f}, c.suit);
    return rig;
}

Rig BuildFlash(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {c.suit, c.suit, c.suit, c.suit, c.suit, c.trim});
    Transform& b = *rig.body;
    Mesh("WingLeft", b, P::Box, {-0.135f, 0.54f, -0.01f}, {0.03f, 0.09f, 0.12f}, c.trim, {0, 0, -15});
    Mesh("WingRight", b, P::Box, {0.135f, 0.54f, -0.01f}, {0.03f, 0.09f, 0.12f}, c.trim, {0, 0, 15});
    // A quarter turn about x makes the flat cylinder face front and back as a disc.
    Emblem(b, P::Cylinder, {0.13f, 0.005f, 0.13f}, kWhite, {90, 0, 0});
    // The bolts stand at 0.11, in front of the disc at 0.105. They are placed by hand with
    // opposite tilts, so the bolt leans the same way from the front and from behind, which Emblem
    // with its single rotation would not give.
    Mesh("BoltFront", b, P::Box, {0, 0.24f, 0.11f}, {0.03f, 0.11f, 0.01f}, c.trim, {0, 0, 30});
    Mesh("BoltBack", b, P::Box, {0, 0.24f, -0.11f}, {0.03f, 0.11f, 0.01f}, c.trim, {0, 0, -30});
    Belt(b, c.trim);
    return rig;
}

Rig BuildAquaman(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {kSkin, c.suit, kSkin, kSkin, c.trim, c.trim, false});
    Transform& b = *rig.body;
    Mesh("Hair", b, P::Sphere, {0, 0.56f, -0.03f}, {0.28f, 0.22f, 0.27f}, c.detail);
    Mesh("Beard", b, P::Box, {0, 0.44f, 0.08f}, {0.16f, 0.07f, 0.08f}, c.detail);
    Belt(b, c.detail);
    // Everything below hangs on the right arm joint, so the trident swings with the arm. Its z of
    // 0.06 keeps the shaft in front of the hand.
    Transform& hand = *rig.armRight;
    Mesh("Shaft", hand, P::Cylinder, {0, -0.15f, 0.06f}, {0.03f, 0.42f, 0.03f}, c.detail);
    Mesh("Prong", hand, P::Cone, {0, 0.33f, 0.06f}, {0.05f, 0.12f, 0.05f}, c.detail);
    Mesh("ProngLeft", hand, P::Cone, {-0.06f, 0.3f, 0.06f}, {0.035f, 0.1f, 0.035f}, c.detail);
    Mesh("ProngRight", hand, P::Cone, {0.06f, 0.3f, 0.06f}, {0.035f, 0.1f, 0.035f}, c.detail);
    Mesh("Bar", hand, P::Box, {0, 0.24f, 0.06f}, {0.15f, 0.025f, 0.025f}, c.detail);
    return rig;
}

Rig BuildShazam(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {kSkin, c.suit, c.suit, c.trim, c.suit, c.trim, false});
    Transform& b = *rig.body;
    Mesh("Hair", b, P::Sphere, {0, 0.57f, -0.03f}, {0.27f, 0.2f, 0.27f}, kBlack);
    Emblem(b, P::Box, {0.04f, 0.16f, 0.01f}, c.trim, {0, 0, 35});
    Belt(b, c.trim);
    BackCape(b, c.detail, 0.5f);
    return rig;
}

Rig BuildBatman(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {c.trim, c.suit, c.suit, c.trim, c.suit, c.trim});
    Transform& b = *rig.body;
    Ears(b, c.trim, 0.12f);
    Mesh("Chin", b, P::Box, {0, 0.45f, 0.09f}, {0.12f, 0.06f, 0.06f}, kSkin);
    Emblem(b, P::Sphere, {0.16f, 0.08f, 0.01f}, c.detail);
    Belt(b, c.detail);
    return rig;
}

Rig BuildThing(Transform& m, const FormPalette& c) {
    // At bulk 1.45 the torso is about 0.49 wide, half of which is 0.25; the default shoulder of
    // 0.22 would put the arm joints inside it, hence 0.29.
    Rig rig = Skeleton(m, c.size, true, 0.29f);
    Suit s{c.suit, c.suit, c.suit, c.suit, c.suit, c.suit, false, 1.45f};
    Humanoid(rig, s);
    Transform& b = *rig.body;
    Mesh("Brow", b, P::Box, {0, 0.56f, 0.1f}, {0.22f, 0.05f, 0.06f}, c.detail);
    Mesh("Shorts", b, P::Box, {0, 0.02f, 0}, {0.5f, 0.12f, 0.3f}, c.trim);
    // Rocky plates over the chest and back.
    for (int i = 0; i < 3; ++i) {
        // Gives heights 0.1, 0.21 and 0.32, all within the torso, which spans 0.01 to 0.39. The
        // plates lie at 0.15 because the torso face is at 0.145 here.
        const float y = 0.1f + 0.11f * static_cast<float>(i);
        Mesh("Plate" + std::to_string(i), b, P::Box, {0, y, 0.15f}, {0.42f, 0.02f, 0.02f}, c.detail);
        Mesh("BackPlate" + std::to_string(i), b, P::Box, {0, y, -0.15f}, {0.42f, 0.02f, 0.02f}, c.detail);
    }
    return rig;
}

Rig BuildBlackPanther(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {c.suit, c.suit, c.suit, c.suit, c.suit, c.suit});
    Transform& b = *rig.body;
    Ears(b, c.suit, 0.07f);
    Mesh("Necklace", b, P::Cylinder, {0, 0.38f, 0}, {0.24f, 0.012f, 0.2f}, c.detail);
    // Stripes at 0.103 stand 0.003 clear of the torso face, enough to avoid two surfaces in the
    // same plane.
    for (float x : {-0.1f, 0.0f, 0.1f}) {
        Mesh("Stripe", b, P::Box, {x, 0.2f, 0.103f}, {0.02f, 0.32f, 0.01f}, c.trim);
        Mesh("BackStripe", b, P::Box, {x, 0.2f, -0.103f}, {0.02f, 0.32f, 0.01f}, c.trim);
    }
    // No null check is needed because this skeleton was built with legs. The leg has a radius of
    // 0.065, so 0.066 puts the stripe at its surface.
    for (Transform* leg : {rig.legLeft, rig.legRight})
        Mesh("Stripe", *leg, P::Box, {0, -0.2f, 0.066f}, {0.02f, 0.3f, 0.01f}, c.trim);
    return rig;
}

Rig BuildSnowman(Transform& m, const FormPalette& c) {
    // Without legs the rig's leg joints are null, and Humanoid is not used: the spheres stand in
    // for torso and legs. The arm joints are still made, closer in at 0.17, so the twigs can
    // swing.
    Rig rig = Skeleton(m, c.size, false, 0.17f);
    Transform& b = *rig.body;
    // The centre is 0.45 - 0.2 = 0.25 above the feet, half the sphere's 0.5, so it rests on the
    // ground.
    Mesh("Base", b, P::Sphere, {0, -0.2f, 0}, glm::vec3(0.5f), c.suit);
    Mesh("Middle", b, P::Sphere, {0, 0.16f, 0}, glm::vec3(0.38f), c.suit);
    Mesh("Head", b, P::Sphere, {0, 0.47f, 0}, glm::vec3(0.28f), c.suit);
    Mesh("Nose", b, P::Cone, {0, 0.47f, 0.19f}, {0.05f, 0.14f, 0.05f}, c.detail, {90, 0, 0});
    Mesh("Brim", b, P::Cylinder, {0, 0.59f, 0}, {0.3f, 0.01f, 0.3f}, c.trim);
    Mesh("Hat", b, P::Cylinder, {0, 0.67f, 0}, {0.19f, 0.08f, 0.19f}, c.trim);
    Mesh("Scarf", b, P::Cylinder, {0, 0.34f, 0}, {0.3f, 0.035f, 0.3f}, {0.85f, 0.15f, 0.2f, 1});
    Mesh("EyeLeft", b, P::Sphere, {-0.05f, 0.5f, 0.12f}, glm::vec3(0.035f), c.trim);
    Mesh("EyeRight", b, P::Sphere, {0.05f, 0.5f, 0.12f}, glm::vec3(0.035f), c.trim);
    for (int i = 0; i < 3; ++i)
        Mesh("Button", b, P::Sphere, {0, 0.06f + 0.09f * static_cast<float>(i), 0.18f}, glm::vec3(0.035f), c.trim);
    const glm::vec4 twig{0.42f, 0.26f, 0.12f, 1};
    // Offset and 45 degree tilt go together: the twig's line passes close by the shoulder joint
    // and runs outward and down from it. Changing one without the other detaches the arm from the
    // body.
    Mesh("Twig", *rig.armLeft, P::Cylinder, {-0.1f, -0.12f, 0}, {0.025f, 0.16f, 0.025f}, twig, {0, 0, -45});
    Mesh("Twig", *rig.armRight, P::Cylinder, {0.1f, -0.12f, 0}, {0.025f, 0.16f, 0.025f}, twig, {0, 0, 45});
    return rig;
}

Rig BuildThanos(Transform& m, const FormPalette& c) {
    // Bulk 1.2 makes the torso half as wide as 0.2, so the shoulders move out to 0.25.
    Rig rig = Skeleton(m, c.size, true, 0.25f);
    Suit s{c.suit, c.trim, c.suit, c.suit, c.detail, c.trim, false, 1.2f};
    Humanoid(rig, s);
    Transform& b = *rig.body;
    Mesh("Helmet", b, P::Sphere, {0, 0.56f, -0.02f}, {0.28f, 0.2f, 0.28f}, c.trim);
    Mesh("Chin", b, P::Box, {0, 0.44f, 0.08f}, {0.14f, 0.08f, 0.08f}, c.suit);
    Mesh("PadLeft", b, P::Sphere, {-0.24f, 0.37f, 0}, {0.16f, 0.1f, 0.18f}, c.trim);
    Mesh("PadRight", b, P::Sphere, {0.24f, 0.37f, 0}, {0.16f, 0.1f, 0.18f}, c.trim);
    // Hung on the arm joint like the gems, so they move as one. At 0.17 it encloses the hand,
    // which is 0.1 * 1.2 = 0.12 across.
    Mesh("Gauntlet", *rig.armLeft, P::Sphere, {0, -0.36f, 0}, glm::vec3(0.17f), c.trim);
    const glm::vec4 gems[] = {{0.9f, 0.1f, 0.2f, 1}, {0.2f, 0.4f, 1, 1}, {0.2f, 0.9f, 0.3f, 1}};
    for (int i = 0; i < 3; ++i)
        Mesh("Gem", *rig.armLeft, P::Sphere, {-0.05f + 0.05f * static_cast<float>(i), -0.33f, 0.08f}, glm::vec3(0.035f),
             gems[i]);
    return rig;
}

Rig BuildAntman(Transform& m, const FormPalette& c) {
    Rig rig = Skeleton(m, c.size);
    Humanoid(rig, {c.detail, c.suit, c.trim, c.trim, c.suit, c.trim, false});
    Transform& b = *rig.body;
    // Encloses the whole head: 0.32 across against 0.26, with nearly the same centre. The visor is
    // then placed far enough forward to break through its surface.
    Mesh("Helmet", b, P::Sphere, {0, 0.52f, 0}, glm::vec3(0.32f), c.detail);
    Mesh("Visor", b, P::Box, {0, 0.52f, 0.13f}, {0.2f, 0.08f, 0.04f}, c.trim);
    Mesh("AntennaLeft", b, P::Cylinder, {-0.08f, 0.72f, 0}, {0.015f, 0.08f, 0.015f}, c.trim, {0, 0, 20});
    Mesh("AntennaRight", b, P::Cylinder, {0.08f, 0.72f, 0}, {0.015f, 0.08f, 0.015f}, c.trim, {0, 0, -20});
    Emblem(b, P::Cylinder, {0.12f, 0.005f, 0.12f}, c.trim, {90, 0, 0});
    Belt(b, c.trim);
    return rig;
}

Rig BuildFigure(Transform& model, RunnerVehicleType type) {
    const FormPalette& c = FormPalette::Of(type);
    // There is no default case, so a compiler can warn when a new form type is not handled. Until
    // it is, such a type falls through to the figure after the switch.
    switch (type) {
        case RunnerVehicleType::Spiderman:
            return BuildSpiderman(model, c);
        case RunnerVehicleType::Flash:
            return BuildFlash(model, c);
        case RunnerVehicleType::Aquaman:
            return BuildAquaman(model, c);
        case RunnerVehicleType::Shazam:
            return BuildShazam(model, c);
        case RunnerVehicleType::Batman:
            return BuildBatman(model, c);
        case RunnerVehicleType::Thing:
            return BuildThing(model, c);
        case RunnerVehicleType::BlackPanther:
            return BuildBlackPanther(model, c);
        case RunnerVehicleType::Snowman:
            return BuildSnowman(model, c);
        case RunnerVehicleType::Thanos:
            return BuildThanos(model, c);
        case RunnerVehicleType::Antman:
            return BuildAntman(model, c);
        case RunnerVehicleType::_Miles:
            break;
    }
    return BuildMiles(model, c);
}

// Adds meshes under the object it is given and leaves that object's own transform and active state
// as they were.
void BuildFish(GameObject& fish) {
    const glm::vec4 orange{1, 0.5f, 0.1f, 1};
    Mesh("Body", fish.transform(), P::Sphere, glm::vec3(0), {0.1f, 0.13f, 0.26f}, orange);
    Mesh("Tail", fish.transform(), P::Cone, {0, 0, -0.17f}, {0.12f, 0.1f, 0.03f}, orange, {-90, 0, 0});
    Mesh("Eye", fish.transform(), P::Sphere, {0.04f, 0.03f, 0.08f}, glm::vec3(0.03f), kBlack);
}

}  // namespace

// Gives code outside access to the same helper the figures are built with.
GameObject& RacerLook::Part(const std::string& name, Transform& parent, PrimitiveType shape, glm::vec3 at,
                            glm::vec3 scale, glm::vec4 color, glm::vec3 euler) {
    return Mesh(name, parent, shape, at, scale, color, euler);
}

// The form's animator, cape, fish and run effect are read once, here, so they must be set before
// dressing. The optional ones are skipped when null.
void RacerLook::DressForm(RunnerVehicleData& form) {
    // Leaves before anything is added, so in an undrawn run a form has no figure and no
    // FigurePose; other code must not count on either.
    if (!Engine::current().drawn()) return;  // a figure nobody sees
    const RunnerVehicleType type = form.TypeIs();
    GameObject& model = form.gameObject();
    Rig rig = BuildFigure(model.transform(), type);
    auto& pose = rig.figure->gameObject().AddComponent<FigurePose>();
    // The pose gets the joints rather than the meshes, and the leg joints may be null for a
    // legless figure.
    pose.animator = form.CharacterAnimator;
    pose.body = rig.body;
    pose.armLeft = rig.armLeft;
    pose.armRight = rig.armRight;
    pose.legLeft = rig.legLeft;
    pose.legRight = rig.legRight;
    if (form.cape) {
        // The cloth goes under a joint at the cape object's origin, so turning the joint swings it
        // from its top edge while the cape object keeps its own placement.
        Transform& hinge = Pivot("Hinge", form.cape->transform(), glm::vec3(0));
        // A cape that flares from the shoulders to a scalloped hem, with a collar, rather than a flat board.
        const glm::vec4 cloth = FormPalette::Of(type).trim;
        // Halfway between the two colours: a trim channel of 0.2 and a suit channel of 0.8 give
        // 0.5.
        const glm::vec4 lining = glm::mix(cloth, FormPalette::Of(type).suit, 0.5f);
        Mesh("Cloth", hinge, P::Cone, {0, -0.3f, 0}, {0.5f, 0.62f, 0.03f}, cloth);
        Mesh("Lining", hinge, P::Cone, {0, -0.31f, 0.012f}, {0.42f, 0.56f, 0.01f}, lining);
        // Three overlapping rounds at 0.6 below the hinge cover the cloth's straight lower edge,
        // which lies at 0.3 + 0.62 / 2 = 0.61.
        for (float x : {-0.17f, 0.0f, 0.17f})
            Mesh("Hem", hinge, P::Sphere, {x, -0.6f, 0}, {0.17f, 0.08f, 0.03f}, cloth);
        Mesh("Collar", hinge, P::Box, {0, 0.01f, 0.02f}, {0.3f, 0.06f, 0.05f}, cloth, {-15, 0, 0});
        // Set only when the form has a cape, so the pose can tell the two cases apart by these
        // fields.
        pose.cape = form.cape;
        pose.capeHinge = hinge;
    }
    if (form.fish) BuildFish(*form.fish);
    if (form.runnerPFX) EffectLook::RunDust(*form.runnerPFX, FormPalette::Of(type).trim);
}

// Builds a figure for each form found under the racer, so a second call would lay another set over
// the first.
void RacerLook::Dress(GameObject& racer) {
    for (RunnerVehicleData* form : racer.GetComponentsInChildren<RunnerVehicleData>(true)) DressForm(*form);
}

// Each part depends on an optional reference of the controller and is left out when that is null.
// The test for a drawn run covers only the figures, so the marker and the StuckCue are added in an
// undrawn run too.
void RacerLook::DressPlayer(RunnerControllerManager& c) {
    Dress(c.gameObject());
    if (c.playerIcon) {
        // A marker over the racer's head: a bobbing arrow in the marker's colour with a white rim, and a halo
        // on the ground at the racer's feet. Both are drawn over the scene, so the racer is found at a
        // glance under water, under the log and behind the other racers.
        auto overlay = [](GameObject& part) {
            // Expects an object made by Mesh, since the renderer is used without a check.
            Material& m = part.GetComponent<MeshRenderer>()->material;
            m.emissive = 1;
            m.fog = false;
            m.overlay = true;
        };
        const glm::vec4 colour(MarkerColour, 1);
        GameObject& marker = GameObject::Create("Marker", &c.playerIcon->transform());
        auto& motion = marker.AddComponent<LookMotion>();
        motion.bobHeight = 0.1f;
        motion.bobSpeed = 1.4f;
        Transform& m = marker.transform();
        m.SetLocalPosition({0, -0.62f, 0});  // its tip just over the head
        // The rim stands a little behind the arrow as the camera sees it, so a white edge shows round it.
        overlay(Mesh("Rim", m, P::Cone, {0, 0.2f, 0.12f}, {0.62f, 0.6f, 0.62f}, kWhite, {180, 0, 0}));
        // A half turn points the cone downward at the racer. It is 0.46 wide against the rim's
        // 0.62, which leaves 0.08 of white on either side.
        overlay(Mesh("Arrow", m, P::Cone, {0, 0.22f, 0}, {0.46f, 0.46f, 0.46f}, colour, {180, 0, 0}));
        overlay(Mesh("Dot", m, P::Sphere, {0, 0.62f, 0.06f}, glm::vec3(0.2f), colour));
        // The no-entry sign beside the marker, shown while the form cannot pass the ground (StuckCue).
        GameObject& sign = GameObject::Create("NoEntry", &c.playerIcon->transform());
        sign.transform().SetLocalPosition({0.72f, -0.28f, 0});
        Transform& n = sign.transform();
        // The layers step toward the camera, which looks from the negative z side: rim at 0.03,
        // disc at 0, bar at -0.04. The rim is 0.66 across and the disc 0.56, so a white ring of
        // 0.05 remains.
        overlay(Mesh("Rim", n, P::Cylinder, {0, 0, 0.03f}, {0.66f, 0.02f, 0.66f}, kWhite, {90, 0, 0}));
        overlay(Mesh("Disc", n, P::Cylinder, {0, 0, 0}, {0.56f, 0.02f, 0.56f}, {0.9f, 0.08f, 0.1f, 1}, {90, 0, 0}));
        overlay(Mesh("Bar", n, P::Box, {0, 0, -0.04f}, {0.36f, 0.1f, 0.02f}, kWhite));
        // The cue lives on the controller's object and only refers to the sign, so hiding the sign
        // does not switch off the object the cue runs on.
        auto& cue = c.gameObject().AddComponent<StuckCue>();
        cue.race = c;
        cue.sign = sign;
        // The halo hangs on the icon's parent, because under the icon it would float overhead with
        // it. An icon without a parent gets no halo.
        if (Transform* racer = c.playerIcon->transform().parent()) {
            GameObject& halo =
                Mesh("Halo", *racer, P::Cylinder, {0, 0.03f, 0}, {0.95f, 0.005f, 0.95f}, glm::vec4(MarkerColour, 0.4f));
            overlay(halo);  // overlays blend, so the halo's alpha lets the ground show through it
        }
    }
    if (c.shapeShiftPFX) EffectLook::Puff(c.shapeShiftPFX->gameObject());
    if (c.speedBoostPfx) EffectLook::BoostAura(*c.speedBoostPfx);
    if (c.trail) {
        // The trail shows with the boost effect: it goes under it, which sits at the racer's feet so the
        // trail's place (set by the race) stays the same.
        if (c.speedBoostPfx) {
            c.speedBoostPfx->transform().SetLocalPosition(glm::vec3(0));
            // Passing false keeps the trail's local values instead of its world place. Only the
            // effect's position was reset above, so a rotation or scale on the effect would carry
            // over to the trail.
            c.trail->SetParent(&c.speedBoostPfx->transform(), false);
        }
        EffectLook::BoostTrail(c.trail->gameObject());
    }
    if (c.WinConffette_FinishLine) EffectLook::Confetti(*c.WinConffette_FinishLine, 1.5f);
    if (c.WinConffette) EffectLook::Confetti(*c.WinConffette, 2.5f);
}

void RacerLook::DressAi(RunnerAi& ai) {
    Dress(ai.gameObject());
    if (ai.ChangePuffObject) EffectLook::Puff(*ai.ChangePuffObject);
}

// Wraps the template without changing what it spawns: the inner one runs first, then the result is
// dressed. The inner template is captured by value, so the returned one does not depend on the
// caller's variable. The name is kept, and a root without a RunnerAi is returned undressed.
Template RacerLook::DressedAi(Template inner) {
    const std::string name = inner.name();
    return Template(name, [inner]() -> GameObject& {
        GameObject& root = inner.Instantiate();
        if (auto* ai = root.GetComponent<RunnerAi>()) DressAi(*ai);
        return root;
    });
}

// The drone is made without a parent and returned inactive; the caller has to switch it on.
GameObject& RacerLook::BuildDrone(const std::string& name, glm::vec4 color, Transform& target) {
    GameObject& drone = GameObject::Create(name);
    drone.SetActive(false);
    // Starts at the target, so the drone does not have to travel from the world origin when it
    // first appears.
    drone.transform().SetPosition(target.position());
    drone.AddComponent<DroneFollow>().target = target;
    // The body hovers about the point that follows the racer.
    GameObject& body = GameObject::Create("Body", &drone.transform());
    auto& hover = body.AddComponent<LookMotion>();
    hover.bobHeight = 0.06f;
    hover.bobSpeed = 0.8f;
    Transform& b = body.transform();
    Mesh("Hull", b, P::Sphere, glm::vec3(0), {0.34f, 0.16f, 0.34f}, color);
    GameObject& eye = Mesh("Eye", b, P::Sphere, {0, -0.02f, 0.16f}, glm::vec3(0.09f), {0.4f, 0.95f, 1, 1});
    eye.GetComponent<MeshRenderer>()->material.emissive = 1;
    for (int i = 0; i < 4; ++i) {
        // The two tests place the corners: i = 0 to 3 gives (-, +), (+, +), (-, -), (+, -) for x
        // and z.
        const float x = i % 2 ? 0.22f : -0.22f;
        const float z = i < 2 ? 0.22f : -0.22f;
        // Each arm is centred halfway to its rotor and turned onto the diagonal: where x and z
        // share a sign, as at i = 1, the turn is 45 degrees, otherwise -45. A corner is about 0.31
        // from the centre, so a length of 0.34 reaches it.
        Mesh("Arm", b, P::Box, {x / 2, 0.02f, z / 2}, {0.03f, 0.03f, 0.34f}, kBlack,
             {0, x * z > 0 ? 45.0f : -45.0f, 0});
        GameObject& rotor =
            Mesh("Rotor", b, P::Cylinder, {x, 0.06f, z}, {0.2f, 0.006f, 0.2f}, {0.8f, 0.85f, 0.9f, 0.6f});
        rotor.GetComponent<MeshRenderer>()->material.transparent = true;
        // Odd corners are on the positive x side, so the rotors on one side spin against those on
        // the other.
        rotor.AddComponent<LookMotion>().spin = {0, i % 2 ? 900.0f : -900.0f, 0};
    }
    return drone;
}
