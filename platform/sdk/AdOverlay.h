#pragma once
// AdOverlay: how the ads on the AdScreen look, on the overlay above the game (the same in the window and
// headless, so a full-screen ad takes every pointer in both):
//
//   SDK Overlay/Ads/FullScreen           a shade over the whole screen while a full-screen ad is up, with
//     Title, Source                      "Advertisement" and the serving network
//     Countdown                          interstitial: "Close in N"; rewarded: "Reward in N s"; app-open: "Tap Close to continue"
//     Progress/Fill                      rewarded: how much of the video has played
//     Close                              the close button (an interstitial's only after its countdown;
//                                        a rewarded video closed before its end pays nothing)
//   SDK Overlay/Ads/Banner <id>          each visible banner at its place and size (empty views as a frame)
//
// AdScreen makes it on its first ad; it follows the AdScreen every frame, in real time.

#include <cstdint>
#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class GameObject;
class Image;
class Text;

class AdOverlay : public Behaviour {
public:
    static AdOverlay& current();
    // Follows the AdScreen now (AdScreen calls it when an ad goes up or down, so it is covered at once).
    void Sync();

protected:
    void Update() override;

private:
    void Build();
    void SyncFullScreen();
    void SyncBanners();

    Ref<GameObject> fullScreen_;
    Ref<Text> source_, countdown_, closeLabel_;
    Ref<GameObject> progress_, close_;
    Ref<Image> fill_, shade_;
    std::map<std::string, Ref<GameObject>> banners_;
    uint64_t bannersVersion_ = ~uint64_t{0};  // the screen's banners as last shown
    bool built_ = false;
};
