#include "app/GameOptions.h"

#include <cstdlib>

#include "app/automation/WindowSize.h"

std::optional<GameOptions> GameOptions::Parse(int argc, char** argv, std::string& error) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            auto size = WindowSize::Parse(*v, error);
            if (!size) return std::nullopt;
            o.windowWidth = size->x;
            o.windowHeight = size->y;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    return o;
}

const char* GameOptions::Usage() {
    return "usage: tarnwick [--headless] [--autoplay] [--levels N] [--data-dir DIR] [--script FILE|-] [--content DIR]\n"
           "                [--window WxH]\n"
           "  --headless       no window: run on the manual clock as fast as possible\n"
           "  --autoplay       play by itself (Play, the best form for the ground ahead, continue, No thanks)\n"
           "  --levels N       stop after N finished races, printing one line per race\n"
           "  --data-dir DIR   keep the player's progress in DIR\n"
           "  --script FILE    run the automation commands in FILE (- for standard input)\n"
           "  --content DIR    read the authored content from DIR\n"
           "  --window WxH     open the window at W x H (default: its size when the game last closed, else 540x960)\n"
           "Keys in the window: 1-4 pick a form, Space plays or continues, R restarts, Esc quits.\n";
}
