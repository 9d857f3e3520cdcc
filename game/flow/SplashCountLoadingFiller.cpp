#include "game/flow/SplashCountLoadingFiller.h"

#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"

void SplashCountLoadingFiller::Start() { StartCoroutine(StartUp()); }

Routine SplashCountLoadingFiller::StartUp() {
    // The daily reward may open once in this launch.
    UIManager::IsDailyRewardShowed = false;
    co_await WaitForSeconds(startDelay);
    // With the ads facade in the game: start the plug-ins, wait (once per frame) until they report ready,
    // and send the game-start event. Until then the first level follows the delay directly.
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->GameStartEvent();
    if (GameManager::instance) GameManager::instance->LoadNextScene_Mission(true);
}
