#pragma once
// RateUs: the rate-the-game panel; its button opens the store's rating page through the ads facade.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class RateUs : public Behaviour {
public:
    Ref<GameObject> rateUsPanel;
    AuthoredReferences Authored() const override { return {{"rateUsPanel", rateUsPanel}}; }

    RateUs();

    void ShowRateUsPanel();
    void HideRateUsPanel();
    void OnClickRateUsBtn();
};
