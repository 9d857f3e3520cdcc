#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "scenes/ContentLoader.h"
#include "scenes/RacerTemplate.h"
#include "scenes/TrackBuilder.h"

namespace {

// The least a race controller does for the racer it drives: it follows the probe's grounds, breaks
// barriers in the block-breaking forms, steps the glider's cape each physics step, and counts finishes.
class ControllerDouble : public RunnerPlayerGroundReceiver {
public:
    RacerTemplate::Parts racer;
    std::vector<RunnerGroundType> grounds;
    int finishes = 0;
    int roadBlockCalls = 0;

    void Use(RunnerVehicleType type) {
        // A form is switched by both steps together: which object is active, and the data that
        // Current() reads. Tests call this again in mid-race to change the form without moving the
        // racer.
        for (const auto& form : racer.forms) form->gameObject().SetActive(form->TypeIs() == type);
        racer.runner->currentAnimal = racer.Form(type);
    }
    // Use has to come first, as it sets currentAnimal.
    RunnerVehicleData& Current() const { return *racer.runner->currentAnimal; }

    void Awake() override { PlayerController = this; }
    void ChangeGroundType(RunnerGroundType ground) override {
        // Keeps each report as it comes, without dropping repeats, so a test that compares the
        // list also notices a ground reported twice.
        grounds.push_back(ground);
        racer.runner->currentGroundType = ground;
    }
    void TryDestroyRoadBlock(Ref<RoadBlockRemoveScript> roadBlock) override {
        // Counted before the form is looked at, so touches by a racer that cannot break the
        // barrier count too. The IsRemoved check keeps later touches of the same barrier from
        // starting a second attack.
        ++roadBlockCalls;
        const RunnerVehicleType type = Current().TypeIs();
        if ((type == RunnerVehicleType::Thing || type == RunnerVehicleType::Thanos) && !roadBlock->IsRemoved) {
            roadBlock->Remove();
            Current().Attacking();
        }
    }
    void ActivateFinishCase() override { ++finishes; }
    void AddAiFinishValue() override {}
    void FixedUpdate() override {
        // The flag is passed on when it is false as well, so Gliding also hears that a glide has
        // ended.
        if (racer.runner->canMove && Current().TypeIs() == RunnerVehicleType::Batman)
            Current().Gliding(racer.runner->gliding);
    }
};

// Watches the racer after every physics step.
class StepWatch : public Behaviour {
public:
    // May stay empty when a race needs no watching. The tests' lambdas capture locals by
    // reference, so the watch must not run once those locals are gone.
    std::function<void()> onStep;
    void FixedUpdate() override {
        if (onStep) onStep();
    }
};

class RaceOnTrackTest : public ::testing::Test {
protected:
    void SetUp() override { forms = ContentLoader::LoadForms(ContentLoader::ContentDirectory() / "forms.json"); }

    // Builds the test track and a racer in `form` at the start, ready to run.
    void Race(const std::string& trackName, RunnerVehicleType form) {
        track = TrackBuilder::Build(
            ContentLoader::LoadTrack(ContentLoader::ContentDirectory() / "tracks" / "test" / (trackName + ".json")));
        RacerTemplate::Parts parts = RacerTemplate::Build(forms, "Racer");
        controller = &parts.root->AddComponent<ControllerDouble>();
        // The tests reach the racer through the controller, so it keeps its own copy of the parts
        // after the local one is gone.
        controller->racer = parts;
        controller->Use(form);
        // Added after the runner, so it runs after the runner in each physics step.
        watch = &GameObject::Create("Watch").AddComponent<StepWatch>();
        // Set last, once the track, the form and the watch are in place.
        runner().canMove = true;
    }
    // Takes the racer, its watch and the track away again.
    void Clear() {
        // Destroyed objects go at the end of a frame, so one is run below. Without it the next
        // Race would build beside the old track and racer.
        GameObject::Destroy(*controller->racer.root);
        GameObject::Destroy(watch->gameObject());
        GameObject::Destroy(*track.root);
        engine.Step();
    }
    Runner& runner() const { return *controller->racer.runner; }
    glm::vec3 At() const { return controller->racer.root->transform().position(); }
    bool RunUntil(const std::function<bool()>& done, double seconds) { return engine.RunUntil(done, seconds); }

