#pragma once
// ContentLoader: reads the authored forms, missions and tracks from content/ and validates them. A file
// that cannot be used throws ContentError naming the file, the entry and the field; nothing is returned
// half-read. Names of forms and grounds are the enumerations' names, matched exactly (case-sensitive).
// Unknown fields are errors too, so a misspelt optional field is not silently ignored.
//
// content/forms.json: one entry per hero form, every field required.
//   { "forms": [
//       { "TypeIs": "Spiderman",
//         "MoveSpeed": { "Road": 2.2, "UpwardsSlope": 1.6, "DownwardsSlope": 2.2, "Water": 1.0, "Sand": 1.3,
//                        "Snow": 1.2, "BridgeTree": 1.6, "RockClimbWall": 3.0, "LogToGoUnder": 0.7,
//                        "WoodBlocksToBreak": 0.8, "HeliBridge": 0, "Glider": 0 },
//         "BestFor": ["RockClimbWall"],
//         "canNotPass": ["HeliBridge", "WoodBlocksToBreak"],
//         "DropFallSpeed": 1000,
//         "iconHeight": 2.1 },
//       ... ] }
//   Speeds are world units per second and never negative; DropFallSpeed and iconHeight are not negative
//   either. A form appears at most once.
//
// content/missions.json: the missions in level order, each the forms it offers in button order.
//   { "missions": [ ["Spiderman", "Flash"], ["Aquaman", "Batman", "Thing"], ... ] }
//   A mission offers at least one form, and every form it names must have an entry in the forms.
//
// content/tracks/<name>.json: one track, running along +Z from z = 0.
//   { "name": "Over the wall",             optional, defaults to the file's stem
//     "width": 6,                           optional, the track's width across X (default 6)
//     "patches": [                          at least one, in running order
//       { "ground": "Road", "length": 8 },
//       { "ground": "RockClimbWall", "length": 1.5, "height": 3 },
//       { "ground": "Road", "length": 6, "ledge": 4 },
//       ... ],
//     "props": [                            optional
//       { "prop": "enemy", "z": 12 }, { "prop": "enemy", "z": 30, "flashOnly": true },
//       { "prop": "key", "z": 20, "x": 1, "y": 0.8 } ],
//     "finish": { "runout": 10 } }         optional, the flat stretch beyond the finish line (default 10)
//
//   Every patch has "ground" (a ground kind) and "length" (> 0), and may have "ledge" (>= 0): the floor
//   drops by that much where the patch begins, so the racers leave the previous patch over an edge.
//   The other fields depend on the kind:
//     RockClimbWall       "height" (> 0, required): the wall at the patch's end; the floor beyond is that
//                         much higher. Climbers and flyers get over it, every other form is held at it.
//     HeliBridge          "height" (>= 0, default 0): the bridge deck at the patch's end, that much
//                         higher; only the flyer gets up there.
//     UpwardsSlope,       "rise" (> 0, required): the floor climbs (or descends) by that much over the
//     DownwardsSlope      patch's length.
//     Water               "depth" (>= 0, required): how deep the water stands over the patch's floor.
//     LogToGoUnder        "height" (> 0, default 1.4): the top of the log; the flyer rises above it.
//     WoodBlocksToBreak   "height" (> 0, default 1.6): the barrier's height; "barrier" (bool, default
//                         true): whether the patch has its barrier; "blocks": { "columns": 4, "rows": 3 }
//                         (each >= 1, default 4 by 3): the barrier's breakaway blocks.
//     Road, Sand, Snow, BridgeTree: no other field.
//   Props stand at "z" (0 up to the finish line), "x" across (default 0), and "y" above the floor
//   (default 0 for an enemy, 0.8 for a key). An enemy with "flashOnly": true makes only a racer in the
//   Flash form attack it; every other form passes it by.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/race/MissionDataScriptable.h"
#include "game/race/RunnerVehicleDataScriptable.h"
#include "scenes/ContentError.h"
#include "scenes/TrackDefinition.h"

class ContentLoader {
public:
    using Forms = std::vector<std::shared_ptr<RunnerVehicleDataScriptable>>;
    using Missions = std::vector<std::shared_ptr<MissionDataScriptable>>;

    // The folder the game's content is read from.
    static std::filesystem::path ContentDirectory();

    static Forms LoadForms(const std::filesystem::path& file);
    static Missions LoadMissions(const std::filesystem::path& file, const Forms& forms);
    static TrackDefinition LoadTrack(const std::filesystem::path& file);

    // The same from text; `fileName` is the name the messages give.
    static Forms ParseForms(const std::string& text, const std::string& fileName);
    static Missions ParseMissions(const std::string& text, const std::string& fileName, const Forms& forms);
    static TrackDefinition ParseTrack(const std::string& text, const std::string& fileName);

    // The form's asset among `forms`, the first one when several describe it; nullptr when none does.
    static std::shared_ptr<RunnerVehicleDataScriptable> FindForm(const Forms& forms, RunnerVehicleType type);
};
