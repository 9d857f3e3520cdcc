#pragma once
// FrameworkContent: the authored settings of the advertising and analytics framework
// (content/sdk/framework.json): the plug-in start order, the start-up ad request time-out, the memory
// gates, the Adjust app token and the store links.

#include <filesystem>
#include <string>
#include <vector>

#include "mediation/startup/PluginsInUse.h"

struct FrameworkContent {
    std::vector<PluginsInUse> pluginOrder{PluginsInUse::Max,    PluginsInUse::Admob,    PluginsInUse::GA,
                                          PluginsInUse::Adjust, PluginsInUse::Firebase, PluginsInUse::GDPR};
    int adRequestTimeOut = 5;
    bool deviceCheck = true;
    bool deviceAbove2GB = true;
    std::string adjustAppToken;
    std::string rateUs, moreGames, privacyPolicy;

    // Throws ContentError naming the file and the field.
    static FrameworkContent Load(const std::filesystem::path& file);
};
