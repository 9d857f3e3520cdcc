/*
 * Checks how a profile is read, laid over another and refused. Values are fetched through a
 * section with a fallback and, for numbers, a range; a wrong value throws SdkProfileError naming
 * file, section and field. Reading also marks a field as used, which is how RejectUnread finds
 * misspelt ones, so it must run after the readers. The last test loads the profiles shipped with
 * the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Random.h"
#include "platform/host/SdkProfile.h"
#include "platform/sdk/AdMobSdk.h"
#include "platform/sdk/MaxSdk.h"

namespace {

using nlohmann::json;

TEST(SdkProfileTest, ANamedProfileIsLaidOverTheDefaultKeyByKey) {
    SdkProfile base =
        SdkProfile::FromJson(json{{"seed", 7}, {"device", {{"reachable", true}, {"pingMs", 40}}}}, "base.json");
    base.Overlay(SdkProfile::FromJson(json{{"device", {{"reachable", false}}}}, "offline.json"));
    // The fallbacks differ from the expected results, true against false and 0 against 40, so a
    // value that was lost in the overlay would show.
    EXPECT_FALSE(base.Section("device").Flag("reachable", true));
    EXPECT_EQ(base.Section("device").Number("pingMs", 0, 0, 1000), 40) << "fields the overlay does not name stay";
    EXPECT_EQ(base.seed(), 7u);
    EXPECT_FALSE(base.Section("admob").Has("anything")) << "an absent section reads as defaults";
}

TEST(SdkProfileTest, AWrongValueNamesTheFileAndTheField) {
    SdkProfile p = SdkProfile::FromJson(
        json{{"firebase", {{"fetch", "sometimes"}, {"fetchLatency", -1}, {"nested", {{"on", "yes"}}}}}}, "slow.json");
    auto section = p.Section("firebase");
    try {
        section.Choice("fetch", "success", {"success", "never"});
        FAIL() << "an unknown choice must be refused";
    } catch (const SdkProfileError& e) {
        EXPECT_STREQ(e.what(), "slow.json: firebase.fetch: expected one of \"success\", \"never\", not \"sometimes\"");
    }
    Random random(1);
    // A field that is present but invalid throws; the fallback of 0 does not cover for it.
    EXPECT_THROW(section.Latency("fetchLatency", 0, random), SdkProfileError);
    EXPECT_THROW(section.Sub("nested").Flag("on", false), SdkProfileError);
    // Some faults are caught already by FromJson: a section that is not an object, and a negative
    // seed.
    EXPECT_THROW(SdkProfile::FromJson(json{{"device", 3}}, "bad.json"), SdkProfileError);
    EXPECT_THROW(SdkProfile::FromJson(json{{"seed", -2}}, "bad.json"), SdkProfileError);
}

TEST(SdkProfileTest, AFieldNoStandInReadsIsAnError) {
    SdkProfile p =
        SdkProfile::FromJson(json{{"device", {{"reachible", false}, {"pingMs", 10}, {"about", "x"}}}}, "p.json");
    p.Section("device").Number("pingMs", 0, 0, 100);
    // Asking for the correctly spelt name returns the fallback and does not excuse `reachible`.
    // `about` is not read either, yet the error does not name it, so a profile may carry that
    // note.
    p.Section("device").Flag("reachable", true);
    try {
        p.RejectUnread({"device", "firebase"});
        FAIL() << "a misspelt field must be refused";
    } catch (const SdkProfileError& e) {
        EXPECT_STREQ(e.what(), "p.json: device.reachible: not a field of the device section");
    }
}

TEST(SdkProfileTest, RangesAreDrawnFromTheSeededGeneratorSoRunsRepeat) {
    SdkProfile p = SdkProfile::FromJson(json{{"x", {{"latency", {0.5, 1.5}}}}}, "p.json");
    // Two generators with the same seed, each drawn from once per turn, stay in step. The list
    // {0.5, 1.5} gives the lower and upper bound of the draw.
    Random a(42), b(42);
    for (int i = 0; i < 5; ++i) {
        double la = p.Section("x").Latency("latency", 0, a);
        EXPECT_EQ(la, p.Section("x").Latency("latency", 0, b));
        EXPECT_GE(la, 0.5);
        EXPECT_LE(la, 1.5);
    }
}

TEST(SdkProfileTest, ANameFindsAShippedProfileAndTheShippedOnesLoad) {
    std::filesystem::path profiles = std::filesystem::path(TARNWICK_CONTENT_DIR) / "sdk" / "profiles";
    EXPECT_EQ(SdkProfile::Resolve("offline", profiles), profiles / "offline.json");
    // A path is returned as it stands, even though no such file exists; it is Load that fails on a
    // missing file.
    EXPECT_EQ(SdkProfile::Resolve("no/such.json", profiles), "no/such.json");
    const SdkProfile shipped = SdkProfile::Load(std::filesystem::path(TARNWICK_CONTENT_DIR) / "sdk" / "profile.json");
    for (const auto& entry : std::filesystem::directory_iterator(profiles)) {
        // A fresh copy each turn keeps the fields of one overlay out of the next.
        SdkProfile p = shipped;
        p.Overlay(SdkProfile::Load(entry.path()));
        AdMobSdk::CheckProfile(p);  // the ad networks' sections are checked before a game starts
        MaxSdk::CheckProfile(p);
    }
    EXPECT_THROW(SdkProfile::Load("/no/such/profile.json"), SdkProfileError);
}

}  // namespace
