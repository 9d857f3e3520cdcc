#pragma once
// ScreenContent: the authored values of the screens (content/ui/screens.json), loaded and checked before
// any screen is built. A file that cannot be used throws ContentError naming the file, the entry and the
// field; nothing is returned half-read, and unknown fields are errors too.
//
//   { "progressBar": { "updateProgressSpeed": 6 },                 the icons' smoothing rate, per second (> 0)
//     "formButton": { "animationScale": 0.8,                       the pressed scale (> 0)
//                     "randomizerDisplayTime": 2 },                whole seconds (>= 0)
//     "speedBoostButton": { "clips": [ CLIP, ... ] },              must hold "ShowSpeedBoostBtn",
//                                                                  "HideSpeedBoostBtn" and "FocusAnimation"
//     "speedBoostBar": { "clips": [ CLIP, ... ] },                 must hold "ShowSpeedBoost", "HideSpeedBoost"
//     "fillScreen": { "fillPerIncrement": 0.025, "fillTickLength": 0.05, "DelayWaitForVfx": 1.2,
//                     "rewards": [ { "title": "...", "perWinIncrement": 0.5 }, ... ] },   at least one,
//                                                                  each increment in (0, 1]
//     "multiplierNeedle": CLIP with "events" }
//   CLIP: { "name": "...", "length": 0.35 (> 0), "loop": false (optional),
//           "events": [ { "time": 0.2, "operation": "..." } ] (optional, times from 0 to the length) }
//
// The needle sweeps from the left end of its bar (at the clip's start) to the right end (halfway) and
// back. Its events are the zones: each event of the first half is the needle entering the next zone to
// the right, and the multiplier events ("MultiEvent_2_NoAudio", "MultiEvent_2", "MultiEvent_3",
// "MultiEvent_4") say which. The first one is at time 0. The second half must be the way back over the
// same zones, so what the needle points at is always what a claim pays.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "scenes/ContentError.h"
#include "scenes/MetaContent.h"

struct ScreenContent {
    struct Reward {
        std::string title;
        float perWinIncrement = 0;
    };
    // One zone of the multiplier bar: its multiplier and where it lies, as fractions of the bar's width.
    struct Zone {
        int multiplier = 2;
        float from = 0;
        float to = 1;
    };

    float updateProgressSpeed = 6;
    float animationScale = 0.8f;
    int randomizerDisplayTime = 2;
    std::vector<ClipPlayer::Clip> speedBoostButtonClips;
    std::vector<ClipPlayer::Clip> speedBoostBarClips;
    float fillPerIncrement = 0.025f;
    float fillTickLength = 0.05f;
    float DelayWaitForVfx = 1;
    std::vector<Reward> rewards;
    ClipPlayer::Clip multiplierNeedle;
    std::vector<Zone> needleZones;  // left to right, worked out from the needle's events
    // The progression screens: Load reads them from meta.json beside the screens' file; Parse leaves
    // them empty (no upgrades, drones or calendar days).
    MetaContent meta;

    static std::filesystem::path DefaultFile();
    static ScreenContent Load(const std::filesystem::path& file = DefaultFile());
    // The same from text; `fileName` is the name the messages give.
    static ScreenContent Parse(const std::string& text, const std::string& fileName);

    // The multiplier an event operation of the needle stands for; 0 for any other operation.
    static int MultiplierOf(const std::string& operation);
};
