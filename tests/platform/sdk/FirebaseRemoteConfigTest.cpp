#include <gtest/gtest.h>

#include "platform/sdk/FirebaseRemoteConfig.h"
#include "tests/platform/host/SdkFixture.h"

namespace {

using nlohmann::json;

TEST(ConfigValueTest, ReadsValuesTheWayFirebaseDoes) {
    struct Case {
        const char* text;
        bool boolean;
        double number;
        int64_t whole;
    } cases[] = {
        {"1", true, 1, 1},       {"true", true, 0, 0},   {"T", true, 0, 0},    {"Yes", true, 0, 0},
        {"y", true, 0, 0},       {"ON", true, 0, 0},     {"0", false, 0, 0},   {"false", false, 0, 0},
        {"20", false, 20, 20},   {"-1", false, -1, -1},  {"0.5", false, 0.5, 0}, {"", false, 0, 0},
        {"12abc", false, 0, 0},  {"on ", false, 0, 0},
    };
    for (const Case& c : cases) {
        ConfigValue v(c.text, ValueSource::RemoteValue);
        EXPECT_EQ(v.BooleanValue(), c.boolean) << c.text;
        EXPECT_EQ(v.DoubleValue(), c.number) << c.text;
        EXPECT_EQ(v.LongValue(), c.whole) << c.text;
    }
    EXPECT_EQ(ConfigValue().Source(), ValueSource::StaticValue);
}

TEST(RemoteConfigTemplateTest, ReadsFirebasesRestFormatAndNamesABadParameter) {
    auto values = FirebaseRemoteConfig::ParseTemplate(R"({"parameters": {
        "AdTime": {"defaultValue": {"value": "20"}, "valueType": "NUMBER"},
        "DirectInGame": {"defaultValue": {"useInAppDefault": true}},
        "OnlyConditional": {"conditionalValues": {"x": {"value": "1"}}}}})",
                                                      "t.json");
    EXPECT_EQ(values, (std::map<std::string, std::string>{{"AdTime", "20"}}));
    auto fails = [](const std::string& text) {
        try {
            FirebaseRemoteConfig::ParseTemplate(text, "t.json");
        } catch (const RemoteConfigTemplateError& e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(fails(R"({"parameters": {"AdTime": {"defaultValue": {"value": 20}}}})"),
              "t.json: parameters.AdTime.defaultValue.value: expected the value as a text");
    EXPECT_EQ(fails(R"({"parameters": {"AdTime": {"valueType": "FLOAT"}}})"),
              "t.json: parameters.AdTime.valueType: expected \"STRING\", \"BOOLEAN\", \"NUMBER\" or \"JSON\"");
    EXPECT_EQ(fails(R"({"params": {}})"), "t.json: parameters: expected an object of parameters");
    FirebaseRemoteConfig::LoadTemplate(std::filesystem::path(TARNWICK_CONTENT_DIR) / "sdk" / "remote-config.json");
}

class RemoteConfigFlow : public ::testing::Test {
protected:
    void Start(const json& profile) {
        fx.reset();  // one engine at a time
        answered = false;
        fx = std::make_unique<SdkFixture>(profile);
        config = &FirebaseRemoteConfig::current();
        config->SetServerValues({{"AdTime", "35"}});
        config->SetDefaultsAsync({{"AdTime", 20.0f}, {"AdType", int32_t{1}}, {"ShowVerbose", false}}, [] {});
        config->FetchAsync(0, [this](const FetchTask& t) {
            answered = true;
            task = t;
        });
    }
    std::unique_ptr<SdkFixture> fx;
    FirebaseRemoteConfig* config = nullptr;
    bool answered = false;
    FetchTask task;
};

TEST_F(RemoteConfigFlow, FetchedValuesReplaceTheDefaultsOnlyOnceActivated) {
    Start(json{{"firebase", {{"fetchLatency", 0.5}, {"activateLatency", 0.1}}}});
    EXPECT_EQ(config->GetValue("AdTime").StringValue(), "20") << "defaults are installed as text";
    EXPECT_EQ(config->GetValue("AdTime").Source(), ValueSource::DefaultValue);
    fx->Run(0.45);
    EXPECT_FALSE(answered) << "the answer comes after the latency";
    fx->Run(0.1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(config->GetValue("AdTime").DoubleValue(), 20) << "not before activation";
    bool activated = false;
    config->ActivateAsync([&](bool changed) { activated = changed; });
    fx->Run(0.2);
    EXPECT_TRUE(activated);
    EXPECT_EQ(config->GetValue("AdTime").DoubleValue(), 35);
    EXPECT_EQ(config->GetValue("AdTime").Source(), ValueSource::RemoteValue);
    EXPECT_EQ(config->GetValue("AdType").LongValue(), 1) << "keys not on the server keep their default";
    EXPECT_EQ(config->GetValue("Missing").Source(), ValueSource::StaticValue);
}

TEST_F(RemoteConfigFlow, OfflineTheFetchFailsAndANeverAnsweringServerNeverAnswers) {
    Start(json{{"device", {{"reachable", false}}}});
    fx->Run(2);
    ASSERT_TRUE(answered);
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(config->Info().lastFetchFailureReason, FetchFailureReason::Error);

    Start(json{{"firebase", {{"fetch", "never"}}}});
    fx->Run(600);
    EXPECT_FALSE(answered);
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Pending);
}

}  // namespace
