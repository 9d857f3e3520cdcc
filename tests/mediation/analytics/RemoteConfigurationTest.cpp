/*
 * Runs the Firebase start-up against server values or scripted failures given to the fixture, then
 * reads the outcome from the plug-in state, CustomAdsScript::GetRemoteValue and the captured log
 * lines. Server values count only once fetched and activated; until then, and after a failure, the
 * defaults answer.
 */
#include <gtest/gtest.h>

#include "platform/sdk/GameAnalytics.h"
#include "tests/mediation/startup/FrameworkFixture.h"

namespace {

using nlohmann::json;

TEST(RemoteConfigurationTest, FirebaseStartsFetchesActivatesAndPrintsEveryValue) {
    // Server values arrive as text and are converted when read: "yes" for ShowVerbose is printed
    // as True in the line below.
    FrameworkFixture fx(json::object(), false, {{"ShowVerbose", "yes"}, {"AdTime", "35"}, {"AdType", "0"}});
    fx.firebase->ConfigFireBase();
    EXPECT_EQ(fx.plugins->FirebaseInitialized, InitializationProcess::InProgress);
    fx.Run(3);
    EXPECT_EQ(fx.plugins->FirebaseInitialized, InitializationProcess::Successfull);
    EXPECT_NE(fx.firebase->app, nullptr);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("AdTime").DoubleValue(), 35);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("AdType").LongValue(), 0);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("UpgradeShowLevel").LongValue(), 1) << "a default";
    EXPECT_TRUE(GameAnalytics::current().verboseLog()) << "ShowVerbose switches the SDKs' logging";
    ASSERT_EQ(fx.lines.size(), 1u) << "the lines before the gate opened are dropped";
    // One line holds all nine keys in the order of the defaults table. Keys the server did not
    // send show their default, such as StartAdTime at -1.
    EXPECT_EQ(
        fx.lines[0],
        "FirebaseTag : Reviewbool : False : ShowVerbose : True : StartAdTime : -1 : AdTime : 35 : NoActiveAd : -1 : "
        "AdType : 0 : DirectInGame : False : ShowExtraAds : False : UpgradeShowLevel : 1");
}

TEST(RemoteConfigurationTest, EveryFailureEndsFailedWithTheDefaultsAndNothingLogged) {
    for (const char* mode : {"failure", "throttled", "pending", "incomplete"}) {
        // The server offers AdTime 35, so reading 20 below proves that nothing was activated.
        // ShowVerbose also stays at its default of false, which keeps the log empty.
        FrameworkFixture fx(json{{"firebase", {{"fetch", mode}}}}, false, {{"ShowVerbose", "true"}, {"AdTime", "35"}});
        fx.StartFirebase();
        EXPECT_EQ(fx.plugins->FirebaseInitialized, InitializationProcess::Failed) << mode;
        EXPECT_EQ(CustomAdsScript::GetRemoteValue("AdTime").DoubleValue(), 20) << mode;
        EXPECT_EQ(CustomAdsScript::GetRemoteValue("AdType").LongValue(), 1) << mode;
        EXPECT_TRUE(fx.lines.empty()) << mode;
    }
    FrameworkFixture offline(json{{"device", {{"reachable", false}}}});
    offline.StartFirebase();
    EXPECT_EQ(offline.plugins->FirebaseInitialized, InitializationProcess::Failed);
}

TEST(RemoteConfigurationTest, AFetchThatNeverAnswersLeavesFirebaseInProgress) {
    FrameworkFixture fx(json{{"firebase", {{"fetch", "never"}}}});
    fx.firebase->ConfigFireBase();
    // Ten minutes pass without a result, so the Firebase plug-in sets no time limit of its own
    // here; a caller that waits for it needs one.
    fx.Run(600);
    EXPECT_EQ(fx.plugins->FirebaseInitialized, InitializationProcess::InProgress);
    EXPECT_EQ(CustomAdsScript::GetRemoteValue("ShowVerbose").BooleanValue(), false);
}

TEST(RemoteConfigurationTest, AFailedDependencyCheckIsReportedAsAnErrorEvent) {
    FrameworkFixture fx(json{{"firebase", {{"dependency", "UnavilableMissing"}}}});
    // Analytics is started first so that it is already running when the failing check raises its
    // event.
    GameAnalytics::current().Initialize();
    fx.StartFirebase();
    EXPECT_EQ(fx.plugins->FirebaseInitialized, InitializationProcess::Failed);
    auto rows = fx.host.outbox().RecentAccepted(1);
    ASSERT_EQ(rows.size(), 1u);
    // The two literals join into one search string, so the event name must be followed directly by
    // the message.
    EXPECT_NE(
        rows[0].parameters.find("all_try_catch_erros"
                                "ConfigFireBase : Could not resolve all Firebase dependencies: UnavilableMissing"),
        std::string::npos)
        << rows[0].parameters;
}

TEST(RemoteConfigurationTest, TheDefaultsAreTheKeyTableInOrder) {
    ConfigDefaults d = CustomAdsScript::AddRemoteConfigDefaultValues();
    std::vector<std::string> keys;
    // Each default is turned into text, so entries of different types fit one list, and comparing
    // lists checks the order as well as the values.
    for (const auto& [k, v] : d) keys.push_back(k + "=" + FirebaseRemoteConfig::DefaultText(v));
    EXPECT_EQ(keys, (std::vector<std::string>{"Reviewbool=false", "ShowVerbose=false", "StartAdTime=-1", "AdTime=20",
                                              "NoActiveAd=-1", "AdType=1", "DirectInGame=false", "ShowExtraAds=false",
                                              "UpgradeShowLevel=1"}));
}

}  // namespace
