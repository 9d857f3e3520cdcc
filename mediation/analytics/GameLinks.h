#pragma once
// GameLinks: the game's three outward links (rate the game, more games, privacy policy), opened with the
// platform's open-link call as they are configured, without checks.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameLinks : public Behaviour {
public:
    static Ref<GameLinks> Instance;

    std::string RateUs;
    std::string MoreGames;
    std::string PrivacyPolicy;

    void OpenLink_RateUs();
    void OpenLink_MoreGames();
    void OpenLink_PrivacyPolicy();

protected:
    void Awake() override;

private:
    static void Open(const std::string& link);
};
