/*
 * Asks the facade for one banner layout when the component is enabled and for another when it is
 * disabled. In between, Update compares the banner load states with the snapshot kept from the
 * last request and asks again when they differ.
 */
#include "mediation/ads/BannerHelperScript.h"

#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/SDKManager.h"

std::array<AdCallBack, 4> BannerHelperScript::BannerStates() {
    auto sdk = SDKManager::Instance;
    // Without a board the same default array comes back on each call, so Update sees no change.
    if (!sdk || !sdk->adsManager) return {};
    const AdsManager& board = *sdk->adsManager;
    return {board.MaxBannerCallBack, board.AdmobBannerCallBack, board.MaxSquareBannerCallBack,
            board.AdmobSquareBannerCallBack};
}

void BannerHelperScript::OnEnable() {
    // The snapshot is taken before the request, so a state that changes during the request still
    // counts as a change in the next Update.
    askedAt_ = BannerStates();
    if (OnEnableCheck && CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowBanner(OnEnableBannerType, OnEnablebannerPosition, true);
}

void BannerHelperScript::OnDisable() {
    if (OnDisableCheck && CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowBanner(OnDisableBannerType, OnDisablebannerPosition, true);
}

void BannerHelperScript::Update() {
    if (!OnEnableCheck || OnEnableBannerType == BannerType::NONE) return;
    const auto states = BannerStates();
    if (states == askedAt_) return;
    // Storing the new states first makes one change lead to one request instead of one per frame.
    askedAt_ = states;
    if (CustomAdsScript::Instance)
        CustomAdsScript::Instance->ShowBanner(OnEnableBannerType, OnEnablebannerPosition, true);
}
