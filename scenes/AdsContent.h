#pragma once
// AdsContent: the authored settings of the ad side of the framework (content/sdk/ads.json): the AdMob
// application and ad-unit identifiers, the MAX SDK key and ad-unit identifiers, the order of the
// start-up ad requests, the banner layout, the app-open orientation and the bound on plug-ins that never
// answer. AdsFramework builds the ad components from it.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "mediation/ads/AdsEnumerations.h"

struct AdsContent {
    struct {
        std::string appId, appOpen, native, banner, squareBanner, interstitial, rewarded;
    } admob;
    struct {
        std::string sdkKey, interstitial, rewarded, rewardedInterstitial = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE", banner,
                                                   mrec = "ENTER_MREC_AD_UNIT_ID_HERE";
    } max;
    std::vector<std::string> adsCallingOrder;
    bool simpleBannerAdaptive = true;
    bool useSimpleBannerFixedPosition = false;
    glm::vec2 simpleBannerPosition{0, 0};
    bool useSqaureBannerFixPosition = false;
    glm::vec2 sqaureBannerPosition{0, 0};
    bool appOpenLandscape = false;
    float pluginAnswerTimeOut = 10;
    // The banners each screen shows while it is open, by the screen's name (ScreenNames).
    struct ScreenBanner {
        BannerType type = BannerType::NONE;
        BannerPosition position = BannerPosition::BottomCenter;
    };
    std::map<std::string, ScreenBanner> screenBanners;
    static const std::vector<std::string>& ScreenNames();

    // Throws ContentError naming the file and the field.
    static AdsContent Load(const std::filesystem::path& file);
};
