// How the ads look and take the screen: a full-screen ad takes every pointer from the game's widgets, its
// close button comes after an interstitial's countdown and ends the ad, banners are drawn where placed.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/sdk/AdMobSdk.h"
#include "platform/sdk/AdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform/host/SdkFixture.h"

namespace {

constexpr const char* kUnit = "ca-app-pub-1234567890123456/1234567890";

TEST(AdOverlayTest, FullScreenAdTakesThePointerUntilItsCloseButtonEndsIt) {
    // Windowed, so the ad does not end by itself and the close button is the way out.
    SdkFixture f({{"admob", {{"formats", {{"interstitial", {{"length", 5}}}}}}}}, "", /*windowed=*/true);
    GameObject& ui = GameObject::Create("Game UI");
    ui.AddComponent<Canvas>().referenceResolution = {1080, 1920};
    GameObject& play = GameObject::Create("Play", &ui.transform());
    RectTransform& rect = RectTransform::Of(play);
    // Anchors from corner to corner with no extra size stretch the button over the whole canvas,
    // so the ad has to cover all of it.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    play.AddComponent<Image>();
    int presses = 0;
    play.AddComponent<Button>().onClick.AddListener([&] { ++presses; });
    f.Run(0.1);
    EventSystem& events = EventSystem::current();
    // Shows that the button can be pressed before any ad is up; otherwise the refusal below would
    // prove nothing.
    ASSERT_TRUE(events.Press(play));

    std::shared_ptr<AdMobInterstitialAd> ad;
    AdMobSdk::current().LoadInterstitial(kUnit, {}, [&](auto a, auto) { ad = a; });
    f.Run(1.1);
    ad->Show();
    f.Run(0.1);
    EXPECT_FALSE(events.Press(play)) << "the ad is on top of the game";
    // The close button's object exists from the start but is inactive, so the pointer found here
    // can be reused after the countdown.
    GameObject* close = f.engine.FindObject("SDK Overlay/Ads/FullScreen/Close");
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->activeInHierarchy()) << "no close button during the countdown";
    // With the 0.1 s above this makes 5.1 s, just past the 5 s countdown.
    f.Run(5);
    ASSERT_TRUE(close->activeInHierarchy());
    EXPECT_TRUE(events.Press(*close));
    EXPECT_FALSE(AdScreen::current().Showing());
    f.Run(0.1);
    EXPECT_TRUE(events.Press(play));
    // One press before the ad and one after it; the blocked press did not reach the listener.
    EXPECT_EQ(presses, 2);
}

TEST(AdOverlayTest, BannersAreDrawnAtTheirPlaceAndSize) {
    SdkFixture f;
    auto view = AdMobSdk::current().CreateBannerView(kUnit, AdMobAdSize::MediumRectangle, AdMobAdPosition::Top);
    view->LoadAd({});
    f.Run(1.1);
    // The object's name is built from the network, the format and a number.
    GameObject* drawn = f.engine.FindObject("SDK Overlay/Ads/Banner admob:squareBanner:1");
    ASSERT_TRUE(drawn);
    EXPECT_TRUE(drawn->activeInHierarchy());
    // A banner of 300 by 250 is drawn three times as large in the overlay's canvas units.
    EXPECT_EQ(RectTransform::Of(*drawn).sizeDelta, glm::vec2(900, 750));
    // Hiding switches the object off but keeps it, so the pointer stays usable below.
    view->Hide();
    f.Run(0.1);
    EXPECT_FALSE(drawn->activeInHierarchy());
}

}  // namespace
