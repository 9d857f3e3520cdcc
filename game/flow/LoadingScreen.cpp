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
    // The bar holds the progress.
    loadingFillBar->SetFillAmount(0);
    LoadScreenObject->SetActive(true);
    while (loadingFillBar->fillAmount() < 1) {
        co_await WaitForEndOfFrame();
        // A loading time of zero or less fills at once rather than never.
        loadingFillBar->SetFillAmount(loadingTime > 0 ? loadingFillBar->fillAmount() + Time::deltaTime() / loadingTime
                                                      : 1);
    }
}
