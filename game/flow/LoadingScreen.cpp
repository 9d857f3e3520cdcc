#include "game/flow/LoadingScreen.h"

#include "platform/engine/Time.h"

Ref<LoadingScreen> LoadingScreen::Instance;

void LoadingScreen::Awake() {
    if (!Instance) Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void LoadingScreen::StartLoading() {
    if (loadingFill_CR) StopCoroutine(loadingFill_CR);
    loadingFill_CR = StartCoroutine(LoadingBarAnimation());
}

Routine LoadingScreen::LoadingBarAnimation() {
    float fill = 0;
    if (loadingFillBar) loadingFillBar->fillAmount = fill;
    if (LoadScreenObject) LoadScreenObject->SetActive(true);
    while (fill < 1) {
        co_await WaitForEndOfFrame();
        // A loading time of zero or less fills at once rather than never.
        fill = loadingTime > 0 ? fill + Time::deltaTime() / loadingTime : 1;
        if (loadingFillBar) loadingFillBar->fillAmount = fill;
    }
}
