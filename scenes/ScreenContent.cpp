#include "scenes/ScreenContent.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/ContentLoader.h"

using nlohmann::json;

namespace {

constexpr float kTimeTolerance = 1e-4f;

std::string Shown(float value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// The fields of one object of the file. Every problem names the file, the entry and the field, and
// fields nobody reads are reported as unknown.
class Reader {
public:
    Reader(const std::string& file, std::string entry, const json& object)
        : file_(file), entry_(std::move(entry)), object_(object) {
        if (!object_.is_object()) Fail("", "must be an object, got " + object_.dump());
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        std::string where = file_;
        if (!entry_.empty()) where += ": " + entry_;
        if (!field.empty()) where += (entry_.empty() ? ": " : ".") + field;
        throw ContentError(where + ": " + problem);
    }

    bool Has(const std::string& field) const { return object_.contains(field); }
    const json& Field(const std::string& field) {
        seen_.insert(field);
        if (!object_.contains(field)) Fail(field, "missing");
        return object_.at(field);
    }
    float Number(const std::string& field) {
        const json& value = Field(field);
        if (!value.is_number()) Fail(field, "must be a number, got " + value.dump());
        return value.get<float>();
    }
    float Positive(const std::string& field) {
        const float value = Number(field);
        if (!(value > 0)) Fail(field, "must be greater than 0, got " + Shown(value));
        return value;
    }
    float NotNegative(const std::string& field) {
        const float value = Number(field);
        if (!(value >= 0)) Fail(field, "must be at least 0, got " + Shown(value));
        return value;
    }
    int WholeNotNegative(const std::string& field) {
        const json& value = Field(field);
        if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 3600)
            Fail(field, "must be a whole number from 0 to 3600, got " + value.dump());
        return static_cast<int>(value.get<long long>());
    }
    bool Bool(const std::string& field, bool fallback) {
        if (!Has(field)) return fallback;
        const json& value = Field(field);
        if (!value.is_boolean()) Fail(field, "must be true or false, got " + value.dump());
        return value.get<bool>();
    }
    std::string String(const std::string& field) {
        const json& value = Field(field);
        if (!value.is_string() || value.get<std::string>().empty())
            Fail(field, "must be a text that is not empty, got " + value.dump());
        return value.get<std::string>();
    }
    const json& List(const std::string& field, bool optional = false) {
        static const json empty = json::array();
        if (optional && !Has(field)) return empty;
        const json& value = Field(field);
        if (!value.is_array()) Fail(field, "must be a list, got " + value.dump());
        return value;
    }
    Reader Object(const std::string& field) { return Reader(file_, Entry(field), Field(field)); }
    Reader Element(const std::string& field, size_t index, const json& value) const {
        return Reader(file_, Entry(field) + "[" + std::to_string(index) + "]", value);
    }
    std::string Entry(const std::string& field) const { return entry_.empty() ? field : entry_ + "." + field; }

    void RejectUnknown(const std::string& what) const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.count(it.key())) Fail(it.key(), "not a field of " + what);
    }

private:
    const std::string& file_;
    std::string entry_;
    const json& object_;
    std::set<std::string> seen_;
};

ClipPlayer::Clip ReadClip(Reader& r) {
    ClipPlayer::Clip clip;
    clip.name = r.String("name");
    clip.length = r.Positive("length");
    clip.loop = r.Bool("loop", false);
    const json& events = r.List("events", true);
    for (size_t i = 0; i < events.size(); ++i) {
        Reader e = r.Element("events", i, events[i]);
        ClipPlayer::Event event;
        event.time = e.NotNegative("time");
        if (event.time > clip.length)
            e.Fail("time", "must lie within the clip's length " + Shown(clip.length) + ", got " + Shown(event.time));
        event.operation = e.String("operation");
        e.RejectUnknown("a clip event");
        clip.events.push_back(std::move(event));
    }
    r.RejectUnknown("a clip");
    return clip;
}

// A clip player's clips; every name in `required` must be among them, and no name twice.
std::vector<ClipPlayer::Clip> ReadClips(Reader& owner, std::initializer_list<const char*> required) {
    std::vector<ClipPlayer::Clip> clips;
    const json& list = owner.List("clips");
    for (size_t i = 0; i < list.size(); ++i) {
        Reader r = owner.Element("clips", i, list[i]);
        ClipPlayer::Clip clip = ReadClip(r);
        for (const auto& earlier : clips)
            if (earlier.name == clip.name) r.Fail("name", "\"" + clip.name + "\" is already a clip of this player");
        clips.push_back(std::move(clip));
    }
    for (const char* name : required) {
        bool found = false;
        for (const auto& clip : clips) found = found || clip.name == name;
        if (!found) owner.Fail("clips", std::string("must hold the clip \"") + name + "\"");
    }
    owner.RejectUnknown("a clip player");
    return clips;
}

