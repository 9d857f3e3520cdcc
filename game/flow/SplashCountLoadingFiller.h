#pragma once
// SplashCountLoadingFiller: the start-up sequence of the start-up scene. It waits startDelay seconds, has
// the ads facade start the advertising and analytics plug-ins, waits until they are ready, sends the
// game-start event and enters the first level without the loading overlay.

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class SplashCountLoadingFiller : public Behaviour {
public:
    float startDelay = 1;

protected:
    void Start() override;

private:
    Routine StartUp();
};
