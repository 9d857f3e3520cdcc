/*
 * Turns authored JSON text into validated forms, missions and tracks. The Load functions read a
 * file and pass its text to the matching Parse function, which wraps the document in a
 * ContentReader and checks the values while copying them out. Nothing is kept between calls, so
 * missions take the loaded forms as an argument and the forms have to be read first. An object's
 * fields are asked for before its RejectUnknown, because a field not yet asked for counts as
 * unknown. The first problem throws ContentError, so a caller gets a complete result or none.
 */
#include "scenes/ContentLoader.h"

#include <sstream>

#include "platform/device/ContentFolder.h"
#include "scenes/ContentReader.h"

using json = ContentReader::json;

namespace {

// The bounds of authored values (content/README.md lists them): far beyond what any level needs, and
// small enough that building and running a track stays bounded.
constexpr float kMaxSpeed = 50;  // m/s, any form on any ground
constexpr float kMaxDropFallSpeed = 10000;
constexpr float kMaxPatchLength = 500;    // m
// Needed beside the per-patch bounds: 200 patches of 500 m would each pass and still add up to
// 100000 m.
constexpr float kMaxTrackLength = 2000;   // m, all patches together
constexpr float kMaxRise = 20;            // m: ledges, walls, bridges, slopes, heights above the floor
constexpr float kMaxDepth = 5;            // m of water
constexpr float kMaxObstacleHeight = 10;  // m: logs and wood-block barriers
// Props use half of this to each side of the centre line, so their x runs from -25 to 25.
constexpr float kMaxWidth = 50;           // m
constexpr float kMaxRunout = 200;         // m
constexpr size_t kMaxPatches = 200;
constexpr size_t kMaxProps = 200;

// The value comes separately from the field because it may be a list element: for "BestFor[1]" the
// field is only a label for messages, not a key the reader could look up. The string check comes
// first, as get<std::string> on another type would throw the JSON library's own exception instead
// of a ContentError.
RunnerGroundType Ground(const ContentReader& r, const std::string& field, const json& value) {
    if (!value.is_string()) r.Fail(field, "must be a ground name, got " + ContentReader::Described(value));
    auto ground = RunnerGroundTypeFromName(value.get<std::string>());
    if (!ground) r.Fail(field, "unknown ground \"" + value.get<std::string>() + "\"");
    return *ground;
}

// The counterpart of Ground for form names; missions pass labels such as "[1]" as the field.
RunnerVehicleType Form(const ContentReader& r, const std::string& field, const json& value) {
    if (!value.is_string()) r.Fail(field, "must be a form name, got " + ContentReader::Described(value));
    auto form = RunnerVehicleTypeFromName(value.get<std::string>());
    if (!form) r.Fail(field, "unknown form \"" + value.get<std::string>() + "\"");
    return *form;
}

// An empty list is accepted, and the order and any duplicates are kept as written.
std::vector<RunnerGroundType> Grounds(ContentReader& r, const std::string& field) {
    std::vector<RunnerGroundType> out;
    const json& list = r.List(field);
    for (size_t i = 0; i < list.size(); ++i) out.push_back(Ground(r, field + "[" + std::to_string(i) + "]", list[i]));
    return out;
}

// Takes the nested reader by value, so the temporary from Object can be passed straight in, and
// its RejectUnknown covers just the keys inside MoveSpeed. No speed has a fallback, so a form must
// write 0 for ground it does not move on.
void ReadMoveSpeed(ContentReader speeds, RunnerMoveSpeedInfo& out) {
    auto speed = [&](const char* field) { return speeds.Range(field, 0, kMaxSpeed); };
    out.Road = speed("Road");
    out.UpwardsSlope = speed("UpwardsSlope");
    out.DownwardsSlope = speed("DownwardsSlope");
    out.Water = speed("Water");
    out.Sand = speed("Sand");
    out.Snow = speed("Snow");
    out.BridgeTree = speed("BridgeTree");
    out.RockClimbWall = speed("RockClimbWall");
    out.LogToGoUnder = speed("LogToGoUnder");
    out.WoodBlocksToBreak = speed("WoodBlocksToBreak");
    out.HeliBridge = speed("HeliBridge");
    out.Glider = speed("Glider");
    speeds.RejectUnknown("MoveSpeed");
}

// The ground is read first because it decides which other fields are legal. A field that belongs
// to another kind is never asked for here, so RejectUnknown reports it: "rise" on a Road patch is
// an error, not ignored.
TrackDefinition::Patch ReadPatch(ContentReader& r) {
    TrackDefinition::Patch p;
    p.ground = Ground(r, "ground", r.Field("ground"));
    const std::string kind(RunnerGroundTypeName(p.ground));
    p.length = r.Positive("length", kMaxPatchLength);
    p.ledge = r.Range("ledge", 0, kMaxRise, 0.0f);
    switch (p.ground) {
        case RunnerGroundType::RockClimbWall:
            p.height = r.Positive("height", kMaxRise);
            break;
        case RunnerGroundType::HeliBridge:
            p.height = r.Range("height", 0, kMaxRise, 0.0f);
            break;
        case RunnerGroundType::UpwardsSlope:
        case RunnerGroundType::DownwardsSlope:
            p.rise = r.Positive("rise", kMaxRise);
            break;
        case RunnerGroundType::Water:
            // Zero is allowed but there is no fallback, so even water without depth has to say so.
            p.depth = r.Range("depth", 0, kMaxDepth);
            break;
        case RunnerGroundType::LogToGoUnder:
            p.height = r.Positive("height", kMaxObstacleHeight, 1.4f);
            break;
        case RunnerGroundType::WoodBlocksToBreak:
            p.height = r.Positive("height", kMaxObstacleHeight, 1.6f);
            p.barrier = r.Bool("barrier", true);
            // Object treats its field as required, so Has has to guard it. Each count falls back
            // to the patch's own default, so "blocks": { "rows": 5 } changes the rows and leaves
            // the columns alone.
            if (r.Has("blocks")) {
                ContentReader blocks = r.Object("blocks");
                p.blockColumns = blocks.Whole("columns", 1, 64, p.blockColumns);
                p.blockRows = blocks.Whole("rows", 1, 64, p.blockRows);
                blocks.RejectUnknown("blocks");
            }
            break;
        default:
            break;
    }
    r.RejectUnknown("a " + kind + " patch");
    return p;
}

// Needs the finished track length, so the patches have to be read before any prop.
TrackDefinition::Prop ReadProp(ContentReader& r, float trackLength) {
    TrackDefinition::Prop prop;
    const std::string kind = r.String("prop");
    // Fail never returns, so past this chain the kind is one of the two, and the defaults below
    // can depend on it.
    if (kind == "enemy")
        prop.kind = TrackDefinition::PropKind::Enemy;
    else if (kind == "key")
        prop.kind = TrackDefinition::PropKind::Key;
    else
        r.Fail("prop", "unknown prop \"" + kind + "\" (enemy or key)");
    prop.z = r.Range("z", 0, kMaxTrackLength);
    // Range only applied the general 2000 m bound; this compares with the actual track. With
    // patches adding up to 15.5 m, z = 15.5 is accepted and z = 16 fails.
    if (prop.z < 0 || prop.z > trackLength) {
        std::ostringstream s;
        s << "must lie on the track, from 0 to the finish at " << trackLength << ", got " << prop.z;
        r.Fail("z", s.str());
    }
    prop.x = r.Range("x", -kMaxWidth / 2, kMaxWidth / 2, 0.0f);
    prop.y = r.Range("y", 0, kMaxRise, prop.kind == TrackDefinition::PropKind::Key ? 0.8f : 0.0f);
    // Asked for on enemies only, so a key that carries "flashOnly" is rejected as having an
    // unknown field.
    if (prop.kind == TrackDefinition::PropKind::Enemy) prop.flashOnly = r.Bool("flashOnly", false);
    r.RejectUnknown("a prop");
    return prop;
}

}  // namespace

