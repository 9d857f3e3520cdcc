/*
 * Passes show requests on to the SDK manager once the review check and the null check let them
 * through, and keeps a list of reward callbacks whose stage follows the life of a rewarded video.
 * ShowRewardedVideo appends an entry, the adapter's shown, closed and earned calls move it from
 * stage to stage, and RunVideoRewardCallBacks takes out the earned ones and runs them. The
 * load-state board sits beside this list as plain public fields, and LoadState reaches the same
 * fields by name.
 */
#include "mediation/ads/AdsManager.h"

#include <algorithm>
#include <utility>

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"

// Without an SDK manager the answer is false, so callers that go on to use the manager still have
// to test it themselves.
bool AdsManager::ReviewMode() {
    return SDKManager::Instance && CustomAdsScript::GetRemoteValue(CustomAdsScript::ReviewBool).BooleanValue();
}

void AdsManager::ShowAppOpen() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowAppOpen();
}

void AdsManager::ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop) {
    // Review mode turns the request into NONE and still passes it on, where the other show methods
    // return early, so the manager hears of the layout change.
    if (ReviewMode()) bannerType = BannerType::NONE;
    if (!SDKManager::Instance) return;
    SDKManager::Instance->ShowBanner(bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

void AdsManager::ShowIntersitial() {
    if (ReviewMode() || !SDKManager::Instance) return;
    SDKManager::Instance->ShowInterstitial();
    // The timer is re-armed after the request whether or not an ad came up, because nothing here
    // looks at the outcome.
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
    // Callbacks of earlier requests that showed no video, or whose video closed unpaid, pay nothing now.
    Drop({RewardStage::Asked, RewardStage::Closed});
    // The entry has to be in the list before the manager is called below: an adapter that shows a
    // video marks the Asked entries as Shown, and an entry added later would miss that step.
    VideoRewardCallBack.push_back({std::move(RewardCallBack), RewardStage::Asked});
    std::string stored;
    // The text is parked on the facade because the reward step runs later and reads it from there.
    // A newer request overwrites it.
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

void AdsManager::HideNativeAd(int ID) {
    if (SDKManager::Instance) SDKManager::Instance->HideNativeAd(ID);
}

void AdsManager::Drop(std::initializer_list<RewardStage> stages) {
    std::erase_if(VideoRewardCallBack, [&](const WaitingReward& w) {
        return std::find(stages.begin(), stages.end(), w.stage) != stages.end();
    });
}

// Closed entries go first. Were they kept, the reward report of the new video would turn them into
// Earned too and pay for a video that had ended unpaid.
void AdsManager::RewardedVideoShown() {
    Drop({RewardStage::Closed});
    for (WaitingReward& w : VideoRewardCallBack)
        if (w.stage == RewardStage::Asked) w.stage = RewardStage::Shown;
}

// Closed counts as well as Shown because a reward report can follow the close: Shown, then Closed,
// then Earned. An Asked entry stays untouched, since no video has been shown for it yet.
void AdsManager::RewardedVideoEarned() {
    for (WaitingReward& w : VideoRewardCallBack)
        if (w.stage == RewardStage::Shown || w.stage == RewardStage::Closed) w.stage = RewardStage::Earned;
}

// An entry that is already Earned keeps its stage, so a close that follows the reward report does
// not take the reward away.
void AdsManager::RewardedVideoClosed() {
    for (WaitingReward& w : VideoRewardCallBack)
        if (w.stage == RewardStage::Shown) w.stage = RewardStage::Closed;
}

void AdsManager::RunVideoRewardCallBacks() {
    // Callbacks added while these run (a reward that asks for the next video) wait for their own video.
    std::vector<RewardCallBack> earned;
    // The earned callbacks are moved out and erased before the first one runs. A callback may call
    // ShowRewardedVideo, which changes this same vector and would break a loop still walking over
    // it.
    std::erase_if(VideoRewardCallBack, [&](WaitingReward& w) {
        if (w.stage != RewardStage::Earned) return false;
        earned.push_back(std::move(w.callback));
        return true;
    });
    for (const auto& callback : earned) callback.Run();
}

void AdsManager::DropVideoRewardCallBacks() { Drop({RewardStage::Asked, RewardStage::Shown, RewardStage::Closed}); }

// With one entry each in Asked, Closed and Earned the result is 2.
size_t AdsManager::WaitingVideoRewards() const {
    return static_cast<size_t>(std::count_if(VideoRewardCallBack.begin(), VideoRewardCallBack.end(),
                                             [](const WaitingReward& w) { return w.stage != RewardStage::Closed; }));
}

// Names are compared exactly, including case. The pointer leads into this object, so it must not
// be used after the object is gone. A new board field needs a line here and the same spelling in
// LoadStateNames.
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

const std::vector<std::string>& AdsManager::LoadStateNames() {
    static const std::vector<std::string> names{
        "AppOpenCallBack",         "MaxBannerCallBack",        "AdmobBannerCallBack",    "MaxSquareBannerCallBack",
        "AdmobSquareBannerCallBack", "AdmobIntersitialCallBack", "MaxIntersitialCallBack", "MaxRewardedCallBack",
        "AdmobRewardedCallBack",   "CurrentRequestInProcess"};
    return names;
}
