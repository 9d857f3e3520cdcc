/*
 * Checks how remote parameters get from a template to the value a caller reads. The first tests
 * need no engine: they parse template text, compare the exact error messages, and evaluate
 * conditions against hand-built devices. The later ones start an SdkFixture and go through the
 * whole path, in which defaults are installed, a fetch is started, simulated time runs until it
 * answers, and activation makes the fetched values visible. Time moves through the fixture's Run,
 * so a callback's result is checked after a Run long enough for its latency. Fixtures are created
 * one after another, never two at once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

#include "platform/sdk/FirebaseRemoteConfig.h"
#include "platform/sdk/RemoteConfigCondition.h"
#include "tests/platform/host/SdkFixture.h"

namespace {

using nlohmann::json;

// Each text is read three ways, and no reading fails: text that does not fit gives false or 0.
// Truth words match in any letter case, but the whole text has to match, so "on " with its
// trailing space is false and "12abc" is 0 rather than 12. "20" is a number yet not true, since 1
// is the one number that reads as true here. LongValue drops the fraction, so "0.5" gives 0.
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

// Turns the outcome of parsing into a text, so that a test can compare the complete message. A
// template that parses gives "accepted", which makes a missing rejection show up as a readable
// mismatch. Exceptions of another type pass through and fail the test.
std::string TemplateError(const std::string& text) {
    try {
        FirebaseRemoteConfig::ParseTemplate(text, "t.json");
    } catch (const RemoteConfigTemplateError& e) {
        return e.what();
    }
    return "accepted";
}

// Resolve returns just the parameters the server would send. DirectInGame defers to the in-app
// default, and OnlyConditional has no default value while its one condition is false, so both are
// absent and AdTime is left alone in the map.
TEST(RemoteConfigTemplateTest, ReadsFirebasesRestFormatAndNamesABadParameter) {
    auto values = FirebaseRemoteConfig::ParseTemplate(R"({"parameters": {
        "AdTime": {"defaultValue": {"value": "20"}, "valueType": "NUMBER"},
        "DirectInGame": {"defaultValue": {"useInAppDefault": true}},
        "OnlyConditional": {"conditionalValues": {"x": {"value": "1"}}}},
        "conditions": [{"name": "x", "expression": "false"}]})",
                                                      "t.json")
                      .Resolve({});
    EXPECT_EQ(values, (std::map<std::string, RemoteConfigTemplate::Sent>{{"AdTime", {"20", "NUMBER"}}}));
    // The value has to be a JSON string even for a number: "20" is accepted above, a bare 20 is
    // refused. Each message gives the file label and then the path down to the offending field.
    EXPECT_EQ(TemplateError(R"({"parameters": {"AdTime": {"defaultValue": {"value": 20}}}})"),
              "t.json: parameters.AdTime.defaultValue.value: expected the value as a text");
    EXPECT_EQ(TemplateError(R"({"parameters": {"AdTime": {"valueType": "FLOAT"}}})"),
              "t.json: parameters.AdTime.valueType: expected \"STRING\", \"BOOLEAN\", \"NUMBER\", \"JSON\" or "
              "\"PARAMETER_VALUE_TYPE_UNSPECIFIED\"");
    EXPECT_EQ(TemplateError(R"({"params": {}})"),
              "t.json: params: not a field here (conditions, etag, parameterGroups, parameters, version)");
    // A misspelled field is an error, not something to ignore; otherwise the parameter would
    // silently lose its default value.
    EXPECT_EQ(TemplateError(R"({"parameters": {"AdTime": {"defualtValue": {"value": "20"}}}})"),
              "t.json: parameters.AdTime.defualtValue: not a field here (conditionalValues, defaultValue, description, "
              "valueType)");
    // Parameter names are unique across the whole template, so a group cannot reuse a name that
    // the top level has.
    EXPECT_EQ(TemplateError(R"({"parameters": {"AdTime": {"defaultValue": {"value": "1"}}},
                                "parameterGroups": {"Ads": {"parameters": {"AdTime": {"defaultValue": {"value": "2"}}}}}})"),
              "t.json: parameterGroups.Ads.parameters.AdTime: the template has a parameter of this name already");
    EXPECT_EQ(TemplateError(R"({"parameters": {"AdTime": {"conditionalValues": {"eu": {"value": "1"}}}}})"),
              "t.json: parameters.AdTime.conditionalValues.eu: the template has no condition of this name");
    // There is no expectation here because loading is the check: if the template in the content
    // directory is rejected, the exception leaves the test body and fails it.
    FirebaseRemoteConfig::LoadTemplate(std::filesystem::path(TARNWICK_CONTENT_DIR) / "sdk" / "remote-config.json");
}

// Expressions are checked when the template is parsed, before there is a device to evaluate them
// for, so a bad one cannot wait unnoticed until a launch meets it. The cases cover unknown names,
// unsupported operators, malformed lists, percentages out of range, reversed bounds and incomplete
// expressions.
TEST(RemoteConfigTemplateTest, AConditionThatCannotBeEvaluatedIsNamedWithTheFileWhenTheTemplateLoads) {
    struct Case {
        const char* expression;
        const char* error;
    } cases[] = {
        {"device.region in ['eu']", "'device.region' is not a condition this loader evaluates"},
        {"device.os == 'ios' || true", "unexpected '|'"},
        {"device.os = 'ios'", "unexpected '='"},
        {"device.country in 'us'", "expected '[', not 'us'"},
        {"percent <= 120", "'120' is not a percentage from 0 to 100"},
        {"percent between 60 and 20", "the lower bound is above the upper bound"},
        {"percent > 20", "expected '<=' or 'between', not '>'"},
        {"app.version >= 'beta'", "'beta' is not a version such as '1.2.0'"},
        {"app.version.>=('1.2')", "expected '[', not '1.2'"},
        {"app.id == '1:2:android:3'", "'app.id' is not a condition this loader evaluates"},
        {"true &&", "the expression is empty or ends with '&&'"},
        {"true false", "expected '&&' or the end, not 'false'"},
        {"device.language in ['en'", "expected ']', not the end"},
    };
    // The expression is pasted unescaped into a JSON string, so cases must quote with single
    // quotes; a double quote or a backslash would change the JSON around it.
    for (const Case& c : cases)
        EXPECT_EQ(
            TemplateError(std::string(R"({"conditions": [{"name": "eu", "expression": ")") + c.expression + "\"}]}"),
            std::string("t.json: conditions.eu.expression: cannot evaluate \"") + c.expression + "\": " + c.error);
    EXPECT_EQ(
        TemplateError(R"({"conditions": [{"name": "a", "expression": "true"}, {"name": "a", "expression": "false"}]})"),
        "t.json: conditions.a: a second condition of this name");
}

TEST(RemoteConfigConditionTest, EachFormHoldsForTheDevicesItNames) {
    // The fields are positional: system, app version, country, language, installation id. The two
    // devices differ in all of them, so nearly every expression can be seen to hold for one and
    // fail for the other.
    RemoteConfigDevice us{"android", "1.4.2", "US", "en", "00000000-0000-4000-8000-000000000000"};
    RemoteConfigDevice de{"ios", "1.10", "DE", "de_AT", "33333333-0000-4000-8000-000000000000"};
    // Versions compare part by part as numbers, so 1.10 is above 1.9, and missing parts count as
    // zero, so 1.4.2 equals 1.4.2.0. System and country ignore letter case. A language matches as
    // a whole, with '_' and '-' alike: de_AT is found by 'de-AT' but not by 'de'. The lower bound
    // of between is exclusive: 12.501458 is not between 12.501458 and 20, while an upper bound
    // with <= includes its value.
    struct Case {
        const char* expression;
        bool onUs, onDe;
    } cases[] = {
        {"true", true, true},
        {"false", false, false},
        {"device.os == 'android'", true, false},
        {"device.os == 'IOS'", false, true},
        {"device.os != 'android'", false, true},
        {"app.version == '1.4.2'", true, false},
        {"app.version == 1.10.0", false, true},
        {"app.version > '1.9'", false, true},
        {"app.version < '1.10'", true, false},
        {"app.version <= '1.4.2'", true, false},
        {"app.version >= '1.4.3'", false, true},
        {"app.version != '1.4.2'", false, true},
        {"app.version.>=(['1.5'])", false, true},
        {"app.version.==(['1.4.2.0'])", true, false},
        {"device.country in ['us', 'ca']", true, false},
        {"device.country in ['AT', 'DE', 'FR']", false, true},
        {"device.language in ['en', 'fr']", true, false},
        {"device.language in ['de-AT']", false, true},
        {"device.language in ['de']", false, false},
        // Percentiles: 97.484952 for us without a seed; 12.501458 for de with the seed "launch".
        {"percent <= 97.5", true, true},
        {"percent <= 97.48", false, true},
        {"percent between 97.48 and 97.49", true, false},
        {"percent('launch') <= 12.6", false, true},
        {"percent('launch') between 12.501458 and 20", false, false},
        {"device.os == 'ios' && device.country in ['de'] && app.version >= '1.5'", false, true},
        {"device.os == 'ios' && device.country in ['us']", false, false},
    };
    // The condition is parsed once and asked about both devices, so evaluating it for the first
    // must not affect the answer for the second.
    for (const Case& c : cases) {
        RemoteConfigCondition condition(c.expression);
        EXPECT_EQ(condition.Holds(us), c.onUs) << c.expression;
        EXPECT_EQ(condition.Holds(de), c.onDe) << c.expression;
    }
}

TEST(RemoteConfigConditionTest, APercentileIsTheSeededSha256OfTheInstallationIdInMillionthsOfAPercent) {
    // Known answers: sha256("[seed.]id") as one number, modulo 10^8.
    EXPECT_EQ(RemoteConfigCondition::MicroPercentile("", "00000000-0000-4000-8000-000000000000"), 97484952u);
    // The same id under another seed lands elsewhere, at 43.283444 % instead of 97.484952 %, so
    // rollouts with different seeds pick different groups of devices. A changed hash input or
    // modulus would move every device, which is why exact numbers are compared.
    EXPECT_EQ(RemoteConfigCondition::MicroPercentile("abc", "00000000-0000-4000-8000-000000000000"), 43283444u);
    EXPECT_EQ(RemoteConfigCondition::MicroPercentile("launch", "33333333-0000-4000-8000-000000000000"), 12501458u);
    EXPECT_FALSE(RemoteConfigCondition("percent <= 100").Holds({})) << "no id, no percentile";
}

// Priority follows the "conditions" array, not the order inside conditionalValues. AdTime lists
// android before eu on purpose, so code that walked the parameter's own object would give 25 for
// the German device instead of 45.
TEST(RemoteConfigTemplateTest, TheFirstConditionThatHoldsWinsInTheTemplatesOrder) {
    RemoteConfigTemplate t = FirebaseRemoteConfig::ParseTemplate(R"({
        "conditions": [{"name": "eu", "expression": "device.country in ['de']", "tagColor": "BLUE"},
                       {"name": "android", "expression": "device.os == 'android'"}],
        "parameters": {
            "AdTime": {"defaultValue": {"value": "20"},
                       "conditionalValues": {"android": {"value": "25"}, "eu": {"value": "45"}}},
            "AdType": {"defaultValue": {"value": "1"}, "conditionalValues": {"eu": {"useInAppDefault": true}}}}})",
                                                                 "t.json");
    // A default device runs android, as the 25 expected for it below shows. The German device
    // therefore satisfies both conditions, and the third device, with ios and US, satisfies
    // neither and gets the default 20.
    RemoteConfigDevice us, de;
    de.country = "DE";
    RemoteConfigDevice ios = de;
    ios.os = "ios";
    ios.country = "US";
    EXPECT_EQ(t.Resolve(us).at("AdTime").value, "25");
    EXPECT_EQ(t.Resolve(de).at("AdTime").value, "45") << "eu comes first in the template";
    EXPECT_EQ(t.Resolve(ios).at("AdTime").value, "20");
    // A winning condition that asks for the in-app default removes the parameter from the result;
    // it does not fall back to the template's own default value "1".
    EXPECT_EQ(t.Resolve(de).count("AdType"), 0u) << "the in-app default is not sent";
    EXPECT_EQ(t.ConditionHolds("eu", de), true);
    // An unknown condition name gives nullopt, which keeps it apart from a known condition that
    // does not hold.
    EXPECT_EQ(t.ConditionHolds("nope", de), std::nullopt);
}

// One launch's fetch and activation of a template, over the in-app defaults AdTime 20, AdType 1 and
// Flag true.
struct Launch {
    // The steps depend on each other: the template is set before the fetch that reads it, and the
    // first Run lets the fetch answer before activation is requested. The second Run completes the
    // activation, so once the constructor returns, GetValue shows the final values.
    explicit Launch(const std::string& text, const json& profile = json::object(), std::string dataDir = "")
        : fx(profile, std::move(dataDir)) {
        config.SetTemplate(FirebaseRemoteConfig::ParseTemplate(text, "t.json"));
        config.SetDefaultsAsync({{"AdTime", 20.0f}, {"AdType", int32_t{1}}, {"Flag", true}}, [] {});
        config.FetchAsync(0, [](const FetchTask&) {});
        fx.Run(1);
        config.ActivateAsync([](bool) {});
        fx.Run(1);
    }
    // Declared before config because members are initialised in this order: the fixture has to be
    // up when current() is called.
    SdkFixture fx;
    FirebaseRemoteConfig& config = FirebaseRemoteConfig::current();
};

TEST(RemoteConfigTemplateTest, AConsoleExportReadsAsTheClientSeesItAndABadValueAsTheInAppDefault) {
    const std::string grouped = R"({"parameters": {"AdType": {"defaultValue": {"value": "0"}}},
        "parameterGroups": {"Pacing": {"description": "timers", "parameters": {
            "AdTime": {"defaultValue": {"value": "45"}, "valueType": "NUMBER", "description": "s"}}}},
        "version": {"versionNumber": "7"}})";
    // Builds a template with a single typed parameter. The value goes into the JSON text as it is,
    // so a value containing quotes must arrive already escaped, as the valid Cfg case does.
    auto one = [](const char* key, const char* type, const char* value) {
        return std::string(R"({"parameters": {")") + key + R"(": {"defaultValue": {"value": ")" + value +
               R"("}, "valueType": ")" + type + "\"}}}";
    };
    // A value is checked against its declared type and also against the type of the in-app
    // default. "soon" without a declared type fails because AdTime defaults to a number, 1e999
    // fails as a STRING because it overflows a double, and 1.5 fails for the whole number AdType.
    // A rejected value gives the in-app default plus one logged error; Cfg has no default, so it
    // reads as an empty static value.
    struct Case {
        std::string text;
        const char* key;
        const char* reads;
        ValueSource source;
        bool warned;
    } cases[] = {
        {grouped, "AdTime", "45", ValueSource::RemoteValue, false},
        {grouped, "AdType", "0", ValueSource::RemoteValue, false},
        {R"({"parameterGroups": {"Pacing": {"parameters": {"AdTime": {"defaultValue": {"value": "45"}}}}}})", "AdTime",
         "45", ValueSource::RemoteValue, false},
        {one("AdTime", "PARAMETER_VALUE_TYPE_UNSPECIFIED", "35"), "AdTime", "35", ValueSource::RemoteValue, false},
        {R"({"parameters": {"AdTime": {"defaultValue": {"personalizationValue": {"personalizationId": "p1"}},
             "valueType": "NUMBER"}}})",
         "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdTime", "NUMBER", "-2.5e1"), "AdTime", "-2.5e1", ValueSource::RemoteValue, false},
        {one("Flag", "BOOLEAN", "false"), "Flag", "false", ValueSource::RemoteValue, false},
        {one("AdTime", "NUMBER", "soon"), "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdTime", "NUMBER", "0x10"), "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdTime", "NUMBER", " 15 "), "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdTime", "NUMBER", ""), "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdTime", "PARAMETER_VALUE_TYPE_UNSPECIFIED", "soon"), "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdTime", "STRING", "1e999"), "AdTime", "20", ValueSource::DefaultValue, true},
        {one("AdType", "NUMBER", "1.5"), "AdType", "1", ValueSource::DefaultValue, true},
        {one("Flag", "BOOLEAN", "maybe"), "Flag", "true", ValueSource::DefaultValue, true},
        {one("Flag", "NUMBER", "yes"), "Flag", "true", ValueSource::DefaultValue, true},
        {one("Cfg", "JSON", "{oops"), "Cfg", "", ValueSource::StaticValue, true},
        {one("Cfg", "JSON", "{\\\"a\\\": 1}"), "Cfg", "{\"a\": 1}", ValueSource::RemoteValue, false},
    };
    for (const Case& c : cases) {
        // A new launch for each case ends with the loop body, so its error list holds nothing from
        // earlier cases and the next fixture starts after this one is gone.
        Launch launch(c.text);
        ConfigValue v = launch.config.GetValue(c.key);
        EXPECT_EQ(v.StringValue(), c.reads) << c.text;
        EXPECT_EQ(v.Source(), c.source) << c.text;
        // Fatal on a mismatch because errors[0] is read next and must exist.
        ASSERT_EQ(launch.fx.errors.size(), c.warned ? 1u : 0u) << c.text;
        if (c.warned) {
            // rfind with position 0 is a prefix test: the message has to start with the
            // parameter's key, and the wording after it is left open here.
            EXPECT_EQ(launch.fx.errors[0].rfind(std::string("Firebase Remote Config: ") + c.key + ": ", 0), 0u)
                << launch.fx.errors[0];
        }
    }
    // The temporary Launch lives until the comparison is finished, so the reference into its error
    // list stays valid.
    EXPECT_EQ(Launch(one("AdTime", "NUMBER", "soon")).fx.errors[0],
              "Firebase Remote Config: AdTime: \"soon\" is not a number; the in-app default 20 is used");
    // Index 4 is the personalization case above; inserting a case before it means changing this
    // number.
    EXPECT_EQ(Launch(cases[4].text).fx.errors[0],
              "Firebase Remote Config: AdTime: a personalization, which only the real service chooses; the in-app "
              "default 20 is used");
}

TEST(RemoteConfigTemplateTest, TheDeviceComesFromTheProfileAndItsPercentileFromAnIdKeptAcrossLaunches) {
    // The conditions stand in the order de_ios, new, half, and each has its own value, so the
    // number read tells which condition won: 33, 32 or 31, with 30 when none holds.
    const std::string text = R"({"conditions": [
            {"name": "de_ios", "expression": "device.os == 'ios' && device.country in ['de'] && device.language in ['de']"},
            {"name": "new", "expression": "app.version >= '2.0'"},
            {"name": "half", "expression": "percent('launch') <= 50"}],
        "parameters": {"AdTime": {"defaultValue": {"value": "30"},
            "conditionalValues": {"half": {"value": "31"}, "new": {"value": "32"}, "de_ios": {"value": "33"}}}}})";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tarnwick-rc-" + std::to_string(::getpid()));
    // A process id can come round again, so a directory left by an earlier run is cleared; an old
    // id file in it would decide the percentile.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the id is on disk before the
    // launch reads it.
    std::ofstream(dir / "firebase-installation-id") << "11111111-0000-4000-8000-000000000000\n";  // 83.7 %
    EXPECT_EQ(Launch(text, json::object(), dir.string()).config.GetValue("AdTime").StringValue(), "30")
        << "the shipped version is below 2.0";
    json german{{"device", {{"os", "ios"}, {"country", "DE"}, {"language", "de"}, {"appVersion", "2.1"}}}};
    // Version 2.1 makes the condition "new" hold as well, but de_ios comes first. Changing the
    // language to fr below switches de_ios off and lets "new" win with 32.
    EXPECT_EQ(Launch(text, german, dir.string()).config.GetValue("AdTime").StringValue(), "33");
    german["device"]["language"] = "fr";
    EXPECT_EQ(Launch(text, german, dir.string()).config.GetValue("AdTime").StringValue(), "32");
    EXPECT_EQ(Launch(text, german, dir.string()).config.ConditionHolds("half"), false);

    std::ofstream(dir / "firebase-installation-id") << "33333333-0000-4000-8000-000000000000\n";  // 12.5 %
    {
        // The inner scope ends this launch before the id file is removed and the next one starts.
        Launch first(text, json::object(), dir.string());
        EXPECT_EQ(first.config.GetValue("AdTime").StringValue(), "31");
        EXPECT_EQ(first.config.ConditionHolds("half"), true);
    }
    std::filesystem::remove(dir / "firebase-installation-id");
    std::optional<bool> drawn = Launch(text, json::object(), dir.string()).config.ConditionHolds("half");
    std::string id;
    std::getline(std::ifstream(dir / "firebase-installation-id"), id);
    // The usual UUID text has 32 hexadecimal digits and 4 hyphens, which makes 36 characters.
    EXPECT_EQ(id.size(), 36u) << "a new install draws its id and keeps it";
    for (int launch = 0; launch < 3; ++launch) {  // other seeds would draw other ids
        // The id itself is compared too, because two different ids could easily fall on the same
        // side of 50 % and give an equal answer.
        EXPECT_EQ(Launch(text, json{{"seed", 100 + launch}}, dir.string()).config.ConditionHolds("half"), drawn);
        std::string again;
        std::getline(std::ifstream(dir / "firebase-installation-id"), again);
        EXPECT_EQ(again, id);
    }
    std::filesystem::remove_all(dir);
}

// Drives fetch and activation step by step with plain server values in place of a template, so
// tests can look at the state between the steps.
class RemoteConfigFlow : public ::testing::Test {
protected:
    // May be called again within a test. The old fixture is released first because assigning a new
    // one directly would construct it while the old one still existed. The fetch is only started
    // here; the test decides how far time runs.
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
    // At 0.45 the latency of 0.5 has not passed; the next 0.1 brings the clock to 0.55 and the
    // answer with it.
    fx->Run(0.45);
    EXPECT_FALSE(answered) << "the answer comes after the latency";
    fx->Run(0.1);
    ASSERT_TRUE(answered);
    EXPECT_EQ(config->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(config->GetValue("AdTime").DoubleValue(), 20) << "not before activation";
    // Starts as false, so it becomes true only if the callback ran and reported a change, here
    // from the default 20 to the server's 35.
    bool activated = false;
    config->ActivateAsync([&](bool changed) { activated = changed; });
    fx->Run(0.2);
    EXPECT_TRUE(activated);
    EXPECT_EQ(config->GetValue("AdTime").DoubleValue(), 35);
    EXPECT_EQ(config->GetValue("AdTime").Source(), ValueSource::RemoteValue);
    EXPECT_EQ(config->GetValue("AdType").LongValue(), 1) << "keys not on the server keep their default";
    EXPECT_EQ(config->GetValue("Missing").Source(), ValueSource::StaticValue);
}

// Being offline still produces an answer, a failed one, so callers waiting for the callback
// continue. A server that never answers leaves the callback uncalled and the status Pending even
// after 600 seconds, so callers cannot count on a built-in timeout in that time.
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
