#pragma once
// AdsCalls: the screens' calls into the ads facade, in one place: rewarded videos, remote values and the
// rating link. Each call is skipped (no video, no value, no link) while the facade is absent.
//
// ShowRewardedVideo's `callback` runs only when the video's reward is granted; a video that is closed
// early or never shows grants nothing, and the caller's screen stays as it was.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class AdsCalls {
public:
    using Callback = std::function<void()>;

    static void ShowRewardedVideo(const std::string& EventTextToSend, Callback callback);
    // The remote value under `key` as a 64-bit integer; nullopt without the facade.
    static std::optional<int64_t> GetRemoteInt(const std::string& key);
    static void OpenLink_RateUs();

    // Stand-ins for the facade, for tests and tools while it is absent: each is used when set.
    static std::function<void(const std::string&, Callback)> rewardedVideoStandIn;
    static std::function<std::optional<int64_t>(const std::string&)> remoteIntStandIn;
    static std::function<void()> rateUsStandIn;
};
