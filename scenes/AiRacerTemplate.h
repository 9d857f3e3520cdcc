#pragma once
// AiRacerTemplate: the template the AI manager spawns its racers from. It is the racer of RacerTemplate
// with the brain on its root:
//
//   <name>            RunnerAi (runner, miles, allAnimals, ChangeAnimator, ChangePuffObject), and the
//                     racer's parts; its GroundProbe reports to the brain
//     ChangeAnimator  Animator with the trigger "Change"
//     ChangePuff      ParticleEffect that plays whenever the object is activated

#include <string>

#include "platform/engine/Template.h"
#include "scenes/ContentLoader.h"

class AiRacerTemplate {
public:
    static Template MakeTemplate(const ContentLoader::Forms& forms, const std::string& name = "AiRacer");
};
