/*
 * Turns level, ad, revenue and consent events into calls on the analytics services. Event methods
 * build their values at once and wrap the service call in a closure, which ToGameAnalytics or
 * ToAdjust runs immediately or puts in that service's queue; Update drains both queues each frame.
 * LevelStartEventIsSent pairs a level's start with its end: a start is ignored while a level is
 * open, and an end while none is. ConsentCallBack passes on the stored consent values, so they
 * must be set before it runs.
 */
#include "mediation/analytics/AnalyticsManager.h"

#include <cctype>
#include <string_view>

#include "mediation/analytics/FirebaseManager.h"
#include "mediation/analytics/GDPRConsentHandler.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/Print.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/Adjust.h"
#include "platform/sdk/GameAnalytics.h"
#include "platform/sdk/MaxSdk.h"

Ref<AnalyticsManager> AnalyticsManager::Instance;
bool AnalyticsManager::LevelStartEventIsSent = false;

namespace {

GameAnalytics& GA() { return GameAnalytics::current(); }
Adjust& AdjustSdk() { return Adjust::current(); }

// Zero means no answer was stored and gives an empty text, so the log line never carries a NUL
// character.
std::string OneChar(char16_t c) { return c == 0 ? std::string() : std::string(1, static_cast<char>(c)); }

}  // namespace

void AnalyticsManager::Start() {
    LevelStartEventIsSent = false;
    if (!Instance)
        Instance = this;
    else
        GameObject::Destroy(gameObject());
}

void AnalyticsManager::Update() {
    if (StartTimer) timer += Engine::current().deltaTime();
    SendWaiting();
}

// Sends at once only when the service runs and nothing is ahead in its queue. Otherwise the event
// goes to the back, so events reach the service in the order they were raised. The service name is
// used only in the log line.
void AnalyticsManager::SendWhenStarted(Waiting& waiting, bool started, const char* service,
                                       std::function<void()> send) {
    if (started && waiting.empty()) return send();
    if (waiting.size() >= kMaxWaitingEvents) {
        Print::Message({Print::AnalyticsCall, service, "has not started; event dropped, the queue is full"});
        return;
    }
    waiting.push_back(std::move(send));
    // The service has started but older events were still queued; draining now sends those first
    // and this one last, without waiting for the next frame.
    if (started) SendWaiting();
}

void AnalyticsManager::SendWaiting() {
    auto drain = [](Waiting& waiting, bool started) {
        while (started && !waiting.empty()) {
            auto send = std::move(waiting.front());
            // The event leaves the queue before it runs, so if sending it raises another event and
            // drains again, this one is not sent twice.
            waiting.pop_front();
            send();
        }
    };
    drain(waitingForGameAnalytics_, GA().initialized());
    drain(waitingForAdjust_, AdjustSdk().initialized());
}

// Wraps the call so that the service is looked up when the event is sent, not when it is raised.
// Callers must capture by value, because the closure can outlive their arguments.
void AnalyticsManager::ToGameAnalytics(std::function<void(GameAnalytics&)> send) {
    SendWhenStarted(waitingForGameAnalytics_, GA().initialized(), "GameAnalytics",
                    [send = std::move(send)] { send(GA()); });
}

void AnalyticsManager::ToAdjust(std::function<void(Adjust&)> send) {
    SendWhenStarted(waitingForAdjust_, AdjustSdk().initialized(), "Adjust",
                    [send = std::move(send)] { send(AdjustSdk()); });
}

// Closes a level still open at quit. With leave, SendLevelEnd sends no progression event and only
// resets the level state and logs.
void AnalyticsManager::OnApplicationQuit() {
    if (LevelStartEventIsSent) SendLevelEnd(MissionOverValue::leave, "normal");
}

void AnalyticsManager::GameStartEvent() {
    ToGameAnalytics([](GameAnalytics& ga) { ga.NewDesignEvent("Game_Started"); });
}

// Opens a level. The number is kept in currentLevel because SendLevelEnd takes none; a second
// start before the end changes nothing, not even the number.
void AnalyticsManager::SendLevelStart(int levelno, const std::string& LevelType) {
    if (LevelStartEventIsSent) return;
    StartTimer = true;
    currentLevel = levelno;
    MissionStart_Game_Analytic_calls(levelno, LevelType);
    LevelStartEventIsSent = true;
    Print::Message({Print::AnalyticsCall, "Level_Started", std::to_string(levelno), "Mode", LevelType});
}

