// tarnwick --events --report: the page counts what the services received and the ad loads per launch, holds nothing
// that reaches outside it, and opens in a real browser (Debian's chromium, headless) with its charts drawn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "app/EventReport.h"
#include "platform/render/PngFile.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

using Row = EventOutbox::Row;

Row Event(long long launch, const std::string& service, const std::string& event, const std::string& parameters) {
    return {launch, "2026-12-24 10:00:0" + std::to_string(launch) + ".000Z", service, event, parameters, ""};
}

// Two launches: the first plays two levels (one won, one restarted) with an AdMob interstitial and a MAX
// rewarded video; the second opens with AdMob's app-open ad and shows a MAX banner.
std::vector<Row> Events() {
    const std::string admobPaid = R"({"source":"admob_sdk","revenue":0.002,"currency":"USD"})";
    return {
        Event(1, "GameAnalytics", "Game_Started", R"({"category":"design"})"),
        Event(1, "GameAnalytics", "Start:Start_Level_1_normal", "{}"),
        Event(1, "GameAnalytics", "Complete:Win_Level_1_normal", "{}"),
        Event(1, "GameAnalytics", "ads:show:interstitial", R"({"ad_sdk_name":"admob"})"),
        Event(1, "Adjust", "ad_revenue", admobPaid),
        Event(1, "GameAnalytics", "Start:Start_Level_2_normal", "{}"),
        Event(1, "GameAnalytics", "ads:reward_received:rewarded_video", R"({"ad_sdk_name":"max"})"),
        Event(1, "Firebase", "ad_impression", R"({"params":{"ad_format":"REWARDED","value":0.03}})"),
        Event(1, "Adjust", "ad_revenue", R"({"source":"applovin_max_sdk","revenue":0.03,"currency":"USD"})"),
        Event(2, "Adjust", "ad_revenue", admobPaid),
        Event(2, "GameAnalytics", "Game_Started", "{}"),
        Event(2, "Firebase", "ad_impression", R"({"params":{"ad_format":"BANNER","value":0.001}})"),
    };
}

std::vector<Row> Rejects() {
    Row r = Event(2, "Firebase", "bad-name", R"({"v":"<script>alert(1)</script>"})");
    r.rule = "an event name is 1 to 40 letters, digits and underscores";
    return {r};
}

// The first launch asks AdMob for two interstitials (one filled, one timed out and then failed late) and MAX
// for a rewarded video; the second launch's app-open load is filled.
std::vector<Row> Loads() {
    auto load = [](long long launch, const std::string& network, const std::string& format, const char* result) {
        Row r = Event(launch, network, format, "");
        r.rule = result;
        return r;
    };
    return {
        load(1, "AdMob", "interstitial", EventOutbox::kLoadAsked),
        load(1, "AdMob", "interstitial", EventOutbox::kLoadFilled),
        load(1, "AdMob", "interstitial", EventOutbox::kLoadAsked),
        load(1, "AdMob", "interstitial", EventOutbox::kLoadTimedOut),
        load(1, "AdMob", "interstitial", EventOutbox::kLoadFailed),
        load(1, "MAX", "rewarded video", EventOutbox::kLoadAsked),
        load(1, "MAX", "rewarded video", EventOutbox::kLoadFilled),
        load(2, "AdMob", "app-open", EventOutbox::kLoadAsked),
        load(2, "AdMob", "app-open", EventOutbox::kLoadFilled),
    };
}

// The page's part for one launch.
std::string Section(const std::string& html, int launch) {
    const size_t from = html.find("<h2>Launch " + std::to_string(launch));
    const size_t to = html.find("</section>", from);
    return from == std::string::npos ? "" : html.substr(from, to - from);
}

std::string Shell(const std::string& command, int& code) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    for (size_t n; pipe && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    code = pipe ? pclose(pipe) : -1;
    return out;
}

}  // namespace

