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
    // The bar holds the progress; without a bar the routine keeps its own count.
    float ownFill = 0;
    auto fill = [this, &ownFill] { return loadingFillBar ? loadingFillBar->fillAmount() : ownFill; };
    auto setFill = [this, &ownFill](float amount) {
        ownFill = amount;
        if (loadingFillBar) loadingFillBar->SetFillAmount(amount);
    };
    setFill(0);
    if (LoadScreenObject) LoadScreenObject->SetActive(true);
    while (fill() < 1) {
        co_await WaitForEndOfFrame();
        // A loading time of zero or less fills at once rather than never.
        setFill(loadingTime > 0 ? fill() + Time::deltaTime() / loadingTime : 1);
    }
}
