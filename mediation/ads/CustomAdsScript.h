#pragma once
// CustomAdsScript: the one component through which game code reaches the framework: ads, remote values,
// level analytics and the store links. Its creation always takes the Instance slot, and its object is
// kept alive across scene loads.

#include <functional>
#include <string>

#include "mediation/ads/AdsEnumerations.h"
#include "mediation/ads/RewardCallBack.h"

class AdsManager;

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/sdk/ConfigValue.h"
#include "platform/sdk/FirebaseRemoteConfig.h"

class CustomAdsScript : public Behaviour {
public:
    static Ref<CustomAdsScript> Instance;

    // Remote-configuration keys.
    static constexpr const char* ReviewBool = "Reviewbool";
    static constexpr const char* ShowVerbose = "ShowVerbose";
    static constexpr const char* STARTADTIME = "StartAdTime";
    static constexpr const char* ADTIME = "AdTime";
    static constexpr const char* AdType = "AdType";
    static constexpr const char* NoActiveAd = "NoActiveAd";
    static constexpr const char* DirectInGame = "DirectInGame";
    static constexpr const char* UpgradeBtnsShowLevel = "UpgradeShowLevel";
    static constexpr const char* ShowExtraAds = "ShowExtraAds";

    double AdTimeExtra = 0;
    bool CanShowAdNow = false;
    std::string EventTextToSend;
    bool IsVideoLoadedValue = false;

    // --- remote configuration
    static ConfigValue GetRemoteValue(const std::string& Key);
    // The keys with their typed defaults, in the order of the key table.
    static ConfigDefaults AddRemoteConfigDefaultValues();
    static void PrintRemoteValues();

    // --- analytics (each does nothing without an analytics manager)
    void GameStartEvent();
    void SendLevel_Start(int levelno, const std::string& LevelType);
    void SendLevel_EndWin(const std::string& LevelType);
    void SendLevel_EndLose(const std::string& LevelType);
    void SendLevel_EndLeave(const std::string& LevelType);

    // --- store links
    void OpenLink_RateUs();
    void OpenLink_MoreGames();
    void OpenLink_PrivacyPolicy();

    // --- ads (the SDK manager and its ad manager must exist)
    void ShowIntersitial(InterstitialType type, bool WithTimer, bool ResetTimer);
    void ShowRewardedVideo(const std::string& EventTextToSend, RewardCallBack RewardCallBack);
    void ShowBanner(BannerType bannerType, BannerPosition adPosition, bool BannerOnBottomAndSqaureBannerOnTop);
    bool IsInterstitialLoaded() const;
    bool IsRewardedVideoLoaded() const;
    void ShowAdOnPlayButtonSenario(int MissionValue);

    // --- start-up and the pacing timer
    void StartMediationPlugin();
    // True once start-up is complete and the start-up app-open decision is over; the splash waits on it.
    std::function<bool()> IsPluginInitialized() const;
    void ResetTimerOnStartAdTime();
    void ResetAdTimer();
    // The launch counter, stored under "SeasionNumber".
    int SeassionNumber() const;
    void SetSeassionNumber(int value);
    double AdTimeExtraForDebug() const { return AdTimeExtra; }

protected:
    void Awake() override;
    void Update() override;

private:
    static Ref<AdsManager> Ads();
};
