/*
 * Draws the state of AdScreen as nodes on the SDK overlay. The first call of current makes the
 * component and Build prepares a hidden full-screen panel; after that Update, or AdScreen
 * directly, calls Sync. Banner nodes are reworked only when AdScreen's version counter has moved
 * or a node is gone, while the full-screen panel is refreshed on each pass with an ad up. State
 * flows from AdScreen to here; the close button goes the other way, through AdScreen::End.
 */
#include "platform/sdk/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/host/Overlay.h"
#include "platform/sdk/AdScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Overlay units per SDK screen unit (1080 × 1920 over 360 × 640).
constexpr float kScale = 3;

// With takesPointer the image catches pointer input, as the shade, the close button and the
// banners do; the progress bar lets it through.
Image& Paint(GameObject& on, glm::vec4 color, bool takesPointer) {
    Image& image = on.AddComponent<Image>();
    image.color = color;
    image.raycastTarget = takesPointer;
    return image;
}

}  // namespace

// Searches the overlay's children instead of keeping a pointer, and passes over an object already
// marked for destruction, so a fresh one is built in its place.
AdOverlay& AdOverlay::current() {
    Overlay& overlay = Overlay::current();
    for (Transform* child : overlay.root().children())
        if (auto* found = child->gameObject().GetComponent<AdOverlay>();
            found && !child->gameObject().IsDestroyMarked())
            return *found;
    GameObject& go = Overlay::Fill("Ads", overlay.root());
    auto& ads = go.AddComponent<AdOverlay>();
    ads.Build();
    return ads;
}

void AdOverlay::Build() {
    if (built_) return;
    built_ = true;
    GameObject& full = Overlay::Fill("FullScreen", transform());
    shade_ = Paint(full, {0.06f, 0.07f, 0.1f, 1}, true);  // takes every pointer while the ad is up
    Overlay::Label(Overlay::Node("Title", full.transform(), {0.5f, 0.62f}, {0, 0}, {1000, 140}), "Advertisement", 96,
                   {1, 1, 1, 1}, true);
    source_ = Overlay::Label(Overlay::Node("Source", full.transform(), {0.5f, 0.62f}, {0, -130}, {1000, 80}), "", 48,
                             {0.75f, 0.78f, 0.85f, 1});
    countdown_ = Overlay::Label(Overlay::Node("Countdown", full.transform(), {0.5f, 0.4f}, {0, 0}, {1000, 90}), "", 56,
                                {1, 0.85f, 0.3f, 1});
    GameObject& progress = Overlay::Node("Progress", full.transform(), {0.5f, 0.33f}, {0, 0}, {840, 40});
    Paint(progress, {0.25f, 0.27f, 0.33f, 1}, false);
    GameObject& fill = Overlay::Fill("Fill", progress.transform());
    fill_ = Paint(fill, {0.3f, 0.8f, 0.4f, 1}, false);
    // Horizontal filling lets SyncFullScreen show progress by the fill amount alone, without
    // resizing the node.
    fill_->fillMethod = FillMethod::Horizontal;
    progress_ = progress;
    GameObject& close = Overlay::Node("Close", full.transform(), {1, 1}, {-140, -140}, {220, 120});
    Image& face = Paint(close, {0.85f, 0.22f, 0.22f, 1}, true);
    Button& button = close.AddComponent<Button>();
    button.targetGraphic = face;
    closeLabel_ = Overlay::Label(Overlay::Fill("Label", close.transform()), "Close", 44, {1, 1, 1, 1}, true);
    // False means the video was not watched to its end, so closing by this button does not itself
    // run the reward handler. The screen is looked up at the click, and nothing is captured.
    button.onClick.AddListener([] { AdScreen::current().End(false); });
    close_ = close;
    fullScreen_ = full;
    full.SetActive(false);
}

void AdOverlay::Update() { Sync(); }

void AdOverlay::Sync() {
    SyncBanners();
    SyncFullScreen();
}

