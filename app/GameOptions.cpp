/*
 * Turns the command line into a GameOptions value in one pass from left to right, stopping at the
 * first word it cannot use. Parse checks the form of the options and leaves files and folders
 * untouched, so a missing path shows up later, where it is opened. When an option is repeated, the
 * last value stands.
 */
#include "app/GameOptions.h"

#include <cstdlib>

std::optional<GameOptions> GameOptions::Parse(int argc, char** argv, std::string& error) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the word after the option and moves i past it, so that the loop does not read it
        // as an option of its own. The word is not inspected, which lets "-" through for --script.
        // If nothing follows, error names the option and what it needs.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--levels") {
            auto v = value("a number of races");
            if (!v) return std::nullopt;
            char* end = nullptr;
            long n = std::strtol(v->c_str(), &end, 10);
            // end must have moved and must stand at the end of the word, which refuses "abc", ""
            // and "3x". Zero is refused because levels uses it for "no limit". A number too large
            // for long comes back as LONG_MAX and fails the upper bound, which also keeps the cast
            // to int in range.
            if (end == v->c_str() || *end != '\0' || n < 1 || n > 1000000) {
                error = "--levels needs a positive number of races, not '" + *v + "'";
                return std::nullopt;
            }
            o.levels = static_cast<int>(n);
        } else if (a == "--data-dir") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = *v;
        } else if (a == "--script") {
            auto v = value("a file (or - for standard input)");
            if (!v) return std::nullopt;
            o.script = *v;
        } else if (a == "--content") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.contentDir = *v;
        } else if (a == "--sdk-profile") {
            auto v = value("a profile file or name");
            if (!v) return std::nullopt;
            o.sdkProfile = *v;
        } else if (a == "--remote-config") {
            auto v = value("a remote-configuration template file");
            if (!v) return std::nullopt;
            o.remoteConfig = *v;
        } else if (a == "--testing") {
            o.testing = true;
        } else if (a == "--events") {
            // This and --help just set a flag. Parsing goes on, so a bad option later in the line
            // is still reported.
            o.events = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            // A bare word without dashes ends up here as well, since the game takes no positional
            // arguments.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

// Returns a string literal, so the caller has nothing to free. The text is kept by hand: an option
// added to Parse has to be added here too.
const char* GameOptions::Usage() {
    return "usage: tarnwick [--headless] [--autoplay] [--levels N] [--data-dir DIR] [--script FILE|-] [--content DIR]\n"
           "               [--sdk-profile FILE|NAME] [--remote-config FILE] [--testing] [--events]\n"
           "  --headless       no window: run on the manual clock as fast as possible\n"
           "  --autoplay       play by itself (Play, the best form for the ground ahead, continue, No thanks)\n"
           "  --levels N       stop after N finished races, printing one line per race\n"
           "  --data-dir DIR   keep the player's progress in DIR\n"
           "  --script FILE    run the automation commands in FILE (- for standard input)\n"
           "  --content DIR    read the authored content from DIR\n"
           "  --sdk-profile P  how the outside services behave: a file, or a profile of content/sdk/profiles\n"
           "                   (offline, device-1gb, eea, slow-firebase, firebase-never), laid over content/sdk/profile.json\n"
           "  --remote-config FILE  remote-configuration values on the server (default content/sdk/remote-config.json)\n"
           "  --testing        testing build: test ads, debug consent geography (EEA), stats overlay\n"
           "  --events         print the analytics events and rejects recorded in the data folder, then exit\n"
           "Keys in the window: 1-4 pick a form, Space plays or continues, R restarts, Esc quits.\n";
}
