/*
 * Keeps the one full-screen ad that may be up and the banners by id. Show stops game time and
 * pauses the device; End or the per-frame Tick leads to Close, which restores them. Ads are timed
 * in real time, since the time scale is 0 under them.
 */
#include "platform/sdk/AdScreen.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/AdOverlay.h"

const char* FullScreenAdKindName(FullScreenAdKind kind) {
    switch (kind) {
        case FullScreenAdKind::Interstitial: return "interstitial";
        case FullScreenAdKind::Rewarded: return "rewarded";
        case FullScreenAdKind::AppOpen: return "app-open";
    }
    return "?";
}

AdScreen::AdScreen(Engine& engine)
    : engine_(engine), system_(engine_.AddSystem(SystemPhase::LateUpdate, [this] { Tick(); })) {}

AdScreen::~AdScreen() = default;

// Refuses a second ad instead of queueing it. The time scale is saved before it is set to 0, and
// current_ is set before Sync reads it.
bool AdScreen::Show(FullScreenAdRequest request) {
    if (current_) return false;
    current_ = OnScreen{std::move(request), engine_.realtimeSinceStartup(), false, engine_.timeScale()};
    ++shown_;
    AdOverlay::current().Sync();
    engine_.SetTimeScale(0);
    Device::current().Pause();
    return true;
}

bool AdScreen::personLooking() const { return SdkHost::current().windowed(); }

double AdScreen::Elapsed() const { return current_ ? engine_.realtimeSinceStartup() - current_->start : 0; }

bool AdScreen::Closable() const {
    if (!current_) return false;
    return current_->request.kind != FullScreenAdKind::Interstitial || Elapsed() >= current_->request.length;
}

bool AdScreen::End(bool watchToEnd) {
    if (!current_) return false;
    if (watchToEnd && current_->request.kind == FullScreenAdKind::Rewarded && !current_->watched) {
        current_->watched = true;
        // Calls a copy, because the handler may end the ad and so destroy the request that holds
        // the function.
        if (auto watched = current_->request.watched) watched();
    }
    if (current_) Close();
    return true;
}

void AdScreen::Tick() {
    if (!current_) return;
    const double elapsed = Elapsed();
    const FullScreenAdRequest& ad = current_->request;
    if (ad.kind == FullScreenAdKind::Rewarded && !current_->watched && elapsed >= ad.length) {
        current_->watched = true;
        if (auto watched = ad.watched) watched();
        if (!current_) return;
    }
    if (personLooking()) return;
    const FullScreenAdRequest& now = current_->request;
    const bool over = now.kind == FullScreenAdKind::Rewarded ? current_->watched : elapsed >= now.length;
    // With a length of 30 and closeAfter 1, closing early ends a rewarded ad after 1 s, unwatched.
    if (now.viewer.closeEarly ? elapsed >= now.viewer.closeAfter || over : over) Close();
}

// Clears the state and restores the time scale before the closed handler runs, so a Show from it
// succeeds and saves the game's scale, not 0.
void AdScreen::Close() {
    OnScreen ended = std::move(*current_);
    current_.reset();
    AdOverlay::current().Sync();
    engine_.SetTimeScale(ended.timeScale);
    if (ended.request.closed) ended.request.closed();
    // The closed handler may have put the next ad up; the game stays paused under it.
    if (!current_) Device::current().Resume();
}

void AdScreen::PlaceBanner(const std::string& id, const BannerPlacement& placement) {
    auto [it, added] = banners_.try_emplace(id, placement);
    // An unchanged placement leaves the version alone, which spares the overlay a rework.
    if (added || !(it->second == placement)) {
        it->second = placement;
        ++bannersVersion_;
    }
    if (placement.visible) AdOverlay::current();  // drawn above every game canvas
}

// Width 0 and height 50 at the top give (0, 0, 360, 50).
glm::vec4 AdScreen::BannerRect(const BannerPlacement& placement) {
    glm::vec2 size = placement.size;
    if (size.x <= 0) size.x = kScreenSize.x;  // adaptive: the screen's full width
    glm::vec2 corner;
    if (placement.fixed) {
        corner = *placement.fixed;
    } else {
        corner.x = (kScreenSize.x - size.x) / 2;
        corner.y = placement.top ? 0 : kScreenSize.y - size.y;
    }
    return {corner.x, corner.y, size.x, size.y};
}
