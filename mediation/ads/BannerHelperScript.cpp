/*
 * Sends a screen's banner choice to the facade, which passes it on to AdsManager, where review
 * mode turns the type into NONE.
 */
#include "mediation/ads/BannerHelperScript.h"

#include "mediation/ads/CustomAdsScript.h"

void BannerHelperScript::OnEnable() {
    if (OnEnableCheck && CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowBanner(OnEnableBannerType, OnEnablebannerPosition, true);
}

void BannerHelperScript::OnDisable() {
    if (OnDisableCheck && CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowBanner(OnDisableBannerType, OnDisablebannerPosition, true);
}
