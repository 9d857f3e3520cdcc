#pragma once
// LevelContent: everything the authored levels are made of, loaded and checked together: the forms,
// the 29 missions (content/missions.json), the 29 tracks (content/tracks/level01.json ... level29.json)
// and the race set-up they share (content/race.json), with the music and sounds (content/audio/) and the
// looks of the forms and effects (content/looks.json, LookContent).
// Level n uses missions[n - 1] and tracks[n - 1].
// Anything that cannot be used throws ContentError naming the file, the entry and the field.
//
// content/race.json:
//   { "player": { "x": 0, "z": 0 },                 where the player's racer stands at the start
//     "StartingCash": 500,                          the cash of a first launch
//     "ai": [                                       one entry per AI racer, at least two
//       { "x": -1.5, "z": 0,                        its lane across the track and its start
//         "thinkDelay": { "easy": 1.6, "medium": 0.9, "hard": 0.4 } },   seconds of real time
//       ... ],
//     "renderScale": 0.75,                          optional (1): the share of the screen's pixels, on
//                                                   each axis, the race's 3D view is drawn at (0.25 to 1);
//                                                   the UI is always drawn at full resolution
//     "renderPixels": 129600 }                      optional (none): the most pixels the 3D view is drawn
//                                                   at; on a larger screen the scale is lowered to keep
//                                                   to it (not below 0.25), so the 3D view costs the same
//                                                   on any screen (from 10,000 to 10,000,000)
//   Every racer starts on the start apron or at the line (z from -2.65 to 0) and inside every track's
//   width; think delays are not negative; StartingCash is a whole number, not negative.
//
// Checks across the files:
//   - exactly 29 missions and 29 tracks;
//   - every patch of a level's track can be crossed by at least one form of that level's mission (the
//     AI draws its form among those where none is best);
//   - levels 1 and 2 show tutorial hints that point at buttons by ground (the rock wall at button 0, the
//     road at button 1, water at button 2), so their missions must have a form best on that ground on
//     that button.

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/race/RunnerAiManager.h"
#include "game/race/RunnerGroundType.h"
#include "scenes/AudioContent.h"
#include "scenes/ContentLoader.h"
#include "scenes/LookContent.h"
#include "scenes/TrackDefinition.h"

struct LevelContent {
    static constexpr int LevelCount = 29;

    struct AiSpawn {
        glm::vec3 position{0};  // on the floor at the start
        RunnerAiManager::RunnerAiData::AiLevelSetting thinkDelay;
    };
    struct RaceSetup {
        glm::vec3 playerStart{0};
        int StartingCash = 0;
        std::vector<AiSpawn> ai;
        float renderScale = 1;
        int renderPixels = 0;  // none
    };

    ContentLoader::Forms forms;
    ContentLoader::Missions missions;     // element i: level i + 1
    std::vector<TrackDefinition> tracks;  // element i: level i + 1
    RaceSetup race;
    AudioContent audio;  // audio/audio.json and its sounds
    LookContent looks;   // looks.json

    // Loads and checks everything under `directory`.
    static LevelContent Load(const std::filesystem::path& directory = ContentLoader::ContentDirectory());
    static RaceSetup ParseRace(const std::string& text, const std::string& fileName);

    // The file name of level n's track ("level07.json").
    static std::string TrackFileName(int level);

    // The checks across files (see above) on content already read; `directory` only words the messages.
    static void Validate(const LevelContent& content, const std::filesystem::path& directory);

    // The forms of level n's mission that can cross / are best on `ground`, in mission order.
    std::vector<RunnerVehicleType> FormsThatCross(int level, RunnerGroundType ground) const;
    std::vector<RunnerVehicleType> FormsBestOn(int level, RunnerGroundType ground) const;

    const MissionDataScriptable& Mission(int level) const { return *missions.at(static_cast<size_t>(level - 1)); }
    const TrackDefinition& Track(int level) const { return tracks.at(static_cast<size_t>(level - 1)); }
};
