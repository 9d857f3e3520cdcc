/*
 * Reads a content directory into one LevelContent and refuses it unless its files fit each other.
 * Load reads the forms first because the missions are read against them, then the race set-up, one
 * track per level, the audio and the looks, and ends with Validate. ParseRace checks what the race
 * file shows by itself, such as counts and ranges, while Validate checks what takes several files,
 * such as a lane against each track's width. A failed check throws, so a LevelContent returned by
 * Load has passed them.
 */
#include "scenes/LevelContent.h"

#include <cmath>
#include <cstdio>

#include "scenes/ContentReader.h"
#include "scenes/RacerTemplate.h"
#include "scenes/TrackBuilder.h"

using json = ContentReader::json;

namespace {

// Also the first, coarse limit on z; ReadStart then narrows z to the apron.
constexpr float kMaxStartX = 25;      // m across the track
constexpr float kMaxThinkDelay = 60;  // s
constexpr size_t kMaxAiRacers = 8;

// The levels whose race controller shows tutorial hints, and the button each hinted ground points at.
constexpr int TutorialLevels = 2;
// `button` is an index into the mission's animalsToUse, counted from 0.
struct Hint {
    RunnerGroundType ground;
    int button;
};
// A ground that is not listed has no hint, and Validate asks nothing of it. Road and both slopes
// share button 1, so a tutorial track with slopes needs one form that is best on all of them.
constexpr Hint TutorialHints[] = {
    {RunnerGroundType::RockClimbWall, 0},  {RunnerGroundType::Road, 1},  {RunnerGroundType::UpwardsSlope, 1},
    {RunnerGroundType::DownwardsSlope, 1}, {RunnerGroundType::Water, 2},
};
// The grounds the tutorial missions must have a best form for on their hinted button.
constexpr RunnerGroundType TutorialGrounds[] = {RunnerGroundType::RockClimbWall, RunnerGroundType::Road,
                                                RunnerGroundType::Water};

std::string FormList(const MissionDataScriptable& mission) {
    std::string out;
    for (RunnerVehicleType form : mission.animalsToUse) {
        if (!out.empty()) out += ", ";
        out += RunnerVehicleTypeName(form);
    }
    return out;
}

// A racer's place at the start: a lane across the track and a start on the apron or at the line.
glm::vec3 ReadStart(ContentReader& r) {
    const float x = r.Range("x", -kMaxStartX, kMaxStartX);
    const float z = r.Range("z", -kMaxStartX, kMaxStartX);
    // The body radius is taken off so that the whole racer, not just its centre, stands on the
    // apron. Negative z lies behind the line, so the allowed range is -apron to 0.
    const float apron = TrackBuilder::StartApron - RacerTemplate::BodyRadius;
    if (z > 0 || z < -apron)
        r.Fail("z", "must lie on the start apron, from " + ContentReader::Shown(-apron) + " to 0, got " +
                        ContentReader::Shown(z));
    return {x, 0, z};
}

}  // namespace

// Pads to two digits, so level 7 gives "level07.json" and level 12 "level12.json". The longest int
// still fits the 32 characters.
std::string LevelContent::TrackFileName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.json", level);
    return name;
}

