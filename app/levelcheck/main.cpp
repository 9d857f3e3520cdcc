// tarnwick-levelcheck: plays every authored level headless and fails on a level that breaks the design
// rules. For each level it races the oracle player (the mission's best form for every ground) and the
// player who never leaves the starting form, both against the hard AI, and checks:
//   best form     every ground of the track (the road included) has a mission form that is best there
//   landing       a rock wall or a helicopter bridge is followed by road, so that racers are up on the
//                 top before the ground changes (a form that cannot climb, taken at the edge, is held
//                 against it)
//   oracle wins   the oracle finishes first
//   ai finishes   every AI racer reaches the line in the oracle's race
//   race time     the oracle's race takes 25 to 70 seconds
//   never switch  the player who never switches does not win
// Each race also gets a state hash (positions, earnings, times and every racer's final world position,
// rounded to a millimetre and a millisecond): the table of hashes is the golden record of how the game
// plays, so a change to the engine that moves one has changed behaviour.
// That every patch can be crossed by a form of its mission is checked when the content loads; a level
// that breaks it stops the run with the content's message, which names the level and the patch.
//
//   tarnwick-levelcheck [--content DIR] [--pictures DIR] [LEVEL ...]
//
// Prints one row per level and then "N passed, M failed"; exits 1 when any level fails or the content
// does not load.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/levelcheck/LevelPicture.h"
#include "game/race/RaceSimulator.h"
#include "platform/engine/Random.h"
#include "scenes/LevelContent.h"
#include "scenes/LevelSimulation.h"

