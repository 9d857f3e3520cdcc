/*
 * Checks the screen content from both sides: the authored file must load with the zones the needle
 * sweeps over, and a copy of it with one thing spoilt must be refused. The refusal test walks a
 * table, and each row pairs an edit of the parsed JSON with the message that edit must produce.
 * Since the rows start from the authored file, their indexes and key names depend on how that file
 * is laid out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "scenes/ScreenContent.h"

namespace {

using nlohmann::json;

// Reads the file afresh on each call, so the edits of one case do not reach the next. A file that
// cannot be opened gives the parser empty input, and it throws.
json Authored() {
    std::ifstream file(ScreenContent::DefaultFile());
    return json::parse(file);
}

TEST(ScreenContentTest, TheAuthoredScreensLoadWithTheNeedleZonesTheirEventsDescribe) {
    const ScreenContent screens = ScreenContent::Load();
    EXPECT_GT(screens.updateProgressSpeed, 0);
    EXPECT_FALSE(screens.rewards.empty());
    // A sweep over ×2 ×3 ×4 ×3 ×2 and back, each zone a fifth of the bar.
    ASSERT_EQ(screens.needleZones.size(), 5u);
    const int multipliers[] = {2, 3, 4, 3, 2};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(screens.needleZones[i].multiplier, multipliers[i]) << "zone " << i;
        EXPECT_NEAR(screens.needleZones[i].from, 0.2f * static_cast<float>(i), 1e-5) << "zone " << i;
        EXPECT_NEAR(screens.needleZones[i].to, 0.2f * static_cast<float>(i + 1), 1e-5) << "zone " << i;
    }
}

TEST(ScreenContentTest, AFileThatCannotBeUsedIsRefusedNamingTheEntryAndField) {
    struct Case {
        const char* what;
        // Edits the document in place. A non-const operator[] creates a missing key, which is how
        // the misspelt field gets in.
        std::function<void(json&)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"a clip the UI plays is missing", [](json& j) { j["speedBoostButton"]["clips"].erase(1); },
         "speedBoostButton.clips: must hold the clip \"HideSpeedBoostBtn\""},
        {"the way back does not retrace the zones",
         [](json& j) { j["multiplierNeedle"]["events"][6]["operation"] = "MultiEvent_3"; },
         "multiplierNeedle.events: the second half must sweep back over the same zones"},
        {"an event that is no multiplier",
         [](json& j) { j["multiplierNeedle"]["events"][2]["operation"] = "PlayTick"; },
         "multiplierNeedle.events[2].operation: must be a multiplier event"},
        {"an event after the clip's end", [](json& j) { j["multiplierNeedle"]["events"][8]["time"] = 2.5; },
         "multiplierNeedle.events[8].time: must lie within the clip's length"},
        {"a reward worth more than the whole box",
         [](json& j) { j["fillScreen"]["rewards"][0]["perWinIncrement"] = 1.5; },
         "fillScreen.rewards[0].perWinIncrement: must be a number from 0.001 to 1, got 1.5"},
        {"a fill step too small ever to fill the box", [](json& j) { j["fillScreen"]["fillPerIncrement"] = 1e-30; },
         "fillScreen.fillPerIncrement: must be a number from 0.001 to 1"},
        {"a looping clip too short to play", [](json& j) { j["multiplierNeedle"]["length"] = 1e-9; },
         "multiplierNeedle.length: must be a number from 0.01 to 60"},
        {"a misspelt field", [](json& j) { j["fillScreen"]["DelayWaitForVFX"] = 1; },
         "fillScreen.DelayWaitForVFX: not a field of the fill screen"},
        {"a needle that stops", [](json& j) { j["multiplierNeedle"]["loop"] = false; },
         "multiplierNeedle.loop: must be true"},
    };
    for (const Case& c : cases) {
        json doc = Authored();
        c.spoil(doc);
        try {
            // Parse takes text, so the edited document is written out again. The second argument
            // is the name that must lead the message.
            ScreenContent::Parse(doc.dump(), "screens.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            // Looks for the text anywhere in the message, so a row may leave out the ending, as
            // the fill step row does with the value it got.
            EXPECT_NE(std::string(e.what()).find(std::string("screens.json: ") + c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

}  // namespace
