#pragma once
// AdsCalls: where the screens ask the ads facade for a rewarded video or the store's rating page.
//
// ShowRewardedVideo's `callback` runs only when the video's reward is granted; a video that is closed
// early or never shows grants nothing, and the caller's screen stays as it was.
//
// Until the facade is part of the game no video plays and no link opens, unless a stand-in is set
// (tests and tools).

#include <functional>
#include <string>

class AdsCalls {
public:
    using Callback = std::function<void()>;

    static void ShowRewardedVideo(const std::string& EventTextToSend, Callback callback);
    static void OpenLink_RateUs();

    static std::function<void(const std::string&, Callback)> rewardedVideoStandIn;
    static std::function<void()> rateUsStandIn;
};
