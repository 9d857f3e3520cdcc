#pragma once
// AdScreen: the device's screen as the ad networks' stand-ins use it (an engine service). It holds the
// one full-screen ad on screen and every banner with its place, and it plays the viewer.
//
// A full-screen ad, while up, takes the screen the way a real ad activity does: the game goes through
// its pause entry point (Device::Pause, OnApplicationPause(true)) and game time stops (time scale 0); when the ad ends
// the time scale comes back and the game resumes (OnApplicationPause(false)) after the network's closed
// event. The ad runs on real time: an interstitial can be closed once its countdown is over, a rewarded
// video pays (its `watched` callback) only when it has run its whole length, an app-open ad can be
// closed at once.
//
// Who ends it: a person (the window's close button, or the automation's End) when one is looking;
// otherwise the viewer of the network's profile, which watches to the end (a rewarded video is closed the
// moment it has paid, an interstitial when its countdown is over, an app-open ad after its length) or
// closes the ad after `closeAfter` seconds.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"
#include "platform/sdk/AdNetworkStandIn.h"

class Engine;

enum class FullScreenAdKind { Interstitial, Rewarded, AppOpen };
const char* FullScreenAdKindName(FullScreenAdKind kind);

struct FullScreenAdRequest {
    FullScreenAdKind kind = FullScreenAdKind::Interstitial;
    std::string network;  // "AdMob" or "MAX"
    std::string source;   // the serving network's name, shown on the ad
    double length = 5;    // countdown, video length or app-open time, in real seconds
    AdViewerProfile viewer;
    std::function<void()> watched;  // a rewarded video has run its whole length
    std::function<void()> closed;   // the ad is gone; the game resumes right after
};

// A banner as it is placed on the screen, in the SDK's screen units (density-independent pixels of a
// 360 × 640 portrait screen, y down): named at the top or bottom centre, or at a fixed top-left point.
struct BannerPlacement {
    std::string network;
    bool square = false;  // 300 × 250 medium rectangle; otherwise a strip across the screen
    glm::vec2 size{320, 50};
    bool top = false;
    std::optional<glm::vec2> fixed;
    bool visible = false;
    bool filled = false;  // its ad has arrived (an empty view shows as a frame)
    bool operator==(const BannerPlacement&) const = default;
};

class AdScreen : public EngineService<AdScreen> {
public:
    explicit AdScreen(Engine& engine);
    ~AdScreen();
    AdScreen(const AdScreen&) = delete;
    AdScreen& operator=(const AdScreen&) = delete;

    static constexpr glm::vec2 kScreenSize{360, 640};

    // Puts a full-screen ad up; false (nothing happens) when one is already up.
    bool Show(FullScreenAdRequest request);
    bool Showing() const { return current_.has_value(); }
    const FullScreenAdRequest* ad() const { return current_ ? &current_->request : nullptr; }
    double Elapsed() const;
    // Whether the person may close the ad now (an interstitial only after its countdown).
    bool Closable() const;
    bool Watched() const { return current_ && current_->watched; }
    // Ends the ad on screen as a viewer would: watched to its end (a rewarded video pays first) or closed
    // now. False when no full-screen ad is up.
    bool End(bool watchToEnd);

    // A person is looking (the game runs in a window): the profile's viewer then never ends an ad.
    bool personLooking() const;

    // Banners, by the id their view chose.
    void PlaceBanner(const std::string& id, const BannerPlacement& placement);
    void RemoveBanner(const std::string& id) {
        if (banners_.erase(id) > 0) ++bannersVersion_;
    }
    const std::map<std::string, BannerPlacement>& banners() const { return banners_; }
    // Moves whenever a banner is placed differently, added or removed.
    uint64_t bannersVersion() const { return bannersVersion_; }
    // The banner's rect on the SDK's screen (top-left corner and size, y down).
    static glm::vec4 BannerRect(const BannerPlacement& placement);

    // Full-screen ads shown since start (for tests and tools).
    int shownCount() const { return shown_; }

private:
    struct OnScreen {
        FullScreenAdRequest request;
        double start = 0;
        bool watched = false;
        float timeScale = 1;
    };
    void Tick();
    void Close();

    Engine& engine_;
    Registration system_;
    std::optional<OnScreen> current_;
    bool closing_ = false;
    int shown_ = 0;
    std::map<std::string, BannerPlacement> banners_;
    uint64_t bannersVersion_ = 0;
};
