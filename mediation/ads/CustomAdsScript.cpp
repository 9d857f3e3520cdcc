/*
 * Gives game code static and instance entry points that forward to the analytics manager, the
 * links object, the remote configuration and the ad manager, and mostly do nothing when the target
 * does not exist. Its own state is the pacing timer: Update counts AdTimeExtra down and derives
 * CanShowAdNow from it, ShowIntersitial consults that flag, and the reset methods load a new
 * waiting time from the remote values. It also raises the stored launch counter before it starts
 * the SDK manager, and that counter decides which waiting time the first session gets.
 */
#include "mediation/ads/CustomAdsScript.h"

#include <charconv>
#include <limits>

#include "mediation/ads/AdsEnumerations.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Time.h"
#include "platform/store/PreferenceStore.h"
#include "mediation/analytics/AnalyticsManager.h"
#include "mediation/analytics/FirebaseManager.h"
#include "mediation/analytics/GameLinks.h"
#include "mediation/startup/Print.h"
#include "platform/engine/GameObject.h"

Ref<CustomAdsScript> CustomAdsScript::Instance;

void CustomAdsScript::Awake() {
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

ConfigValue CustomAdsScript::GetRemoteValue(const std::string& Key) { return FirebaseManager::GetKey(Key); }

// The C++ type of each value matters: the float defaults are read back with DoubleValue, the
// int32_t ones with LongValue and the bools with BooleanValue. The -1 for STARTADTIME means no
// special first-session wait, because ResetTimerOnStartAdTime accepts only values above 0.
ConfigDefaults CustomAdsScript::AddRemoteConfigDefaultValues() {
    return {
        {ReviewBool, false},         {ShowVerbose, false},        {STARTADTIME, -1.0f},
        {ADTIME, 20.0f},             {NoActiveAd, -1.0f},         {AdType, int32_t{1}},
        {DirectInGame, false},       {ShowExtraAds, false},       {UpgradeBtnsShowLevel, int32_t{1}},
    };
}

namespace {

std::string Decimal(double d) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, d);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::string Boolean(bool b) { return b ? "True" : "False"; }

}  // namespace

void CustomAdsScript::PrintRemoteValues() {
    Print::Message({Print::FirebaseTag,
                    ReviewBool, Boolean(GetRemoteValue(ReviewBool).BooleanValue()),
                    ShowVerbose, Boolean(GetRemoteValue(ShowVerbose).BooleanValue()),
                    STARTADTIME, Decimal(GetRemoteValue(STARTADTIME).DoubleValue()),
                    ADTIME, Decimal(GetRemoteValue(ADTIME).DoubleValue()),
                    NoActiveAd, Decimal(GetRemoteValue(NoActiveAd).DoubleValue()),
                    AdType, std::to_string(GetRemoteValue(AdType).LongValue()),
                    DirectInGame, Boolean(GetRemoteValue(DirectInGame).BooleanValue()),
                    ShowExtraAds, Boolean(GetRemoteValue(ShowExtraAds).BooleanValue()),
                    UpgradeBtnsShowLevel, std::to_string(GetRemoteValue(UpgradeBtnsShowLevel).LongValue())});
}

void CustomAdsScript::GameStartEvent() {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->GameStartEvent();
}

void CustomAdsScript::SendLevel_Start(int levelno, const std::string& LevelType) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendLevelStart(levelno, LevelType);
}

// The three end methods differ only in the outcome they pass. The level number is given with the
// start event alone.
void CustomAdsScript::SendLevel_EndWin(const std::string& LevelType) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendLevelEnd(MissionOverValue::Win, LevelType);
}

void CustomAdsScript::SendLevel_EndLose(const std::string& LevelType) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendLevelEnd(MissionOverValue::lose, LevelType);
}

void CustomAdsScript::SendLevel_EndLeave(const std::string& LevelType) {
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->SendLevelEnd(MissionOverValue::leave, LevelType);
}

void CustomAdsScript::OpenLink_RateUs() {
    if (GameLinks::Instance) GameLinks::Instance->OpenLink_RateUs();
}

void CustomAdsScript::OpenLink_MoreGames() {
    if (GameLinks::Instance) GameLinks::Instance->OpenLink_MoreGames();
}

void CustomAdsScript::OpenLink_PrivacyPolicy() {
    if (GameLinks::Instance) GameLinks::Instance->OpenLink_PrivacyPolicy();
}

// ===== ads, start-up and the pacing timer =====

// The ad manager, or empty when the framework is not in the scene (game tests without it).
Ref<AdsManager> CustomAdsScript::Ads() { return SDKManager::Instance ? SDKManager::Instance->adsManager : Ref<AdsManager>(); }

