/*
 * Builds racers, tracks and enemies with the scene builders, gives them their looks and checks
 * what a viewer would see: material colours, poses, particle effects and moving surfaces. To do
 * so, tests set an animator state or activate an object, run the engine for some frames and
 * compare a transform or material with a limit or an earlier reading. A look attached to an
 * inactive track is dressed only once the track's root is activated, so the order of those steps
 * matters. The last test repeats the building steps in an engine that does not draw and expects no
 * figures, meshes or movement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleVisual.h"
#include "scenes/EnemyReaction.h"
#include "scenes/FigurePose.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/RacerLook.h"
#include "scenes/RacerTemplate.h"
#include "scenes/TrackLook.h"
#include "tests/essentials/StoreScope.h"
#include "tests/scenes/GameFixture.h"

namespace {

// StoreScope is a base class, so it is constructed before the engine and destroyed after it.
// Within the fixture the engine exists before forms is initialised.
class LookTest : public ::testing::Test, protected StoreScope {
protected:
    // Returns the distinct material colours under the model, inactive children included, in a
    // fixed order. Two models therefore compare equal when they use the same set of colours,
    // however their parts are ordered or repeated: red, blue, red gives blue, red.
    static std::vector<glm::vec4> Colours(GameObject& model) {
        std::vector<glm::vec4> colours;
        for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>(true)) colours.push_back(r->material.color);
        // A glm vector has no less-than operator, so the four components are compared in turn as a
        // run of floats: red decides first, then green, blue and alpha.
        std::sort(colours.begin(), colours.end(), [](const glm::vec4& a, const glm::vec4& b) {
            return std::lexicographical_compare(&a[0], &a[0] + 4, &b[0], &b[0] + 4);
        });
        // unique drops only neighbouring duplicates, which is why the sort has to come first.
        colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
        return colours;
    }

    Engine engine;
    ContentLoader::Forms forms = AuthoredLevels().forms;
};

TEST_F(LookTest, EveryFormIsAFigureOfItsOwnColoursThatShowsItsAnimationState) {
    RacerTemplate::Parts racer = RacerTemplate::Build(forms, "Racer");
    RacerLook::Dress(*racer.root);
    racer.body->SetKinematic(true);
    std::map<RunnerVehicleType, std::vector<glm::vec4>> seen;
    for (const Ref<RunnerVehicleData>& form : racer.forms) {
        // Passing true also searches inactive objects, so the figure is found whether or not its
        // form is the one being shown.
        auto* pose = form->GetComponentInChildren<FigurePose>(true);
        ASSERT_NE(pose, nullptr) << RunnerVehicleTypeName(form->TypeIs());
        // The figure has to read the same animator that its form drives, or the states set below
        // would not reach the pose.
        EXPECT_EQ(pose->animator, form->CharacterAnimator);
        const std::vector<glm::vec4> colours = Colours(form->gameObject());
        for (const auto& [other, theirs] : seen)
            EXPECT_NE(colours, theirs) << RunnerVehicleTypeName(form->TypeIs()) << " looks like "
                                       << RunnerVehicleTypeName(other);
        // Stored only after the comparison, so a form is never compared with itself. Each later
        // form meets all the earlier ones, which covers every pair once.
        seen[form->TypeIs()] = colours;
    }

    // The Flash's figure, in each state its controller can be in.
    RunnerVehicleData& flash = *racer.Form(RunnerVehicleType::Flash);
    // Leaves the Flash as the only active form. This has to come before the lookup on the next
    // line, which searches without the inactive objects.
    for (const auto& form : racer.forms) form->gameObject().SetActive(form.get() == &flash);
    FigurePose& pose = *flash.GetComponentInChildren<FigurePose>();
    Animator& animator = *flash.CharacterAnimator;
    auto pitch = [&] { return pose.body->localEulerAngles().x; };
    // Takes a point 0.35 below the arm's pivot in the arm's own space and asks whether it lies
    // above the pivot in the world. With the pivot at height 1 and no scaling, a hanging arm puts
    // the point at 0.65, and an arm turned straight up puts it at 1.35.
    auto armUp = [&](const Ref<Transform>& arm) { return arm->TransformPoint({0, -0.35f, 0}).y > arm->position().y; };
    engine.RunFrames(20);
    EXPECT_NEAR(pitch(), 0, 2) << "standing";
    animator.SetBool("Swim", true);
    // The pose is read only after a run of frames, which gives the figure time to move into the
    // new state.
    engine.RunFrames(30);
    EXPECT_GT(pitch(), 60) << "a swimmer lies flat";
    // Each state is switched off before the next one is read, so that a pose is not the result of
    // two flags at once.
    animator.SetBool("Swim", false);
    animator.SetBool("Climb", true);
    engine.RunFrames(30);
    EXPECT_TRUE(armUp(pose.armLeft) || armUp(pose.armRight)) << "a climber reaches up";
    animator.SetBool("Climb", false);
    animator.SetBool("Run", true);
    engine.RunFrames(30);
    // A single reading cannot show a swing, so the leg's angle is taken twice, seven frames apart.
    // A change from 20 to 35 degrees passes, while one from 20 to 28 does not.
    const float stride = pose.legLeft->localEulerAngles().x;
    engine.RunFrames(7);
    EXPECT_GT(std::abs(pose.legLeft->localEulerAngles().x - stride), 10) << "a runner's legs swing";
    flash.Attacking();
    engine.RunFrames(8);
    // The offset from shoulder to hand in world axes, where z is forward. An unscaled arm is 0.35
    // long here: hanging down gives z = 0 and pointing straight ahead gives 0.35, so the limit of
    // 0.25 asks for a swing of about 46 degrees or more.
    const glm::vec3 hand = pose.armRight->TransformPoint({0, -0.35f, 0}) - pose.armRight->position();
    EXPECT_GT(hand.z, 0.25f) << "an attack punches forward";

    // The glider's cape opens with its blend shape.
    RunnerVehicleData& batman = *racer.Form(RunnerVehicleType::Batman);
    // The loop above left this form inactive, so it is activated before any frames are run for it.
    batman.gameObject().SetActive(true);
    FigurePose& glider = *batman.GetComponentInChildren<FigurePose>();
    engine.RunFrames(2);
    // Read after two frames at the initial weight, so that it is a settled width to compare the
    // open cape with.
    const float closed = glider.capeHinge->localScale().x;
    batman.cape->SetBlendShapeWeight(0, 100);
    engine.RunFrames(2);
    EXPECT_GT(glider.capeHinge->localScale().x, closed * 2);
}

TEST_F(LookTest, EveryGroundKindAndTheFinishHaveTheirLookOnceTheTrackIsShown) {
    const TrackDefinition track = ContentLoader::ParseTrack(R"({ "name": "every ground", "patches": [
        {"ground": "Road", "length": 4}, {"ground": "Water", "length": 4, "depth": 0.5},
        {"ground": "Sand", "length": 3}, {"ground": "Snow", "length": 3},
        {"ground": "RockClimbWall", "length": 1.5, "height": 1.5}, {"ground": "UpwardsSlope", "length": 4, "rise": 1},
        {"ground": "BridgeTree", "length": 4}, {"ground": "WoodBlocksToBreak", "length": 2},
        {"ground": "LogToGoUnder", "length": 3}, {"ground": "HeliBridge", "length": 1.5, "height": 1.5},
        {"ground": "DownwardsSlope", "length": 4, "rise": 1}],
        "props": [{"prop": "enemy", "z": 3}, {"prop": "key", "z": 10}]})",
                                                            "every.json");
    // The look is attached while the track's root is still inactive; activating the root below is
    // what gets it dressed.
    TrackBuilder::Built built = TrackBuilder::Build(track, nullptr, false);
    TrackLook& look = TrackLook::Attach(track, built);
    EXPECT_FALSE(look.dressed()) << "nothing is built for a track nobody sees";
    built.root->SetActive(true);
    ASSERT_TRUE(look.dressed());

    Transform& dressed = *built.root->transform().Find(TrackLook::LookName);
    for (const char* part : {"Road", "WaterSurface", "Sand", "Snow", "RockWall", "UpwardsSlope", "Deck", "HeliDeck",
                             "DownwardsSlope", "Finish"})
        EXPECT_NE(dressed.Find(part), nullptr) << part;
    MeshRenderer& water = *dressed.Find("WaterSurface")->gameObject().GetComponent<MeshRenderer>();
    EXPECT_TRUE(water.material.water && water.material.transparent);
    // A copy of the offset, taken before the frames run, so the later reading can differ from it.
    const glm::vec2 ripples = water.material.mainTextureOffset();
    engine.RunFrames(10);
    EXPECT_NE(water.material.mainTextureOffset(), ripples) << "the water's surface moves";

    // The obstacles the track builder made carry their own models, so they move and vanish with them.
    auto hasMesh = [](GameObject& object) { return !object.GetComponentsInChildren<MeshRenderer>(true).empty(); };
    // Patches keep the order of the JSON list and count from 0, so index 8 is the LogToGoUnder
    // entry, the ninth of the eleven.
    EXPECT_TRUE(hasMesh(built.patches[8]->transform().Find("Log")->gameObject()));
    ASSERT_EQ(built.barriers.size(), 1u);
    for (const Ref<Rigidbody>& block : built.barriers[0]->breakawayParts) EXPECT_TRUE(hasMesh(block->gameObject()));
    EXPECT_NE(built.barriers[0]->pfx->GetComponent<ParticleVisual>(), nullptr);
    EXPECT_TRUE(hasMesh(*built.enemies[0]));
    EXPECT_TRUE(hasMesh(*built.keys[0]));
}

TEST_F(LookTest, ThePlayersEffectsLookTheirPartAndTheTrailShowsOnlyWithTheBoost) {
    RaceSceneBuilder::Built race = RaceSceneBuilder::Build(forms, AuthoredLevels().Track(1), {});
    RunnerControllerManager& c = *race.controller;
    RacerLook::DressPlayer(c);
    EXPECT_NE(c.shapeShiftPFX->GetComponent<ParticleVisual>(), nullptr);
    EXPECT_FALSE(c.WinConffette->GetComponentsInChildren<ParticleVisual>(true).empty());
    EXPECT_FALSE(c.WinConffette_FinishLine->GetComponentsInChildren<ParticleVisual>(true).empty());
    EXPECT_FALSE(c.playerIcon->GetComponentsInChildren<MeshRenderer>(true).empty());
    // Unlike the searches above, this one leaves out inactive objects, so it tells whether the
    // trail is showing and not merely whether it has been built.
    auto trailShown = [&] { return !c.trail->gameObject().GetComponentsInChildren<ParticleVisual>().empty(); };
    EXPECT_FALSE(trailShown());
    c.speedBoostPfx->SetActive(true);
    // No frame is run in between: activating the boost effect has to bring up the trail at once.
    EXPECT_TRUE(trailShown());
}

TEST_F(LookTest, AnEnemyHitByARacerFlashesAndIsKnockedOverThenKeepsItsColours) {
    const TrackDefinition track = ContentLoader::ParseTrack(
        R"({"name": "enemy", "patches": [{"ground": "Road", "length": 8}], "props": [{"prop": "enemy", "z": 4}]})",
        "enemy.json");
    TrackBuilder::Built built = TrackBuilder::Build(track);
    RaceSceneBuilder::WireProps(built);
    TrackLook::Attach(track, built);
    GameObject& enemy = *built.enemies.at(0);
    auto* reaction = enemy.GetComponentInChildren<EnemyReaction>();
    ASSERT_NE(reaction, nullptr);
    MeshRenderer& body = *reaction->model->Find("Body")->gameObject().GetComponent<MeshRenderer>();
    // Colour and position are copied before the hit, as the reaction changes both on the live
    // model.
    const glm::vec4 colour = body.material.color;
    const glm::vec3 standing = reaction->model->localPosition();
    engine.RunFrames(5);
    EXPECT_EQ(reaction->model->localPosition(), standing) << "nothing happens before the hit";

    // No racer takes part in this test. Setting the Death trigger on the enemy's animator is what
    // starts the reaction.
    enemy.GetComponent<Animator>()->SetTrigger("Death");
    engine.Step();
    EXPECT_TRUE(reaction->hit());
    // Opaque white, checked after a single step because the flash has to be gone again when the
    // next second has run.
    EXPECT_EQ(body.material.color, glm::vec4(1)) << "the flash";
    engine.RunFor(1);
    EXPECT_EQ(body.material.color, colour);
    EXPECT_GT(reaction->model->localPosition().z, standing.z + 0.5f) << "knocked back along the track";
    // The dot product of the two up directions is 1 when standing and 0 when lying flat. A value
    // below 0.2 means a tilt of more than about 78 degrees.
    EXPECT_LT(glm::dot(reaction->model->up(), glm::vec3(0, 1, 0)), 0.2f) << "lying down";
}

// A game that nothing draws (headless) builds no figures and no track looks, and the scenery it has
// does not move for the eye.
TEST(UndrawnLookTest, NothingIsBuiltOrMovedForTheEyeWhereNothingDraws) {
    // Declared before the engine, so it is still alive when the engine is destroyed.
    StoreScope store;
    Engine engine({.drawn = false});
    ContentLoader::Forms forms = AuthoredLevels().forms;
    RacerTemplate::Parts racer = RacerTemplate::Build(forms, "Racer");
    RacerLook::Dress(*racer.root);
    EXPECT_EQ(racer.root->GetComponentInChildren<FigurePose>(true), nullptr);
    EXPECT_TRUE(racer.root->GetComponentsInChildren<MeshRenderer>(true).empty());

    const TrackDefinition track = ContentLoader::ParseTrack(
        R"({"name": "road", "patches": [{"ground": "Road", "length": 4}], "props": [{"prop": "key", "z": 2}]})",
        "road.json");
    TrackBuilder::Built built = TrackBuilder::Build(track, nullptr, false);
    TrackLook& look = TrackLook::Attach(track, built);
    // The same activation dresses the track in the drawn engine, so only the drawn setting
    // accounts for the different result.
    built.root->SetActive(true);
    EXPECT_FALSE(look.dressed());
    EXPECT_EQ(built.root->transform().Find(TrackLook::LookName), nullptr);

    GameObject& drone = RacerLook::BuildDrone("Drone", glm::vec4(1), racer.root->transform());
    drone.SetActive(true);
    Transform& body = *drone.transform().Find("Body");
    const glm::vec3 at = body.localPosition();
    engine.RunFrames(30);
    // Compared exactly, without a tolerance: even a slight hover of the body would fail.
    EXPECT_EQ(body.localPosition(), at);
}

}  // namespace
