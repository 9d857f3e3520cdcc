/*
 * Checks how level content is read and refused, without starting the engine. Three entry points
 * are used: ParseRace on JSON written in the test, Validate on altered copies of the shipped
 * content, and Load on a directory. A refusal has to be a ContentError whose message names the
 * place of the fault, and ExpectError looks for those pieces. The shipped content is loaded once
 * and shared, so a test that changes it works on a copy.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scenes/LevelContent.h"
#include "tests/TempDir.h"

namespace {

using G = RunnerGroundType;
using V = RunnerVehicleType;

// Expects `run` to fail with a message that holds every one of `parts`.
void ExpectError(const std::function<void()>& run, const std::vector<std::string>& parts, const std::string& label) {
    // A run that returns normally is a failure. Only ContentError is caught; another exception
    // type leaves this function and fails the test under its own message.
    try {
        run();
        ADD_FAILURE() << label << ": accepted without complaint";
    } catch (const ContentError& e) {
        // Each part is searched for separately, so the wording and order of a message may change
        // as long as the named pieces stay in it.
        for (const std::string& part : parts)
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                << label << ": \"" << e.what() << "\" lacks " << part;
    }
}

// Loaded on first use and kept for the whole run. If loading throws, the static stays
// uninitialised and the next call tries again.
const LevelContent& Shipped() {
    static const LevelContent content = LevelContent::Load();
    return content;
}

TEST(LevelContentTest, TheShippedLevelsLoadWithThreeAiRacersWhoseDelaysShrinkWithDifficulty) {
    const LevelContent& c = Shipped();
    ASSERT_EQ(c.missions.size(), 29u);
    ASSERT_EQ(c.tracks.size(), 29u);
    EXPECT_EQ(c.Track(10).name, "Heli bridge");
    ASSERT_EQ(c.race.ai.size(), 3u);
    // Easy must be longer than medium, medium longer than hard, and hard above 0. This is stricter
    // than the parser, which accepts a delay of exactly 0, as the next test shows.
    for (const LevelContent::AiSpawn& ai : c.race.ai) {
        EXPECT_GT(ai.thinkDelay.easy, ai.thinkDelay.medium);
        EXPECT_GT(ai.thinkDelay.medium, ai.thinkDelay.hard);
        EXPECT_GT(ai.thinkDelay.hard, 0);
    }
    EXPECT_GT(c.race.StartingCash, 0);
}

TEST(LevelContentTest, TheRaceSetUpIsReadWithEveryRacersPlace) {
    const LevelContent::RaceSetup race = LevelContent::ParseRace(R"({
        "player": {"x": 0.5, "z": -1},
        "StartingCash": 250,
        "renderScale": 0.5,
        "renderPixels": 129600,
        "ai": [{"x": -1, "z": 0, "thinkDelay": {"easy": 2, "medium": 1, "hard": 0.5}},
               {"x": 1.5, "z": -2.5, "thinkDelay": {"easy": 1.5, "medium": 0.75, "hard": 0}}]})",
                                                                 "race.json");
    // The JSON gives only x and z, so y is 0. Exact comparison works because values such as 0.5
    // and -2.5 have exact binary forms.
    EXPECT_EQ(race.playerStart, glm::vec3(0.5f, 0, -1));
    EXPECT_EQ(race.StartingCash, 250);
    ASSERT_EQ(race.ai.size(), 2u);
    EXPECT_EQ(race.ai[1].position, glm::vec3(1.5f, 0, -2.5f));
    EXPECT_FLOAT_EQ(race.ai[0].thinkDelay.easy, 2);
    EXPECT_FLOAT_EQ(race.ai[0].thinkDelay.medium, 1);
    EXPECT_FLOAT_EQ(race.ai[0].thinkDelay.hard, 0.5f);
    EXPECT_FLOAT_EQ(race.ai[1].thinkDelay.hard, 0);
    EXPECT_FLOAT_EQ(race.renderScale, 0.5f);
    EXPECT_EQ(race.renderPixels, 129600);
}

TEST(LevelContentTest, AFaultyRaceSetUpIsRefusedNamingTheEntryAndField) {
    // Two valid entries. Each faulty case keeps one or both and breaks a single thing, so the
    // refusal can be tied to that fault.
    const std::string ai0 = R"({"x": -1, "z": 0, "thinkDelay": {"easy": 2, "medium": 1, "hard": 0.5}})";
    const std::string ai1 = R"({"x": 1, "z": 0, "thinkDelay": {"easy": 2, "medium": 1, "hard": 0.5}})";
    // `cash` is placed directly after the opening brace and has to bring its own trailing comma.
    // An empty string therefore leaves the field out, and further fields such as renderPixels can
    // be passed along with it.
    auto race = [&](const std::string& cash, const std::string& player, const std::string& ai) {
        return "{" + cash + R"("player": )" + player + R"(, "ai": [)" + ai + "]}";
    };
    const std::string cash = R"("StartingCash": 500, )";
    const std::string player = R"({"x": 0, "z": 0})";
    struct Case {
        std::string label, text;
        std::vector<std::string> parts;
    };
    // The index in an expected path follows the order of the list: a faulty racer written after
    // ai0 is ai[1], one written before ai1 is ai[0]. Starts at z 1 and z -5 are refused as off the
    // apron, while the valid texts use z from 0 down to -2.5.
    const std::vector<Case> cases = {
        {"no cash", race("", player, ai0 + "," + ai1), {"race.json", "StartingCash", "missing"}},
        {"fractional cash",
         race(R"("StartingCash": 10.5, )", player, ai0 + "," + ai1),
         {"StartingCash", "whole number"}},
        {"negative delay",
         race(cash, player, ai0 + R"(, {"x": 1, "z": 0, "thinkDelay": {"easy": 2, "medium": 1, "hard": -0.1}})"),
         {"ai[1].thinkDelay", "hard", "from 0 to 60"}},
        {"missing delay",
         race(cash, player, ai0 + R"(, {"x": 1, "z": 0, "thinkDelay": {"easy": 2, "hard": 1}})"),
         {"ai[1].thinkDelay", "medium", "missing"}},
        {"one AI racer", race(cash, player, ai0), {"ai", "at least two", "got 1"}},
        {"start past the line",
         race(cash, player, R"({"x": -1, "z": 1, "thinkDelay": {"easy": 2, "medium": 1, "hard": 0.5}},)" + ai1),
         {"ai[0]", "z", "start apron"}},
        {"start behind the apron", race(cash, R"({"x": 0, "z": -5})", ai0 + "," + ai1), {"player", "z", "start apron"}},
        {"unknown field",
         race(cash, player,
              R"({"x": -1, "z": 0, "lane": 2, "thinkDelay": {"easy": 2, "medium": 1, "hard": 0.5}},)" + ai1),
         {"ai[0]", "lane", "not a field"}},
        {"3D view of too few pixels",
         race(R"("StartingCash": 500, "renderPixels": 99, )", player, ai0 + "," + ai1),
         {"race.json", "renderPixels", "10000"}},
        {"not JSON", "{\"ai\": [", {"race.json", "not valid JSON"}},
    };
    // The name is only used in messages; the text is parsed as given and no file is opened.
    for (const Case& c : cases) ExpectError([&] { LevelContent::ParseRace(c.text, "race.json"); }, c.parts, c.label);
}

TEST(LevelContentTest, LevelsThatCannotBePlayedAsAuthoredAreRefusedNamingLevelAndPatch) {
    auto patch = [](G ground, float length, float height = 0) {
        TrackDefinition::Patch p;
        p.ground = ground;
        p.length = length;
        p.height = height;
        p.rise = 1;
        return p;
    };
    // Makes a new mission for each call. Replacing the entry in a copied content leaves the
    // mission that Shipped() refers to as it was, which editing through a shared pointer would
    // not.
    auto mission = [](std::vector<V> forms) {
        auto m = std::make_shared<MissionDataScriptable>();
        m->animalsToUse = std::move(forms);
        return m;
    };
    struct Case {
        std::string label;
        std::function<void(LevelContent&)> change;
        std::vector<std::string> parts;
    };
    // Lists count from 0 and file names from 1: tracks[3] is level04.json and tracks[9] is
    // level10.json. The added slope is reported as patches[7] because the first track already has
    // patches 0 to 6.
    const std::vector<Case> cases = {
        {"a mission short", [](LevelContent& c) { c.missions.pop_back(); }, {"missions.json", "29", "got 28"}},
        {"a wall nobody climbs",
         [&](LevelContent& c) {
             // Neither Flash nor Aquaman can cross the wall in the middle, so the level could not
             // be finished; the roads around it are no obstacle.
             c.tracks[3].patches = {patch(G::Road, 10), patch(G::RockClimbWall, 1.5f, 2), patch(G::Road, 10)};
             c.missions[3] = mission({V::Flash, V::Aquaman});
         },
         {"level04.json", "patches[1] (RockClimbWall)", "level 4", "Flash, Aquaman", "cross"}},
        {"tutorial without the climber on button 0",
         [&](LevelContent& c) {
             c.missions[1] = mission({V::Flash, V::Spiderman, V::Aquaman});
         },
         {"missions[1]", "[0]", "RockClimbWall", "Flash is not best there"}},
        {"tutorial short of a water button",
         [&](LevelContent& c) {
             // Two forms fill buttons 0 and 1 only, so the hint for water, which points at button
             // 2, finds no form.
             c.missions[0] = mission({V::Spiderman, V::Flash});
         },
         {"missions[0]", "[2]", "Water", "no form there"}},
        {"tutorial slope hinted at the road form",
         [&](LevelContent& c) { c.tracks[0].patches.push_back(patch(G::UpwardsSlope, 6)); },
         {"missions[0]", "UpwardsSlope", "level01.json patches[7]", "button 1", "Flash is not best there"}},
        {"a lane off a narrow track",
         [](LevelContent& c) { c.tracks[9].width = 4; },
         {"race.json", "ai[2]", "x", "level10.json", "4 wide"}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from reaching the next case or the shared
        // content.
        LevelContent content = Shipped();
        c.change(content);
        ExpectError([&] { LevelContent::Validate(content, "content"); }, c.parts, c.label);
    }
}

TEST(LevelContentTest, AMissingTrackFileIsNamed) {
    TempDir temp;
    const std::filesystem::path& dir = temp.path();
    const std::filesystem::path shipped = ContentLoader::ContentDirectory();
    // copy_file does not create directories, so the tracks folder has to exist before the copies
    // below.
    std::filesystem::create_directories(dir / "tracks");
    for (const char* file : {"forms.json", "missions.json", "race.json"})
        std::filesystem::copy_file(shipped / file, dir / file);
    // Stops one short of LevelCount: levels 1 to 28 are copied and 29 is left out, so everything
    // Load needs is there except that one track.
    for (int level = 1; level < LevelContent::LevelCount; ++level)
        std::filesystem::copy_file(shipped / "tracks" / LevelContent::TrackFileName(level),
                                   dir / "tracks" / LevelContent::TrackFileName(level));
    ExpectError([&] { LevelContent::Load(dir); }, {"level29.json", "cannot be read"}, "no level 29");
}

}  // namespace
