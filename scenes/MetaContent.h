#pragma once
// MetaContent: the authored values of the progression screens around the race (content/ui/meta.json),
// loaded and checked before any screen is built. A file that cannot be used throws ContentError naming
// the file, the entry and the field; unknown fields are errors too.
//
//   { "upgrades": { "pressedScale": 0.92,                              (0, 1]
//                   "buttons": [ { "title": "SPEED",                      shown on the button
//                                  "key": "@_Upgrade_Speed",              its stored level; unique
//                                  "price": 300,                          cash, > 0
//                                  "video": "OnUpgrade_Btn1",             a VideoType name
//                                  "pictures": [ PICTURE, ... ] } ] },    at least one
//     "drones": [ { "free": true, "color": "#E8503F" }, ... ],            1 to 9; the first must be free
//                                                                          (it is selected by default)
//     "dailyRewards": { "days": [ { "title": "Day 1", "value": 100 } ] }, exactly seven, values > 0
//     "coinPool": { "size": 20, "radius": 160 },                          size >= 5 per upgrade button
//     "showcase": { "picture": PICTURE, "hoverDistance": 30, "hoverDuration": 1 },
//     "keyScreen": { "keys": 3 } }                                        1 to 9 key pictures
//   PICTURE: { "glyph": "★", "color": "#FFD23F" }                         a glyph of the UI font and a colour

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/ui/VideoType.h"
#include "scenes/ContentError.h"

struct MetaContent {
    struct Picture {
        std::string glyph = "★";
        glm::vec4 color{1, 1, 1, 1};
    };
    struct Upgrade {
        std::string title;
        std::string key;
        int price = 0;
        VideoType video = VideoType::OnUpgrade_Btn1;
        std::vector<Picture> pictures;
    };
    struct Drone {
        bool free = false;
        glm::vec4 color{1, 1, 1, 1};
    };
    struct Day {
        std::string title;
        int value = 0;
    };

    float pressedScale = 0.92f;
    std::vector<Upgrade> upgrades;
    std::vector<Drone> drones;
    std::vector<Day> days;
    int coinPoolSize = 20;
    int coinRadius = 160;
    Picture showcase;
    float hoverDistance = 30;
    float hoverDuration = 1;
    int keys = 3;

    static std::filesystem::path DefaultFile();
    static MetaContent Load(const std::filesystem::path& file = DefaultFile());
    static MetaContent Parse(const std::string& text, const std::string& fileName);
};