// Works on text already read; fileName is not opened here. The AI racers keep the order of the
// file, so race.ai[i] is the entry that Validate later names as ai[i].
LevelContent::RaceSetup LevelContent::ParseRace(const std::string& text, const std::string& fileName) {
    const json doc = ContentReader::Parse(text, fileName);
    RaceSetup race;
    ContentReader top(fileName, "", doc);
    ContentReader player = top.Entry("player");
    race.playerStart = ReadStart(player);
    // RejectUnknown is given no list of field names, so it comes after the reads of the entry. A
    // new field must be read above it.
    player.RejectUnknown("the player's start");
    race.StartingCash = top.Whole("StartingCash", 0, 2000000000);
    race.renderScale = top.Range("renderScale", 0.25f, 1, 1.0f);
    // The default 0 means no limit. It lies below the smallest number the file may give, so it
    // cannot be mistaken for a real limit.
    race.renderPixels = top.Whole("renderPixels", 10000, 10000000, 0);
    const json& ai = top.List("ai");
    // The progress display follows the player and the first two AI racers.
    if (ai.size() < 2) top.Fail("ai", "a race needs at least two AI racers, got " + std::to_string(ai.size()));
    if (ai.size() > kMaxAiRacers)
        top.Fail("ai",
                 "a race has at most " + std::to_string(kMaxAiRacers) + " AI racers, got " + std::to_string(ai.size()));
    for (size_t i = 0; i < ai.size(); ++i) {
        ContentReader r = top.Entry("ai", i, ai[i]);
        AiSpawn spawn;
        spawn.position = ReadStart(r);
        ContentReader delay = r.Entry("thinkDelay");
        spawn.thinkDelay.easy = delay.Range("easy", 0, kMaxThinkDelay);
        spawn.thinkDelay.medium = delay.Range("medium", 0, kMaxThinkDelay);
        spawn.thinkDelay.hard = delay.Range("hard", 0, kMaxThinkDelay);
        delay.RejectUnknown("a think delay");
        r.RejectUnknown("an AI racer");
        race.ai.push_back(spawn);
    }
    top.RejectUnknown("a race file");
    return race;
}

LevelContent LevelContent::Load(const std::filesystem::path& directory) {
    LevelContent content;
    content.forms = ContentLoader::LoadForms(directory / "forms.json");
    content.missions = ContentLoader::LoadMissions(directory / "missions.json", content.forms);
    const std::filesystem::path race = directory / "race.json";
    content.race = ParseRace(ContentReader::ReadFile(race), race.string());
    // Pushed in level order, which is what lets Track(level) look up element level - 1.
    for (int level = 1; level <= LevelCount; ++level)
        content.tracks.push_back(ContentLoader::LoadTrack(directory / "tracks" / TrackFileName(level)));
    content.audio = AudioContent::Load(directory / "audio" / "audio.json");
    content.looks = LookContent::Load(directory / "looks.json");
    Validate(content, directory);
    return content;
}

