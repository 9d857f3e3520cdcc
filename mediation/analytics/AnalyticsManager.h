#pragma once
// AnalyticsManager: the framework's fan-out to GameAnalytics (progression, design, ad and error events),
// Adjust (ad revenue, the partner data-sharing consent) and Firebase Analytics (consent). It keeps the
// open level (one start, then one end) and hands the consent result to the services once per install.
// The first analytics manager stays; a later one destroys its own object.

#include <cstdint>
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

    void SetConsentParameters(int32_t gdpr_region, char16_t personalized_ads);
    void ConsentCallBack();
    void FirebaseConsentEvent(char16_t ad_Personalization);
    void AdjustConsentEvent(const std::string& isEurArea, char16_t is_personalized_ads);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
};
