#pragma once
// AdsManager: the ad-source layer between the facade and the SDK manager. Every show request passes
// here: review mode (remote "Reviewbool") drops it, the timer-resetting interstitial requests re-arm the
// facade's pacing timer, and rewarded requests register their reward callback. It also holds the shared
// ad state: the two adapters, the banner layout settings, the load-state board and the reward
// callbacks waiting for a rewarded video.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "mediation/ads/AdsEnumerations.h"
#include "mediation/ads/RewardCallBack.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/AdMobSdk.h"

class MaxAds;
class AdMobAds;
class Transform;

class AdsManager : public Behaviour {
public:
    Ref<MaxAds> maxAds;
    Ref<AdMobAds> AdmobManager;
    AuthoredReferences Authored() const override { return {{"maxAds", maxAds}, {"AdmobManager", AdmobManager}}; }
    // Layout settings, authored.
    ScreenOrientation AppOpenScreenOrientation = ScreenOrientation::Portrait;
    BannerSize SimpleBannerSize = BannerSize::Adaptive;
    bool UseSimpleBannerFixedPosition = false;
    glm::vec2 SimpleBannerPosition{0, 0};
    bool UseSqaureBannerFixPosition = false;
    glm::vec2 SqaureBannerPosition{0, 0};
    // The load-state board.
    AdCallBack AppOpenCallBack = AdCallBack::None;
    AdCallBack MaxBannerCallBack = AdCallBack::None;
    AdCallBack AdmobBannerCallBack = AdCallBack::None;
    AdCallBack MaxSquareBannerCallBack = AdCallBack::None;
    AdCallBack AdmobSquareBannerCallBack = AdCallBack::None;
    AdCallBack AdmobIntersitialCallBack = AdCallBack::None;
    AdCallBack MaxIntersitialCallBack = AdCallBack::None;
    AdCallBack MaxRewardedCallBack = AdCallBack::None;
    AdCallBack AdmobRewardedCallBack = AdCallBack::None;
    AdCallBack CurrentRequestInProcess = AdCallBack::None;

    // Review mode: remote "Reviewbool", read only while the SDK manager exists.
    static bool ReviewMode();

    void ShowAppOpen();
    void ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop);
    void ShowIntersitial();
    void ShowAdmobIntersitial();
    void ShowIntersitialWithoutEffectingTimer();
    void ShowAdmobIntersitialWithoutEffectingTimer();
    void ShowRewardedVideo(const std::string& EventTextToSend, RewardCallBack RewardCallBack);
    void ShowNativeAd(int ID, Transform* ParentOfNativeAd);
    void HideNativeAd(int ID);

    // The reward callbacks. A callback pays for the video that was shown for its request and for no
    // other: ShowRewardedVideo adds it; the adapter that puts a rewarded video on screen binds the
    // callbacks asked for to it (RewardedVideoShown); the network's reward report marks them earned
    // (RewardedVideoEarned), and the adapter's reward step runs the earned ones (RunVideoRewardCallBacks).
    // A video closed or failed without a reward (RewardedVideoClosed) leaves its callbacks only to a
    // reward report of that same video arriving late; the next request or shown video drops them. A
    // request that shows nothing leaves its callback to be dropped by the next request.
    void RewardedVideoShown();
    void RewardedVideoEarned();
    void RewardedVideoClosed();
    // The adapters' reward step: runs the earned callbacks in request order (skipping those whose object
    // is gone) and removes them; when one throws, the rest are removed too and the error goes on.
    void RunVideoRewardCallBacks();
    // Removes every callback that has not been earned, without running it (no video to show, or a reward
    // step that failed).
    void DropVideoRewardCallBacks();
    // Callbacks a reward could still pay: asked for, shown or earned (closed ones do not count).
    size_t WaitingVideoRewards() const;

    // A load-state field by its name ("AdmobRewardedCallBack"), or nullptr; and every name.
    AdCallBack* LoadState(const std::string& field);
    static const std::vector<std::string>& LoadStateNames();

private:
    enum class RewardStage { Asked, Shown, Closed, Earned };
    struct WaitingReward {
        RewardCallBack callback;
        RewardStage stage = RewardStage::Asked;
    };
    void Drop(std::initializer_list<RewardStage> stages);
    // Reward callbacks waiting for a rewarded video's reward, in request order.
    std::vector<WaitingReward> VideoRewardCallBack;
};
