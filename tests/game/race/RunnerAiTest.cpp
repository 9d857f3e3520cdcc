/*
 * Drives one AI racer, built from the rig's template without physics, through its choice of form
 * and the change that follows. The body has no probe in this mode, so the ground is reported by
 * calling ChangeGroundType, and the engine is then stepped past the think delay before the result
 * is read. A decision shows in currentRunner first and in the active model later, so the time that
 * has run decides which of them can be checked. Form changes are counted by plays of the puff.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "game/race/RoadBlockRemoveScript.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "tests/game/race/RaceSimulatorRig.h"

namespace {

using G = RunnerGroundType;
using V = RunnerVehicleType;

class RunnerAiTest : public ::testing::Test {
protected:
    void SetUp() override {
        racer = &rig::AiTemplate(forms, false).Instantiate<RunnerAi>();
        GameObject& puff = GameObject::Create("Puff", &racer->transform());
        puffEffect = &puff.AddComponent<ParticleEffect>();
        // With playOnEnable set, playCount rises when the puff is switched on, which makes it
        // usable as a counter of form changes.
        puffEffect->playOnEnable = true;
        racer->ChangePuffObject = puff;
        auto& changeAnimator = racer->gameObject().AddComponent<Animator>();
        changeAnimator.DeclareTrigger("Change");
        racer->ChangeAnimator = changeAnimator;
        racer->SetupAi(0.5f, mission);
        engine.Step();  // the puff plays once on its first frame
        // Taken after the first frame, so that Changes() starts from zero and leaves out the
        // puff's opening play.
        puffsBefore = puffEffect->playCount();
    }

    // Returns the first match in allAnimals, so a second component of the same form added later is
    // not the one found here. The result is null for a form the racer lacks.
    RunnerVehicleData* Form(V type) const {
        for (const Ref<RunnerVehicleData>& f : racer->allAnimals)
            if (f->TypeIs() == type) return f.get();
        return nullptr;
    }
    int Changes() const { return puffEffect->playCount() - puffsBefore; }

    Engine engine;
    // The expected choices below follow from this table. On sand, for example, Aquaman and Flash
    // are barred while Snowman, Batman and Thing can cross; on snow just _Miles and Thing can.
    std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> forms = {
        rig::FormData({.type = V::_Miles}),
        rig::FormData({.type = V::Aquaman, .best = {G::Water}, .canNotPass = {G::Sand, G::Snow}}),
        rig::FormData({.type = V::Flash, .best = {G::Road, G::DownwardsSlope}, .canNotPass = {G::Sand, G::Snow}}),
        rig::FormData({.type = V::Snowman, .best = {G::Water, G::UpwardsSlope}, .canNotPass = {G::Snow}}),
        rig::FormData({.type = V::Batman, .best = {G::UpwardsSlope}, .canNotPass = {G::Snow}}),
        rig::FormData({.type = V::Thing, .best = {G::WoodBlocksToBreak}}),
    };
    // The order matters: Aquaman stands before Snowman, which settles the choice on water, where
    // both are best.
    std::vector<V> mission = {V::Aquaman, V::Flash, V::Snowman};
    RunnerAi* racer = nullptr;
    ParticleEffect* puffEffect = nullptr;
    int puffsBefore = 0;
};

TEST_F(RunnerAiTest, SetUpTakesTheMissionFormsInOrderAndStartsAsMilesAtOnce) {
    ASSERT_EQ(racer->levelAnimalDatas.size(), 3u);
    EXPECT_EQ(racer->levelAnimalDatas[0].get(), Form(V::Aquaman));
    EXPECT_EQ(racer->levelAnimalDatas[2].get(), Form(V::Snowman));
    EXPECT_EQ(racer->currentRunner.get(), Form(V::_Miles));
    EXPECT_EQ(racer->runner->currentAnimal.get(), Form(V::_Miles));
    EXPECT_TRUE(Form(V::_Miles)->gameObject().activeSelf());
    EXPECT_TRUE(racer->canBreakLogs);
    EXPECT_EQ(Changes(), 0);
    EXPECT_FLOAT_EQ(racer->thinkDelay, 0.5f);

    // Of two components of one form, the later one serves.
    RunnerVehicleData& second = rig::AddForm(racer->transform(), forms[2]);
    // Shares Flash's data, and Flash is second in the mission, so slot 1 must hold this component
    // once SetupAi has run again.
    racer->allAnimals.emplace_back(second);
    racer->SetupAi(0.5f, mission);
    EXPECT_EQ(racer->levelAnimalDatas[1].get(), &second);
}

TEST_F(RunnerAiTest, AfterItsDelayItTakesTheFirstBestMissionFormOrElseOneThatCanCross) {
    struct Case {
        G ground;
        V expected;
    };
    const Case cases[] = {
        {G::Water, V::Aquaman},  // Aquaman and Snowman are both best: the first in the mission wins
        {G::Road, V::Flash},    {G::UpwardsSlope, V::Snowman},  // Batman is best too, but not in the mission
        {G::Sand, V::Snowman},                                  // none is best; Snowman is the only one that can cross
        {G::Snow, V::Snowman},                                  // none can cross: the current form stays
    };
    // The cases share one racer, so each starts from the form the case before it left. The snow
    // case relies on this: Snowman is still there from the sand.
    V previous = V::_Miles;
    for (const Case& k : cases) {
        SCOPED_TRACE(RunnerGroundTypeName(k.ground));
        racer->ChangeGroundType(k.ground);
        EXPECT_EQ(racer->runner->currentGroundType, k.ground);
        // 0.45 seconds is short of the 0.5 second delay, so the old form must still be in place;
        // the further 0.1 takes it to 0.55, past the decision.
        engine.RunFor(0.45);
        EXPECT_EQ(racer->currentRunner.get(), Form(previous));
        engine.RunFor(0.1);
        EXPECT_EQ(racer->currentRunner.get(), Form(k.expected));
        EXPECT_EQ(racer->runner->currentAnimal.get(), Form(k.expected));
        previous = k.expected;
    }
}

TEST_F(RunnerAiTest, AFormChangeSwapsTheModelAfterTheChangeAnimation) {
    racer->ChangeGroundType(G::Water);
    // Just past the think delay: the decision is made, but the old model is still shown and logs
    // cannot be broken until the swap.
    engine.RunFor(0.51);
    EXPECT_EQ(racer->currentRunner.get(), Form(V::Aquaman));
    EXPECT_FALSE(racer->canBreakLogs);
    EXPECT_EQ(Changes(), 1);
    EXPECT_TRUE(racer->ChangeAnimator->IsTriggerSet("Change"));
    EXPECT_TRUE(Form(V::_Miles)->gameObject().activeSelf());
    engine.RunFor(0.16);
    EXPECT_FALSE(Form(V::_Miles)->gameObject().activeSelf());
    EXPECT_TRUE(Form(V::Aquaman)->gameObject().activeSelf());
    EXPECT_TRUE(racer->canBreakLogs);

    // The form that is already first-best stays, without another change.
    racer->ChangeGroundType(G::Sand);
    // Replaces the sand decision before its delay is up. Had that one run, Snowman would have been
    // chosen and the count would have gone above 1.
    racer->ChangeGroundType(G::Water);
    engine.RunFor(1.0);
    EXPECT_EQ(Changes(), 1);
}

TEST_F(RunnerAiTest, ANewerGroundCancelsThePendingDecisionAndTheDelayRunsInRealTime) {
    mission = {V::Aquaman, V::Flash, V::Snowman, V::Batman};
    // The changed mission reaches the racer through another SetupAi call.
    racer->SetupAi(0.5f, mission);
    Time::SetTimeScale(0.5f);  // game time runs at half speed; the think delay must not
    racer->ChangeGroundType(G::Water);
    engine.RunFor(0.1, 0.01f);
    racer->ChangeGroundType(G::DownwardsSlope);
    const double second = Time::realtimeSinceStartup();
    double switchedAt = -1;
    while (Time::realtimeSinceStartup() < second + 2) {
        engine.Step(0.01f);
        if (switchedAt < 0 && racer->currentRunner.get() != Form(V::_Miles)) switchedAt = Time::realtimeSinceStartup();
    }
    EXPECT_EQ(racer->currentRunner.get(), Form(V::Flash));
    // The tolerance is a little over one 0.01 second step. Counted in game time at half speed, the
    // delay would end near 1.0 instead of 0.5.
    EXPECT_NEAR(switchedAt - second, 0.5, 0.011);
    EXPECT_EQ(Changes(), 1);  // the decision for the water never came
}

TEST_F(RunnerAiTest, AfterTheFinishAGroundChangeStartsNoDecision) {
    racer->raceFinished = true;
    racer->ChangeGroundType(G::Water);
    engine.RunFor(1.0);
    EXPECT_EQ(racer->currentGroundType, G::Water);
    EXPECT_EQ(racer->currentRunner.get(), Form(V::_Miles));
}

TEST_F(RunnerAiTest, TheRandomChoiceDrawsOnlyAmongTheFormsThatCanCross) {
    // A fixed seed makes the draws the same on each run, so the set checked at the end does not
    // vary.
    Random::SeedShared(7);
    mission = {V::Aquaman, V::Thing, V::Batman, V::Snowman};  // on sand: Thing, Batman or Snowman
    racer->SetupAi(0.1f, mission);
    std::set<V> drawn;
    for (int i = 0; i < 40; ++i) {
        racer->ChangeGroundType(i % 2 ? G::Sand : G::Road);  // no mission form is best on either
        engine.RunFor(0.2);
        // Just the sand passes are checked, since Aquaman can cross the road and may rightly be
        // drawn there.
        if (i % 2) {
            EXPECT_NE(racer->currentRunner->TypeIs(), V::Aquaman);
            drawn.insert(racer->currentRunner->TypeIs());
        }
    }
    // Equality also demands that each of the three came up at least once in the 20 sand passes.
    EXPECT_EQ(drawn, (std::set<V>{V::Thing, V::Batman, V::Snowman}));
}

TEST_F(RunnerAiTest, StartingRunsAndDecidesForTheGroundUnderIt) {
    racer->raceFinished = false;
    GameObject& pfx = GameObject::Create("pfx", &Form(V::Flash)->transform());
    // Starts switched off, so finding it active at the end shows that the change to Flash turned
    // it on.
    pfx.SetActive(false);
    Form(V::Flash)->runnerPFX = pfx;
    racer->StartAiRunner();
    EXPECT_TRUE(racer->runner->canMove);
    EXPECT_TRUE(Form(V::_Miles)->CharacterAnimator->GetBool("Run"));
    // Long enough for the 0.5 second think delay and the model swap after it.
    engine.RunFor(0.7);
    EXPECT_EQ(racer->currentRunner.get(), Form(V::Flash));
    EXPECT_TRUE(pfx.activeSelf());  // Flash is best on the road
}

TEST_F(RunnerAiTest, ABlockBreakingFormBreaksTheBarrierOnceAndAttacksOnce) {
    RoadBlockRemoveScript& block = rig::MakeBarrier();
    racer->TryDestroyRoadBlock(block);
    EXPECT_FALSE(block.IsRemoved);  // _Miles cannot

    // Thing is not in the mission, so it is put in directly. No frame runs before the attempts
    // below, so it must be able to break the barrier at once.
    racer->SetupRunnerController(*Form(V::Thing), true);
    for (int frame = 0; frame < 5; ++frame) racer->TryDestroyRoadBlock(block);  // the probe asks every frame
    EXPECT_TRUE(block.IsRemoved);
    // Five requests must give a single burst and a single attack, not a restart on each call.
    EXPECT_EQ(block.pfx->playCount(), 1);
    EXPECT_EQ(Form(V::Thing)->CharacterAnimator->playCount(), 1);
    EXPECT_EQ(Form(V::Thing)->CharacterAnimator->currentState(), "Attack");
}

}  // namespace
