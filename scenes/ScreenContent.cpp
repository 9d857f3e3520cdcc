/*
 * Turns the screens' JSON into checked values, failing at the first entry that breaks a rule.
 * Parse goes through the sections in turn, with the clip helpers shared by the buttons, the bar
 * and the needle. The needle's clip is also converted into zones along its bar, which is possible
 * only if its events describe the same sweep out and back. Load adds the progression data from a
 * neighbouring file.
 */
#include "scenes/ScreenContent.h"

#include <algorithm>
#include <cmath>

#include "scenes/ContentLoader.h"
#include "scenes/ContentReader.h"

using json = ContentReader::json;

namespace {

// Slack in seconds for comparing event times, since halving and subtracting floats rarely gives
// exact matches.
constexpr float kTimeTolerance = 1e-4f;
// A clip lasts from a hundredth of a second (a looping clip runs its events once per length) to a minute.
constexpr float kMinClipLength = 0.01f;
// Also the upper limit for event times and for the fill screen's wait.
constexpr float kMaxSeconds = 60;

ClipPlayer::Clip ReadClip(ContentReader& r) {
    ClipPlayer::Clip clip;
    clip.name = r.Text("name");
    clip.length = r.Range("length", kMinClipLength, kMaxSeconds);
    clip.loop = r.Bool("loop", false);
    const json& events = r.List("events", true);
    for (size_t i = 0; i < events.size(); ++i) {
        ContentReader e = r.Element("events", i, events[i]);
        ClipPlayer::Event event;
        event.time = e.Range("time", 0, kMaxSeconds);
        // The range above only caps the time at a minute; this ties it to the clip. In a clip of
        // 0.35 seconds an event at 0.35 passes and one at 0.4 fails.
        if (event.time > clip.length)
            e.Fail("time", "must lie within the clip's length " + ContentReader::Shown(clip.length) + ", got " +
                               ContentReader::Shown(event.time));
        event.operation = e.Text("operation");
        e.RejectUnknown("a clip event");
        clip.events.push_back(std::move(event));
    }
    // Comes after every field has been read, because what counts as unknown is whatever was not
    // asked for.
    r.RejectUnknown("a clip");
    return clip;
}

// A clip player's clips; every name in `required` must be among them, and no name twice.
std::vector<ClipPlayer::Clip> ReadClips(ContentReader& owner, std::initializer_list<const char*> required) {
    std::vector<ClipPlayer::Clip> clips;
    const json& list = owner.List("clips");
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = owner.Element("clips", i, list[i]);
        ClipPlayer::Clip clip = ReadClip(r);
        // Checked before the clip is added, so it is compared only with earlier ones and the error
        // names the later duplicate.
        for (const auto& earlier : clips)
            if (earlier.name == clip.name) r.Fail("name", "\"" + clip.name + "\" is already a clip of this player");
        clips.push_back(std::move(clip));
    }
    for (const char* name : required) {
        bool found = false;
        for (const auto& clip : clips) found = found || clip.name == name;
        if (!found) owner.Fail("clips", std::string("must hold the clip \"") + name + "\"");
    }
    // Closes the owner's section too, so callers must not expect to read further fields from it.
    owner.RejectUnknown("a clip player");
    return clips;
}

// The zones of the multiplier bar from the needle's first half, after checking that the second half is
// the same sweep back.
std::vector<ScreenContent::Zone> ReadZones(ContentReader& needle, const ClipPlayer::Clip& clip) {
    // Works on a sorted copy: the file may list events in any order, and the clip keeps its own.
    // The stable sort leaves events at equal times in their authored order.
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
    // The empty test must come first, as front() needs an element. Passing this also guarantees at
    // least one zone, because the shortest clip's half, 0.005 seconds, is well above the
    // tolerance.
    if (events.empty() || events.front().time > kTimeTolerance)
        needle.Fail("events", "must start with the needle's first zone at time 0");

    // The way out: each event is the needle entering the next zone to the right.
    std::vector<ScreenContent::Zone> zones;
    size_t i = 0;
    // Events at or within the tolerance of the turning point are left for the way back. With a
    // length of 2 and events ×2 at 0, ×3 at 0.5 and ×4 at 0.75, the zones become 0 to 0.5, 0.5 to
    // 0.75 and 0.75 to 1.
    for (; i < events.size() && events[i].time < half - kTimeTolerance; ++i) {
        const float at = events[i].time / half;
        // A zone ends where the next begins; the last one keeps its end of 1, the right edge of
        // the bar.
        if (!zones.empty()) zones.back().to = at;
        zones.push_back({ScreenContent::MultiplierOf(events[i].operation), at, 1});
    }
    // The way back: the needle crosses the same boundaries from the right, each into the zone on its left.
    std::vector<std::pair<float, int>> expected;
    // Starts at the rightmost zone and stops before the first, which has no zone on its left. In
    // the example above this expects ×3 at 1.25 and ×2 at 1.5. The unsigned subtraction cannot
    // wrap, since zones is never empty here.
    for (size_t z = zones.size() - 1; z > 0; --z)
        expected.push_back({clip.length - zones[z].from * half, zones[z - 1].multiplier});
    std::vector<std::pair<float, int>> actual;
    // Carries on from the index where the first half stopped, so no event is skipped or counted
    // twice.
    for (; i < events.size(); ++i) actual.push_back({events[i].time, ScreenContent::MultiplierOf(events[i].operation)});
    // The counts must match before the loop indexes both lists.
    bool same = expected.size() == actual.size();
    for (size_t k = 0; same && k < expected.size(); ++k)
        same =
            std::abs(expected[k].first - actual[k].first) <= kTimeTolerance && expected[k].second == actual[k].second;
    if (!same) {
        std::string want;
        // Lists the expected events in the message, so the author can copy the times. A bar with a
        // single zone expects none.
        for (const auto& [time, multiplier] : expected)
            want += (want.empty() ? "" : ", ") + std::string("×") + std::to_string(multiplier) + " at " +
                    ContentReader::Shown(time);
        needle.Fail("events", "the second half must sweep back over the same zones (" +
                                  (want.empty() ? std::string("no events") : want) + ")");
    }
    return zones;
}

}  // namespace

