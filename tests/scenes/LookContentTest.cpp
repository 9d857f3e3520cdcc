/*
 * Checks the authored look file in two ways: as it stands it must load with a palette for each
 * vehicle form, and with one thing spoiled it must be refused. Each refusal case edits the parsed
 * JSON, turns it back into text and hands it to LookContent::Parse, whose ContentError message is
 * then searched. Palettes are spoiled by position, so those cases depend on the order of the
 * entries in the authored file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "scenes/LookContent.h"

namespace {

using nlohmann::json;

json Authored() {
    std::ifstream file(LookContent::DefaultFile());
    return json::parse(file);
}

TEST(LookContentTest, EveryFormHasAPaletteWithABadgeOfItsOwn) {
    const LookContent looks = LookContent::Load(LookContent::DefaultFile());
    std::set<std::tuple<float, float, float>> badges;
    for (RunnerVehicleType form : AllRunnerVehicleTypes) {
        ASSERT_TRUE(looks.palettes.count(form)) << RunnerVehicleTypeName(form);
        const glm::vec4 b = looks.palettes.at(form).badge;
        // Equal badges collapse into one entry of the set, so two forms sharing a colour leave its
        // size one short of the number of forms. Alpha is not part of the key.
        badges.insert({b.r, b.g, b.b});
    }
    EXPECT_EQ(badges.size(), AllRunnerVehicleTypes.size());
    EXPECT_FALSE(looks.confettiColors.empty());
}

TEST(LookContentTest, AFileThatCannotBeUsedIsRefusedNamingTheEntryAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a form without a palette", [](json& j) { j["palettes"].erase(3); }, "palettes: no palette for the form"},
        {"a form twice", [](json& j) { j["palettes"][2]["form"] = "Spiderman"; },
         "palettes[2] (Spiderman): form: this form already has a palette"},
        {"an unknown form", [](json& j) { j["palettes"][0]["form"] = "Hulk"; }, "palettes[0]: form: unknown form"},
        {"a colour that is not one", [](json& j) { j["palettes"][1]["trim"] = "red"; },
         "palettes[1] (Spiderman): trim: must be a colour \"#RRGGBB\""},
        {"a giant", [](json& j) { j["palettes"][4]["size"] = 40; }, "size: must be"},
        {"an unknown shape", [](json& j) { j["effects"]["puff"]["shape"] = "Cube"; },
         "effects.puff: shape: must be one of Cone, Sphere, Hemisphere, Circle"},
        {"a colour out of range", [](json& j) { j["effects"]["boostAura"]["startColor"][1] = 2; },
         "effects.boostAura: startColor[1]: must be a number from 0 to 1"},
        {"gravity of two numbers",
         [](json& j) {
             j["effects"]["blockBurst"]["gravity"] = {0, -7};
         },
         "effects.blockBurst: gravity: must be a list of 3 numbers"},
        {"an effect left out", [](json& j) { j["effects"].erase("runDust"); }, "runDust"},
        {"a misspelt field", [](json& j) { j["effects"]["confetti"]["lifetme"] = 2; }, "effects.confetti: lifetme"},
        {"no confetti colours", [](json& j) { j["confettiColors"] = json::array(); }, "confettiColors: must list"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, so that one case's damage does not carry over into the next.
        json doc = Authored();
        c.spoil(doc);
        try {
            LookContent::Parse(doc.dump(), "looks.json");
            // Reached only when Parse returns without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // Searching backwards from position 0 can match only at the very start, so this
            // requires the message to begin with the file name.
            EXPECT_EQ(message.rfind("looks.json: ", 0), 0u) << c.what << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
}

}  // namespace
