/*
 * Turns calls into JSON records and hands them to the host's outbox as accepted or rejected. Each
 * Track method builds its record first, even from bad input, and passes it to Send with the
 * payload rule it breaks, if there is one. Send adds the start-up rules and makes the final
 * choice, so InitSdk has to run before anything is accepted.
 */
#include "platform/sdk/Adjust.h"

#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"

namespace {

using Json = nlohmann::ordered_json;

bool ValidToken(const std::string& token) {
    if (token.size() != 12) return false;
    for (char c : token)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

const char* ToString(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Sandbox ? "Sandbox" : "Production";
}

Adjust::Adjust(Engine& /*engine*/) : host_(SdkHost::current()) {}

// A malformed token still counts as started, so later events are rejected for the token and not
// for a missing InitSdk. A second call replaces the whole configuration.
void Adjust::InitSdk(const AdjustConfig& config) {
    config_ = config;
    initialized_ = true;
    if (!ValidToken(config.appToken))
        host_.Error(Service, "the app token \"" + config.appToken + "\" is not 12 letters and digits; nothing is sent");
}

// Returns the first rule broken, or nothing when the revenue is acceptable. An unset amount is
// refused but 0 passes; NaN and infinity fail the finite test, and "usd" fails because the three
// letters must be upper case.
std::optional<std::string> Adjust::CheckAdRevenue(const AdjustAdRevenue& r) {
    if (r.source.empty()) return "ad revenue needs a source";
    if (!r.revenue) return "ad revenue needs an amount";
    if (!std::isfinite(*r.revenue) || *r.revenue < 0) return "the ad revenue amount must be a finite number of 0 or more";
    if (r.currency.size() != 3 || !std::isupper(static_cast<unsigned char>(r.currency[0])) ||
        !std::isupper(static_cast<unsigned char>(r.currency[1])) ||
        !std::isupper(static_cast<unsigned char>(r.currency[2])))
        return "the currency must be a three-letter code such as USD (\"" + r.currency + "\")";
    return std::nullopt;
}

// A broken payload rule from the caller takes precedence over the start-up rules, so the outbox
// gets one reason per event.
void Adjust::Send(const std::string& event, const std::string& shape, std::optional<std::string> broken) {
    if (!broken && !initialized_) broken = "Adjust is not started (InitSdk was not called)";
    if (!broken && !ValidToken(config_.appToken)) broken = "Adjust was started without a valid app token";
    if (broken) {
        host_.outbox().Reject(Service, event, *broken, shape);
        host_.Error(Service, "rejected " + event + ": " + *broken);
        return;
    }
    host_.outbox().Accept(Service, event, shape);
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& r) {
    Json shape{{"source", r.source}};
    // JSON has no NaN or infinity, so such an amount is recorded as text and stays visible in the
    // rejected record.
    if (r.revenue) shape["revenue"] = std::isfinite(*r.revenue) ? Json(*r.revenue) : Json("non-finite");
    shape["currency"] = r.currency;
    if (!r.adRevenueNetwork.empty()) shape["ad_revenue_network"] = r.adRevenueNetwork;
    if (!r.adRevenueUnit.empty()) shape["ad_revenue_unit"] = r.adRevenueUnit;
    if (!r.adRevenuePlacement.empty()) shape["ad_revenue_placement"] = r.adRevenuePlacement;
    shape["environment"] = ToString(config_.environment);
    Send("ad_revenue", shape.dump(), CheckAdRevenue(r));
}

void Adjust::TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) {
    Json options = Json::object();
    std::optional<std::string> broken;
    for (const auto& [partner, key, value] : sharing.granularOptions) {
        // The loop carries on after a bad option so that the record shows them all. A repeated
        // partner and key keeps the last value.
        if (partner.empty() || key.empty()) broken = "a granular option needs a partner name and a key";
        options[partner][key] = value;
    }
    Json shape = Json::object();
    if (sharing.isEnabled) shape["sharing"] = *sharing.isEnabled;
    shape["granular_options"] = options;
    shape["environment"] = ToString(config_.environment);
    Send("third_party_sharing", shape.dump(), broken);
}