TEST(EventReportTest, CountsEachLaunchAndKeepsItsDataInert) {
    const std::string html = EventReport::Html(Events(), Rejects(), Loads(), "/data");
    const std::string first = Section(html, 1), second = Section(html, 2);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The funnel: 2 started, 1 won, 0 lost, 1 left.
    EXPECT_TRUE(std::regex_search(first, std::regex(">started<.*?>2</text>.*?>won<.*?>1</text>.*?>lost<.*?>0</text>"
                                                    ".*?>left<.*?>1</text>")))
        << first;
    EXPECT_THAT(first, HasSubstr(">interstitial</text>"));
    EXPECT_THAT(first, HasSubstr(">rewarded video</text>"));
    EXPECT_THAT(first, Not(HasSubstr(">app-open</text>")));
    EXPECT_THAT(first, HasSubstr(">0.0300</text>"));  // MAX's revenue, to Adjust and to Firebase
    EXPECT_THAT(second, HasSubstr(">app-open</text>"));
    EXPECT_THAT(second, HasSubstr(">banner</text>"));
    EXPECT_THAT(second, HasSubstr("an event name is 1 to 40 letters"));
    // The loads: asked, filled, failed, timed out for each network and format of the launch.
    EXPECT_THAT(first,
                HasSubstr("<tr><td>AdMob</td><td>interstitial</td><td>2</td><td>1</td><td>1</td><td>1</td></tr>"));
    EXPECT_THAT(first,
                HasSubstr("<tr><td>MAX</td><td>rewarded video</td><td>1</td><td>1</td><td>0</td><td>0</td></tr>"));
    EXPECT_THAT(first, Not(HasSubstr("app-open</td>")));
    EXPECT_THAT(first, HasSubstr(">AdMob interstitial</text>"));
    EXPECT_THAT(first, HasSubstr(">50</text>"));
    EXPECT_THAT(second, HasSubstr("<tr><td>AdMob</td><td>app-open</td><td>1</td><td>1</td><td>0</td><td>0</td></tr>"));
    // What the game recorded is text on the page, never markup; and the page fetches nothing.
    EXPECT_THAT(html, Not(HasSubstr("<script")));
    EXPECT_THAT(html, HasSubstr("&lt;script&gt;"));
    EXPECT_FALSE(std::regex_search(html, std::regex("(src|href)=|url\\(|@import")));
}

TEST(EventReportTest, OpensInAHeadlessBrowserWithItsCharts) {
    int code = 0;
    Shell("command -v chromium", code);
    if (code != 0) GTEST_SKIP() << "chromium is not installed (build-support/setup installs it)";
    std::string pattern = (fs::temp_directory_path() / "tarnwick-report-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    std::string error;
    ASSERT_TRUE(EventReport::Write((folder / "report").string(),
                                   EventReport::Html(Events(), Rejects(), Loads(), "/data"), error))
        << error;
    // A fresh profile, nothing fetched or synced; the sandbox cannot start as root.
    const std::string chromium =
        "chromium --headless --disable-gpu --disable-quic --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--enable-logging=stderr --user-data-dir='" +
        (folder / "profile").string() + "'" + (geteuid() == 0 ? " --no-sandbox" : "") + " ";
    const std::string page = "file://" + (folder / "report" / "index.html").string();
    const std::string dom = Shell(chromium + "--dump-dom '" + page + "' 2>'" + (folder / "log").string() + "'", code);
    ASSERT_EQ(code, 0) << dom;
    // Four charts a launch (funnel, ads, revenue, loads filled), each with its bars, and no message of the
    // page's console.
    const std::regex chart("<svg class=\"chart\"");
    const auto charts = std::distance(std::sregex_iterator(dom.begin(), dom.end(), chart), std::sregex_iterator());
    EXPECT_EQ(charts, 8) << dom;
    EXPECT_THAT(dom, HasSubstr("<rect"));
    int grep = 0;
    const std::string console = Shell("grep -i 'CONSOLE' '" + (folder / "log").string() + "'", grep);
    EXPECT_EQ(console, "");

    Shell(chromium + "--window-size=1000,1400 --screenshot='" + (folder / "shot.png").string() + "' '" + page +
              "' 2>/dev/null",
          code);
    ASSERT_EQ(code, 0);
    PngFile::Picture shot;
    ASSERT_TRUE(PngFile::Read((folder / "shot.png").string(), shot, error)) << error;
    // The bars are drawn: the funnel's green is on the screen.
    size_t green = 0;
    for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
        green += shot.rgba[i] == 0x2e && shot.rgba[i + 1] == 0x9e && shot.rgba[i + 2] == 0x5b;
    EXPECT_GT(green, 1000u);
    fs::remove_all(folder);
}
