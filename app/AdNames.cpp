/*
 * Answers script queries about ads and plug-ins by name and lets a script end the ad on screen.
 * Read tries the fixed names first, then the two prefixed families, and returns the value as text,
 * or nullopt with the reason in error. Knows checks only the shape of a name, so a name it accepts
 * can still fail in Read. Nothing is kept here: each answer comes from the manager singletons or
 * the current AdScreen.
 */
#include "app/AdNames.h"

#include <sstream>

#include "mediation/ads/AdsManager.h"
#include "mediation/ads/CustomAdsScript.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/AdScreen.h"

bool AdNames::Knows(const std::string& name) {
    return name.rfind("ad:", 0) == 0 || name == "ad-showing" || name == "banner-shown" || name == "ad-timer" ||
           name == "launches" || name.rfind("plugin:", 0) == 0;
}

// Whatever matches no earlier branch is taken as plugin:NAME, so callers must let Knows filter
// names first; the cut at character 7 throws on a shorter string.
std::optional<std::string> AdNames::Read(Engine& engine, const std::string& name, std::string& error) {
    auto sdk = SDKManager::Instance;
    if (name == "ad-showing") return std::string(AdShown(engine) ? "true" : "false");
    if (name == "banner-shown") {
        bool simple = false, square = false;
        // Hidden banners do not count, and two visible square ones still read as "square".
        for (const auto& [id, banner] : AdScreen::current().banners())
            if (banner.visible) (banner.square ? square : simple) = true;
        return std::string(simple && square ? "both" : simple ? "simple" : square ? "square" : "none");
    }
    if (name == "ad-timer" || name == "launches") {
        auto facade = CustomAdsScript::Instance;
        if (!facade) {
            error = "'" + name + "' cannot be read now: there is no ads facade";
            return std::nullopt;
        }
        if (name == "launches") return std::to_string(facade->SeassionNumber());
        std::ostringstream s;
        s << facade->AdTimeExtraForDebug();
        return s.str();
    }
    if (name.rfind("ad:", 0) == 0) {
        if (!sdk) {
            error = "'" + name + "' cannot be read now: there is no ad manager";
            return std::nullopt;
        }
        // A null pointer here means the board has no such field.
        if (AdCallBack* state = sdk->adsManager->LoadState(name.substr(3))) return std::string(ToString(*state));
        std::string known;
        for (const auto& n : AdsManager::LoadStateNames()) known += (known.empty() ? "" : ", ") + n;
        error = "unknown load state '" + name.substr(3) + "' (" + known + ")";
        return std::nullopt;
    }
    // plugin:NAME
    if (!sdk) {
        error = "'" + name + "' cannot be read now: there is no plug-in sequence";
        return std::nullopt;
    }
    const std::string plugin = name.substr(7);
    auto& plugins = *sdk->pluginsInitializerScript;
    if (plugin == "All") return std::string(ToString(plugins.AllSDKInitialized));
    // Relies on GDPR being the last enumerator and the values running from 0 without gaps; a
    // plug-in added after it would not be found.
    for (int p = 0; p <= static_cast<int>(PluginsInUse::GDPR); ++p)
        if (plugin == ToString(static_cast<PluginsInUse>(p)))
            return std::string(ToString(plugins.StateOf(static_cast<PluginsInUse>(p))));
    error = "unknown plug-in '" + plugin + "' (Max, Admob, GA, Adjust, Firebase, GDPR, All)";
    return std::nullopt;
}

bool AdNames::AdShown(Engine& /*engine*/) { return AdScreen::current().Showing(); }

bool AdNames::EndAd(Engine& /*engine*/, bool watched, std::string& error) {
    if (AdScreen::current().End(watched)) return true;
    error = "no full-screen ad is on screen";
    return false;
}
