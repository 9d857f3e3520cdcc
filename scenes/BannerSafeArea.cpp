#include "scenes/BannerSafeArea.h"

#include <algorithm>

#include "platform/sdk/AdScreen.h"
#include "platform/ui/EventSystem.h"

glm::vec2 BannerSafeArea::Insets(glm::vec2 screenPixels) {
    // Banners are placed in the SDK's units of a 360 × 640 portrait screen, drawn on a 1080 × 1920
    // canvas scaled to fit the window, as the game's own canvases are.
    const float perUnit = 1080.0f / AdScreen::kScreenSize.x * std::min(screenPixels.x / 1080, screenPixels.y / 1920);
    glm::vec2 strips(0);
    for (const auto& [id, banner] : AdScreen::current().banners()) {
        if (!banner.visible) continue;
        const glm::vec4 r = AdScreen::BannerRect(banner);  // x, y (down), width, height
        if (r.y + r.w / 2 >= AdScreen::kScreenSize.y / 2)
            strips.x = std::max(strips.x, (AdScreen::kScreenSize.y - r.y) * perUnit);
        else
            strips.y = std::max(strips.y, (r.y + r.w) * perUnit);
    }
    return strips;
}

void BannerSafeArea::Awake() { Apply(); }

void BannerSafeArea::LateUpdate() { Apply(); }

void BannerSafeArea::Apply() {
    EventSystem& events = EventSystem::current();
    const AdScreen& screen = AdScreen::current();
    if (screen.bannersVersion() == bannersVersion_ && events.screenSize() == screen_) return;
    bannersVersion_ = screen.bannersVersion();
    screen_ = events.screenSize();
    events.SetSafeInsets(Insets(screen_));
}
