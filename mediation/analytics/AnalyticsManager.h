#pragma once
// AnalyticsManager: the framework's fan-out to GameAnalytics (progression, design, ad and error events),
// Adjust (ad revenue, the partner data-sharing consent) and Firebase Analytics (consent). It keeps the
// open level (one start, then one end) and hands the consent result to the services once per install.
// The first analytics manager stays; a later one destroys its own object.
//
// GameAnalytics and Adjust take events only once they have started (the plug-in sequence starts them
// after MAX and AdMob, whose start failures are reported as error events). An event raised before its
// service has started waits for it, in order, up to kMaxWaitingEvents per service (later ones are
// dropped with a log line), and is sent as soon as the service has started.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "mediation/ads/AdsEnumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

// What the AdMob SDK reports with a paid event.
struct AdValue {
    int64_t Value = 0;  // micros of the currency
    std::string CurrencyCode = "USD";
};

// What MAX reports with a revenue-paid callback.
struct MaxAdInfo {
    double Revenue = 0;
    std::string NetworkName;
    std::string AdUnitIdentifier;
};

class Adjust;
class GameAnalytics;

class AnalyticsManager : public Behaviour {
public:
    static Ref<AnalyticsManager> Instance;
    static bool LevelStartEventIsSent;

    bool IsLevelFinsishEventSent = false;  // no operation reads or writes it
    int32_t currentLevel = 0;
    float timer = 0;
    bool StartTimer = false;
    int32_t ISGDPRAPPLIES = 0;
    char16_t ISPERSONALIZEDADS = 0;

    void GameStartEvent();
    void SendLevelStart(int levelno, const std::string& LevelType);
    void SendLevelEnd(MissionOverValue value, const std::string& LevelType);
    void ResetLevelEventValues();
    void MissionStart_Game_Analytic_calls(int MissionNumber, const std::string& mode);
    void MissionWin_Game_Analytic_calls(int MissionNumber, const std::string& mode);
    void MissionLose_Game_Analytic_calls(int MissionNumber, const std::string& mode);

    void SendErrorsEvent(const std::string& error);
    void SendAdsEvent(AdsType adsType, AdsCall adsCall);
    void SendNativeAdsEvent(AdsType adsType, AdsCall adsCall);
    void SendRewardedVideoEvent(const std::string& adsounrce, const std::string& type);
    void PaidEventAdmob(const AdValue& admobAd, AdFormat format);
    void PaidEventMediation(const MaxAdInfo& maxAd, AdFormat format);
    static std::string AdFormatValue(int af);
    static std::string GetValue(MissionOverValue value);

    // AdMob's paid value in micros as dollars, computed in double precision.
    static double MicrosToRevenue(int64_t micros);
    // An ad event's placement made from a rewarded video's reason text: the reason without the
    // characters GameAnalytics does not take in a placement (and without the separators this leaves at
    // either end), at most 64 characters; "rewarded_video" when nothing is left. "@_Upgrade_Speed" is
    // sent as "Upgrade_Speed".
    static std::string AdPlacement(const std::string& reason);

    static constexpr size_t kMaxWaitingEvents = 64;
    size_t waitingEvents() const { return waitingForGameAnalytics_.size() + waitingForAdjust_.size(); }

    void SetConsentParameters(int32_t gdpr_region, char16_t personalized_ads);
    void ConsentCallBack();
    void FirebaseConsentEvent(char16_t ad_Personalization);
    void AdjustConsentEvent(const std::string& isEurArea, char16_t is_personalized_ads);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    using Waiting = std::deque<std::function<void()>>;
    void ToGameAnalytics(std::function<void(GameAnalytics&)> send);
    void ToAdjust(std::function<void(Adjust&)> send);
    void SendWhenStarted(Waiting& waiting, bool started, const char* service, std::function<void()> send);
    void SendWaiting();

    Waiting waitingForGameAnalytics_;
    Waiting waitingForAdjust_;
};
