/*
 * Passes the link strings to the device's open-URL call through one helper, which turns a standard
 * exception into a log line.
 */
#include "mediation/analytics/GameLinks.h"

#include <exception>

#include "mediation/startup/Print.h"
#include "platform/engine/Engine.h"
#include "platform/host/Device.h"

Ref<GameLinks> GameLinks::Instance;

void GameLinks::Awake() {
    // The first instance to wake takes the slot; a later one leaves a live reference alone.
    if (!Instance) Instance = this;
}

void GameLinks::Open(const std::string& link) {
    try {
        Device::current().OpenUrl(link);
    } catch (const std::exception& e) {
        Print::Message({Print::ErrorTag, "OpenURL", e.what()});  // the desktop cannot open it; the game goes on
    }
}

void GameLinks::OpenLink_RateUs() { Open(RateUs); }
void GameLinks::OpenLink_MoreGames() { Open(MoreGames); }
void GameLinks::OpenLink_PrivacyPolicy() { Open(PrivacyPolicy); }