std::filesystem::path ContentLoader::ContentDirectory() { return ContentFolder::Path(); }

ContentLoader::Forms ContentLoader::LoadForms(const std::filesystem::path& file) {
    return ParseForms(ContentReader::ReadFile(file), file.string());
}

ContentLoader::Missions ContentLoader::LoadMissions(const std::filesystem::path& file, const Forms& forms) {
    return ParseMissions(ContentReader::ReadFile(file), file.string(), forms);
}

// The stem stands in for the name here and not in ParseTrack, whose fileName is just a label for
// messages. A name written as "" is replaced in the same way as a missing one.
TrackDefinition ContentLoader::LoadTrack(const std::filesystem::path& file) {
    TrackDefinition track = ParseTrack(ContentReader::ReadFile(file), file.string());
    if (track.name.empty()) track.name = file.stem().string();
    return track;
}

// The document is held in a local for the whole call because the readers refer into it. TypeIs is
// read first in each entry, so that later messages can name the form as well as its index.
ContentLoader::Forms ContentLoader::ParseForms(const std::string& text, const std::string& fileName) {
    const json doc = ContentReader::Parse(text, fileName);
    ContentReader top(fileName, "", doc);
    const json& list = top.List("forms");
    // "forms" is the only legal key, so the check can run before the entries: a stray top-level
    // key is reported ahead of problems inside them.
    top.RejectUnknown("a forms file");
    Forms forms;
    for (size_t i = 0; i < list.size(); ++i) {
        ContentReader r = top.Entry("forms", i, list[i]);
        auto data = std::make_shared<RunnerVehicleDataScriptable>();
        data->TypeIs = Form(r, "TypeIs", r.Field("TypeIs"));
        r.NameEntry(std::string(RunnerVehicleTypeName(data->TypeIs)));
        // Looks among the entries accepted so far, so the second of two equal forms is the one
        // reported. It runs after NameEntry, which puts the form's name in the message.
        if (FindForm(forms, data->TypeIs)) r.Fail("TypeIs", "this form already has an entry");
        ReadMoveSpeed(r.Object("MoveSpeed"), data->MoveSpeed);
        data->BestFor = Grounds(r, "BestFor");
        data->canNotPass = Grounds(r, "canNotPass");
        data->DropFallSpeed = r.Range("DropFallSpeed", 0, kMaxDropFallSpeed);
        data->iconHeight = r.Range("iconHeight", 0, kMaxRise);
        r.RejectUnknown("a form");
        forms.push_back(std::move(data));
    }
    return forms;
}

