#include "game/flow/SplashCountLoadingFiller.h"

#include "game/flow/GameManager.h"
#include "game/ui/UIManager.h"
#include "mediation/ads/CustomAdsScript.h"

void SplashCountLoadingFiller::Start() { StartCoroutine(StartUp()); }

Routine SplashCountLoadingFiller::StartUp() {
    // The daily reward may open once in this launch.
    UIManager::IsDailyRewardShowed = false;
    co_await WaitForSeconds(startDelay);
    // Start the plug-ins and wait (once per frame) until they report ready; the sequence bounds its waits,
    // so this always ends.
    if (CustomAdsScript::Instance) {
        CustomAdsScript::Instance->StartMediationPlugin();
        WaitUntil ready{CustomAdsScript::Instance->IsPluginInitialized()};
        co_await ready;
    }
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->GameStartEvent();
    if (GameManager::instance) GameManager::instance->LoadNextScene_Mission(true);
}
