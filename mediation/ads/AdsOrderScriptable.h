#pragma once
// AdsOrderScriptable: the authored order of the start-up ad requests (content/sdk/ads.json, "AdsCallingOrder").

#include <string>
#include <vector>

struct AdsOrderScriptable {
    std::vector<std::string> AdsCallingOrder;
};
