/*
 * Checks how form, mission and track JSON becomes game data, using the shipped forms and tracks as
 * well as small texts written inline. Tables of broken texts go through one helper that expects a
 * ContentError holding the row's fragments, so the wording of those messages is part of what is
 * tested. Missions are parsed against a form list, so the forms have to be parsed first. The
 * shipped forms also face balance rules, which means that editing a speed in the content can fail
 * a test here with no code changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scenes/ContentLoader.h"
#include "tests/TempDir.h"

namespace {

using Forms = ContentLoader::Forms;

// Builds one complete form entry, with `extra` pasted before the closing brace, so it has to start
// with a comma. When `extra` repeats a field, the JSON parser keeps the last value: adding
// "DropFallSpeed": -1 replaces the 600 above it. This lets a row spoil one field and leave the
// rest valid.
std::string FormEntry(const std::string& type, const std::string& extra = "") {
    return R"({"TypeIs": ")" + type + R"(", "MoveSpeed": {"Road": 2, "UpwardsSlope": 1, "DownwardsSlope": 2, "Water": 1,
        "Sand": 1, "Snow": 1, "BridgeTree": 1, "RockClimbWall": 1, "LogToGoUnder": 1, "WoodBlocksToBreak": 1,
        "HeliBridge": 0, "Glider": 0}, "BestFor": ["Road"], "canNotPass": [], "DropFallSpeed": 600,
        "iconHeight": 2)" +
           extra + "}";
}

// Expects loading to fail with a message that holds every one of `parts`.
template <class Load>
void ExpectError(Load load, const std::vector<std::string>& parts, const std::string& label) {
    // Only a ContentError is caught. Another exception type leaves the helper and fails the whole
    // test, so the rows after it do not run.
    try {
        load();
        ADD_FAILURE() << label << ": loaded without complaint";
    } catch (const ContentError& e) {
        // Each fragment is searched for on its own, so their order in the message does not matter,
        // and one failure report appears per missing fragment.
        for (const std::string& part : parts)
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                << label << ": \"" << e.what() << "\" lacks " << part;
    }
}

TEST(ContentLoaderTest, TheShippedFormsAreCompleteAndEachFormHasItsGround) {
    const Forms forms = ContentLoader::LoadForms(ContentLoader::ContentDirectory() / "forms.json");
    // An equal count together with a successful lookup of each type rules out both a missing form
    // and a form listed twice. The lookups below dereference their result without checking it, so
    // this has to stop the test.
    ASSERT_EQ(forms.size(), AllRunnerVehicleTypes.size());
    for (RunnerVehicleType type : AllRunnerVehicleTypes) ASSERT_TRUE(ContentLoader::FindForm(forms, type));
    auto form = [&](RunnerVehicleType t) { return ContentLoader::FindForm(forms, t); };
    // Climbing and flying grounds are won on upward speed, the others on forward speed.
    auto pace = [](const RunnerVehicleDataScriptable& f, RunnerGroundType g) {
        // The wall has two ways up: Spiderman uses his climbing speed, while Shazam flies over it
        // and is therefore measured by his HeliBridge speed, not by his RockClimbWall value.
        if (g == RunnerGroundType::RockClimbWall) {
            if (f.TypeIs == RunnerVehicleType::Spiderman) return f.MoveSpeed.RockClimbWall;
            if (f.TypeIs == RunnerVehicleType::Shazam) return f.MoveSpeed.HeliBridge;
            return 0.0f;  // held at the wall
        }
        if (g == RunnerGroundType::HeliBridge)
            return f.TypeIs == RunnerVehicleType::Shazam ? f.MoveSpeed.HeliBridge : 0.0f;
        return f.MoveSpeed.ForwardSpeed(g);
    };
    // _Miles is the one form meant to be best nowhere, which is why the loop below skips him
    // before it demands a non-empty BestFor. The speed limits still apply to him.
    EXPECT_TRUE(form(RunnerVehicleType::_Miles)->BestFor.empty());
    for (const auto& f : forms) {
        const std::string name(RunnerVehicleTypeName(f->TypeIs));
        for (RunnerGroundType g : AllRunnerGroundTypes) {
            EXPECT_LT(f->MoveSpeed.ForwardSpeed(g), 4) << name << ": the boost must beat every normal speed";
            // Flash gets a tighter limit than the shared 4: a forward speed of 3.7 would pass for
            // another form but fail for him.
            if (f->TypeIs == RunnerVehicleType::Flash) {
                EXPECT_LT(f->MoveSpeed.ForwardSpeed(g), 3.5f) << name;
            }
        }
        // The gliding speed is checked separately from the forward speeds above, against the same
        // limit of 4.
        EXPECT_LT(f->MoveSpeed.Glider, 4) << name;
        if (f->TypeIs == RunnerVehicleType::_Miles) continue;
        ASSERT_FALSE(f->BestFor.empty()) << name << " is best nowhere";
        // On its grounds the form beats every other form clearly: a wrong choice costs real time.
        for (RunnerGroundType g : f->BestFor) {
            for (const auto& other : forms) {
                if (other == f) continue;
                // A best form with pace 2.6 allows rivals up to 2.0. It follows that two forms
                // with positive pace cannot both list the same ground, since each would have to be
                // 1.3 times as fast as the other.
                EXPECT_GE(pace(*f, g), 1.3f * pace(*other, g))
                    << name << " on " << RunnerGroundTypeName(g) << " against " << RunnerVehicleTypeName(other->TypeIs);
            }
            EXPECT_TRUE(f->CanCross(g)) << name;
        }
    }
}

TEST(ContentLoaderTest, FormsFileErrorsNameTheFileTheEntryAndTheField) {
    const struct {
        const char* label;
        // Held as std::string because the rows are joined from FormEntry results at run time; the
        // later tables use plain literals.
        std::string text;
        // The bracketed index counts from 0, and the form's name follows it once TypeIs is known
        // to be valid. A bad second entry is thus reported as "forms[1] (Thing)", but an unknown
        // form only as "forms[0]".
        std::vector<std::string> parts;
    } table[] = {
        {"unknown form", R"({"forms": [)" + FormEntry("Hulk") + "]}", {"forms.json", "forms[0]", "TypeIs", "Hulk"}},
        {"unknown ground",
         R"({"forms": [)" + FormEntry("Flash") + "," + FormEntry("Thing", R"(, "BestFor": ["Lava"])") + "]}",
         {"forms[1] (Thing)", "BestFor[0]", "unknown ground \"Lava\""}},
        {"missing speed",
         R"({"forms": [{"TypeIs": "Flash", "MoveSpeed": {"Road": 2}}]})",
         {"forms[0] (Flash)", "MoveSpeed.UpwardsSlope", "missing"}},
        {"wrongly typed",
         R"({"forms": [)" + FormEntry("Flash", R"(, "iconHeight": "high")") + "]}",
         {"forms[0] (Flash)", "iconHeight", "must be a number"}},
        {"negative speed",
         R"({"forms": [)" + FormEntry("Flash", R"(, "DropFallSpeed": -1)") + "]}",
         {"DropFallSpeed", "from 0 to 10000"}},
        {"misspelt field",
         R"({"forms": [)" + FormEntry("Flash", R"(, "DropFalSpeed": 2)") + "]}",
         {"forms[0] (Flash)", "DropFalSpeed", "not a field"}},
        {"form twice",
         R"({"forms": [)" + FormEntry("Flash") + "," + FormEntry("Flash") + "]}",
         {"forms[1] (Flash)", "TypeIs", "already"}},
        {"no list", R"({"form": []})", {"forms.json", "forms", "missing"}},
        {"not JSON", R"({"forms": [)", {"forms.json", "not valid JSON"}},
    };
    // The path is passed along with the text and serves the messages, where the rows look for
    // "forms.json".
    for (const auto& row : table)
        ExpectError([&] { ContentLoader::ParseForms(row.text, "content/forms.json"); }, row.parts, row.label);
    // This one goes through LoadForms, since a file that cannot be read is detected before there
    // is any text to parse.
    ExpectError([] { ContentLoader::LoadForms("/no/such/forms.json"); }, {"/no/such/forms.json", "cannot be read"},
                "missing file");
}

TEST(ContentLoaderTest, MissionsListFormsInButtonOrderAndEachNeedsItsData) {
    // Only three forms get data here. That separates two errors in the table below: "Batman" is a
    // known form without an entry in this list, while "flash" is no form at all, because names are
    // matched with their case.
    const Forms forms = ContentLoader::ParseForms(
        R"({"forms": [)" + FormEntry("_Miles") + "," + FormEntry("Flash") + "," + FormEntry("Aquaman") + "]}",
        "f.json");
    auto missions =
        ContentLoader::ParseMissions(R"({"missions": [["Flash", "Aquaman"], ["Aquaman"]]})", "m.json", forms);
    ASSERT_EQ(missions.size(), 2u);
    // The order of the list is compared as well as its content, because the position of a form
    // decides which button it gets.
    EXPECT_EQ(missions[0]->animalsToUse, (std::vector{RunnerVehicleType::Flash, RunnerVehicleType::Aquaman}));
    EXPECT_EQ(missions[1]->animalsToUse, std::vector{RunnerVehicleType::Aquaman});

    const struct {
        const char* label;
        const char* text;
        std::vector<std::string> parts;
    } table[] = {
        {"form without data",
         R"({"missions": [["Flash"], ["Flash", "Batman"]]})",
         {"missions.json", "missions[1]", "[1]", "Batman", "no entry in the forms"}},
        {"unknown form", R"({"missions": [["flash"]]})", {"missions[0]", "[0]", "unknown form \"flash\""}},
        {"empty mission", R"({"missions": [[]]})", {"missions[0]", "offers no form"}},
        {"not a list", R"({"missions": ["Flash"]})", {"missions[0]", "must be a list"}},
        {"form not a name", R"({"missions": [[3]]})", {"missions[0]", "[0]", "must be a form name"}},
    };
    for (const auto& row : table)
        ExpectError([&] { ContentLoader::ParseMissions(row.text, "content/missions.json", forms); }, row.parts,
                    row.label);
}

TEST(ContentLoaderTest, TrackPatchesCarryTheShapeValuesTheirKindNeeds) {
    // Each patch after the first brings in a different shape field or leaves one out, so the
    // checks below cover both the values read and the defaults.
    const TrackDefinition track = ContentLoader::ParseTrack(R"({
        "patches": [
            {"ground": "Road", "length": 4},
            {"ground": "RockClimbWall", "length": 1.5, "height": 3},
            {"ground": "Road", "length": 6, "ledge": 2},
            {"ground": "UpwardsSlope", "length": 8, "rise": 1.5},
            {"ground": "Water", "length": 5, "depth": 0.6},
            {"ground": "WoodBlocksToBreak", "length": 2, "barrier": false},
            {"ground": "WoodBlocksToBreak", "length": 2, "height": 1.2, "blocks": {"columns": 2, "rows": 5}},
            {"ground": "HeliBridge", "length": 2}
        ],
        "props": [{"prop": "key", "z": 12}, {"prop": "enemy", "z": 30.5, "x": -1},
                  {"prop": "enemy", "z": 29, "flashOnly": true}]
    })",
                                                            "t.json");
    // The text gives neither a width nor a finish, so 6 and 10 are the defaults.
    EXPECT_EQ(track.width, 6);
    EXPECT_EQ(track.runout, 10);
    ASSERT_EQ(track.patches.size(), 8u);
    // The patch lengths add up to 4 + 1.5 + 6 + 8 + 5 + 2 + 2 + 2 = 30.5, without the runout. The
    // first enemy stands at z 30.5, so a prop exactly at the end of the patches is still accepted.
    EXPECT_FLOAT_EQ(track.Length(), 30.5f);
    EXPECT_EQ(track.patches[1].ground, RunnerGroundType::RockClimbWall);
    EXPECT_EQ(track.patches[1].height, 3);
    EXPECT_EQ(track.patches[2].ledge, 2);
    EXPECT_EQ(track.patches[3].rise, 1.5f);
    EXPECT_EQ(track.patches[4].depth, 0.6f);
    EXPECT_FALSE(track.patches[5].barrier);
    // This patch gives no height and has its barrier switched off, yet the default height of 1.6
    // is still filled in.
    EXPECT_EQ(track.patches[5].height, 1.6f);
    // A barrier is present unless the patch says otherwise; this entry never mentions it.
    EXPECT_TRUE(track.patches[6].barrier);
    EXPECT_EQ(track.patches[6].blockColumns, 2);
    EXPECT_EQ(track.patches[6].blockRows, 5);
    // A HeliBridge may leave its height out and gets 0, whereas a RockClimbWall without one is
    // refused.
    EXPECT_EQ(track.patches[7].height, 0);
    ASSERT_EQ(track.props.size(), 3u);
    EXPECT_EQ(track.props[0].kind, TrackDefinition::PropKind::Key);
    // The key gives only its z, so 0.8 is the default height above the track.
    EXPECT_EQ(track.props[0].y, 0.8f);
    EXPECT_EQ(track.props[1].kind, TrackDefinition::PropKind::Enemy);
    EXPECT_EQ(track.props[1].x, -1);
    EXPECT_FALSE(track.props[1].flashOnly);
    // Props keep the order of the file and are not sorted along the track: the enemy at z 29 stays
    // behind the one at z 30.5.
    EXPECT_TRUE(track.props[2].flashOnly);
}

TEST(ContentLoaderTest, TrackFileErrorsNameTheFileTheEntryAndTheField) {
    const struct {
        const char* label;
        const char* text;
        // The entry label shows the ground as written, even an unknown one, as in "patches[1]
        // (Lava)", and falls back to the bare index when the ground is missing. Limits are tested
        // against the number as read: 1e39 does not fit a float, yet the message has to quote it
        // as 1e+39. Five patches of 500 are each just within the patch limit, so only their sum of
        // 2500 breaks the 2000 m rule.
        std::vector<std::string> parts;
    } table[] = {
        {"unknown ground",
         R"({"patches": [{"ground": "Road", "length": 2}, {"ground": "Lava", "length": 2}]})",
         {"level.json", "patches[1] (Lava)", "ground", "unknown ground \"Lava\""}},
        {"negative length",
         R"({"patches": [{"ground": "Sand", "length": -3}]})",
         {"patches[0] (Sand)", "length", "greater than 0"}},
        {"zero length", R"({"patches": [{"ground": "Sand", "length": 0}]})", {"patches[0] (Sand)", "length"}},
        {"length as text",
         R"({"patches": [{"ground": "Sand", "length": "4"}]})",
         {"patches[0] (Sand)", "length", "must be a number, got a string"}},
        {"missing length", R"({"patches": [{"ground": "Sand"}]})", {"patches[0] (Sand)", "length", "missing"}},
        {"missing ground", R"({"patches": [{"length": 2}]})", {"patches[0]", "ground", "missing"}},
        {"wall without height",
         R"({"patches": [{"ground": "RockClimbWall", "length": 2}]})",
         {"patches[0] (RockClimbWall)", "height", "missing"}},
        {"slope without rise",
         R"({"patches": [{"ground": "UpwardsSlope", "length": 2}]})",
         {"patches[0] (UpwardsSlope)", "rise", "missing"}},
        {"water without depth",
         R"({"patches": [{"ground": "Water", "length": 2}]})",
         {"patches[0] (Water)", "depth", "missing"}},
        {"field of another kind",
         R"({"patches": [{"ground": "Sand", "length": 2, "height": 1}]})",
         {"patches[0] (Sand)", "height", "not a field of a Sand patch"}},
        {"bad block count",
         R"({"patches": [{"ground": "WoodBlocksToBreak", "length": 2, "blocks": {"rows": 0}}]})",
         {"patches[0] (WoodBlocksToBreak)", "blocks.rows"}},
        {"negative ledge",
         R"({"patches": [{"ground": "Road", "length": 2, "ledge": -1}]})",
         {"patches[0] (Road)", "ledge"}},
        {"no patches", R"({"patches": []})", {"level.json", "patches", "at least one"}},
        // Values beyond what a designer would use, which would make building or racing the track endless.
        {"endless patch",
         R"({"patches": [{"ground": "Road", "length": 4e7}]})",
         {"patches[0] (Road)", "length", "at most 500, got 4e+07"}},
        {"steep long slope",
         R"({"patches": [{"ground": "UpwardsSlope", "length": 400, "rise": 1e4}]})",
         {"patches[0] (UpwardsSlope)", "rise", "at most 20"}},
        {"wall to the sky",
         R"({"patches": [{"ground": "RockClimbWall", "length": 2, "height": 1e39}]})",
         {"patches[0] (RockClimbWall)", "height", "at most 20, got 1e+39"}},
        {"number beyond a double",
         R"({"patches": [{"ground": "Road", "length": 1e999}]})",
         {"level.json", "not valid JSON", "1e999"}},
        {"track too long",
         R"({"patches": [{"ground": "Road", "length": 500}, {"ground": "Road", "length": 500},
                         {"ground": "Road", "length": 500}, {"ground": "Road", "length": 500},
                         {"ground": "Road", "length": 500}]})",
         {"level.json", "patches", "at most 2000 m, got 2500"}},
        {"prop far off the track",
         R"({"patches": [{"ground": "Road", "length": 2}], "props": [{"prop": "enemy", "z": 1, "x": -1e30}]})",
         {"props[0]", "x", "from -25 to 25"}},
        {"prop past the finish",
         R"({"patches": [{"ground": "Road", "length": 2}], "props": [{"prop": "key", "z": 3}]})",
         {"props[0]", "z", "finish"}},
        {"unknown prop",
         R"({"patches": [{"ground": "Road", "length": 2}], "props": [{"prop": "coin", "z": 1}]})",
         {"props[0]", "prop", "coin"}},
        {"a key cannot be for the Flash only",
         R"({"patches": [{"ground": "Road", "length": 2}], "props": [{"prop": "key", "z": 1, "flashOnly": true}]})",
         {"props[0]", "flashOnly"}},
        {"misspelt top field",
         R"({"patches": [{"ground": "Road", "length": 2}], "finsh": {}})",
         {"level.json", "finsh"}},
        {"bad runout",
         R"({"patches": [{"ground": "Road", "length": 2}], "finish": {"runout": -2}})",
         {"finish.runout"}},
    };
    for (const auto& row : table)
        ExpectError([&] { ContentLoader::ParseTrack(row.text, "content/tracks/level.json"); }, row.parts, row.label);
}

TEST(ContentLoaderTest, EveryShippedTrackLoadsAndIsNamed) {
    int loaded = 0;
    // Searches subfolders too, so a track added anywhere below the folder is covered without
    // touching this test.
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ContentLoader::ContentDirectory() / "tracks")) {
        if (entry.path().extension() != ".json") continue;
        // Adds the path to failures reported inside this pass of the loop, which would otherwise
        // not say which track they concern.
        SCOPED_TRACE(entry.path().string());
        const TrackDefinition track = ContentLoader::LoadTrack(entry.path());
        EXPECT_FALSE(track.name.empty());
        ++loaded;
    }
    // Without this, a folder holding no JSON files would pass, as the loop would check nothing.
    EXPECT_GT(loaded, 0);
}

TEST(ContentLoaderTest, AnUnnamedTrackIsNamedAfterItsFile) {
    TempDir dir;
    const auto file = dir.path() / "tarnwick_unnamed_track.json";
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before LoadTrack opens it.
    std::ofstream(file) << R"({"patches": [{"ground": "Road", "length": 2}]})";
    // The name comes from the file name without its folder or the .json extension.
    EXPECT_EQ(ContentLoader::LoadTrack(file).name, "tarnwick_unnamed_track");
}

}  // namespace
