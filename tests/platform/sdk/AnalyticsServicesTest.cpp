/*
 * Checks the rules by which three analytics services accept or refuse events, and what reaches the
 * shared outbox. The first two tests call the static checks directly: these return a message when
 * something is wrong and nothing when the event is fine, so EXPECT_TRUE on a check means
 * "refused". The last test sends events through the services, in the order they need: each must be
 * started before it accepts anything. The outbox counts accepted events per service but rejected
 * ones in one running total, so the expected numbers build on each other.
 */
#include <gtest/gtest.h>

#include "platform/sdk/Adjust.h"
#include "platform/sdk/FirebaseAnalytics.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/GameAnalytics.h"
#include "tests/platform/host/SdkFixture.h"

namespace {

TEST(AnalyticsRulesTest, FirebaseRefusesEventsItsCollectorWouldDropAndTrimsParametersOverItsLimits) {
    // The longest allowed event name and one that is a character too long.
    std::string forty(40, 'a'), fortyOne(41, 'a');
    std::vector<Parameter> many;
    // Gives p0 to p25, one more than the 25 parameters an event may carry. Check still accepts
    // such an event, because trimming deals with the surplus.
    for (int i = 0; i < 26; ++i) many.push_back({"p" + std::to_string(i), int64_t{i}});
    struct Case {
        std::string name;
        std::vector<Parameter> parameters;
        bool accepted;
    } cases[] = {
        {"ad_impression", {{"ad_platform", std::string("AppLovin")}, {"value", 0.0125}}, true},
        {forty, {}, true},
        {fortyOne, {}, false},
        {"", {}, false},
        {"9lives", {}, false},
        {"level-up", {}, false},
        {"firebase_thing", {}, false},
        {"google_thing", {}, false},
        {"ga_thing", {}, false},
        {"session_start", {}, false},
        {"ok", std::vector<Parameter>(many.begin(), many.begin() + 25), true},
        {"ok", many, true},
        {"ok", {{"ga_param", int64_t{1}}}, false},
        {"ok", {{"text", std::string(100, 'x')}}, true},
        {"ok", {{"text", std::string(101, 'x')}}, true},
        {"ok", {{"text", std::string("关卡关卡关卡关卡关卡")}}, true},
    };
    // Check returns the complaint, if there is one, so the negation means "accepted".
    for (const Case& c : cases)
        EXPECT_EQ(!FirebaseAnalytics::Check(c.name, c.parameters), c.accepted) << "'" << c.name << "'";
    EXPECT_EQ(*FirebaseAnalytics::Check(fortyOne, {}), "the event name must be 1 to 40 characters long (\"" + fortyOne +
                                                          "\" has 41)");

    // Over the limits the event goes, without what Firebase drops and with its error code.
    auto names = [](const std::vector<Parameter>& ps) {
        std::string out;
        for (const Parameter& p : ps) {
            out += p.name;
            // Values are added for integers alone; a text parameter shows up as its bare name.
            // That is why "b" and "firebase_error_value" stand without a value in the expected
            // strings.
            if (const auto* n = std::get_if<int64_t>(&p.value)) out += "=" + std::to_string(*n);
            out += " ";
        }
        return out;
    };
    std::vector<Parameter> kept = FirebaseAnalytics::WithinLimits(many);
    // 25 parameters are kept and one is added to report the error: p25 is dropped, p24 is the last
    // one kept, and firebase_error takes the 26th place.
    ASSERT_EQ(kept.size(), 26u);
    EXPECT_EQ(kept[24].name, "p24");
    EXPECT_EQ(names({kept.back()}), "firebase_error=5 ");
    // Two texts are over 100 characters and both go, yet the error is reported once. The text of
    // exactly 100 stays.
    EXPECT_EQ(names(FirebaseAnalytics::WithinLimits({{"a", int64_t{1}},
                                                     {"long", std::string(101, 'x')},
                                                     {"longer", std::string(200, 'y')},
                                                     {"b", std::string(100, 'z')}})),
              "a=1 b firebase_error=4 firebase_error_value ");
    EXPECT_EQ(names(FirebaseAnalytics::WithinLimits({{"a", int64_t{1}}})), "a=1 ");
}

TEST(AnalyticsRulesTest, GameAnalyticsChecksIdsAndProgressions) {
    EXPECT_FALSE(GameAnalytics::CheckDesign("Game_Started"));
    // Five segments are the most an id may have; the sixth in the next line makes it invalid.
    EXPECT_FALSE(GameAnalytics::CheckDesign("a:b:c:d:e"));
    EXPECT_TRUE(GameAnalytics::CheckDesign("a:b:c:d:e:f"));
    // A segment may have up to 32 characters.
    EXPECT_FALSE(GameAnalytics::CheckDesign(std::string(32, 'x')));
    EXPECT_TRUE(GameAnalytics::CheckDesign(std::string(33, 'x')));
    EXPECT_TRUE(GameAnalytics::CheckDesign("a::b")) << "an empty segment";
    EXPECT_TRUE(GameAnalytics::CheckDesign("a/b"));
    EXPECT_FALSE(GameAnalytics::CheckProgression(GAProgressionStatus::Start, "Start_Level_12_normal", "", ""));
    EXPECT_TRUE(GameAnalytics::CheckProgression(GAProgressionStatus::Undefined, "x", "", ""));
    EXPECT_TRUE(GameAnalytics::CheckProgression(GAProgressionStatus::Fail, "", "", ""));
    EXPECT_TRUE(GameAnalytics::CheckProgression(GAProgressionStatus::Fail, "a", "", "c")) << "03 needs 02";
    EXPECT_TRUE(GameAnalytics::CheckProgression(GAProgressionStatus::Complete, std::string(65, 'x'), "", ""));
}

TEST(AnalyticsServicesTest, AcceptedEventsGoToTheOutboxInTheirServicesShapeAndRejectsAreCountedAndSaid) {
    SdkFixture fx;
    auto& ga = GameAnalytics::current();
    auto& outbox = fx.host.outbox();
    ga.NewDesignEvent("Game_Started");
    // This first refusal stays in the total for the rest of the test.
    EXPECT_EQ(outbox.rejected(), 1) << "nothing is accepted before Initialize";
    ga.Initialize();
    ga.NewDesignEvent("Game_Started");
    ga.NewProgressionEvent(GAProgressionStatus::Start, "Start_Level_3_normal");
    // Refused for its Undefined ad type, which leaves three accepted GameAnalytics events: design,
    // progression and error.
    ga.NewAdEvent(GAAdAction::Show, GAAdType::Undefined, "admob", "nativeads");
    ga.NewErrorEvent(GAErrorSeverity::Critical, "all_try_catch_erros boom");
    EXPECT_EQ(outbox.accepted(GameAnalytics::Service), 3);
    EXPECT_EQ(outbox.rejected(), 2);
    auto rows = outbox.RecentAccepted(10);
    ASSERT_EQ(rows.size(), 3u);
    // The progression event is the middle one of three, and its id is the status joined to the
    // name by a colon.
    EXPECT_EQ(rows[1].event, "Start:Start_Level_3_normal");
    EXPECT_EQ(rows[1].parameters, R"({"category":"progression","event_id":"Start:Start_Level_3_normal"})");
    // One error message for each of the two refusals so far.
    ASSERT_EQ(fx.errors.size(), 2u);
    EXPECT_EQ(fx.errors[1], "GameAnalytics: rejected event \"ads:show:undefined\": an ad event needs an ad type");

    auto& firebase = FirebaseAnalytics::current();
    firebase.LogEvent("ad_impression");
    EXPECT_EQ(outbox.rejected(), 3) << "Firebase does not exist before its dependency check";
    FirebaseApp::current().CheckAndFixDependenciesAsync([](DependencyStatus) {});
    // The dependency check answers later, so the engine has to run before Firebase takes events.
    fx.Run(1);
    firebase.LogEvent(std::string(41, 'e'));
    firebase.LogEvent("ad_impression", {{"value", 0.5}, {"currency", std::string("USD")}});
    // Up by one, for the name of 41 characters.
    EXPECT_EQ(outbox.rejected(), 4);
    EXPECT_EQ(outbox.accepted(FirebaseAnalytics::Service), 1);

    auto& adjust = Adjust::current();
    AdjustAdRevenue revenue;
    revenue.source = "admob_sdk";
    revenue.SetRevenue(0.25, "USD");
    // Refused because the SDK is not initialised yet; the same object is accepted two lines
    // further down.
    adjust.TrackAdRevenue(revenue);
    adjust.InitSdk({"q7r2xk9m4t1w", AdjustEnvironment::Sandbox, AdjustLogLevel::Info});
    adjust.TrackAdRevenue(revenue);
    revenue.SetRevenue(0.25, "usd");
    adjust.TrackAdRevenue(revenue);
    revenue.source.clear();
    adjust.TrackAdRevenue(revenue);
    EXPECT_EQ(outbox.accepted(Adjust::Service), 1);
    // Three more than before: sent before InitSdk, with a lower-case currency, and with an empty
    // source.
    EXPECT_EQ(outbox.rejected(), 7);
    // The newest accepted row is still the good one, as refused events leave no row. The
    // environment comes from the InitSdk settings and not from the revenue object.
    EXPECT_EQ(outbox.RecentAccepted(1)[0].parameters,
              R"({"source":"admob_sdk","revenue":0.25,"currency":"USD","environment":"Sandbox"})");
}

}  // namespace
