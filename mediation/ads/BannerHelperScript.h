#pragma once
// BannerHelperScript: a screen carries its banner layout with it. Enabled, it asks the facade for
// OnEnableBannerType at OnEnablebannerPosition; disabled, for OnDisableBannerType at
// OnDisablebannerPosition (each only when its check is set and the facade exists). A Both layout from
// here puts the simple banner at the bottom and the square banner on top.
//
// A banner shows only once its ad has loaded, so while the screen stays open its layout is asked for
// again whenever a banner's load state on the ad board changes: a screen opened before its banner arrived
// shows it as soon as it is there.

#include <array>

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
    void Update() override;

private:
    // The banners' load states (MAX, AdMob, MAX square, AdMob square) when the layout was last asked for.
    static std::array<AdCallBack, 4> BannerStates();
    std::array<AdCallBack, 4> askedAt_{};
};
