/*
 * Drives a Runner with a real physics step and checks its movement state, its velocity, what
 * reaches the rigid body and the direction of the boost trail. The fixture builds one racer with a
 * single form and a floor that can be slid under the ground check or far away. Some tests step the
 * engine, so flags, animation and velocity come out of form, ground and ground check together.
 * Others set flags by hand and call one method, which shows its cases apart from the code that
 * sets the flags.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "game/race/Runner.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int FloorLayer = 8;
// Must match the engine's fixed step: the expected fall in the velocity table is worked out with
// it, while SetVelocity uses Time::fixedDeltaTime.
constexpr float Step = 0.02f;

// No two of these ground speeds are the same, so an unboosted velocity tells which entry was read:
// 2 comes from Road, 2.7 from the climbing wall and 3.3 from the helicopter bridge.
std::shared_ptr<RunnerVehicleDataScriptable> Data(RunnerVehicleType type) {
    auto data = std::make_shared<RunnerVehicleDataScriptable>();
    data->TypeIs = type;
    RunnerMoveSpeedInfo& s = data->MoveSpeed;
    s.Road = 2, s.UpwardsSlope = 1.5f, s.DownwardsSlope = 2.5f, s.Water = 1.2f, s.Sand = 1.1f, s.Snow = 1.3f;
    s.BridgeTree = 1.4f, s.RockClimbWall = 2.7f, s.LogToGoUnder = 0.6f, s.WoodBlocksToBreak = 0.8f;
    s.HeliBridge = 3.3f, s.Glider = 3.6f;
    data->DropFallSpeed = 500;
    return data;
}

// A racer with one form, a bodiless mover and a ground check that a floor can be slid under.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& racer = GameObject::Create("Racer");
        runner = &racer.AddComponent<Runner>();
        body = &racer.AddComponent<Rigidbody>();
        // Gravity would change the body's velocity on its own, and the tests compare it with what
        // the runner computed.
        body->useGravity = false;
        runner->runnerMover = body;
        GameObject& check = GameObject::Create("GroundCheck", &racer.transform());
        runner->groundCheck = &check.transform();
        runner->groundCheckLayers = Physics::LayerMask(FloorLayer);
        GameObject& model = GameObject::Create("Form", &racer.transform());
        animator = &model.AddComponent<Animator>();
        for (const char* flag : {"Run", "Climb", "Fly", "Swim"}) animator->DeclareBool(flag);
        form = &model.AddComponent<RunnerVehicleData>();
        form->CharacterAnimator = animator;
        form->fish = &GameObject::Create("Fish", &model.transform());
        runner->currentAnimal = form;
        floor = &GameObject::Create("Floor");
        floor->SetLayer(FloorLayer);
        // The box is 1 high, so with its centre at y -0.5 its top is at 0, where the ground check
        // is; at -50 the racer counts as airborne.
        floor->AddComponent<BoxCollider>().size = glm::vec3(4, 1, 4);
        SetFloor(true);
    }
    void SetForm(RunnerVehicleType type) { form->DataToUse = Data(type); }
    // The floor's top either touches the ground-check point or lies far below it.
    void SetFloor(bool under) { floor->transform().SetPosition(glm::vec3(0, under ? -0.5f : -50, 0)); }
    // Joins the raised flags with a plus sign, so two animations at once read as Run+Fly and fail
    // a comparison with a single name.
    std::string Raised() const {
        std::string out;
        for (const char* flag : {"Run", "Climb", "Fly", "Swim"})
            if (animator->GetBool(flag)) out += out.empty() ? flag : std::string("+") + flag;
        return out;
    }
    std::string Flags() const {
        std::string out;
        auto add = [&](bool on, const char* name) {
            if (on) out += out.empty() ? name : std::string("+") + name;
        };
        add(runner->flying, "flying"), add(runner->falling, "falling"), add(runner->gliding, "gliding");
        add(runner->swimming, "swimming"), add(runner->climbing, "climbing");
        return out;
    }

    Engine engine;
    Runner* runner = nullptr;
    Rigidbody* body = nullptr;
    Animator* animator = nullptr;
    RunnerVehicleData* form = nullptr;
    GameObject* floor = nullptr;
};

// Form, ground and ground check decide together. Over Road without a floor Batman glides while
// Spiderman and _Miles fall, yet all three use the Fly animation. The same racer serves all rows,
// so a flag left from the row before would show up in the comparison.
TEST_F(RunnerTest, TheMovementStateFollowsFormGroundAndGroundCheck) {
    using F = RunnerVehicleType;
    using G = RunnerGroundType;
    const struct {
        F form;
        G ground;
        bool floor;
        const char* flags;
        const char* raised;
    } table[] = {
        {F::Batman, G::Road, false, "gliding", "Fly"},
        {F::Batman, G::Road, true, "", "Run"},
        {F::Batman, G::Water, false, "swimming", "Swim"},
        {F::Batman, G::Sand, false, "", "Run"},  // airborne only over Road
        {F::Shazam, G::RockClimbWall, true, "flying", "Fly"},
        {F::Shazam, G::WoodBlocksToBreak, true, "flying", "Fly"},
        {F::Shazam, G::HeliBridge, true, "flying", "Fly"},
        {F::Shazam, G::LogToGoUnder, false, "flying", "Fly"},
        {F::Shazam, G::Water, true, "", "Run"},  // never swims
        {F::Shazam, G::Road, false, "", "Run"},  // never falls
        {F::Spiderman, G::RockClimbWall, true, "climbing", "Climb"},
        {F::Spiderman, G::Water, true, "swimming", "Swim"},
        {F::Spiderman, G::Road, false, "falling", "Fly"},
        {F::Spiderman, G::Road, true, "", "Run"},
        {F::_Miles, G::Road, false, "falling", "Fly"},
        {F::_Miles, G::RockClimbWall, false, "", "Run"},  // does not climb
        {F::_Miles, G::Water, false, "swimming", "Swim"},
        {F::Flash, G::HeliBridge, true, "", "Run"},
        {F::Thing, G::WoodBlocksToBreak, true, "", "Run"},
    };
    runner->canMove = true;
    body->SetKinematic(true);  // the racer stays where the floor is slid under it
    for (const auto& row : table) {
        SetForm(row.form);
        SetFloor(row.floor);
        runner->currentGroundType = row.ground;
        // The world notices the moved floor in the step after the move, as it notices any moved collider.
        engine.Step(Step);
        engine.Step(Step);
        const std::string label = std::string(RunnerVehicleTypeName(row.form)) + " on " +
                                  std::string(RunnerGroundTypeName(row.ground)) +
                                  (row.floor ? " grounded" : " airborne");
        EXPECT_EQ(runner->grounded, row.floor) << label;
        EXPECT_EQ(Flags(), row.flags) << label;
        EXPECT_EQ(Raised(), row.raised) << label;
        // The fish belongs to swimming and must vanish with the next row that does not swim.
        EXPECT_EQ(form->fish->activeSelf(), std::string(row.raised) == "Swim") << label;
        EXPECT_EQ(runner->velocity.x, 0) << label;
    }
}

// One step has to work out the climbing state, turn it into an upward 2.7 and pass that to the
// body. The comparison with the body has a small tolerance because the value has gone through the
// physics step.
TEST_F(RunnerTest, EachStepHandsTheComputedVelocityToTheBody) {
    SetForm(RunnerVehicleType::Spiderman);
    runner->canMove = true;
    runner->currentGroundType = RunnerGroundType::RockClimbWall;
    engine.Step(Step);
    EXPECT_EQ(runner->velocity, glm::vec3(0, 2.7f, 0));
    EXPECT_NEAR(glm::length(body->velocity() - runner->velocity), 0, 1e-4f) << glm::to_string(body->velocity());
}

// The planted state contradicts the ground: on a climbing wall this form would climb. So swimming,
// the velocity (0, 1, 2) and the Swim animation survive if the step skips the whole update.
TEST_F(RunnerTest, WhileItMayNotMoveTheBodyIsHeldAndNothingElseChanges) {
    SetForm(RunnerVehicleType::Spiderman);
    runner->canMove = false;
    runner->currentGroundType = RunnerGroundType::RockClimbWall;
    runner->swimming = true;
    runner->velocity = glm::vec3(0, 1, 2);
    form->SetAnimationBool("Swim");
    for (int i = 0; i < 3; ++i) {
        body->SetVelocity(glm::vec3(0, 5, 5));
        engine.Step(Step);
        EXPECT_EQ(body->velocity(), glm::vec3(0));
    }
    EXPECT_EQ(Flags(), "swimming");
    EXPECT_EQ(runner->velocity, glm::vec3(0, 1, 2));
    EXPECT_EQ(Raised(), "Swim");
}

// With no form there are no speeds to read, so the runner must stop the body instead of using the
// null pointer.
TEST_F(RunnerTest, AMovingRacerWithoutAFormIsHeldStill) {
    runner->canMove = true;
    runner->currentAnimal = nullptr;
    body->SetVelocity(glm::vec3(0, 3, 3));
    engine.Step(Step);
    EXPECT_EQ(body->velocity(), glm::vec3(0));
}

// SetVelocity alone, from flags set by hand.
TEST_F(RunnerTest, SetVelocityCases) {
    using F = RunnerVehicleType;
    using G = RunnerGroundType;
    struct Row {
        const char* label;
        F form;
        G ground;
        bool flying, climbing, gliding, grounded, boost;
        glm::vec3 before, after;
    };
    // This is 500 * 0.02 * 0.02 = 0.2. A falling racer at -5 goes to -5.2, and an upward 3 left
    // from a climb is halved first: 1.5 - 0.2 = 1.3. On the ground, -5 is limited to -2. A boost
    // replaces the ground's speed, with 4 forwards for Batman and Thing, 3.5 for Flash, and 2
    // upwards when climbing or flying, which is slower than the unboosted 2.7 and 3.3.
    const float fall = 500 * Step * Step;  // the fall term of one step
    const Row table[] = {
        {"climb", F::Spiderman, G::RockClimbWall, false, true, false, true, false, {0, 0, 2}, {0, 2.7f, 0}},
        {"climb boosted", F::Spiderman, G::RockClimbWall, false, true, false, true, true, {0, 0, 2}, {0, 2, 0}},
        {"fly", F::Shazam, G::HeliBridge, true, false, false, false, false, {0, 0, 2}, {0, 3.3f, 0}},
        {"fly boosted", F::Shazam, G::HeliBridge, true, false, false, false, true, {0, 0, 2}, {0, 2, 0}},
        {"glide", F::Batman, G::Road, false, false, true, false, false, {0, 1, 2}, {0, -500, 3.6f}},
        {"glide boosted", F::Batman, G::Road, false, false, true, false, true, {0, 1, 2}, {0, -500, 4}},
        {"glide flag but grounded runs", F::Batman, G::Road, false, false, true, true, false, {0, 0, 0}, {0, -fall, 2}},
        {"a climb's leftover halves",
         F::Spiderman,
         G::Road,
         false,
         false,
         false,
         false,
         false,
         {0, 3, 0},
         {0, 1.5f - fall, 2}},
        {"falling keeps falling", F::_Miles, G::Road, false, false, false, false, false, {0, -5, 2}, {0, -5 - fall, 2}},
        {"grounded never sinks faster than 2",
         F::_Miles,
         G::Road,
         false,
         false,
         false,
         true,
         false,
         {0, -5, 2},
         {0, -2, 2}},
        {"helicopter bridge runs at road speed",
         F::Flash,
         G::HeliBridge,
         false,
         false,
         false,
         true,
         false,
         {0, 0, 0},
         {0, -fall, 2}},
        {"unknown ground runs at road speed",
         F::Flash,
         static_cast<G>(9),
         false,
         false,
         false,
         true,
         false,
         {0, 0, 0},
         {0, -fall, 2}},
        {"water", F::Shazam, G::Water, false, false, false, true, false, {0, 0, 0}, {0, -fall, 1.2f}},
        {"boost", F::Thing, G::Sand, false, false, false, true, true, {0, 0, 0}, {0, -fall, 4}},
        {"flash boost", F::Flash, G::Sand, false, false, false, true, true, {0, 0, 0}, {0, -fall, 3.5f}},
    };
    // Time::fixedDeltaTime is read from the running engine.
    for (const Row& row : table) {
        SetForm(row.form);
        runner->currentGroundType = row.ground;
        runner->flying = row.flying, runner->climbing = row.climbing, runner->gliding = row.gliding;
        runner->grounded = row.grounded, runner->boosterEnabled = row.boost;
        runner->velocity = row.before;
        runner->SetVelocity();
        EXPECT_NEAR(glm::length(runner->velocity - row.after), 0, 1e-5f)
            << row.label << ": " << glm::to_string(runner->velocity);
    }
    // The flash's boost speed is its own, even below a faster booster.
    SetForm(F::Flash);
    // boosterEnabled is still set from the last row, so this call runs boosted. Flash must keep
    // its 3.5 and not take the 6.
    runner->boosterSpeedZ = 6;
    runner->flying = runner->climbing = runner->gliding = false;
    runner->SetVelocity();
    EXPECT_EQ(runner->velocity.z, 3.5f);
}

TEST_F(RunnerTest, TheBoostTrailFollowsTheRacersMotion) {
    // The turn makes the racer's forward differ from the z axis, so a trail that merely pointed
    // along z would fail.
    runner->transform().SetEulerAngles(glm::vec3(0, 30, 0));
    auto forward = [&](const glm::quat& q) { return q * glm::vec3(0, 0, 1); };
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-4f; };

    runner->grounded = true;
    // On the ground the trail is raised by 0.2 and points where the racer faces.
    auto [position, rotation] = runner->GetBoosterTrailOrientation();
    EXPECT_EQ(position, glm::vec3(0, 0.2f, 0));
    EXPECT_TRUE(near(forward(rotation), runner->transform().forward())) << glm::to_string(forward(rotation));

    runner->grounded = false;
    runner->climbing = true;
    EXPECT_TRUE(near(forward(runner->GetBoosterTrailOrientation().second), glm::vec3(0, 1, 0)));

    runner->climbing = false;
    runner->swimming = true;
    // The length is 5, so the direction expected is (0, -3/5, 4/5), that is (0, -0.6, 0.8).
    runner->velocity = glm::vec3(0, -3, 4);
    std::tie(position, rotation) = runner->GetBoosterTrailOrientation();
    EXPECT_EQ(position, glm::vec3(0));
    EXPECT_TRUE(near(forward(rotation), glm::vec3(0, -0.6f, 0.8f)));

    // Too short to give a usable direction, so the rotation falls back to identity; glm takes w
    // first, hence (1, 0, 0, 0).
    runner->velocity = glm::vec3(0, 1e-6f, 0);
    EXPECT_EQ(runner->GetBoosterTrailOrientation().second, glm::quat(1, 0, 0, 0));
}

}  // namespace
