#pragma once
// BannerSafeArea: keeps the screens clear of the banner ads. Whenever the banners on the device's screen
// change (or the window's size does), it sets the UI's safe-area insets to the strips they take at the
// bottom and the top of the window, so every canvas within the safe area lays out above and below them
// and no banner covers a control. Lives on the UI scene's canvas.

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

struct BannerPlacement;

class BannerSafeArea : public Behaviour {
public:
    // The strips (bottom, top) that the visible banners take on a window of `screenPixels`, in pixels.
    static glm::vec2 Insets(glm::vec2 screenPixels);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Apply();
    uint64_t bannersVersion_ = ~uint64_t{0};
    glm::vec2 screen_{0};
};