// Stops at the first problem found. Both counts are checked before the loop because Mission and
// Track index by level and would otherwise throw a plain std::out_of_range that names no file.
void LevelContent::Validate(const LevelContent& content, const std::filesystem::path& directory) {
    const std::string missionsFile = (directory / "missions.json").string();
    if (content.missions.size() != LevelCount)
        throw ContentError(missionsFile + ": missions: the game has " + std::to_string(LevelCount) +
                           " levels and needs a mission for each, got " + std::to_string(content.missions.size()));
    if (content.tracks.size() != LevelCount)
        throw ContentError((directory / "tracks").string() + ": the game has " + std::to_string(LevelCount) +
                           " levels and needs a track for each, got " + std::to_string(content.tracks.size()));

    for (int level = 1; level <= LevelCount; ++level) {
        const MissionDataScriptable& mission = content.Mission(level);
        const TrackDefinition& track = content.Track(level);
        const std::string trackFile = (directory / "tracks" / TrackFileName(level)).string();
        // Messages count entries from 0 as the file does: level 5 is reported as missions[4].
        const std::string missionEntry = missionsFile + ": missions[" + std::to_string(level - 1) + "]";

        for (size_t i = 0; i < track.patches.size(); ++i) {
            const RunnerGroundType ground = track.patches[i].ground;
            // Only crossing is required here, not a best form. A patch that no form of the mission
            // can cross would leave the racers without a usable choice.
            if (content.FormsThatCross(level, ground).empty())
                throw ContentError(trackFile + ": patches[" + std::to_string(i) + "] (" +
                                   std::string(RunnerGroundTypeName(ground)) + "): ground: no form of level " +
                                   std::to_string(level) + "'s mission (" + FormList(mission) + ") can cross it");
        }

        // Each racer runs in its own lane, which must lie on the track.
        auto checkLane = [&](const glm::vec3& start, const std::string& who) {
            // The start is shared by all levels but the width is each track's own, so the lanes
            // are checked again for every level. On a track 8 wide, a lane at x -1.5 has 4 - 1.5 =
            // 2.5 left to the nearer edge, and the body radius must fit in that.
            if (std::abs(start.x) + RacerTemplate::BodyRadius > track.width / 2)
                throw ContentError((directory / "race.json").string() + ": " + who + ": x: the lane at " +
                                   ContentReader::Shown(start.x) + " lies off " + TrackFileName(level) + ", which is " +
                                   ContentReader::Shown(track.width) + " wide");
        };
        checkLane(content.race.playerStart, "player");
        for (size_t i = 0; i < content.race.ai.size(); ++i)
            checkLane(content.race.ai[i].position, "ai[" + std::to_string(i) + "]");

        // Skips the rest of the loop body for later levels, so a check meant for every level has
        // to go above this line.
        if (level > TutorialLevels) continue;
        // Passes silently when the ground has no hint. Otherwise the hinted button must exist and
        // hold a form that is best on that ground; `where` only adds the patch to the message.
        auto hintedForm = [&](RunnerGroundType ground, const std::string& where) {
            for (const Hint& hint : TutorialHints) {
                if (hint.ground != ground) continue;
                const auto button = static_cast<size_t>(hint.button);
                const std::string name(RunnerGroundTypeName(ground));
                // Must come before animalsToUse is indexed: a mission of two forms has buttons 0
                // and 1, so a hint on button 2 fails here.
                if (button >= mission.animalsToUse.size())
                    throw ContentError(missionEntry + ": [" + std::to_string(button) + "]: the tutorial hints " + name +
                                       where + " on button " + std::to_string(button) + ", but the mission (" +
                                       FormList(mission) + ") has no form there");
                const RunnerVehicleType form = mission.animalsToUse[button];
                const auto data = ContentLoader::FindForm(content.forms, form);
                // A form without data counts as not best, which also keeps the null case away from
                // IsBestFor.
                if (!data || !data->IsBestFor(ground))
                    throw ContentError(missionEntry + ": [" + std::to_string(button) + "]: the tutorial hints " + name +
                                       where + " on button " + std::to_string(button) + ", but " +
                                       std::string(RunnerVehicleTypeName(form)) + " is not best there");
            }
        };
        // These grounds are required even if the track has none of them. The loop over the patches
        // then brings in the slopes, which matter only where the track has them, and names the
        // patch at fault.
        for (RunnerGroundType ground : TutorialGrounds) hintedForm(ground, "");
        for (size_t i = 0; i < track.patches.size(); ++i)
            hintedForm(track.patches[i].ground, " (" + TrackFileName(level) + " patches[" + std::to_string(i) + "])");
    }
}

// Keeps the mission's order and skips a form that has no data. A level outside 1 to LevelCount
// throws std::out_of_range from Mission; level 0 turns into a huge index and is caught the same
// way.
std::vector<RunnerVehicleType> LevelContent::FormsThatCross(int level, RunnerGroundType ground) const {
    std::vector<RunnerVehicleType> out;
    for (RunnerVehicleType form : Mission(level).animalsToUse)
        if (const auto data = ContentLoader::FindForm(forms, form); data && data->CanCross(ground)) out.push_back(form);
    return out;
}

// Works like FormsThatCross but may return an empty list on valid content, since Validate asks for
// a best form only on the hinted grounds of the tutorial levels.
std::vector<RunnerVehicleType> LevelContent::FormsBestOn(int level, RunnerGroundType ground) const {
    std::vector<RunnerVehicleType> out;
    for (RunnerVehicleType form : Mission(level).animalsToUse)
        if (const auto data = ContentLoader::FindForm(forms, form); data && data->IsBestFor(ground))
            out.push_back(form);
    return out;
}