namespace {

constexpr double MinRaceTime = 25;
constexpr double MaxRaceTime = 70;

using Policy = RaceSimulator::PlayerPolicy;

RaceSimulator::Result Race(const LevelContent& content, int level, Policy policy, bool traced) {
    LevelSimulation::Options options;
    options.level = level;
    options.difficulty = AiLevel::hard;
    options.startingCash = content.race.StartingCash;
    // The racers start where the gameplay scene puts them.
    options.scene.playerStart = content.race.playerStart;
    options.scene.aiRacers.clear();
    for (const LevelContent::AiSpawn& ai : content.race.ai) {
        options.scene.aiRacers.push_back(ai.thinkDelay);
        options.scene.aiSpawns.push_back(ai.position);
    }
    options.race.policy = policy;
    // The oracle takes a patch's form when its probe reports the patch. Taking it earlier only costs: the
    // new form runs the rest of the old ground (a swimmer leaving the water early crawls out in a runner).
    options.race.lookAhead = 0;
    // Where every racer is, four times a game second, for the pictures (it changes nothing of the race).
    if (traced) options.race.traceEvery = 0.25;
    // The AI manager shuffles the spawn points with a time seed; a fixed one per race makes the run repeat
    // to the bit, so that its state hash means something.
    Random::FixTimeSeeds(static_cast<uint64_t>(level) * 2 + (policy == Policy::Oracle ? 0 : 1));
    return LevelSimulation::Run(content.forms, content.Mission(level), content.Track(level), options);
}

std::string Format(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// A racer's time, or where it stopped.
std::string Outcome(const RaceSimulator::RacerResult& r) {
    if (r.finished) return Format("%.1f", r.finishTime);
    return (r.stuck ? "stuck@" : "out@") + Format("%.0f", r.z);
}

std::string Ordinal(int position) {
    const char* suffix = position == 1 ? "st" : position == 2 ? "nd" : position == 3 ? "rd" : "th";
    return std::to_string(position) + suffix;
}

// FNV-1a over the race's outcome, values rounded to what the simulation repeats exactly (every race
// draws its time-seeded random numbers from a fixed seed, see Race).
std::string StateHash(const RaceSimulator::Result& r) {
    auto milli = [](double v) { return std::llround(v * 1000); };
    std::vector<std::vector<long long>> racers;
    for (const RaceSimulator::RacerResult& racer : r.racers)
        racers.push_back({racer.finished, racer.stuck, racer.order, milli(racer.finishTime), milli(racer.position.x),
                          milli(racer.position.y), milli(racer.position.z)});
    std::vector<long long> values = {r.playerPosition, r.totalEarning, r.cashPaid,
                                     r.playerSwitches, r.timedOut,     milli(r.duration)};
    for (const auto& racer : racers) values.insert(values.end(), racer.begin(), racer.end());
    uint64_t h = 14695981039346656037ull;
    for (long long v : values)
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    char text[20];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(h ^ (h >> 32)));
    return text;
}

std::string Result(const RaceSimulator::RacerResult& r) {
    if (r.finished) return Ordinal(r.order) + ", " + Format("%.1f", r.finishTime) + " s";
    return std::string(r.stuck ? "stuck at " : "out at ") + Format("%.0f", r.z) + " m";
}

// The level's picture, pictures/level-NN.png (see LevelPicture.h).
bool DrawPicture(const std::filesystem::path& pictures, int level, const LevelContent& content,
                 const RaceSimulator::Result& oracle, const RaceSimulator::Result& never,
                 const std::vector<std::string>& failures, std::string& error) {
    LevelPicture::Picture picture;
    picture.level = level;
    picture.track = &content.Track(level);
    picture.forms = content.Mission(level).animalsToUse;
    picture.runs.push_back({"oracle", Result(oracle.player()), LevelPicture::Line::Thick, oracle.player().trace});
    picture.runs.push_back(
        {"never switching", Result(never.player()), LevelPicture::Line::Dashed, never.player().trace});
    for (size_t i = 1; i < oracle.racers.size(); ++i)
        picture.runs.push_back(
            {"AI " + std::to_string(i), Result(oracle.racers[i]), LevelPicture::Line::Thin, oracle.racers[i].trace});
    for (const std::string& f : failures) picture.verdict += (picture.verdict.empty() ? "" : "; ") + f;
    if (picture.verdict.empty()) picture.verdict = "ok";
    std::error_code ec;
    std::filesystem::create_directories(pictures, ec);
    char name[32];
    std::snprintf(name, sizeof name, "level-%02d.png", level);
    return LevelPicture::Draw(pictures / name, picture, error);
}

bool IsRaisedObstacle(RunnerGroundType ground) {
    return ground == RunnerGroundType::RockClimbWall || ground == RunnerGroundType::HeliBridge;
}

// The rule broken and how, one entry per failure.
std::vector<std::string> CheckLevel(const LevelContent& content, int level, const std::filesystem::path& pictures) {
    std::vector<std::string> failures;
    auto fail = [&](const std::string& rule, const std::string& detail) { failures.push_back(rule + ": " + detail); };
    const TrackDefinition& track = content.Track(level);

    std::set<RunnerGroundType> grounds{RunnerGroundType::Road};  // the ground wherever no patch is found
    for (const TrackDefinition::Patch& p : track.patches) grounds.insert(p.ground);
    for (RunnerGroundType ground : grounds)
        if (content.FormsBestOn(level, ground).empty())
            fail("best form", "no mission form is best on " + std::string(RunnerGroundTypeName(ground)));
    for (size_t i = 0; i + 1 < track.patches.size(); ++i)
        if (IsRaisedObstacle(track.patches[i].ground) && track.patches[i + 1].ground != RunnerGroundType::Road)
            fail("landing", "patches[" + std::to_string(i + 1) + "] (" +
                                std::string(RunnerGroundTypeName(track.patches[i + 1].ground)) + ") follows the " +
                                std::string(RunnerGroundTypeName(track.patches[i].ground)) + " without road between");

    const RaceSimulator::Result oracle = Race(content, level, Policy::Oracle, !pictures.empty());
    const RaceSimulator::Result never = Race(content, level, Policy::NeverSwitch, !pictures.empty());

    std::vector<const RaceSimulator::RacerResult*> ai;
    for (size_t i = 1; i < oracle.racers.size(); ++i) ai.push_back(&oracle.racers[i]);
    std::stable_sort(ai.begin(), ai.end(), [](const auto* a, const auto* b) {
        if (a->finished != b->finished) return a->finished;
        return a->finishTime < b->finishTime;
    });

    const RaceSimulator::RacerResult& player = oracle.player();
    if (!oracle.PlayerWon())
        fail("oracle wins", player.finished ? "the oracle came " + Ordinal(oracle.playerPosition)
                                            : "the oracle did not finish (" + Outcome(player) + ")");
    for (const auto* r : ai)
        if (!r->finished) fail("ai finishes", r->name + " did not finish (" + Outcome(*r) + ")");
    if (player.finished && (player.finishTime < MinRaceTime || player.finishTime > MaxRaceTime))
        fail("race time", "the oracle took " + Format("%.1f", player.finishTime) + " s, not " +
                              Format("%.0f", MinRaceTime) + " to " + Format("%.0f", MaxRaceTime) + " s");
    if (never.PlayerWon())
        fail("never switch",
             "the player who never switches won in " + Format("%.1f", never.player().finishTime) + " s");

    std::string aiTimes;
    for (const auto* r : ai)
        aiTimes += " " + std::string(8 - std::min<size_t>(8, Outcome(*r).size()), ' ') + Outcome(*r);
    const bool raced = player.finished && !ai.empty() && ai.front()->finished;
    const std::string margin = raced ? Format("%+.1f", ai.front()->finishTime - player.finishTime) : "-";
    const std::string neverCell = never.player().finished ? Ordinal(never.playerPosition) + ", " +
                                                                Format("%.1f", never.player().finishTime) + " s"
                                                          : Outcome(never.player());
    std::printf("%5d %7zu %7.1f %8s %4s %s %7s   %-14s %s %s  %s\n", level, track.patches.size(), track.Length(),
                Outcome(player).c_str(), player.finished ? Ordinal(oracle.playerPosition).c_str() : "-",
                aiTimes.c_str(), margin.c_str(), neverCell.c_str(), StateHash(oracle).c_str(), StateHash(never).c_str(),
                failures.empty() ? "ok" : "FAIL");
    std::fflush(stdout);
    if (!pictures.empty()) {
        std::string error;
        if (!DrawPicture(pictures, level, content, oracle, never, failures, error))
            failures.push_back("picture: " + error);
    }
    return failures;
}

}  // namespace

