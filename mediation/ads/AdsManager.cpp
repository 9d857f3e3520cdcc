/*
 * Filters show requests before they reach the SDK manager, and keeps the state that the adapters'
 * callbacks write back. Shows need an SDK manager, and outside ShowBanner they stop in review
 * mode. A rewarded video takes two steps: ShowRewardedVideo queues the callback and stores the
 * event text, and the listener later calls RunVideoRewardCallBacks to drain the queue.
 */
#include "mediation/ads/AdsManager.h"

#include <utility>

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"

// The instance test comes first, so the remote value is not read without an SDK manager. The
// result is then false, which is why callers test Instance as well.
bool AdsManager::ReviewMode() {
    return SDKManager::Instance && CustomAdsScript::GetRemoteValue(CustomAdsScript::ReviewBool).BooleanValue();
}

void AdsManager::ShowAppOpen() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowAppOpen();
}

void AdsManager::ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop) {
    // Review mode swaps the layout for NONE instead of returning, so the SDK manager still
    // receives the call.
    if (ReviewMode()) bannerType = BannerType::NONE;
    if (!SDKManager::Instance) return;
    SDKManager::Instance->ShowBanner(bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

void AdsManager::ShowIntersitial() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowInterstitial();
    // The timer restarts once the request is passed on, without looking at whether an ad appeared.
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ResetAdTimer();
}

void AdsManager::ShowAdmobIntersitial() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowAdmobInterstital();
    if (CustomAdsScript::Instance) CustomAdsScript::Instance->ResetAdTimer();
}

void AdsManager::ShowIntersitialWithoutEffectingTimer() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowInterstitial();
}

void AdsManager::ShowAdmobIntersitialWithoutEffectingTimer() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowAdmobInterstital();
}

void AdsManager::ShowRewardedVideo(const std::string& EventTextToSend, RewardCallBack RewardCallBack) {
    if (ReviewMode() || !SDKManager::Instance) return;
    // Queued before the show, so a reward finds its callback however soon it arrives. A request
    // dropped by the test above never runs its callback.
    VideoRewardCallBack.push_back(std::move(RewardCallBack));
    std::string stored;
    if (CustomAdsScript::Instance) {
        CustomAdsScript::Instance->EventTextToSend = EventTextToSend;
        stored = CustomAdsScript::Instance->EventTextToSend;
    }
    Print::Message({Print::ADCallTag, "VideoCalled", "Argument", EventTextToSend, "Custom Variable", stored});
    SDKManager::Instance->ShowRewardedVideo();
}

void AdsManager::ShowNativeAd(int ID, Transform* ParentOfNativeAd) {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowNativeAds(ID, ParentOfNativeAd);
}

// Review mode is not tested here, so an ad already on screen can still be hidden after that mode
// turns on.
void AdsManager::HideNativeAd(int ID) {
    if (SDKManager::Instance) SDKManager::Instance->HideNativeAd(ID);
}

// If two callbacks wait and the first queues a third, this run covers the two and the third stays
// in the member. When one throws, those after it do not run.
void AdsManager::RunVideoRewardCallBacks() {
    // Callbacks added while these run (a reward that asks for the next video) wait for the next reward.
    std::vector<RewardCallBack> waiting = std::move(VideoRewardCallBack);
    VideoRewardCallBack.clear();
    for (const auto& callback : waiting) callback.Run();
}

// The match is exact and case-sensitive. The pointer leads into this object, so writing through it
// changes the board itself, and it is valid only while the manager lives.
AdCallBack* AdsManager::LoadState(const std::string& field) {
    if (field == "AppOpenCallBack") return &AppOpenCallBack;
    if (field == "MaxBannerCallBack") return &MaxBannerCallBack;
    if (field == "AdmobBannerCallBack") return &AdmobBannerCallBack;
    if (field == "MaxSquareBannerCallBack") return &MaxSquareBannerCallBack;
    if (field == "AdmobSquareBannerCallBack") return &AdmobSquareBannerCallBack;
    if (field == "AdmobIntersitialCallBack") return &AdmobIntersitialCallBack;
    if (field == "MaxIntersitialCallBack") return &MaxIntersitialCallBack;
    if (field == "MaxRewardedCallBack") return &MaxRewardedCallBack;
    if (field == "AdmobRewardedCallBack") return &AdmobRewardedCallBack;
    if (field == "CurrentRequestInProcess") return &CurrentRequestInProcess;
    return nullptr;
}

// Must list the same names that LoadState accepts. The list is built on the first call and kept,
// so the returned reference stays valid.
const std::vector<std::string>& AdsManager::LoadStateNames() {
    static const std::vector<std::string> names{
        "AppOpenCallBack",         "MaxBannerCallBack",        "AdmobBannerCallBack",    "MaxSquareBannerCallBack",
        "AdmobSquareBannerCallBack", "AdmobIntersitialCallBack", "MaxIntersitialCallBack", "MaxRewardedCallBack",
        "AdmobRewardedCallBack",   "CurrentRequestInProcess"};
    return names;
}
