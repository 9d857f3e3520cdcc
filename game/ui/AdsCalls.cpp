/*
 * Forwards both requests to replaceable static hooks; with no hook set, a call does nothing and
 * its callback is dropped unrun.
 */
#include "game/ui/AdsCalls.h"

std::function<void(const std::string&, AdsCalls::Callback)> AdsCalls::rewardedVideoStandIn;
std::function<void()> AdsCalls::rateUsStandIn;

void AdsCalls::ShowRewardedVideo(const std::string& EventTextToSend, Callback callback) {
    if (rewardedVideoStandIn) rewardedVideoStandIn(EventTextToSend, std::move(callback));
}

void AdsCalls::OpenLink_RateUs() {
    if (rateUsStandIn) rateUsStandIn();
}
