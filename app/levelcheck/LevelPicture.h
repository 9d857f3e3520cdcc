#pragma once
// LevelPicture: one level drawn for its designer (tarnwick-levelcheck --pictures DIR). Along the bottom
// the track as a strip of its ground patches, in the grounds' colours with their lengths in metres;
// above it, with the distance from the start across and the race's time upwards, each racer's run: the
// oracle player (thick), the player who never switches (thick, dashed) and the AI racers of the oracle's
// race (thin), each piece of a run in the colour of the form the racer was in. A flat stretch is a racer
// crossing slowly; where two runs cross, one overtook the other. On the right: the finishing order with
// the times, and the forms' colours.
//
//   LevelPicture::Draw("pictures/level-05.png", picture, error);   // false with a reason naming the file

#include <filesystem>
#include <string>
#include <vector>

#include "game/race/RaceSimulator.h"
#include "game/race/RunnerVehicleType.h"
#include "scenes/TrackDefinition.h"

class LevelPicture {
public:
    static constexpr int Width = 1400;
    static constexpr int Height = 800;

    enum class Line { Thick, Dashed, Thin };
    struct Run {
        std::string name;    // "oracle", "never switching", "AI 1"
        std::string result;  // "1st, 41.2 s", "stuck at 88 m"
        Line line = Line::Thin;
        std::vector<RaceSimulator::Sample> trace;
    };
    struct Picture {
        int level = 0;
        const TrackDefinition* track = nullptr;
        std::vector<RunnerVehicleType> forms;  // the mission's, in its order
        std::vector<Run> runs;                 // listed in this order on the right
        std::string verdict;                   // "ok", or the rules broken
    };

    static bool Draw(const std::filesystem::path& file, const Picture& picture, std::string& error);
};