    // Declared first, so it is built before the members below and destroyed after them.
    Engine engine;
    ContentLoader::Forms forms;
    TrackBuilder::Built track;
    // Both pointers are set by Race and point at components of objects that Clear destroys, so
    // they are good only between the two calls.
    ControllerDouble* controller = nullptr;
    StepWatch* watch = nullptr;
};

constexpr float Feet = 0.03f;  // how far a resting racer's feet may sit from the floor

TEST_F(RaceOnTrackTest, TheClimberClimbsTheWallAndEndsOnTop) {
    Race("wall", RunnerVehicleType::Spiderman);
    const float face = 5.5f, top = 2.5f;
    bool climbed = false;
    watch->onStep = [&] {
        if (runner().climbing) {
            climbed = true;
            // The position is that of the body's middle, so it stays one radius short of the face,
            // with 0.02 of slack.
            EXPECT_LE(At().z, face - RacerTemplate::BodyRadius + 0.02f) << "a climb goes straight up the face";
        }
    };
    ASSERT_TRUE(RunUntil([&] { return At().z > face + 2; }, 10));
    EXPECT_TRUE(climbed);
    // Gives the racer half a second to settle before its resting height is compared.
    engine.RunFor(0.5);
    EXPECT_NEAR(At().y, top, Feet);
    EXPECT_TRUE(runner().grounded);
    EXPECT_FALSE(runner().climbing);
    EXPECT_EQ(controller->Current().CharacterAnimator->GetBool("Run"), true);
}

TEST_F(RaceOnTrackTest, ARunnerIsHeldAtTheWall) {
    Race("wall", RunnerVehicleType::_Miles);
    engine.RunFor(8);
    EXPECT_EQ(runner().currentGroundType, RunnerGroundType::RockClimbWall);
    EXPECT_NEAR(At().z, 5.5f - RacerTemplate::BodyRadius, 0.02f);
    EXPECT_NEAR(At().y, 0, Feet);
    EXPECT_FALSE(runner().climbing);
    // Switching to the climber gets it over.
    controller->Use(RunnerVehicleType::Spiderman);
    // No new race is built: the racer goes on from where it was held, and 2.4 is just under the
    // wall's top of 2.5.
    EXPECT_TRUE(RunUntil([&] { return At().z > 7 && At().y > 2.4f; }, 5));
}

TEST_F(RaceOnTrackTest, TheFlyerRisesOverTheBarrierAndComesDownBeyondIt) {
    Race("barrier", RunnerVehicleType::Shazam);
    const float start = 4, end = 6, barrierTop = 1.6f;
    float highest = 0;
    bool flew = false;
    watch->onStep = [&] {
        flew = flew || runner().flying;
        // Heights count only between z 3.5 and 6.5, half a unit to either side of the stretch from
        // 4 to 6, so a high point elsewhere cannot pass for clearing the barrier.
        if (At().z > start - 0.5f && At().z < end + 0.5f) highest = std::max(highest, At().y);
    };
    ASSERT_TRUE(RunUntil([&] { return At().z > end + 2 && runner().grounded; }, 15));
    EXPECT_TRUE(flew);
    EXPECT_GT(highest, barrierTop) << "the flyer passes above the barrier";
    EXPECT_NEAR(At().y, 0, Feet);
    EXPECT_FALSE(track.barriers[0]->IsRemoved) << "flying over breaks nothing";
}

TEST_F(RaceOnTrackTest, ARunnerIsHeldAtTheBarrierUntilABreakerComes) {
    Race("barrier", RunnerVehicleType::Flash);
    RoadBlockRemoveScript& barrier = *track.barriers[0];
    engine.RunFor(6);
    const float barrierFront = 6 - TrackBuilder::BarrierThickness;
    EXPECT_NEAR(At().z, barrierFront - RacerTemplate::BodyRadius, 0.02f);
    EXPECT_EQ(runner().currentGroundType, RunnerGroundType::WoodBlocksToBreak);
    EXPECT_GT(controller->roadBlockCalls, 100) << "the barrier is handed over every frame it is touched";
    EXPECT_FALSE(barrier.IsRemoved);

    controller->Use(RunnerVehicleType::Thing);
    // One frame is enough because the racer still touches the barrier, so the next report already
    // meets the new form.
    engine.Step();
    EXPECT_TRUE(barrier.IsRemoved);
    // Fetched after the switch, since Current() now gives another form with its own animator.
    Animator& thing = *controller->Current().CharacterAnimator;
    EXPECT_EQ(thing.currentState(), "Attack");
    ASSERT_TRUE(RunUntil([&] { return At().z > 8; }, 5)) << "the way is open";
    EXPECT_EQ(thing.playCount(), 1) << "one barrier, one attack";
    EXPECT_EQ(runner().currentGroundType, RunnerGroundType::Road);
    engine.RunFor(2);
    for (const auto& block : barrier.breakawayParts) EXPECT_FALSE(block->gameObject().activeSelf());
}

TEST_F(RaceOnTrackTest, TheGliderGlidesFromTheLedgeWithItsCapeOpeningOverTenSteps) {
    // How far a form gets before it lands below the ledge.
    auto landing = [&](RunnerVehicleType form, std::vector<float>* cape, float* sink) {
        Race("ledge", form);
        bool left = false;
        float glideStartY = 0;
        double glideStart = 0;
        watch->onStep = [&] {
            if (runner().gliding && !left) {
                left = true;
                glideStart = engine.time();
                glideStartY = At().y;
            }
            // Sampling starts on the step in which the glide begins and stops at 14 values. The
            // watch has to run after the controller has moved the cape, so that the first sample
            // is already 10.
            if (left && cape && cape->size() < 14) cape->push_back(controller->Current().cape->GetBlendShapeWeight(0));
            // The average sink since the glide began, taken once after half a second: a drop of
            // 1.04 in 0.52 s gives 2. A value other than 0 marks it as taken.
            if (sink && runner().gliding && engine.time() - glideStart > 0.5 && *sink == 0)
                *sink = (glideStartY - At().y) / float(engine.time() - glideStart);
        };
        EXPECT_TRUE(RunUntil([&] { return At().y < -3.9f && runner().grounded; }, 20));
        // Read before Clear takes the racer away. Clear also removes the watch, whose lambda
        // refers to locals of this call.
        const float z = At().z;
        Clear();
        return z;
    };
    std::vector<float> cape;
    float sink = 0;
    const float glider = landing(RunnerVehicleType::Batman, &cape, &sink);
    // From here on this name hides the runner() method in the test body. The lambda above comes
    // before it and still calls the method.
    const float runner = landing(RunnerVehicleType::_Miles, nullptr, nullptr);
    ASSERT_GE(cape.size(), 11u);
    // The cape opens by ten a step: sample 0 is 10, sample 4 is 50 and sample 9 is 100. Sample 10
    // then shows that it stays at 100.
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(cape[i], 10.0f * (i + 1)) << "step " << i;
    EXPECT_FLOAT_EQ(cape[10], 100);
    EXPECT_NEAR(sink, ContentLoader::FindForm(forms, RunnerVehicleType::Batman)->DropFallSpeed, 0.05f);
    EXPECT_GT(glider, runner + 5) << "gliding carries the glider far beyond where a runner drops";
}

TEST_F(RaceOnTrackTest, ASwimmerSwimsThroughTheWater) {
    auto crossing = [&](RunnerVehicleType form) {
        Race("water", form);
        // A negative value means the water has not been entered yet, so later swimming steps leave
        // the first time alone.
        double entered = -1;
        bool fishWhileSwimming = true;
        watch->onStep = [&] {
            if (runner().swimming && entered < 0) entered = engine.time();
            if (runner().swimming) {
                // One swimming step without the fish or the Swim flag turns this false for good.
                fishWhileSwimming = fishWhileSwimming && controller->Current().fish->activeSelf() &&
                                    controller->Current().CharacterAnimator->GetBool("Swim");
            }
        };
        EXPECT_TRUE(RunUntil([&] { return At().z > 11.5f; }, 60));
        EXPECT_TRUE(fishWhileSwimming);
        engine.RunFor(0.2);
        EXPECT_FALSE(runner().swimming);
        EXPECT_FALSE(controller->Current().fish->activeSelf()) << "the fish stays in the water";
        // The engine's clock runs on from one crossing to the next, so elapsed times are compared.
        // Both include the same 0.2 seconds of settling.
        const double time = engine.time() - entered;
        Clear();
        return time;
    };
    const double swimmer = crossing(RunnerVehicleType::Aquaman);
    const double other = crossing(RunnerVehicleType::Flash);
    EXPECT_LT(swimmer * 2, other) << "the swimmer is clearly faster in the water";
}

TEST_F(RaceOnTrackTest, AGroundedRacerNeverSinksFasterThanTwo) {
    Race("drops", RunnerVehicleType::Flash);
    float fastestFall = 0;
    int groundedSteps = 0;
    watch->onStep = [&] {
        // Falling is negative, so the smallest value is the fastest fall.
        fastestFall = std::min(fastestFall, runner().velocity.y);
        if (runner().grounded) {
            ++groundedSteps;
            EXPECT_GE(runner().velocity.y, -2.0f);
        }
    };
    // The body itself, measured over each whole step after the world moved it.
    float lastY = At().y;
    bool wasGrounded = false;
    int checked = 0;
    auto after = [&] {
        // A step is judged by whether the racer was grounded when it began, which takes in the
        // step that carries it off an edge. At 0.02 s a step, a drop of 0.04 is exactly the limit
        // of -2.
        if (wasGrounded) {
            EXPECT_GE((At().y - lastY) / 0.02f, -2.0f - 1e-3f) << "at z " << At().z;
            ++checked;
        }
        lastY = At().y;
        wasGrounded = runner().grounded;
    };
    // The condition doubles as the measurement, and its frame length of 0.02 has to match the
    // divisor in after.
    ASSERT_TRUE(engine.RunUntil(
        [&] {
            after();
            return At().z > 16;
        },
        20, 0.02f));
    EXPECT_LT(fastestFall, -3) << "off the ground it falls faster";
    // These counts show that the checks above really ran.
    EXPECT_GT(groundedSteps, 100);
    EXPECT_GT(checked, 100);
}

TEST_F(RaceOnTrackTest, OnLevelGroundARacerRunsAtItsFormsSpeed) {
    // A grounded racer presses down at 2 u/s; with friction on its collider the contact would take speed
    // off every ground (Sand 1.0 -> 0.5, Road 3.2 -> 2.7), so racers are frictionless.
    Race("grounds", RunnerVehicleType::Flash);
    // Starts from where the racer really is on passing the first mark, so overshooting by part of
    // a step does not distort the speed. The racer is not set back, so stretches have to be
    // measured in the order it reaches them.
    const auto speedOver = [&](float from, float to) {
        EXPECT_TRUE(RunUntil([&] { return At().z >= from; }, 20));
        const float z0 = At().z;
        const double t0 = engine.time();
        EXPECT_TRUE(RunUntil([&] { return At().z >= to; }, 20));
        return (At().z - z0) / float(engine.time() - t0);
    };
    const auto& flash = ContentLoader::FindForm(forms, RunnerVehicleType::Flash)->MoveSpeed;
    EXPECT_NEAR(speedOver(2.5f, 3.5f), flash.Sand, 0.05f * flash.Sand);
    EXPECT_NEAR(speedOver(track.length + 1, track.length + 4), flash.Road, 0.05f * flash.Road);
}

TEST_F(RaceOnTrackTest, TheProbeReportsEachChangeOfGroundOnceAndTheFinishOnce) {
    Race("grounds", RunnerVehicleType::Flash);
    ASSERT_TRUE(RunUntil([&] { return At().z > track.length + 4; }, 20));
    // Road appears twice because another ground lies between. Comparing whole lists also fails on
    // a repeat, a gap or a wrong order.
    EXPECT_EQ(controller->grounds, (std::vector{RunnerGroundType::Sand, RunnerGroundType::Snow, RunnerGroundType::Road,
                                                RunnerGroundType::BridgeTree, RunnerGroundType::Road}));
    EXPECT_EQ(controller->finishes, 1);
    EXPECT_TRUE(controller->racer.probe->FinishReached);
}

TEST_F(RaceOnTrackTest, AMisspeltTagCountsAsRoad) {
    Race("grounds", RunnerVehicleType::Flash);
    // Changed before the racer has run a step. Read as Road, the patch merges with the Road that
    // follows, so the five reports of the test above become four.
    track.patches[2]->tag = "snow";
    ASSERT_TRUE(RunUntil([&] { return At().z > track.length; }, 20));
    EXPECT_EQ(controller->grounds, (std::vector{RunnerGroundType::Sand, RunnerGroundType::Road,
                                                RunnerGroundType::BridgeTree, RunnerGroundType::Road}));
}

}  // namespace
