#pragma once
// GameOptions: the game's command line.
//
//   --headless         no window: the game runs on the manual clock, as fast as it can
//   --autoplay         the game plays itself: Play, the best form for the ground ahead, continue, No thanks
//   --levels N         stop after N finished races, printing one line per race
//   --data-dir DIR     keep the player's progress in DIR (default: the user's data folder)
//   --script FILE      drive the game with the commands in FILE ("-" reads standard input)
//   --content DIR      read the authored content from DIR
//   --window WxH       open the window at this size (default: the size it had when the game last closed)
//   --sdk-profile FILE how the stand-ins of the outside services behave (a file, or a name of content/sdk/profiles)
//   --remote-config FILE  the remote-configuration values "on the server" (Firebase's REST template format)
//   --testing          a testing build: the ad networks' test ads, debug consent geography, the stats overlay
//   --events           print the analytics events recorded in the data folder, then exit
//   --report DIR       with --events: write DIR/index.html, the events as charts
//   --version          the game's version and the commit it was built from
//   --help

#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    bool autoplay = false;
    int levels = 0;  // 0: no limit
    std::string dataDir;
    std::string script;
    std::string contentDir;
    int windowWidth = 0, windowHeight = 0;  // 0: not given
    std::string sdkProfile;
    std::string remoteConfig;
    bool testing = false;
    bool events = false;
    std::string report;  // with --events
    bool help = false;
    bool version = false;

    // Parses argv; on a bad command line returns nullopt with `error` saying what is wrong (flags that
    // would do nothing together are refused too).
    static std::optional<GameOptions> Parse(int argc, char** argv, std::string& error);
    // The help text; `profiles` are the names of the SDK profiles shipped with the content.
    static std::string Usage(const std::vector<std::string>& profiles);
};
