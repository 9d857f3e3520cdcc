/*
 * Tests what an enemy does when a collider is passed to its handlers: dying, and making a racer
 * attack. The fixture builds one enemy, a player and an AI racer with the same two forms, and a
 * collider that belongs to no racer. The tests call the handlers directly instead of moving bodies
 * through trigger volumes. They read the outcome from the enemy's trigger, animator and model, or
 * from how often a form's animator has played.
 */
#include <gtest/gtest.h>

#include <vector>

#include "essentials/EventTrigger3D.h"
#include "game/race/EnemyController.h"
#include "tests/game/race/RaceSimulatorRig.h"

namespace {

using V = RunnerVehicleType;

class EnemyControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = GameObject::Create("Enemy");
        enemy = &object.AddComponent<EnemyController>();
        enemy->gfx = GameObject::Create("Gfx", &object.transform());
        GameObject& death = GameObject::Create("DeathTrigger", &object.transform());
        auto& deathVolume = death.AddComponent<BoxCollider>();
        deathVolume.isTrigger = true;
        enemy->death_trigger = deathVolume;
        auto& animator = object.AddComponent<Animator>();
        animator.DeclareTrigger("Death");
        enemy->animator = animator;

        // Without physics the racers only hold their forms, so their colliders are added by hand
        // below. MakePlayer leaves the player inactive, hence the Activate() before a form is
        // chosen.
        player = rig::MakePlayer(forms, false);
        player.Activate();
        player.controller->SetupVehicle(V::_Miles, true);
        playerCollider = &player.body.root->AddComponent<SphereCollider>();
        ai = &rig::AiTemplate(forms, false).Instantiate<RunnerAi>();
        ai->SetupAi(0, {V::Flash});
        aiCollider = &ai->gameObject().AddComponent<SphereCollider>();
        stranger = &GameObject::Create("Debris").AddComponent<SphereCollider>();
    }

    // Finds the AI racer's own instance of a form; the player has separate instances built from
    // the same data. Returns null for a type the racer lacks, so the cases keep to the two types
    // in `forms`.
    RunnerVehicleData* AiForm(V type) const {
        for (const Ref<RunnerVehicleData>& f : ai->allAnimals)
            if (f->TypeIs() == type) return f.get();
        return nullptr;
    }

    Engine engine;
    std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> forms = {rig::FormData({.type = V::_Miles}),
                                                                       rig::FormData({.type = V::Flash})};
    EnemyController* enemy = nullptr;
    rig::Player player;
    Collider* playerCollider = nullptr;
    RunnerAi* ai = nullptr;
    Collider* aiCollider = nullptr;
    Collider* stranger = nullptr;
};

TEST_F(EnemyControllerTest, OnlyARacerKillsItAndItsModelGoesThreeSecondsLater) {
    enemy->EnemyDeathAnimation(*stranger);
    // Longer than the three-second delay, so a model hidden by mistake would be gone by now.
    engine.RunFor(4);
    EXPECT_TRUE(enemy->death_trigger->enabled());
    EXPECT_FALSE(enemy->animator->IsTriggerSet("Death"));
    EXPECT_TRUE(enemy->gfx->activeSelf());

    for (Collider* racer : {aiCollider, playerCollider}) {
        SCOPED_TRACE(racer->name());
        // Undoes the previous racer's kill, so that the player too meets an enemy with its trigger
        // on, its model shown and no death set.
        enemy->death_trigger->SetEnabled(true);
        enemy->gfx->SetActive(true);
        enemy->animator->ResetTrigger("Death");
        enemy->EnemyDeathAnimation(*racer);
        EXPECT_FALSE(enemy->death_trigger->enabled());
        EXPECT_TRUE(enemy->animator->IsTriggerSet("Death"));
        // The checks at 2.9 s and 3.1 s bracket the three-second delay.
        engine.RunFor(2.9);
        EXPECT_TRUE(enemy->gfx->activeSelf());
        engine.RunFor(0.2);
        EXPECT_FALSE(enemy->gfx->activeSelf());
    }
}

TEST_F(EnemyControllerTest, ARacerAttacksInItsCurrentFormAndTheFlashOnlyEnemyLetsOtherFormsPass) {
    struct Case {
        bool player;
        V form;
        bool flashOnly;
        bool attacks;
    };
    // The plain handler is tried with _Miles, the Flash-only one with both forms, each for the
    // player and the AI racer.
    const Case cases[] = {
        {true, V::_Miles, false, true}, {false, V::_Miles, false, true}, {true, V::Flash, true, true},
        {false, V::Flash, true, true},  {true, V::_Miles, true, false},  {false, V::_Miles, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.player ? "player " : "AI ") << RunnerVehicleTypeName(k.form)
                                        << (k.flashOnly ? ", Flash-only enemy" : ""));
        RunnerVehicleData* form;
        if (k.player) {
            player.controller->SetupVehicle(k.form, true);
            form = player.Form(k.form);
        } else {
            ai->SetupRunnerController(*AiForm(k.form), true);
            form = AiForm(k.form);
        }
        // Play counts add up across the cases. Reading the count after the form change leaves out
        // anything that change played, so the difference belongs to the handler alone.
        const int before = form->CharacterAnimator->playCount();
        Collider& racer = k.player ? *playerCollider : *aiCollider;
        if (k.flashOnly)
            enemy->Flash_PlayerAttackAnimation(racer);
        else
            enemy->PlayerAttackAnimation(racer);
        EXPECT_EQ(form->CharacterAnimator->playCount() - before, k.attacks ? 1 : 0);
    }
    // Anything else passing the volume makes nobody attack.
    const int playerBefore = player.Form(V::Flash)->CharacterAnimator->playCount();
    enemy->PlayerAttackAnimation(*stranger);
    enemy->Flash_PlayerAttackAnimation(*stranger);
    EXPECT_EQ(player.Form(V::Flash)->CharacterAnimator->playCount(), playerBefore);
}

}  // namespace
