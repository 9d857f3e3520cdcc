/*
 * Works out afresh in each LateUpdate whether the player's form is blocked by its ground, and
 * mirrors the answer onto the sign and the button crosses. Stuck decides, Show switches the
 * objects, and LateUpdate then pulses the sign.
 */
#include "scenes/StuckCue.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerVehicleData.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

bool StuckCue::Stuck(const RunnerControllerManager& race) {
    if (!race.runner || !race.runner->canMove || race.FinishedRace || race.isRaceOver) return false;
    const auto& form = race.currentRunner;
    return form && form->DataToUse && !form->DataToUse->CanCross(race.currentGroundType);
}

void StuckCue::Start() { Show(false); }

void StuckCue::LateUpdate() {
    const bool stuck = race && Stuck(*race);
    Show(stuck);
    if (stuck && sign) {
        // Kept in double so that the phase stays smooth as the clock grows. With an amount of 0.15
        // the scale swings between 0.85 and 1.15.
        const double turns = Time::time() * pulseSpeed;
        const float scale = 1 + pulseAmount * static_cast<float>(std::sin(2 * glm::pi<double>() * turns));
        sign->transform().SetLocalScale(glm::vec3(scale));
    }
}

void StuckCue::Show(bool stuck) {
    shown_ = stuck;
    // SetActive is called on a change only, although Show runs each frame.
    if (sign && sign->activeSelf() != stuck) sign->SetActive(stuck);
    // The fallback form lights no cross, because stuck is true only when there is a current
    // runner.
    const RunnerVehicleType form =
        race && race->currentRunner ? race->currentRunner->TypeIs() : RunnerVehicleType::_Miles;
    for (ButtonCross& b : crosses) {
        if (!b.cross) continue;
        const bool on = stuck && b.button && b.button->animalType == form;
        if (b.cross->activeSelf() != on) b.cross->SetActive(on);
    }
}
