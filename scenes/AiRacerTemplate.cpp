/*
 * Wraps the building of an AI racer in a Template. The callback has RacerTemplate build the common
 * racer, adds the brain and its change effects, then checks the finished tree and returns its
 * root.
 */
#include "scenes/AiRacerTemplate.h"

#include "game/race/RunnerAi.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleEffect.h"
#include "scenes/RaceLayers.h"
#include "scenes/RacerTemplate.h"
#include "scenes/SceneWiring.h"

Template AiRacerTemplate::MakeTemplate(const ContentLoader::Forms& forms, const std::string& name) {
    // forms and name are captured by value, so the callback does not depend on the caller's
    // arguments staying alive.
    return Template(name, [forms, name]() -> GameObject& {
        RacerTemplate::Parts parts = RacerTemplate::Build(forms, name);
        GameObject& root = *parts.root;
        auto& ai = root.AddComponent<RunnerAi>();
        ai.runner = parts.runner;
        ai.miles = parts.Form(RunnerVehicleType::_Miles);
        ai.allAnimals = parts.forms;

        GameObject& change = GameObject::Create("ChangeAnimator", &root.transform());
        change.SetLayer(RaceLayers::Racer);
        auto& animator = change.AddComponent<Animator>();
        animator.DeclareTrigger("Change");
        ai.ChangeAnimator = animator;
        GameObject& puff = GameObject::Create("ChangePuff", &root.transform());
        puff.SetLayer(RaceLayers::Racer);
        puff.transform().SetLocalPosition({0, 0.5f, 0});
        auto& effect = puff.AddComponent<ParticleEffect>();
        effect.duration = 0.5f;
        effect.playOnEnable = true;
        // Left inactive, so the puff waits until something activates it.
        puff.SetActive(false);
        ai.ChangePuffObject = puff;

        // The probe is optional; without one only this link is skipped.
        if (parts.probe) parts.probe->runnerAiScript = ai;
        // Runs last, once every reference above has been set.
        SceneWiring::CheckTree(name, root);
        return root;
    });
}
