#include "mediation/ads/CustomAdsScript.h"

#include <charconv>

#include "mediation/ads/AdsEnumerations.h"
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