// The zones of the multiplier bar from the needle's first half, after checking that the second half is
// the same sweep back.
std::vector<ScreenContent::Zone> ReadZones(Reader& needle, const ClipPlayer::Clip& clip) {
    std::vector<ClipPlayer::Event> events = clip.events;
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    for (size_t i = 0; i < events.size(); ++i)
        if (ScreenContent::MultiplierOf(events[i].operation) == 0)
            needle.Fail("events[" + std::to_string(i) + "].operation",
                        "must be a multiplier event (MultiEvent_2_NoAudio, MultiEvent_2, MultiEvent_3 or "
                        "MultiEvent_4), got \"" +
                            events[i].operation + "\"");
    if (!clip.loop) needle.Fail("loop", "must be true: the needle keeps sweeping until it is stopped");
    const float half = clip.length / 2;
    if (events.empty() || events.front().time > kTimeTolerance)
        needle.Fail("events", "must start with the needle's first zone at time 0");

    // The way out: each event is the needle entering the next zone to the right.
    std::vector<ScreenContent::Zone> zones;
    size_t i = 0;
    for (; i < events.size() && events[i].time < half - kTimeTolerance; ++i) {
        const float at = events[i].time / half;
        if (!zones.empty()) zones.back().to = at;
        zones.push_back({ScreenContent::MultiplierOf(events[i].operation), at, 1});
    }
    // The way back: the needle crosses the same boundaries from the right, each into the zone on its left.
    std::vector<std::pair<float, int>> expected;
    for (size_t z = zones.size() - 1; z > 0; --z)
        expected.push_back({clip.length - zones[z].from * half, zones[z - 1].multiplier});
    std::vector<std::pair<float, int>> actual;
    for (; i < events.size(); ++i) actual.push_back({events[i].time, ScreenContent::MultiplierOf(events[i].operation)});
    bool same = expected.size() == actual.size();
    for (size_t k = 0; same && k < expected.size(); ++k)
        same =
            std::abs(expected[k].first - actual[k].first) <= kTimeTolerance && expected[k].second == actual[k].second;
    if (!same) {
        std::string want;
        for (const auto& [time, multiplier] : expected)
            want += (want.empty() ? "" : ", ") + std::string("×") + std::to_string(multiplier) + " at " + Shown(time);
        needle.Fail("events", "the second half must sweep back over the same zones (" +
                                  (want.empty() ? std::string("no events") : want) + ")");
    }
    return zones;
}

}  // namespace

std::filesystem::path ScreenContent::DefaultFile() { return ContentLoader::ContentDirectory() / "ui" / "screens.json"; }

int ScreenContent::MultiplierOf(const std::string& operation) {
    if (operation == "MultiEvent_2_NoAudio" || operation == "MultiEvent_2") return 2;
    if (operation == "MultiEvent_3") return 3;
    if (operation == "MultiEvent_4") return 4;
    return 0;
}

ScreenContent ScreenContent::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

ScreenContent ScreenContent::Parse(const std::string& text, const std::string& fileName) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(fileName + ": not valid JSON: " + e.what());
    }
    ScreenContent screens;
    Reader top(fileName, "", doc);

    Reader progress = top.Object("progressBar");
    screens.updateProgressSpeed = progress.Positive("updateProgressSpeed");
    progress.RejectUnknown("the progress bar");

    Reader button = top.Object("formButton");
    screens.animationScale = button.Positive("animationScale");
    screens.randomizerDisplayTime = button.WholeNotNegative("randomizerDisplayTime");
    button.RejectUnknown("the form buttons");

    Reader boostButton = top.Object("speedBoostButton");
    screens.speedBoostButtonClips =
        ReadClips(boostButton, {"ShowSpeedBoostBtn", "HideSpeedBoostBtn", "FocusAnimation"});
    Reader boostBar = top.Object("speedBoostBar");
    screens.speedBoostBarClips = ReadClips(boostBar, {"ShowSpeedBoost", "HideSpeedBoost"});

    Reader fill = top.Object("fillScreen");
    screens.fillPerIncrement = fill.Positive("fillPerIncrement");
    screens.fillTickLength = fill.NotNegative("fillTickLength");
    screens.DelayWaitForVfx = fill.NotNegative("DelayWaitForVfx");
    const json& rewards = fill.List("rewards");
    if (rewards.empty()) fill.Fail("rewards", "must hold at least one reward");
    for (size_t i = 0; i < rewards.size(); ++i) {
        Reader r = fill.Element("rewards", i, rewards[i]);
        Reward reward;
        reward.title = r.String("title");
        reward.perWinIncrement = r.Positive("perWinIncrement");
        if (reward.perWinIncrement > 1)
            r.Fail("perWinIncrement", "must be at most 1 (the whole box), got " + Shown(reward.perWinIncrement));
        r.RejectUnknown("a reward");
        screens.rewards.push_back(std::move(reward));
    }
    fill.RejectUnknown("the fill screen");

    Reader needle = top.Object("multiplierNeedle");
    screens.multiplierNeedle = ReadClip(needle);
    screens.needleZones = ReadZones(needle, screens.multiplierNeedle);

    top.RejectUnknown("the screens");
    return screens;
}
