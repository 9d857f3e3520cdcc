#pragma once
// GameAnalytics: the stand-in of the GameAnalytics SDK (GameAnalytics::current()).
//
// Events are checked against GameAnalytics' published rules and recorded in the outbox (service
// "GameAnalytics") in the shape its collector receives, or rejected with the rule they broke:
//   - nothing is accepted before Initialize()
//   - design events: an id of 1 to 5 segments separated by ':', each 1 to 32 characters
//   - progression events: status Start, Complete or Fail; one to three levels, each 1 to 64 characters,
//     a later level only after an earlier one
//   - error events: a severity (Debug, Info, Warning, Error, Critical); a message of at most 8192 characters
//   - ad events: an action and an ad type other than Undefined; an SDK name of lower-case letters,
//     digits and underscores; a placement of 1 to 64 characters
// Every text may hold only letters, digits, spaces and - _ . ( ) ! ? (design-id segments and levels),
// as GameAnalytics' validator allows.

#include <optional>
#include <string>

#include "platform/engine/EngineService.h"

class Engine;
class SdkHost;

enum class GAProgressionStatus { Undefined, Start, Complete, Fail };
enum class GAErrorSeverity { Undefined, Debug, Info, Warning, Error, Critical };
enum class GAAdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class GAAdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen };

class GameAnalytics : public EngineService<GameAnalytics> {
public:
    explicit GameAnalytics(Engine& engine);

    static constexpr const char* Service = "GameAnalytics";

    void Initialize();
    bool initialized() const { return initialized_; }
    // Impression-level revenue from MAX is forwarded by the SDK itself once subscribed.
    void SubscribeMaxImpressions() { maxImpressions_ = true; }
    bool subscribedToMaxImpressions() const { return maxImpressions_; }
    void SetEnabledInfoLog(bool on) { infoLog_ = on; }
    void SetEnabledVerboseLog(bool on) { verboseLog_ = on; }
    bool verboseLog() const { return verboseLog_; }

    void NewDesignEvent(const std::string& eventId);
    void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                             const std::string& progression02 = "", const std::string& progression03 = "");
    void NewErrorEvent(GAErrorSeverity severity, const std::string& message);
    void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement);

    static std::optional<std::string> CheckDesign(const std::string& eventId);
    static std::optional<std::string> CheckProgression(GAProgressionStatus status, const std::string& p1,
                                                       const std::string& p2, const std::string& p3);

private:
    void Send(const std::string& event, const std::string& shape, std::optional<std::string> broken);

    SdkHost& host_;
    bool initialized_ = false;
    bool maxImpressions_ = false;
    bool infoLog_ = false;
    bool verboseLog_ = false;
};
