#pragma once
// BannerHelperScript: a screen carries its banner layout with it. Enabled, it asks the facade for
// OnEnableBannerType at OnEnablebannerPosition; disabled, for OnDisableBannerType at
// OnDisablebannerPosition (each only when its check is set and the facade exists). A Both layout from
// here puts the simple banner at the bottom and the square banner on top.

#include "mediation/ads/AdsEnumerations.h"
#include "platform/engine/Component.h"

class BannerHelperScript : public Behaviour {
public:
    bool OnEnableCheck = true;
    BannerType OnEnableBannerType = BannerType::NONE;
    BannerPosition OnEnablebannerPosition = BannerPosition::TopCenter;
    bool OnDisableCheck = true;
    BannerType OnDisableBannerType = BannerType::NONE;
    BannerPosition OnDisablebannerPosition = BannerPosition::TopCenter;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
