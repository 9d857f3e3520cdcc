/*
 * Turns recorded analytics rows into a single HTML page, with its styles and charts inline, and
 * saves it as index.html. Html has Launches fold the sent events, the rejected ones and the
 * ad-load rows into one Launch tally per launch number, then renders a summary table and a section
 * for each launch. The chart and table helpers only read a tally and return markup, so counting
 * rules belong in Launches and layout in the helpers. Write is a separate step that takes the
 * finished text.
 */
#include "app/EventReport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Works character by character on the input, so the ampersand of a replacement is not escaped
// again. Both kinds of quote are covered, which lets the result stand inside an attribute too.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The format must take exactly one double; with "%.4f", 0.01234 becomes 0.0123. Output beyond 63
// characters is cut off.
std::string Number(double v, const char* format = "%g") {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

// Parsing runs without exceptions: broken JSON, or JSON that is not an object, gives an empty
// object, so the row still counts but carries no values.
Json Parameters(const EventOutbox::Row& row) {
    Json j = Json::parse(row.parameters, nullptr, false);
    return j.is_object() ? j : Json::object();
}

// A missing key and a value of another type both read as the empty string.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// A number stored as a string counts as 0, as does a missing key.
double Value(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0;
}

// These serve as map keys and as chart series. AdsChart compares the pointers themselves, so its
// loop has to use these constants and not equal literals.
const char* const kAdMob = "AdMob";
const char* const kMax = "MAX";
// Sets the order of rows in AdsChart and also which formats it draws. Names produced in Launches
// and MaxFormat must match these letter for letter; a format not listed adds to the launch table's
// total but gets no row in the chart.
const std::vector<std::string> kFormats = {
    "interstitial",          "rewarded video",         "app-open", "banner", "square banner",
    "rewarded interstitial", "AdMob, format not named"};

// An unknown code is returned unchanged, so its impressions are still counted under that name.
std::string MaxFormat(const std::string& text) {
    if (text == "INTER") return "interstitial";
    if (text == "REWARDED") return "rewarded video";
    if (text == "BANNER") return "banner";
    if (text == "MREC") return "square banner";
    if (text == "REWARDED_INTER") return "rewarded interstitial";
    return text;
}

// The tally of one launch. The rejects are pointers into the caller's rows, so that vector must
// stay alive and unchanged for as long as the tally is used.
struct Launch {
    long long number = 0;
    std::string started;  // the time of its first row
    int levelsStarted = 0, levelsWon = 0, levelsLost = 0;
    std::map<std::string, std::map<std::string, int>> shown;  // format -> network -> count
    std::map<std::string, double> adjust;                     // source -> USD
    double firebase = 0;
    // The second count is a part of the first, not an addition to it.
    int admobPaid = 0, admobPaidBeforeStart = 0;
    bool gameStarted = false;
    std::vector<std::string> errors;
    std::vector<const EventOutbox::Row*> rejects;
    std::map<std::pair<std::string, std::string>, std::map<std::string, int>>
        loads;  // (network, format) -> result -> n
};

// Event rows must come in the order they happened, because whether an AdMob payment falls before
// the game start is decided by the rows already seen. The map sorts the launches by number for the
// report.
std::map<long long, Launch> Launches(const std::vector<EventOutbox::Row>& events,
                                     const std::vector<EventOutbox::Row>& rejects,
                                     const std::vector<EventOutbox::Row>& loads) {
    std::map<long long, Launch> launches;
    // Creates the tally on first sight, so a launch with nothing but rejects or loads still
    // appears. The earliest time is found by comparing text, which needs a time format that sorts
    // as it reads.
    auto at = [&](const EventOutbox::Row& r) -> Launch& {
        Launch& l = launches[r.launch];
        l.number = r.launch;
        if (l.started.empty() || r.time < l.started) l.started = r.time;
        return l;
    };
    for (const EventOutbox::Row& r : events) {
        Launch& l = at(r);
        const Json p = Parameters(r);
        if (r.service == "GameAnalytics") {
            if (r.event == "Game_Started") l.gameStarted = true;
            if (r.event.rfind("Start:", 0) == 0) ++l.levelsStarted;
            if (r.event.rfind("Complete:", 0) == 0) ++l.levelsWon;
            if (r.event.rfind("Fail:", 0) == 0) ++l.levelsLost;
            // Only the exact name "max" selects MAX; any other name, or none, is put down to
            // AdMob.
            const std::string network = Text(p, "ad_sdk_name") == "max" ? kMax : kAdMob;
            // MAX's shows are counted from its impressions (below), which name every format.
            if (network == kAdMob && r.event == "ads:show:interstitial") ++l.shown["interstitial"][kAdMob];
            if (network == kAdMob && r.event == "ads:reward_received:rewarded_video")
                ++l.shown["rewarded video"][kAdMob];
            if (r.event.rfind("error:", 0) == 0) l.errors.push_back(Text(p, "message"));
        } else if (r.service == "Firebase" && r.event == "ad_impression") {
            // Firebase's values sit one level deeper, in a nested object; if that is absent the
            // impression is still counted, under an empty format and with no revenue.
            const Json params = p.contains("params") && p["params"].is_object() ? p["params"] : Json::object();
            ++l.shown[MaxFormat(Text(params, "ad_format"))][kMax];
            l.firebase += Value(params, "value");
        } else if (r.service == "Adjust" && r.event == "ad_revenue") {
            const std::string source = Text(p, "source");
            l.adjust[source] += Value(p, "revenue");
            // Payments are counted as well as summed, since the count is what later reveals AdMob
            // shows that no other event named.
            if (source == "admob_sdk") {
                ++l.admobPaid;
                if (!l.gameStarted) ++l.admobPaidBeforeStart;
            }
        }
    }
    for (auto& [number, l] : launches) {
        // AdMob's paid events name no format: the start-up app-open ad is the one paid before the game
        // started; what is left after its interstitials and videos is its banners' (and any later app-open).
        l.shown["app-open"][kAdMob] += l.admobPaidBeforeStart;
        // With 10 paid events, 1 of them before the start, 4 interstitials and 3 videos, 8 are
        // named and 2 go to the unnamed format. Indexing the map here can add entries of zero,
        // which AdsChart drops by their total.
        const int named = l.shown["interstitial"][kAdMob] + l.shown["rewarded video"][kAdMob] + l.admobPaidBeforeStart;
        if (l.admobPaid > named) l.shown["AdMob, format not named"][kAdMob] += l.admobPaid - named;
    }
    // Rejects and loads go through the same lookup, so they can also move a launch's start time
    // earlier.
    for (const EventOutbox::Row& r : rejects) at(r).rejects.push_back(&r);
    // Load rows reuse the event columns: service holds the network, event the format and rule the
    // result.
    for (const EventOutbox::Row& r : loads) ++at(r).loads[{r.service, r.event}][r.rule];
    return launches;
}

// A horizontal bar chart; every bar labelled with its value.
std::string Bars(const std::string& title, const std::vector<std::pair<std::string, double>>& bars,
                 const std::vector<std::string>& colours, const char* format) {
    const int labelWidth = 190, barWidth = 360, rowHeight = 26, top = 30;
    // The longest bar belongs to the largest value in this chart, so bar lengths cannot be
    // compared between charts. If no value is above zero, this stays 0 and the widths below skip
    // the division.
    double most = 0;
    for (const auto& [label, value] : bars) most = std::max(most, value);
    // Four bars give 30 + 4 * 26 + 8 = 142 pixels.
    const int height = top + rowHeight * static_cast<int>(bars.size()) + 8;
    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(labelWidth + barWidth + 90) + "\" height=\"" + std::to_string(height) +
                      "\" role=\"img\" aria-label=\"" + Escape(title) + "\">";
    svg += "<text x=\"0\" y=\"18\" class=\"title\">" + Escape(title) + "</text>";
    for (size_t i = 0; i < bars.size(); ++i) {
        const auto& [label, value] = bars[i];
        const int y = top + rowHeight * static_cast<int>(i);
        const double w = most > 0 ? barWidth * value / most : 0;
        svg += "<text x=\"" + std::to_string(labelWidth - 8) + "\" y=\"" + std::to_string(y + 17) +
               "\" text-anchor=\"end\">" + Escape(label) + "</text>";
        // A positive value gets at least 2 pixels so that it stays visible: 0.001 beside a maximum
        // of 10 works out at 0.036 and is drawn as 2.0, while zero draws nothing. The colours
        // repeat when there are more bars than colours, so the list must not be empty.
        svg += "<rect x=\"" + std::to_string(labelWidth) + "\" y=\"" + std::to_string(y + 4) + "\" width=\"" +
               Number(std::max(w, value > 0 ? 2.0 : 0.0), "%.1f") + "\" height=\"18\" fill=\"" +
               colours[i % colours.size()] + "\"/>";
        svg += "<text x=\"" + Number(labelWidth + w + 6, "%.1f") + "\" y=\"" + std::to_string(y + 17) + "\">" +
               Number(value, format) + "</text>";
    }
    return svg + "</svg>";
}

// The ads shown: a row per format, a bar per network.
std::string AdsChart(const Launch& l) {
    // Keeps the order of kFormats and leaves out formats whose networks add up to zero.
    std::vector<std::string> formats;
    for (const std::string& f : kFormats) {
        auto it = l.shown.find(f);
        if (it == l.shown.end()) continue;
        int total = 0;
        for (const auto& [network, n] : it->second) total += n;
        if (total > 0) formats.push_back(f);
    }
    if (formats.empty()) return "<p class=\"none\">No ad was shown.</p>";
    const int labelWidth = 190, barWidth = 300, rowHeight = 44, top = 48;
    // One scale for the whole chart, so bars compare across formats and networks. Starting at 1
    // keeps the divisor below above zero.
    int most = 1;
    for (const std::string& f : formats)
        for (const auto& [network, n] : l.shown.at(f)) most = std::max(most, n);
    const int height = top + rowHeight * static_cast<int>(formats.size()) + 6;
    std::string svg = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      std::to_string(labelWidth + barWidth + 60) + "\" height=\"" + std::to_string(height) +
                      "\" role=\"img\" aria-label=\"ads shown by format and network\">";
    svg += "<text x=\"0\" y=\"18\" class=\"title\">Ads shown, by format and network</text>";
    svg += "<rect x=\"" + std::to_string(labelWidth) +
           "\" y=\"28\" width=\"12\" height=\"12\" fill=\"#e07b39\"/>"
           "<text x=\"" +
           std::to_string(labelWidth + 18) +
           "\" y=\"39\">AdMob</text>"
           "<rect x=\"" +
           std::to_string(labelWidth + 80) +
           "\" y=\"28\" width=\"12\" height=\"12\" fill=\"#3b7dd8\"/>"
           "<text x=\"" +
           std::to_string(labelWidth + 98) + "\" y=\"39\">MAX</text>";
    for (size_t i = 0; i < formats.size(); ++i) {
        const int y = top + rowHeight * static_cast<int>(i);
        svg += "<text x=\"" + std::to_string(labelWidth - 8) + "\" y=\"" + std::to_string(y + 24) +
               "\" text-anchor=\"end\">" + Escape(formats[i]) + "</text>";
        int row = 0;
        // Both networks get a line in a fixed order, even with a count of 0, so a colour keeps its
        // place in each row. The bars start 4 and 23 pixels below the row's top and are 16 high,
        // which fits the row height of 44.
        for (const char* network : {kAdMob, kMax}) {
            auto it = l.shown.at(formats[i]).find(network);
            const int n = it == l.shown.at(formats[i]).end() ? 0 : it->second;
            // With 3 shows against a maximum of 12, the bar is 300 * 3 / 12 = 75 pixels.
            const double w = barWidth * static_cast<double>(n) / most;
            const int by = y + 4 + 19 * row++;
            svg += "<rect x=\"" + std::to_string(labelWidth) + "\" y=\"" + std::to_string(by) + "\" width=\"" +
                   Number(n > 0 ? std::max(w, 2.0) : 0, "%.1f") + "\" height=\"16\" fill=\"" +
                   (network == kAdMob ? "#e07b39" : "#3b7dd8") + "\"/>";
            svg += "<text x=\"" + Number(labelWidth + w + 6, "%.1f") + "\" y=\"" + std::to_string(by + 13) + "\">" +
                   std::to_string(n) + "</text>";
        }
    }
    return svg + "</svg>";
}

// The share of each network's and format's loads that brought an ad.
std::string FillChart(const Launch& l) {
    std::vector<std::pair<std::string, double>> bars;
    for (const auto& [key, counts] : l.loads) {
        // Results that never occurred have no entry in the map, so they are read as 0 without
        // adding one.
        auto count = [&](const char* result) {
            auto it = counts.find(result);
            return it == counts.end() ? 0 : it->second;
        };
        const int asked = count(EventOutbox::kLoadAsked);
        // Six filled of eight asked gives 75. A pair with answers but no recorded request shows 0
        // instead of dividing by zero.
        bars.push_back({key.first + " " + key.second, asked ? 100.0 * count(EventOutbox::kLoadFilled) / asked : 0});
    }
    // Bars scales to the highest share, not to 100: if the best is 75 %, its bar fills the full
    // width. The printed label is the figure to read.
    return Bars("Loads filled, of those asked (%)", bars, {"#3f8f5a", "#5a7fc2"}, "%.0f");
}

// The ad loads: a row per network and format that was asked for or answered.
std::string LoadsTable(const Launch& l) {
    if (l.loads.empty()) return "<p class=\"none\">No ad was asked for.</p>";
    // Headings and cells both run over this array, so a result added here gets its column and its
    // counts together.
    const char* const results[] = {EventOutbox::kLoadAsked, EventOutbox::kLoadFilled, EventOutbox::kLoadFailed,
                                   EventOutbox::kLoadTimedOut};
    std::string html = "<table><tr><th>network</th><th>format</th>";
    for (const char* result : results) html += std::string("<th>") + result + "</th>";
    html += "</tr>";
    for (const auto& [key, counts] : l.loads) {
        html += "<tr><td>" + Escape(key.first) + "</td><td>" + Escape(key.second) + "</td>";
        for (const char* result : results) {
            auto it = counts.find(result);
            html += "<td>" + std::to_string(it == counts.end() ? 0 : it->second) + "</td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

// The class names here are the ones the markup builders write; rename them in both places.
const char* const kStyle = R"(
body { font: 14px/1.4 "DejaVu Sans", sans-serif; margin: 24px; color: #222; background: #fbfaf7; }
h1 { font-size: 22px; } h2 { font-size: 18px; margin-top: 32px; border-top: 1px solid #ccc; padding-top: 16px; }
.charts { display: flex; flex-wrap: wrap; gap: 24px 48px; }
svg.chart text { font: 13px "DejaVu Sans", sans-serif; fill: #222; } svg.chart text.title { font-weight: bold; }
table { border-collapse: collapse; margin-top: 8px; } td, th { border: 1px solid #ccc; padding: 3px 8px; text-align: left; }
th { background: #eee; } .none { color: #777; } .note { color: #666; font-size: 12px; max-width: 60em; }
)";

}  // namespace

// The tallies point into the rejects argument, which outlives them here. Text that comes from
// rows, and the folder name, must pass through Escape on its way into the page; the chart helpers
// do that for their own titles and labels.
std::string EventReport::Html(const std::vector<EventOutbox::Row>& events, const std::vector<EventOutbox::Row>& rejects,
                              const std::vector<EventOutbox::Row>& loads, const std::string& dataDir) {
    const std::map<long long, Launch> launches = Launches(events, rejects, loads);
    // The policy in the head blocks scripts and outside resources and allows inline styles only,
    // so a script, image or linked style sheet added to the page would not load.
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
        "<title>Tarnwick analytics report</title><style>" +
        std::string(kStyle) + "</style></head><body>\n";
    html += "<h1>Analytics report</h1><p>" + std::to_string(events.size()) + " event(s) and " +
            std::to_string(rejects.size()) + " rejected in " + std::to_string(launches.size()) +
            " launch(es), from <code>" + Escape(dataDir) + "</code>.</p>";
    // This note explains the counting to the reader and repeats the rules of Launches in words, so
    // a change there needs a change here.
    html +=
        "<p class=\"note\">Counted from what the analytics services received. MAX's ads from Firebase's "
        "ad_impression events; AdMob's interstitials and rewarded videos from GameAnalytics' ad events, its "
        "start-up app-open ad from its paid event before the game started; AdMob's other paid events name no "
        "format. Levels left: started without a win or a loss (restarted, or quit in the race). The ad loads are "
        "not analytics events: they are counted from what the ad networks were asked for and answered (failed: "
        "no fill or an error), and a load timed out when it brought no answer within the request time-out; "
        "a late answer still counts as filled or failed, so a load can show in both.</p>\n";
    if (launches.empty()) {
        html += "<p class=\"none\">Nothing was recorded.</p>";
    } else {
        html +=
            "<table><tr><th>launch</th><th>began</th><th>levels started</th><th>won</th><th>lost</th>"
            "<th>left</th><th>ads shown</th><th>Adjust revenue (USD)</th><th>Firebase revenue (USD)</th>"
            "<th>rejected</th></tr>";
        // The shows are summed over formats and networks, including AdMob's unnamed payments.
        // Adjust's sources are added into one figure, while Firebase's revenue keeps its own
        // column and is not added to it.
        for (const auto& [number, l] : launches) {
            int shown = 0;
            for (const auto& [format, networks] : l.shown)
                for (const auto& [network, n] : networks) shown += n;
            double adjust = 0;
            for (const auto& [source, usd] : l.adjust) adjust += usd;
            html += "<tr><td>" + std::to_string(number) + "</td><td>" + Escape(l.started) + "</td><td>" +
                    std::to_string(l.levelsStarted) + "</td><td>" + std::to_string(l.levelsWon) + "</td><td>" +
                    std::to_string(l.levelsLost) + "</td><td>" +
                    std::to_string(std::max(0, l.levelsStarted - l.levelsWon - l.levelsLost)) + "</td><td>" +
                    std::to_string(shown) + "</td><td>" + Number(adjust, "%.4f") + "</td><td>" +
                    Number(l.firebase, "%.4f") + "</td><td>" + std::to_string(l.rejects.size()) + "</td></tr>";
        }
        html += "</table>\n";
    }
    for (const auto& [number, l] : launches) {
        html += "<section><h2>Launch " + std::to_string(number) + " <small>(" + Escape(l.started) + ")</small></h2>";
        html += "<div class=\"charts\">";
        // The same sum as in the table above, and the two must agree: 5 started, 3 won and 1 lost
        // leave 1. It stops at 0 when a launch records more results than starts.
        const int left = std::max(0, l.levelsStarted - l.levelsWon - l.levelsLost);
        html += Bars("Level funnel",
                     {{"started", l.levelsStarted}, {"won", l.levelsWon}, {"lost", l.levelsLost}, {"left", left}},
                     {"#6c757d", "#2e9e5b", "#d64545", "#e0a030"}, "%.0f");
        html += AdsChart(l);
        // One bar for each Adjust source in name order, then Firebase's, which is present even at
        // zero, so the chart is not empty.
        std::vector<std::pair<std::string, double>> revenue;
        for (const auto& [source, usd] : l.adjust) revenue.push_back({"Adjust, " + source, usd});
        revenue.push_back({"Firebase, ad_impression", l.firebase});
        html += Bars("Revenue reported (USD)", revenue, {"#7a5cc2", "#9b7fe0", "#e07b39"}, "%.4f");
        html += "</div>";
        html += "<h3>Ad loads, by network and format</h3>";
        // The chart is left out when there are no loads; the table is still called because it
        // prints the message for that case.
        if (!l.loads.empty()) html += "<div class=\"charts\">" + FillChart(l) + "</div>";
        html += LoadsTable(l);
        // Error events get a heading only when there are some, whereas the rejected events below
        // state that there are none.
        if (!l.errors.empty()) {
            html += "<h3>Error events</h3><table><tr><th>message</th></tr>";
            for (const std::string& e : l.errors) html += "<tr><td>" + Escape(e) + "</td></tr>";
            html += "</table>";
        }
        html += "<h3>Rejected events</h3>";
        if (l.rejects.empty()) {
            html += "<p class=\"none\">None.</p>";
        } else {
            // The parameters are printed as recorded, not parsed, so a row rejected for malformed
            // content still shows what it held.
            html += "<table><tr><th>service</th><th>event</th><th>rule</th><th>parameters</th></tr>";
            for (const EventOutbox::Row* r : l.rejects)
                html += "<tr><td>" + Escape(r->service) + "</td><td>" + Escape(r->event) + "</td><td>" +
                        Escape(r->rule) + "</td><td><code>" + Escape(r->parameters) + "</code></td></tr>";
            html += "</table>";
        }
        html += "</section>\n";
    }
    return html + "</body></html>\n";
}

bool EventReport::Write(const std::string& folder, const std::string& html, std::string& error) {
    // With an error code the call does not throw. The code is not examined: if the folder is
    // missing, opening the file fails and is reported below.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = std::filesystem::path(folder) / "index.html";
    // An earlier report in the folder is replaced, and binary mode writes the line ends as they
    // are.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << html;
    // Closing before the test matters: buffered text is written out here, so a full disk may show
    // only now. The stream keeps its failure state, so the one test covers opening, writing and
    // closing.
    out.close();
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}
