/*
 * Drives the game by pressing its widgets, at most one press per frame. AfterFrame first offers
 * the frame to PressNextScreenButton, which goes through the screens from the topmost down, and
 * calls PlayRace only when no screen claims it. Both press through PressIfReady, which shares one
 * timer, so taps stay spaced across screens and race alike.
 */
#include "app/Autoplay.h"

#include "engagement/DailyRewards.h"
#include "game/flow/GameDataHandler.h"
#include "game/flow/LoadingScreen.h"
#include "game/race/RunnerControllerManager.h"
#include "game/race/RunnerGroundTriggerChecker.h"
#include "game/ui/FillerScreen.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelSimulation.h"

namespace {
constexpr double kTapSpacing = 0.12;  // seconds between two presses of the autoplayer
}

Autoplay::Autoplay(Engine& engine, const LevelContent& content) : engine_(engine), content_(content) {}

// True means the object can be pressed, not that it was pressed in this call. An object without a
// Button component is pressed as well.
bool Autoplay::PressIfReady(GameObject* object) {
    if (!object || !object->activeInHierarchy()) return false;
    if (auto* button = object->GetComponent<Button>(); button && !button->interactable()) return false;
    // After a press at 10.00 s the next is due at 10.12 s; a call at 10.05 s returns true and
    // presses nothing.
    if (engine_.realtimeSinceStartup() < nextPressAt_) return true;
    nextPressAt_ = engine_.realtimeSinceStartup() + kTapSpacing;
    EventSystem::current().Press(*object);
    return true;
}

void Autoplay::AfterFrame() {
    if (!PressNextScreenButton()) PlayRace();
}

// True also when a screen is up but nothing could be pressed, which keeps PlayRace idle behind it.
// Panels that lie over the menu must be tested before the menu itself.
bool Autoplay::PressNextScreenButton() {
    if (LoadingScreen::Instance && LoadingScreen::Instance->LoadScreenObject &&
        LoadingScreen::Instance->LoadScreenObject->activeInHierarchy())
        return true;
    auto ui = UIManager::Instance;
    // Without a UIManager the frame counts as taken, so the race is left alone.
    if (!ui) return true;
    if (ui->levelCompletePanel && ui->levelCompletePanel->activeInHierarchy()) {
        if (ui->noThanksBtn) PressIfReady(&ui->noThanksBtn->gameObject());
        return true;
    }
    if (ui->FillPanal && ui->FillPanal->activeInHierarchy()) {
        if (auto* filler = ui->FillPanal->GetComponentInChildren<FillerScreen>(true)) {
            // No thanks is tried only if the OK button is missing, hidden or disabled. Waiting for
            // the tap spacing returns true here, so a delay does not turn into a refusal.
            if (filler->BtnOk && PressIfReady(&filler->BtnOk->gameObject())) return true;
            if (filler->BtnNoThanks) PressIfReady(&filler->BtnNoThanks->gameObject());
        }
        return true;
    }
    // The calendar over the menu: take the day that is due, then close it.
    if (ui->dailyRewardsPanal && ui->dailyRewardsPanal->activeInHierarchy()) {
        auto calendar = ui->dailyRewards;
        auto day = calendar ? calendar->currentDay : Ref<DailyRewardsDay>();
        if (day && day->State == DailyRewardsDayState::claim && day->m_button)
            PressIfReady(&day->m_button->gameObject());
        else if (GameObject* close = engine_.FindObject("UI Canvas/DailyRewards/Card/CloseButton"))
            PressIfReady(close);
        return true;
    }
    // A pop-up over the menu (the drone offer) is closed with its own button first.
    if (ui->droneClaimPopup && ui->droneClaimPopup->activeInHierarchy()) {
        // Only the first button found is pressed.
        for (Button* b : ui->droneClaimPopup->GetComponentsInChildren<Button>()) {
            PressIfReady(&b->gameObject());
            break;
        }
        return true;
    }
    if (ui->mainMenuPanel && ui->mainMenuPanel->activeInHierarchy()) {
        for (Button* b : ui->mainMenuPanel->GetComponentsInChildren<Button>())
            if (b->gameObject().name.find("Play") != std::string::npos) {
                PressIfReady(&b->gameObject());
                break;
            }
        return true;
    }
    return false;
}

void Autoplay::PlayRace() {
    auto race = RunnerControllerManager::Instance;
    // Presses wait until the runner may move, and stop once the race is finished.
    if (!race || !race->runner || !race->runner->canMove || race->FinishedRace || !race->currentRunner) return;
    // The ground spans are worked out once per race and reused each frame. Levels count from 1 and
    // tracks from 0, so level 3 reads tracks[2]; at() throws for a level outside the list.
    if (race_ != race) {
        race_ = race;
        int level = GameDataHandler::instance ? GameDataHandler::instance->GetCurrentLevel() : 1;
        track_ = LevelSimulation::GroundSpans(content_.tracks.at(static_cast<size_t>(level - 1)));
    }
    // The ground checker's position is preferred to the runner's own, which serves when there is
    // no checker.
    auto* probe = race->runner->GetComponentInChildren<RunnerGroundTriggerChecker>();
    float z = (probe ? probe->transform() : race->runner->transform()).position().z;
    RunnerVehicleType wanted = RaceSimulator::OracleChoice(*race, z, track_, 0.0f);
    if (wanted == race->currentRunner->TypeIs()) return;
    for (auto& button : race->animalOptionBtns)
        if (button && button->animalType == wanted && button->Button) {
            PressIfReady(&button->Button->gameObject());
            return;
        }
}