const char* const Usage =
    "usage: tarnwick-levelcheck [--content DIR] [--pictures DIR] [LEVEL ...]\n"
    "  Plays every authored level (or the LEVELs given, 1 to %d) headless: the player who takes the mission's\n"
    "  best form and the player who never switches, against three hard AI racers; prints a row per level\n"
    "  and exits 1 when a level breaks a design rule.\n"
    "  --content DIR    check the content in DIR instead of the game's\n"
    "  --pictures DIR   also draw DIR/level-NN.png per level: the track's grounds and every racer's race\n"
    "  --help           this text\n";

int main(int argc, char** argv) {
    std::filesystem::path directory = ContentLoader::ContentDirectory();
    std::filesystem::path pictures;
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf(Usage, LevelContent::LevelCount);
            return 0;
        }
        if ((arg == "--content" || arg == "--pictures") && i + 1 < argc) {
            (arg == "--content" ? directory : pictures) = argv[++i];
            continue;
        }
        char* end = nullptr;
        const long level = std::strtol(arg.c_str(), &end, 10);
        if (end == arg.c_str() || *end != '\0' || level < 1 || level > LevelContent::LevelCount) {
            std::fprintf(stderr, "tarnwick-levelcheck: '%s' is neither a flag nor a level\n", arg.c_str());
            std::fprintf(stderr, Usage, LevelContent::LevelCount);
            return 2;
        }
        levels.push_back(static_cast<int>(level));
    }
    if (levels.empty())
        for (int level = 1; level <= LevelContent::LevelCount; ++level) levels.push_back(level);

    LevelContent content;
    try {
        content = LevelContent::Load(directory);
    } catch (const std::exception& e) {
        std::printf("FAIL content: %s\n", e.what());
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    std::printf(
        "level patches  length   oracle  pos   AI times, hard (s)        margin   never switching state: oracle "
        "never\n");
    int passed = 0;
    std::vector<std::string> failures;
    for (int level : levels) {
        std::vector<std::string> found;
        try {
            found = CheckLevel(content, level, pictures);
        } catch (const std::exception& e) {
            found.push_back(std::string("simulation: ") + e.what());
            std::printf("%5d  could not be simulated\n", level);
        }
        if (found.empty()) ++passed;
        for (const std::string& f : found) failures.push_back("level " + std::to_string(level) + ": " + f);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    for (const std::string& f : failures) std::printf("FAIL %s\n", f.c_str());
    const int failed = static_cast<int>(levels.size()) - passed;
    std::printf("%d passed, %d failed (%.0f s)\n", passed, failed, seconds);
    return failed == 0 ? 0 : 1;
}