void AdOverlay::SyncFullScreen() {
    AdScreen& screen = AdScreen::current();
    const FullScreenAdRequest* ad = screen.ad();
    if (!fullScreen_) return;
    fullScreen_->SetActive(ad != nullptr);
    if (!ad) return;
    // Kept on top of whatever was added since; moving what is already last would count as a change of
    // the hierarchy, and the UI's layout order would be made again every frame of the ad.
    for (Transform* t : {&transform(), &fullScreen_->transform()})
        if (t->parent() && t->GetSiblingIndex() != t->parent()->childCount() - 1) t->SetAsLastSibling();
    source_->text = ad->network + " · " + ad->source + " · " + FullScreenAdKindName(ad->kind);
    // Held at zero because an ad can stay up past its length. Rounding up then shows 1.8 s left as
    // 2, and 0 only once the time has run out.
    const double left = std::max(0.0, ad->length - screen.Elapsed());
    const int seconds = static_cast<int>(std::ceil(left));
    switch (ad->kind) {
        case FullScreenAdKind::Interstitial:
            countdown_->text = screen.Closable() ? "" : "Close in " + std::to_string(seconds);
            break;
        case FullScreenAdKind::Rewarded:
            countdown_->text = screen.Watched() ? "Reward granted" : "Reward in " + std::to_string(seconds) + " s";
            break;
        case FullScreenAdKind::AppOpen:
            countdown_->text = "Tap Close to continue";
            break;
    }
    progress_->SetActive(ad->kind == FullScreenAdKind::Rewarded);
    // A zero length would divide by zero, and time past the end is capped at a full bar: 7.5 s of
    // 30 gives 0.25.
    if (ad->length > 0) fill_->SetFillAmount(static_cast<float>(std::min(1.0, screen.Elapsed() / ad->length)));
    close_->SetActive(screen.Closable());
    closeLabel_->text = ad->kind == FullScreenAdKind::Rewarded && !screen.Watched() ? "Skip" : "Close";
}

// Works in two passes: first drop the entries whose banner was removed or whose node is gone, then
// create and update nodes for what is placed. A lost node of a banner still placed is thus made
// anew in the same call.
void AdOverlay::SyncBanners() {
    const AdScreen& screen = AdScreen::current();
    if (bannersVersion_ == screen.bannersVersion() &&
        std::all_of(banners_.begin(), banners_.end(), [](const auto& view) { return bool(view.second); }))
        return;
    bannersVersion_ = screen.bannersVersion();
    const auto& placed = screen.banners();
    for (auto it = banners_.begin(); it != banners_.end();) {
        if (!placed.count(it->first) || !it->second) {
            // The map holds only a reference, so the node has to be destroyed before its entry is
            // erased.
            if (it->second) GameObject::Destroy(*it->second);
            it = banners_.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& [id, banner] : placed) {
        // A new id gets an empty reference here, which the test below treats like a lost node.
        Ref<GameObject>& node = banners_[id];
        if (!node) {
            // Anchored at the top centre: the ad screen is a portrait device, centred in a wider window.
            GameObject& go = Overlay::Node("Banner " + id, transform(), {0.5f, 1}, {0, 0}, {1, 1});
            Paint(go, {1, 1, 1, 1}, true);
            Overlay::Label(Overlay::Fill("Label", go.transform()), "", 34, {0.1f, 0.1f, 0.1f, 1}, true);
            node = go;
        }
        // A hidden banner keeps its node, and its layout and text wait until it is visible again.
        node->SetActive(banner.visible);
        if (!banner.visible) continue;
        const glm::vec4 r = AdScreen::BannerRect(banner);
        RectTransform& rect = RectTransform::Of(*node);
        rect.sizeDelta = {r.z * kScale, r.w * kScale};
        // Turns a top-left corner with y downwards into the centre's offset from the top-centre
        // anchor, with y upwards. A 320 × 50 banner at (20, 590) has its centre at (180, 615),
        // which gives (0, -1845) and a size of 960 × 150.
        rect.SetAnchoredPosition({(r.x + r.z / 2 - AdScreen::kScreenSize.x / 2) * kScale, -(r.y + r.w / 2) * kScale});
        node->GetComponent<Image>()->color =
            banner.filled ? (banner.network == "MAX" ? glm::vec4{0.98f, 0.92f, 0.55f, 1} : glm::vec4{0.7f, 0.85f, 1, 1})
                          : glm::vec4{0.85f, 0.85f, 0.85f, 0.6f};
        // Finds the label added when the node was made; without that child there would be no text
        // to set.
        node->GetComponentInChildren<Text>()->text =
            banner.filled ? banner.network + (banner.square ? " 300×250 ad" : " banner ad") : "";
    }
}