ContentLoader::Missions ContentLoader::ParseMissions(const std::string& text, const std::string& fileName,
                                                     const Forms& forms) {
    const json doc = ContentReader::Parse(text, fileName);
    ContentReader top(fileName, "", doc);
    const json& list = top.List("missions");
    top.RejectUnknown("a missions file");
    Missions missions;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& formNames = list[i];
        // A bare list has no fields; the reader is only there to word the messages alike.
        const json none = json::object();
        ContentReader r(fileName, "missions[" + std::to_string(i) + "]", none);
        if (!formNames.is_array()) r.Fail("", "must be a list of form names, got " + ContentReader::TypeOf(formNames));
        // A mission with no forms is an error, while an empty "missions" list passes and gives an
        // empty result.
        if (formNames.empty()) r.Fail("", "offers no form");
        auto mission = std::make_shared<MissionDataScriptable>();
        for (size_t j = 0; j < formNames.size(); ++j) {
            const std::string field = "[" + std::to_string(j) + "]";
            RunnerVehicleType form = Form(r, field, formNames[j]);
            // The name is a known form at this point, but it may still lack data in the given
            // forms. The message then points at the spot, as in "missions[1]: [2]: form ...".
            if (!FindForm(forms, form))
                r.Fail(field, "form \"" + std::string(RunnerVehicleTypeName(form)) + "\" has no entry in the forms");
            mission->animalsToUse.push_back(form);
        }
        missions.push_back(std::move(mission));
    }
    return missions;
}

// The order of reading matters: patches first, then their total length, then the props that are
// checked against it.
TrackDefinition ContentLoader::ParseTrack(const std::string& text, const std::string& fileName) {
    const json doc = ContentReader::Parse(text, fileName);
    ContentReader top(fileName, "", doc);
    TrackDefinition track;
    track.name = top.String("name", std::string());
    track.width = top.Positive("width", kMaxWidth, track.width);
    const json& patches = top.List("patches");
    if (patches.empty()) top.Fail("patches", "a track needs at least one patch");
    // Checked before any patch is read, so an oversized list costs no further work.
    if (patches.size() > kMaxPatches)
        top.Fail("patches", "a track holds at most " + std::to_string(kMaxPatches) + " patches, got " +
                                std::to_string(patches.size()));
    for (size_t i = 0; i < patches.size(); ++i) {
        ContentReader r = top.Entry("patches", i, patches[i]);
        // Names the entry before ReadPatch checks anything, so even an unknown ground shows up in
        // the message. Has must come first: operator[] on a const JSON object is undefined for a
        // missing key.
        if (r.Has("ground") && patches[i]["ground"].is_string()) r.NameEntry(patches[i]["ground"].get<std::string>());
        track.patches.push_back(ReadPatch(r));
    }
    const float length = track.Length();
    if (length > kMaxTrackLength)
        top.Fail("patches", "the patches add up to at most " + ContentReader::Shown(kMaxTrackLength) + " m, got " +
                                ContentReader::Shown(length));
    const json& props = top.List("props", true);
    if (props.size() > kMaxProps)
        top.Fail("props",
                 "a track holds at most " + std::to_string(kMaxProps) + " props, got " + std::to_string(props.size()));
    for (size_t i = 0; i < props.size(); ++i) {
        ContentReader r = top.Entry("props", i, props[i]);
        track.props.push_back(ReadProp(r, length));
    }
    // Without "finish" the runout keeps the default of TrackDefinition; an empty object has the
    // same effect.
    if (top.Has("finish")) {
        ContentReader finish = top.Object("finish");
        track.runout = finish.Positive("runout", kMaxRunout, track.runout);
        finish.RejectUnknown("the finish");
    }
    top.RejectUnknown("a track file");
    return track;
}

// A linear search that skips null entries, so a list with gaps can be passed.
std::shared_ptr<RunnerVehicleDataScriptable> ContentLoader::FindForm(const Forms& forms, RunnerVehicleType type) {
    for (const auto& form : forms)
        if (form && form->TypeIs == type) return form;
    return nullptr;
}
