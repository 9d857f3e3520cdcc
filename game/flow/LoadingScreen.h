#pragma once
// LoadingScreen: the persistent loading overlay. StartLoading shows it and fills its bar from 0 to 1 in
// about loadingTime seconds, which is also how long a level load waits. Filling does not hide the
// overlay: the menu scene does that when it starts.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"

class LoadingScreen : public Behaviour {
public:
    static Ref<LoadingScreen> Instance;
    Ref<GameObject> LoadScreenObject;
    Ref<Image> loadingFillBar;  // fill amount 0..1
    AuthoredReferences Authored() const override {
        return {{"LoadScreenObject", LoadScreenObject}, {"loadingFillBar", loadingFillBar}};
    }
    float loadingTime = 4;
    Coroutine loadingFill_CR;

    // Restarts the fill, stopping one that is still running.
    void StartLoading();

protected:
    void Awake() override;

private:
    Routine LoadingBarAnimation();
};
