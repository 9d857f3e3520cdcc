// tarnwick-levelcheck: plays every authored level headless and fails on a level that breaks the design
// rules. For each level it races the oracle player (the right form for every ground) and the player who
// never leaves the starting form, both against the hard AI, and checks:
//   best form      every ground of the track has a mission form that is best there
//   oracle wins    the oracle finishes first
//   ai finishes    every AI racer gets to the line in the oracle's race (none is stuck)
//   race time      the oracle's race takes 25 to 70 seconds
//   never switch   the player who never switches does not win
// (That every patch can be crossed by a mission form is checked when the content loads.)
//
//   tarnwick-levelcheck [--content DIR] [LEVEL ...]
//
// Prints one row per level, then "N passed, M failed"; exits 1 when any level fails or the content does
// not load.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/race/RaceSimulator.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelSimulation.h"

namespace {

constexpr double MinRaceTime = 25;
constexpr double MaxRaceTime = 70;

RaceSimulator::Result Race(const LevelContent& content, int level, RaceSimulator::PlayerPolicy policy) {
    LevelSimulation::Options options;
    options.level = level;
    options.difficulty = AiLevel::hard;
    options.race.policy = policy;
    options.race.lookAhead = 0;
    options.startingCash = content.race.StartingCash;
    options.scene.aiRacers.clear();
    for (const LevelContent::AiSpawn& ai : content.race.ai) options.scene.aiRacers.push_back(ai.thinkDelay);
    return LevelSimulation::Run(content.forms, content.Mission(level), content.Track(level), options);
}

std::string Seconds(double s) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", s);
    return text;
}

std::string Outcome(const RaceSimulator::RacerResult& r) {
    if (r.finished) return Seconds(r.finishTime);
    char text[32];
    std::snprintf(text, sizeof text, "%s@%.0f", r.stuck ? "stuck" : "out", r.z);
    return text;
}

struct LevelReport {
    std::vector<std::string> failures;  // "rule: detail"
};

LevelReport CheckLevel(const LevelContent& content, int level) {
    LevelReport report;
    auto fail = [&](const std::string& rule, const std::string& detail) { report.failures.push_back(rule + ": " + detail); };

    const TrackDefinition& track = content.Track(level);
    std::set<RunnerGroundType> grounds{RunnerGroundType::Road};  // the ground wherever no patch is found
    for (const TrackDefinition::Patch& p : track.patches) grounds.insert(p.ground);
    for (RunnerGroundType ground : grounds)
        if (content.FormsBestOn(level, ground).empty())
            fail("best form", "no mission form is best on " + std::string(RunnerGroundTypeName(ground)));

    const RaceSimulator::Result oracle = Race(content, level, RaceSimulator::PlayerPolicy::Oracle);
    const RaceSimulator::Result never = Race(content, level, RaceSimulator::PlayerPolicy::NeverSwitch);

    std::vector<const RaceSimulator::RacerResult*> ai;
    for (size_t i = 1; i < oracle.racers.size(); ++i) ai.push_back(&oracle.racers[i]);
    std::stable_sort(ai.begin(), ai.end(), [](auto* a, auto* b) {
        if (a->finished != b->finished) return a->finished;
        return a->finishTime < b->finishTime;
    });

    const RaceSimulator::RacerResult& player = oracle.player();
    if (!oracle.PlayerWon())
        fail("oracle wins", "the oracle " + (player.finished ? "came " + std::to_string(oracle.playerPosition) : Outcome(player)));
    for (const auto* r : ai)
        if (!r->finished) fail("ai finishes", r->name + " " + Outcome(*r));
    if (player.finished && (player.finishTime < MinRaceTime || player.finishTime > MaxRaceTime))
        fail("race time", "the oracle took " + Seconds(player.finishTime) + " s, outside " + Seconds(MinRaceTime) + "-" +
                              Seconds(MaxRaceTime) + " s");
    if (never.PlayerWon()) fail("never switch", "the player who never switches won in " + Seconds(never.player().finishTime) + " s");

    std::string aiTimes;
    for (const auto* r : ai) {
        char cell[16];
        std::snprintf(cell, sizeof cell, " %7s", Outcome(*r).c_str());
        aiTimes += cell;
    }
    const double margin = player.finished && !ai.empty() && ai.front()->finished ? ai.front()->finishTime - player.finishTime : 0;
    std::string neverCell = never.player().finished ? std::to_string(never.playerPosition) + " / " + Seconds(never.player().finishTime)
                                                    : Outcome(never.player());
    std::printf("%5d %7zu %7.1f %7s %3d %s %6.1f   %-14s %s\n", level, track.patches.size(), track.Length(),
                Outcome(player).c_str(), oracle.playerPosition, aiTimes.c_str(), margin, neverCell.c_str(),
                report.failures.empty() ? "ok" : "FAIL");
    std::fflush(stdout);
    return report;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path directory = ContentLoader::ContentDirectory();
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            directory = argv[++i];
        } else {
            const int level = std::atoi(arg.c_str());
            if (level < 1 || level > LevelContent::LevelCount) {
                std::fprintf(stderr, "usage: %s [--content DIR] [LEVEL ...]   (levels 1 to %d)\n", argv[0],
                             LevelContent::LevelCount);
                return 2;
            }
            levels.push_back(level);
        }
    }
    if (levels.empty())
        for (int level = 1; level <= LevelContent::LevelCount; ++level) levels.push_back(level);

    LevelContent content;
    try {
        content = LevelContent::Load(directory);
    } catch (const std::exception& e) {
        std::printf("FAIL content (every patch crossable, files complete): %s\n", e.what());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    std::printf("level patches  length  oracle pos     AI times (hard)         margin   never-switch\n");
    int passed = 0;
    std::vector<std::string> failures;
    for (int level : levels) {
        LevelReport report;
        try {
            report = CheckLevel(content, level);
        } catch (const std::exception& e) {
            report.failures.push_back(std::string("simulation: ") + e.what());
        }
        if (report.failures.empty()) ++passed;
        for (const std::string& f : report.failures) failures.push_back("level " + std::to_string(level) + ": " + f);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& f : failures) std::printf("FAIL %s\n", f.c_str());
    const int failed = static_cast<int>(levels.size()) - passed;
    std::printf("%d passed, %d failed (%.1f s)\n", passed, failed, seconds);
    return failed == 0 ? 0 : 1;
}
