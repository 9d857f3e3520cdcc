/*
 * Turns the argument list into a GameOptions value in one pass from left to right, and builds the
 * help text. The first bad argument ends parsing with a message. Flags that contradict or need one
 * another are compared only after the loop, so their order on the command line does not matter.
 * Nothing is opened or created here: paths are kept as the strings given.
 */
#include "app/GameOptions.h"

#include <cstdlib>

#include "app/automation/WindowSize.h"

// A flag given twice is not an error; the later value replaces the earlier one.
std::optional<GameOptions> GameOptions::Parse(int argc, char** argv, std::string& error) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the flag and moves i onto it, so the loop does not read it
        // again as an option. It does not look at the text: in "--data-dir --headless" the folder
        // is "--headless". At the end of the list it sets the error, and the caller only has to
        // return.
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
            // The end pointer refuses an empty text (nothing consumed) and trailing characters,
            // such as the x in "12x". A number too large for long comes back as the type's limit
            // and fails the range test, and the upper bound of 1000000 also keeps the cast to int
            // exact.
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
        } else if (a == "--window") {
            auto v = value("a size such as 540x960");
            if (!v) return std::nullopt;
            // WindowSize::Parse receives `error` directly, so its own message is passed on
            // unchanged.
            auto size = WindowSize::Parse(*v, error);
            if (!size) return std::nullopt;
            o.windowWidth = size->x;
            o.windowHeight = size->y;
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
            o.events = true;
        } else if (a == "--help" || a == "-h") {
            // Help is only noted and parsing goes on, so "--help --bogus" still fails on the
            // unknown option.
            o.help = true;
        } else if (a == "--report") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            o.report = *v;
        } else if (a == "--version") {
            o.version = true;
        } else {
            // Arguments are compared whole, so the joined form "--levels=5" ends up here too; a
            // value must be a separate argument.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // A headless game is driven by the autoplayer or a script only; without either nothing finishes a race.
    if (o.headless && o.levels > 0 && !o.autoplay && o.script.empty()) {
        error = "--levels counts finished races, and a headless game without --autoplay plays none: add --autoplay";
        return std::nullopt;
    }
    // A width of 0 stands for a flag that was not given, so a positive width is the sign that
    // --window was used.
    if (o.headless && o.windowWidth > 0) {
        error = "--window sizes the window, and a --headless game has none";
        return std::nullopt;
    }
    // The dependence runs one way: --events alone is fine and prints the table only.
    if (!o.report.empty() && !o.events) {
        error = "--report writes the report of --events: add --events";
        return std::nullopt;
    }
    return o;
}

// The profile names come from the caller, which keeps this function free of file access. They are
// joined with commas, so "a" and "b" appear as "(a, b)", and an empty list leaves empty brackets.
std::string GameOptions::Usage(const std::vector<std::string>& profiles) {
    std::string names;
    for (const std::string& p : profiles) names += (names.empty() ? "" : ", ") + p;
    return "usage: tarnwick [--headless] [--autoplay] [--levels N] [--data-dir DIR] [--script FILE|-] [--content DIR]\n"
           "                [--window WxH] [--sdk-profile FILE|NAME] [--remote-config FILE] [--testing]\n"
           "                [--events [--report DIR]] [--version] [--help]\n"
           "  --headless       no window: run on the manual clock as fast as possible\n"
           "  --autoplay       play by itself (Play, the best form for the ground ahead, continue, No thanks)\n"
           "  --levels N       stop after N finished races, printing one line per race (headless: with --autoplay)\n"
           "  --data-dir DIR   keep the player's progress in DIR\n"
           "  --script FILE    run the automation commands in FILE (- for standard input)\n"
           "  --content DIR    read the authored content from DIR\n"
           "  --window WxH     open the window at W x H (default: its size when the game last closed, else 540x960)\n"
           "  --sdk-profile P  how the outside services behave: a file, or a profile of content/sdk/profiles\n"
           "                   (" +
           names +
           "),\n"
           "                   laid over content/sdk/profile.json\n"
           "  --remote-config FILE  remote-configuration values on the server (default "
           "content/sdk/remote-config.json)\n"
           "  --testing        testing build: test ads, debug consent geography (EEA), stats overlay\n"
           "  --events         print the analytics events and rejects recorded in the data folder, then exit\n"
           "  --report DIR     with --events: write DIR/index.html, the events of each launch as charts\n"
           "  --version        the game's version and the commit it was built from\n"
           "  --help           this text\n"
           "Keys in the window: 1-4 pick a form, Space plays or continues, R restarts, Esc quits.\n";
}