// The remaining time keeps falling below zero until a reset, and 0 already counts as expired. With
// 20 s loaded, the flag turns true in the first frame that brings the total elapsed time to 20 s.
// A reset shows in CanShowAdNow from the next Update on.
void CustomAdsScript::Update() {
    AdTimeExtra -= static_cast<double>(Time::deltaTime());
    CanShowAdNow = AdTimeExtra <= 0;
}

void CustomAdsScript::ResetTimerOnStartAdTime() {
    const double start = GetRemoteValue(STARTADTIME).DoubleValue();
    // The start value applies only when it is positive and the launch counter is exactly 1. With a
    // start value of 60 and AdTime 20, session 1 waits 60 s and session 2 waits 20 s; with -1,
    // both wait 20 s. The counter is 0 until StartMediationPlugin has raised it, so that call has
    // to come before this one on a first launch.
    AdTimeExtra = start > 0 && SeassionNumber() == 1 ? start : GetRemoteValue(ADTIME).DoubleValue();
}

void CustomAdsScript::ResetAdTimer() { AdTimeExtra = GetRemoteValue(ADTIME).DoubleValue(); }

// A missing store and a missing entry both read as 0, which means that no launch has been counted
// yet.
int CustomAdsScript::SeassionNumber() const {
    return PreferenceStore::HasCurrent() ? PreferenceStore::current().GetInt("SeasionNumber", 0) : 0;
}

void CustomAdsScript::SetSeassionNumber(int value) {
    if (PreferenceStore::HasCurrent()) PreferenceStore::current().SetInt("SeasionNumber", value);
}

void CustomAdsScript::StartMediationPlugin() {
    // The counter stops at its largest value: wrapping would make this device's next launch a "first" one.
    const int launches = SeassionNumber();
    SetSeassionNumber(launches < std::numeric_limits<int>::max() ? launches + 1 : launches);
    // The manager starts after the counter is stored, so code that runs during start-up already
    // reads the new number: 1 on the first launch.
    if (SDKManager::Instance) SDKManager::Instance->StartMediationPlugin();
}

// The returned function captures nothing and looks up the manager on each call. It can therefore
// be polled while start-up is still running, and it answers false as long as no manager exists.
std::function<bool()> CustomAdsScript::IsPluginInitialized() const {
    return [] {
        auto sdk = SDKManager::Instance;
        return sdk && sdk->pluginsInitializerScript->AllSDKInitialized == InitializationProcess::Successfull &&
               SDKManager::AppOpenShownOnMainMenu;
    };
}

void CustomAdsScript::ShowIntersitial(InterstitialType type, bool WithTimer, bool ResetTimer) {
    if (type != InterstitialType::Admob && type != InterstitialType::Mediation) return;
    // With WithTimer false the request passes even while the countdown is running. ResetTimer is
    // independent of this and only chooses whether the countdown starts again afterwards.
    if (WithTimer && !CanShowAdNow) return;
    if (!Ads()) return;
    AdsManager& ads = *Ads();
    if (type == InterstitialType::Mediation) {
        if (ResetTimer)
            ads.ShowIntersitial();
        else
            ads.ShowIntersitialWithoutEffectingTimer();
    } else {
        if (ResetTimer)
            ads.ShowAdmobIntersitial();
        else
            ads.ShowAdmobIntersitialWithoutEffectingTimer();
    }
}

void CustomAdsScript::ShowRewardedVideo(const std::string& EventTextToSend, RewardCallBack RewardCallBack) {
    // Without an ad manager the callback is discarded without being run.
    if (auto ads = Ads()) ads->ShowRewardedVideo(EventTextToSend, std::move(RewardCallBack));
}

void CustomAdsScript::ShowBanner(BannerType bannerType, BannerPosition adPosition,
                                 bool BannerOnBottomAndSqaureBannerOnTop) {
    if (auto ads = Ads()) ads->ShowBanner(bannerType, adPosition, BannerOnBottomAndSqaureBannerOnTop);
}

bool CustomAdsScript::IsInterstitialLoaded() const {
    return SDKManager::Instance && SDKManager::Instance->IsInterstitialLoaded();
}

bool CustomAdsScript::IsRewardedVideoLoaded() const { return SDKManager::Instance && SDKManager::Instance->IsVideoLoaded(); }

void CustomAdsScript::ShowAdOnPlayButtonSenario(int MissionValue) {
    // Shows on multiples of five: 5 and 10 pass, while 7 leaves a remainder of 2 and does not.
    // Zero is excluded by hand because 0 % 5 is also 0. The request goes straight to the ad
    // manager, so it does not wait for CanShowAdNow, yet it re-arms the timer.
    if (MissionValue != 0 && MissionValue % 5 == 0)
        if (auto ads = Ads()) ads->ShowIntersitial();
}
