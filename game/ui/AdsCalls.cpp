#include "game/ui/AdsCalls.h"

std::function<void(const std::string&, AdsCalls::Callback)> AdsCalls::rewardedVideoStandIn;
std::function<std::optional<int64_t>(const std::string&)> AdsCalls::remoteIntStandIn;
std::function<void()> AdsCalls::rateUsStandIn;

void AdsCalls::ShowRewardedVideo(const std::string& EventTextToSend, Callback callback) {
    if (rewardedVideoStandIn) rewardedVideoStandIn(EventTextToSend, std::move(callback));
}

std::optional<int64_t> AdsCalls::GetRemoteInt(const std::string& key) {
    if (remoteIntStandIn) return remoteIntStandIn(key);
    return std::nullopt;
}

void AdsCalls::OpenLink_RateUs() {
    if (rateUsStandIn) rateUsStandIn();
}