std::filesystem::path ScreenContent::DefaultFile() { return ContentLoader::ContentDirectory() / "ui" / "screens.json"; }

int ScreenContent::MultiplierOf(const std::string& operation) {
    // Two operations share the multiplier 2, so the operation cannot be recovered from a zone.
    if (operation == "MultiEvent_2_NoAudio" || operation == "MultiEvent_2") return 2;
    if (operation == "MultiEvent_3") return 3;
    if (operation == "MultiEvent_4") return 4;
    return 0;
}

ScreenContent ScreenContent::Load(const std::filesystem::path& file) {
    // The screens are parsed first, so an error in them is thrown before meta.json is opened.
    ScreenContent screens = Parse(ContentReader::ReadFile(file), file.string());
    screens.meta = MetaContent::Load(file.parent_path() / "meta.json");
    return screens;
}

ScreenContent ScreenContent::Parse(const std::string& text, const std::string& fileName) {
    const json doc = ContentReader::Parse(text, fileName);
    ScreenContent screens;
    ContentReader top(fileName, "", doc);

    ContentReader progress = top.Object("progressBar");
    screens.updateProgressSpeed = progress.Positive("updateProgressSpeed", 1000);
    progress.RejectUnknown("the progress bar");

    ContentReader button = top.Object("formButton");
    screens.animationScale = button.Positive("animationScale", 10);
    screens.randomizerDisplayTime = button.Whole("randomizerDisplayTime", 0, 3600);
    button.RejectUnknown("the form buttons");

    ContentReader boostButton = top.Object("speedBoostButton");
    // ReadClips also rejects unknown fields, which is why neither speed boost section does so
    // here.
    screens.speedBoostButtonClips =
        ReadClips(boostButton, {"ShowSpeedBoostBtn", "HideSpeedBoostBtn", "FocusAnimation"});
    ContentReader boostBar = top.Object("speedBoostBar");
    screens.speedBoostBarClips = ReadClips(boostBar, {"ShowSpeedBoost", "HideSpeedBoost"});

    ContentReader fill = top.Object("fillScreen");
    // At least a thousandth of the box a step, so that a fill ends in a bounded number of steps.
    screens.fillPerIncrement = fill.Range("fillPerIncrement", 0.001f, 1);
    screens.fillTickLength = fill.Range("fillTickLength", 0, 10);
    screens.DelayWaitForVfx = fill.Range("DelayWaitForVfx", 0, kMaxSeconds);
    const json& rewards = fill.List("rewards");
    if (rewards.empty()) fill.Fail("rewards", "must hold at least one reward");
    for (size_t i = 0; i < rewards.size(); ++i) {
        ContentReader r = fill.Element("rewards", i, rewards[i]);
        Reward reward;
        reward.title = r.Text("title");
        // Up to the whole box; at least a thousandth, so that some race fills it.
        reward.perWinIncrement = r.Range("perWinIncrement", 0.001f, 1);
        r.RejectUnknown("a reward");
        screens.rewards.push_back(std::move(reward));
    }
    fill.RejectUnknown("the fill screen");

    ContentReader needle = top.Object("multiplierNeedle");
    screens.multiplierNeedle = ReadClip(needle);
    // Needs the clip already read and checked by ReadClip, which has also rejected unknown fields;
    // the reader is passed again only to name the entry in errors.
    screens.needleZones = ReadZones(needle, screens.multiplierNeedle);

    // Last, once every section has been asked for; a new section must be read above this line or
    // the file is refused.
    top.RejectUnknown("the screens");
    return screens;
}
