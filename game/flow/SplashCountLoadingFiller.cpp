#include "game/flow/SplashCountLoadingFiller.h"

#include "game/flow/GameManager.h"

void SplashCountLoadingFiller::Start() { StartCoroutine(StartUp()); }

Routine SplashCountLoadingFiller::StartUp() {
    // The menu's once-per-launch daily-reward flag is cleared here once the menu UI is part of the game.
    co_await WaitForSeconds(startDelay);
    // With the ads facade in the game: start the plug-ins, wait (once per frame) until they report ready,
    // and send the game-start event. Until then the first level follows the delay directly.
    if (GameManager::instance) GameManager::instance->LoadNextScene_Mission(true);
}
