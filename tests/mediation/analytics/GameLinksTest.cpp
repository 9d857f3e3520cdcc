/*
 * Opens links through the facade with and without a GameLinks component and compares the actions
 * the simulated device recorded.
 */
#include <gtest/gtest.h>

#include "mediation/analytics/GameLinks.h"
#include "platform/host/Device.h"
#include "tests/mediation/startup/FrameworkFixture.h"

namespace {

TEST(GameLinksTest, TheFacadeOpensTheConfiguredLinksUncheckedAndNothingWithoutGameLinks) {
    FrameworkFixture fx;
    Device& device = Device::current();
    fx.facade->OpenLink_RateUs();
    EXPECT_TRUE(device.actions().empty()) << "a scene without GameLinks cannot open links";

    auto& links = GameObject::Create("Links").AddComponent<GameLinks>();
    // The links are filled in after the component was added, so the facade has to read them at the
    // time of the call.
    links.RateUs = "market://details?id=com.quillfen.tarnwick";
    links.PrivacyPolicy = "https://quillfen.example/privacy";
    GameObject::Create("Later").AddComponent<GameLinks>().RateUs = "https://other.example";
    fx.facade->OpenLink_RateUs();
    // MoreGames is never set, which gives the bare "open-link: " entry below.
    fx.facade->OpenLink_MoreGames();
    fx.facade->OpenLink_PrivacyPolicy();
    EXPECT_EQ(device.actions(),
              (std::vector<std::string>{"open-link: market://details?id=com.quillfen.tarnwick",
                                        "open-link: ", "open-link: https://quillfen.example/privacy"}))
        << "the first GameLinks stays published; an empty link goes to the platform unchanged";
}

}  // namespace
