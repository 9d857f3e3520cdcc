#pragma once
// Adjust: the stand-in of the Adjust SDK (Adjust::current()).
//
// InitSdk starts it with an app token (12 letters and digits) and an environment. What it then receives
// is recorded in the outbox (service "Adjust") or rejected with the rule it broke:
//   - nothing is accepted before InitSdk, or after InitSdk with a malformed app token
//   - ad revenue: a source, a finite amount of 0 or more and a three-letter currency code
//   - third-party sharing: every granular option with a partner name and a key

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/engine/EngineService.h"

class Engine;
class SdkHost;

enum class AdjustEnvironment { Sandbox, Production };
enum class AdjustLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

const char* ToString(AdjustEnvironment environment);

struct AdjustConfig {
    std::string appToken;
    AdjustEnvironment environment = AdjustEnvironment::Production;
    AdjustLogLevel logLevel = AdjustLogLevel::Info;
};

struct AdjustAdRevenue {
    std::string source;
    std::optional<double> revenue;
    std::string currency;
    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
};

struct AdjustThirdPartySharing {
    std::optional<bool> isEnabled;  // left unset: only the granular options are sent
    std::vector<std::tuple<std::string, std::string, std::string>> granularOptions;  // partner, key, value
    void AddGranularOption(std::string partner, std::string key, std::string value) {
        granularOptions.emplace_back(std::move(partner), std::move(key), std::move(value));
    }
};

class Adjust : public EngineService<Adjust> {
public:
    explicit Adjust(Engine& engine);

    static constexpr const char* Service = "Adjust";

    void InitSdk(const AdjustConfig& config);
    bool initialized() const { return initialized_; }
    const AdjustConfig& config() const { return config_; }
    void SetLogLevel(AdjustLogLevel level) { config_.logLevel = level; }

    void TrackAdRevenue(const AdjustAdRevenue& adRevenue);
    void TrackThirdPartySharing(const AdjustThirdPartySharing& sharing);

    static std::optional<std::string> CheckAdRevenue(const AdjustAdRevenue& adRevenue);

private:
    void Send(const std::string& event, const std::string& shape, std::optional<std::string> broken);

    SdkHost& host_;
    AdjustConfig config_;
    bool initialized_ = false;
};