// Closes the open level. Only lose and Win send a progression event, and they do so before
// currentLevel is set back to 0, since the event id is built from it.
void AnalyticsManager::SendLevelEnd(MissionOverValue value, const std::string& LevelType) {
    if (!LevelStartEventIsSent) return;
    StartTimer = false;
    if (value == MissionOverValue::lose) MissionLose_Game_Analytic_calls(currentLevel, LevelType);
    if (value == MissionOverValue::Win) MissionWin_Game_Analytic_calls(currentLevel, LevelType);
    LevelStartEventIsSent = false;
    currentLevel = 0;
    timer = 0;
    Print::Message({Print::AnalyticsCall, "Level_Finished", ToString(value), "Mode", LevelType});
}

// Drops the open level without any event or log line, so the next SendLevelStart is accepted.
void AnalyticsManager::ResetLevelEventValues() {
    LevelStartEventIsSent = false;
    StartTimer = false;
    currentLevel = 0;
    timer = 0;
}

// Level 3 in mode "normal" gives "Start_Level_3_normal". The win and lose events differ only in
// the first word and the status, so the three ids of a level line up.
void AnalyticsManager::MissionStart_Game_Analytic_calls(int MissionNumber, const std::string& mode) {
    const std::string id = "Start_Level_" + std::to_string(MissionNumber) + "_" + mode;
    ToGameAnalytics([id](GameAnalytics& ga) { ga.NewProgressionEvent(GAProgressionStatus::Start, id); });
}

void AnalyticsManager::MissionWin_Game_Analytic_calls(int MissionNumber, const std::string& mode) {
    const std::string id = "Win_Level_" + std::to_string(MissionNumber) + "_" + mode;
    ToGameAnalytics([id](GameAnalytics& ga) { ga.NewProgressionEvent(GAProgressionStatus::Complete, id); });
}

void AnalyticsManager::MissionLose_Game_Analytic_calls(int MissionNumber, const std::string& mode) {
    const std::string id = "Lose_Level_" + std::to_string(MissionNumber) + "_" + mode;
    ToGameAnalytics([id](GameAnalytics& ga) { ga.NewProgressionEvent(GAProgressionStatus::Fail, id); });
}

// The text is joined directly to the prefix with no separator, and a different prefix is used in
// the log than in the event.
void AnalyticsManager::SendErrorsEvent(const std::string& error) {
    const std::string message = "all_try_catch_erros" + error;
    ToGameAnalytics([message](GameAnalytics& ga) { ga.NewErrorEvent(GAErrorSeverity::Critical, message); });
    Print::Message({Print::AnalyticsCall, "All Try Catch Errors", "Mediation_Plugin_Error" + error});
}

// Only impressions are reported; other ad calls return without an event. Any type other than
// Mediation is counted as "admob".
void AnalyticsManager::SendAdsEvent(AdsType adsType, AdsCall adsCall) {
    if (adsCall != AdsCall::Impression) return;
    const char* sdk = adsType == AdsType::Mediation ? "max" : "admob";
    ToGameAnalytics(
        [sdk](GameAnalytics& ga) { ga.NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, sdk, "intersitial"); });
}

void AnalyticsManager::SendNativeAdsEvent(AdsType adsType, AdsCall adsCall) {
    if (adsCall != AdsCall::Impression) return;
    const char* sdk = adsType == AdsType::Mediation ? "max" : "admob";
    ToGameAnalytics(
        [sdk](GameAnalytics& ga) { ga.NewAdEvent(GAAdAction::Show, GAAdType::Undefined, sdk, "nativeads"); });
}

void AnalyticsManager::SendRewardedVideoEvent(const std::string& adsounrce, const std::string& type) {
    const std::string placement = AdPlacement(type);
    ToGameAnalytics([adsounrce, placement](GameAnalytics& ga) {
        ga.NewAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, adsounrce, placement);
    });
}

// Worked through for "@_Upgrade_Speed": the @ is dropped, leaving 14 characters; the first kept
// position is 1 and the last 13, so 13 characters from position 1 give "Upgrade_Speed". Brackets
// and !? are allowed but not trimmed at the ends.
std::string AnalyticsManager::AdPlacement(const std::string& reason) {
    std::string placement;
    for (char c : reason)
        if (std::isalnum(static_cast<unsigned char>(c)) ||
            std::string_view(" -_.()!?").find(c) != std::string_view::npos)
            placement += c;
    const size_t first = placement.find_first_not_of(" _-.");
    // Reached when the reason is empty or holds nothing but separators and dropped characters; the
    // event then still has a placement.
    if (first == std::string::npos) return "rewarded_video";
    placement = placement.substr(first, placement.find_last_not_of(" _-.") - first + 1);
    return placement.substr(0, 64);
}

