/*
 * Checks the loader of the meta screens' content from both sides. The authored file must load and
 * keep the promises the screens rest on, and copies of it spoilt in one place each must be refused
 * with a ContentError that says where the trouble is. The refusals go through JSON text: a copy is
 * parsed, changed, dumped and handed to Parse under the name meta.json.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "scenes/MetaContent.h"

namespace {

using nlohmann::json;

// Reads the file afresh on each call, so a caller may change its copy without touching the next
// one.
json Authored() {
    std::ifstream file(MetaContent::DefaultFile());
    return json::parse(file);
}

TEST(MetaContentTest, TheAuthoredScreensLoadWithSevenDaysAFreeFirstDroneAndCoinsForEveryUpgrade) {
    const MetaContent meta = MetaContent::Load();
    ASSERT_EQ(meta.days.size(), 7u);
    ASSERT_FALSE(meta.drones.empty());
    EXPECT_TRUE(meta.drones[0].free);
    EXPECT_GE(meta.coinPoolSize, 5 * static_cast<int>(meta.upgrades.size()));
    // The player tells the drones apart by colour and the upgrades by picture.
    std::set<std::tuple<float, float, float>> colours;
    for (const auto& d : meta.drones) colours.insert({d.color.r, d.color.g, d.color.b});
    EXPECT_EQ(colours.size(), meta.drones.size());
    std::set<std::string> firstPictures;
    for (const auto& u : meta.upgrades) firstPictures.insert(u.pictures[0].glyph);
    EXPECT_EQ(firstPictures.size(), meta.upgrades.size());
}

TEST(MetaContentTest, AFileThatCannotBeUsedIsRefusedNamingTheEntryAndField) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* message;
    };
    // The message is a fragment to be found in the error text, not the whole of it. The coin
    // pool's 14 sits just under its limit: at five coins an upgrade, three upgrades need 15.
    const Case cases[] = {
        {"six days", [](json& j) { j["dailyRewards"]["days"].erase(6); },
         "dailyRewards.days: must hold exactly seven days"},
        {"a day worth nothing", [](json& j) { j["dailyRewards"]["days"][2]["value"] = 0; }, "days[2]: value"},
        {"a locked first drone", [](json& j) { j["drones"][0]["free"] = false; }, "drones[0]: free: must be true"},
        {"too few coins for the upgrades", [](json& j) { j["coinPool"]["size"] = 14; }, "coinPool.size"},
        {"two upgrades on one key", [](json& j) { j["upgrades"]["buttons"][1]["key"] = "@_Upgrade_Speed"; },
         "is already the key of SPEED"},
        {"a colour that is not one", [](json& j) { j["drones"][1]["color"] = "blue"; },
         "drones[1]: color: must be a colour \"#RRGGBB\""},
        {"an unknown video", [](json& j) { j["upgrades"]["buttons"][0]["video"] = "OnUpgrade_Btn9"; },
         "video: must be a video reason"},
        {"an upgrade without pictures", [](json& j) { j["upgrades"]["buttons"][0]["pictures"] = json::array(); },
         "pictures: must hold at least one picture"},
        {"a misspelt field", [](json& j) { j["coinPool"]["radious"] = 3; }, "coinPool.radious"},
    };
    for (const Case& c : cases) {
        json doc = Authored();
        c.spoil(doc);
        try {
            MetaContent::Parse(doc.dump(), "meta.json");
            // Reached only when Parse returned without throwing. ADD_FAILURE records that and lets
            // the loop go on to the next case.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_EQ(message.rfind("meta.json: ", 0), 0u) << c.what << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
        }
    }
}

}  // namespace