// 2500 micros become 0.0025. The cast comes first because dividing as integers would lose
// everything below one whole unit.
double AnalyticsManager::MicrosToRevenue(int64_t micros) { return static_cast<double>(micros) / 1000000.0; }

// An empty currency code falls back to USD. The revenue is captured by value because it may wait
// in the queue after the SDK's object is gone.
void AnalyticsManager::PaidEventAdmob(const AdValue& admobAd, AdFormat /*format*/) {
    AdjustAdRevenue revenue;
    revenue.source = "admob_sdk";
    // AdMob's paid value is in the currency of the account's earnings, which it names.
    revenue.SetRevenue(MicrosToRevenue(admobAd.Value), admobAd.CurrencyCode.empty() ? "USD" : admobAd.CurrencyCode);
    ToAdjust([revenue](Adjust& adjust) { adjust.TrackAdRevenue(revenue); });
}

// The currency is fixed to USD, as MaxAdInfo carries none. The unit is the format's name, an
// underscore and the ad unit identifier, so revenue can be told apart by format.
void AnalyticsManager::PaidEventMediation(const MaxAdInfo& maxAd, AdFormat format) {
    AdjustAdRevenue revenue;
    revenue.source = "applovin_max_sdk";
    revenue.SetRevenue(maxAd.Revenue, "USD");
    revenue.adRevenueNetwork = maxAd.NetworkName;
    revenue.adRevenueUnit = std::string(ToString(format)) + "_" + maxAd.AdUnitIdentifier;
    ToAdjust([revenue](Adjust& adjust) { adjust.TrackAdRevenue(revenue); });
}

// Only 0 to 5 are cast to the enumeration; -1 or 6 gives the text "null" instead of an invalid
// value.
std::string AnalyticsManager::AdFormatValue(int af) {
    if (af < 0 || af > 5) return "null";
    return ToString(static_cast<AdFormat>(af));
}

std::string AnalyticsManager::GetValue(MissionOverValue value) {
    switch (value) {
        case MissionOverValue::Win: return "win";
        case MissionOverValue::lose: return "lose";
        case MissionOverValue::leave: return "leave";
    }
    return "";
}

void AnalyticsManager::SetConsentParameters(int32_t gdpr_region, char16_t personalized_ads) {
    ISGDPRAPPLIES = gdpr_region;
    ISPERSONALIZEDADS = personalized_ads;
}

// Does nothing until the consent step has ended in Successfull, and nothing again once the stored
// flag is non-zero. The flag is set after the calls to the services, so a return before them
// leaves the hand-over open for a later call.
void AnalyticsManager::ConsentCallBack() {
    auto sdk = SDKManager::Instance;
    if (!sdk || sdk->pluginsInitializerScript->GDPRInitialization != InitializationProcess::Successfull) return;
    int sent = GDPRConsentHandler::ConsentWasGatheredAndSent();
    Print::Message({Print::SDKTag, "ConsentWasGatheredAndSent", std::to_string(sent)});
    if (sent != 0) return;
    FirebaseConsentEvent(ISPERSONALIZEDADS);
    AdjustConsentEvent(std::to_string(ISGDPRAPPLIES), ISPERSONALIZEDADS);
    MaxSdk::current().SetHasUserConsent(true);  // MAX is always told that consent was given
    GDPRConsentHandler::SetConsentWasGatheredAndSent(1);
    Print::Message({Print::SDKTag, "Consent Has Been Sent", "ISGDPRAPPLIES", std::to_string(ISGDPRAPPLIES),
                    "ISPERSONALIZEDADS", OneChar(ISPERSONALIZEDADS)});
}

void AnalyticsManager::FirebaseConsentEvent(char16_t ad_Personalization) {
    if (SDKManager::Instance) SDKManager::Instance->firebaseManager->SendFirebaseConsentDetail(ad_Personalization);
}

// Only the character '1' counts as granted; '0' and the unset value 0 both send "0". The same
// answer is used for personalization and for user data, while the region is passed on as the text
// it came in.
void AnalyticsManager::AdjustConsentEvent(const std::string& isEurArea, char16_t is_personalized_ads) {
    std::string granted = is_personalized_ads == u'1' ? "1" : "0";
    AdjustThirdPartySharing sharing;  // the enabled flag is left unset
    sharing.AddGranularOption("google_dma", "eea", isEurArea);
    sharing.AddGranularOption("google_dma", "ad_personalization", granted);
    sharing.AddGranularOption("google_dma", "ad_user_data", granted);
    ToAdjust([sharing](Adjust& adjust) { adjust.TrackThirdPartySharing(sharing); });
}
