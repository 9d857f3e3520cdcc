#include "scenes/ContentLoader.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string TypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "a boolean";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float:
            return "a number";
        default:
            return "an unknown value";
    }
}

std::string Shown(const json& value) {
    std::string text = value.dump();
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// Reads the fields of one entry of a file and says, on any problem, which file, entry and field it was.
// Every field read is remembered so that fields nobody asked for can be reported as unknown.
class EntryReader {
public:
    EntryReader(const std::string& file, std::string entry, const json& object, std::string prefix = "")
        : file_(file), entry_(std::move(entry)), prefix_(std::move(prefix)), object_(object) {
        if (!object_.is_object()) {
            std::string self = prefix_.empty() ? "" : prefix_.substr(0, prefix_.size() - 1);
            prefix_.clear();
            Fail(self, "must be an object, got " + TypeName(object_));
        }
    }

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
        std::string where = file_;
        if (!entry_.empty()) where += ": " + entry_;
        if (!field.empty()) where += ": " + prefix_ + field;
        throw ContentError(where + ": " + problem);
    }

    void Relabel(std::string entry) { entry_ = std::move(entry); }
    bool Has(const std::string& field) const { return object_.contains(field); }

    const json& Field(const std::string& field) {
        seen_.insert(field);
        if (!object_.contains(field)) Fail(field, "missing");
        return object_.at(field);
    }

    float Number(const std::string& field, std::optional<float> fallback = std::nullopt) {
        if (fallback && !Has(field)) {
            seen_.insert(field);
            return *fallback;
        }
        const json& value = Field(field);
        if (!value.is_number()) Fail(field, "must be a number, got " + TypeName(value) + " " + Shown(value));
        return value.get<float>();
    }
    // A number that is at least `min` (or above it, when `strict`).
    float Bounded(const std::string& field, float min, bool strict, std::optional<float> fallback = std::nullopt) {
        float value = Number(field, fallback);
        if (strict ? !(value > min) : !(value >= min)) {
            std::ostringstream s;
            s << "must be " << (strict ? "greater than " : "at least ") << min << ", got " << value;
            Fail(field, s.str());
        }
        return value;
    }
    int Count(const std::string& field, int fallback) {
        if (!Has(field)) {
            seen_.insert(field);
            return fallback;
        }
        const json& value = Field(field);
        if (!value.is_number_integer())
            Fail(field, "must be a whole number, got " + TypeName(value) + " " + Shown(value));
        long long n = value.get<long long>();
        if (n < 1 || n > 64) Fail(field, "must be from 1 to 64, got " + std::to_string(n));
        return static_cast<int>(n);
    }
    bool Bool(const std::string& field, bool fallback) {
        if (!Has(field)) {
            seen_.insert(field);
            return fallback;
        }
        const json& value = Field(field);
        if (!value.is_boolean()) Fail(field, "must be true or false, got " + TypeName(value) + " " + Shown(value));
        return value.get<bool>();
    }
    std::string String(const std::string& field, std::optional<std::string> fallback = std::nullopt) {
        if (fallback && !Has(field)) {
            seen_.insert(field);
            return *fallback;
        }
        const json& value = Field(field);
        if (!value.is_string()) Fail(field, "must be a string, got " + TypeName(value) + " " + Shown(value));
        return value.get<std::string>();
    }
    const json& List(const std::string& field, bool optional = false) {
        static const json empty = json::array();
        if (optional && !Has(field)) {
            seen_.insert(field);
            return empty;
        }
        const json& value = Field(field);
        if (!value.is_array()) Fail(field, "must be a list, got " + TypeName(value));
        return value;
    }
    // The fields of an object-valued field, named "field.inner" in messages.
    EntryReader Object(const std::string& field) {
        return EntryReader(file_, entry_, Field(field), prefix_ + field + ".");
    }

    // Fails on the first field of the entry that was never read.
    void RejectUnknown(const std::string& what) const {
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (!seen_.count(it.key())) Fail(it.key(), "not a field of " + what);
    }

    static RunnerGroundType Ground(const EntryReader& r, const std::string& field, const json& value) {
        if (!value.is_string()) r.Fail(field, "must be a ground name, got " + TypeName(value) + " " + Shown(value));
        auto ground = RunnerGroundTypeFromName(value.get<std::string>());
        if (!ground) r.Fail(field, "unknown ground \"" + value.get<std::string>() + "\"");
        return *ground;
    }
    static RunnerVehicleType Form(const EntryReader& r, const std::string& field, const json& value) {
        if (!value.is_string()) r.Fail(field, "must be a form name, got " + TypeName(value) + " " + Shown(value));
        auto form = RunnerVehicleTypeFromName(value.get<std::string>());
        if (!form) r.Fail(field, "unknown form \"" + value.get<std::string>() + "\"");
        return *form;
    }

    std::vector<RunnerGroundType> Grounds(const std::string& field) {
        std::vector<RunnerGroundType> out;
        const json& list = List(field);
        for (size_t i = 0; i < list.size(); ++i)
            out.push_back(Ground(*this, field + "[" + std::to_string(i) + "]", list[i]));
        return out;
    }

private:
    const std::string& file_;
    std::string entry_;
    std::string prefix_;
    const json& object_;
    std::set<std::string> seen_;
};

json ParseJson(const std::string& text, const std::string& fileName) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(fileName + ": not valid JSON: " + e.what());
    }
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Indexed(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

void ReadMoveSpeed(EntryReader speeds, RunnerMoveSpeedInfo& out) {
    auto speed = [&](const char* field) { return speeds.Bounded(field, 0, false); };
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

TrackDefinition::Patch ReadPatch(EntryReader& r) {
    TrackDefinition::Patch p;
    p.ground = EntryReader::Ground(r, "ground", r.Field("ground"));
    const std::string kind(RunnerGroundTypeName(p.ground));
    p.length = r.Bounded("length", 0, true);
    p.ledge = r.Bounded("ledge", 0, false, 0.0f);
    switch (p.ground) {
        case RunnerGroundType::RockClimbWall:
            p.height = r.Bounded("height", 0, true);
            break;
        case RunnerGroundType::HeliBridge:
            p.height = r.Bounded("height", 0, false, 0.0f);
            break;
        case RunnerGroundType::UpwardsSlope:
        case RunnerGroundType::DownwardsSlope:
            p.rise = r.Bounded("rise", 0, true);
            break;
        case RunnerGroundType::Water:
            p.depth = r.Bounded("depth", 0, false);
            break;
        case RunnerGroundType::LogToGoUnder:
            p.height = r.Bounded("height", 0, true, 1.4f);
            break;
        case RunnerGroundType::WoodBlocksToBreak:
            p.height = r.Bounded("height", 0, true, 1.6f);
            p.barrier = r.Bool("barrier", true);
            if (r.Has("blocks")) {
                EntryReader blocks = r.Object("blocks");
                p.blockColumns = blocks.Count("columns", p.blockColumns);
                p.blockRows = blocks.Count("rows", p.blockRows);
                blocks.RejectUnknown("blocks");
            }
            break;
        default:
            break;
    }
    r.RejectUnknown("a " + kind + " patch");
    return p;
}

TrackDefinition::Prop ReadProp(EntryReader& r, float trackLength) {
    TrackDefinition::Prop prop;
    const std::string kind = r.String("prop");
    if (kind == "enemy")
        prop.kind = TrackDefinition::PropKind::Enemy;
    else if (kind == "key")
        prop.kind = TrackDefinition::PropKind::Key;
    else
        r.Fail("prop", "unknown prop \"" + kind + "\" (enemy or key)");
    prop.z = r.Number("z");
    if (prop.z < 0 || prop.z > trackLength) {
        std::ostringstream s;
        s << "must lie on the track, from 0 to the finish at " << trackLength << ", got " << prop.z;
        r.Fail("z", s.str());
    }
    prop.x = r.Number("x", 0.0f);
    prop.y = r.Number("y", prop.kind == TrackDefinition::PropKind::Key ? 0.8f : 0.0f);
    r.RejectUnknown("a prop");
    return prop;
}

}  // namespace

std::filesystem::path ContentLoader::ContentDirectory() { return TARNWICK_CONTENT_DIR; }

ContentLoader::Forms ContentLoader::LoadForms(const std::filesystem::path& file) {
    return ParseForms(ReadFile(file), file.string());
}

ContentLoader::Missions ContentLoader::LoadMissions(const std::filesystem::path& file, const Forms& forms) {
    return ParseMissions(ReadFile(file), file.string(), forms);
}

TrackDefinition ContentLoader::LoadTrack(const std::filesystem::path& file) {
    TrackDefinition track = ParseTrack(ReadFile(file), file.string());
    if (track.name.empty()) track.name = file.stem().string();
    return track;
}

ContentLoader::Forms ContentLoader::ParseForms(const std::string& text, const std::string& fileName) {
    const json doc = ParseJson(text, fileName);
    EntryReader top(fileName, "", doc);
    const json& list = top.List("forms");
    top.RejectUnknown("a forms file");
    Forms forms;
    for (size_t i = 0; i < list.size(); ++i) {
        EntryReader r(fileName, Indexed("forms", i), list[i]);
        auto data = std::make_shared<RunnerVehicleDataScriptable>();
        data->TypeIs = EntryReader::Form(r, "TypeIs", r.Field("TypeIs"));
        r.Relabel(Indexed("forms", i) + " (" + std::string(RunnerVehicleTypeName(data->TypeIs)) + ")");
        if (FindForm(forms, data->TypeIs)) r.Fail("TypeIs", "this form already has an entry");
        ReadMoveSpeed(r.Object("MoveSpeed"), data->MoveSpeed);
        data->BestFor = r.Grounds("BestFor");
        data->canNotPass = r.Grounds("canNotPass");
        data->DropFallSpeed = r.Bounded("DropFallSpeed", 0, false);
        data->iconHeight = r.Bounded("iconHeight", 0, false);
        r.RejectUnknown("a form");
        forms.push_back(std::move(data));
    }
    return forms;
}

ContentLoader::Missions ContentLoader::ParseMissions(const std::string& text, const std::string& fileName,
                                                     const Forms& forms) {
    const json doc = ParseJson(text, fileName);
    EntryReader top(fileName, "", doc);
    const json& list = top.List("missions");
    top.RejectUnknown("a missions file");
    Missions missions;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string entry = Indexed("missions", i);
        const json& formNames = list[i];
        if (!formNames.is_array())
            throw ContentError(fileName + ": " + entry + ": must be a list of form names, got " + TypeName(formNames));
        if (formNames.empty()) throw ContentError(fileName + ": " + entry + ": offers no form");
        // A bare list has no fields; the reader is only there to word the messages alike.
        const json none = json::object();
        EntryReader r(fileName, entry, none);
        auto mission = std::make_shared<MissionDataScriptable>();
        for (size_t j = 0; j < formNames.size(); ++j) {
            const std::string field = "[" + std::to_string(j) + "]";
            RunnerVehicleType form = EntryReader::Form(r, field, formNames[j]);
            if (!FindForm(forms, form))
                r.Fail(field, "form \"" + std::string(RunnerVehicleTypeName(form)) + "\" has no entry in the forms");
            mission->animalsToUse.push_back(form);
        }
        missions.push_back(std::move(mission));
    }
    return missions;
}

TrackDefinition ContentLoader::ParseTrack(const std::string& text, const std::string& fileName) {
    const json doc = ParseJson(text, fileName);
    EntryReader top(fileName, "", doc);
    TrackDefinition track;
    track.name = top.String("name", std::string());
    track.width = top.Bounded("width", 0, true, track.width);
    const json& patches = top.List("patches");
    if (patches.empty()) top.Fail("patches", "a track needs at least one patch");
    for (size_t i = 0; i < patches.size(); ++i) {
        EntryReader r(fileName, Indexed("patches", i), patches[i]);
        if (r.Has("ground") && patches[i]["ground"].is_string())
            r.Relabel(Indexed("patches", i) + " (" + patches[i]["ground"].get<std::string>() + ")");
        track.patches.push_back(ReadPatch(r));
    }
    const float length = track.Length();
    const json& props = top.List("props", true);
    for (size_t i = 0; i < props.size(); ++i) {
        EntryReader r(fileName, Indexed("props", i), props[i]);
        track.props.push_back(ReadProp(r, length));
    }
    if (top.Has("finish")) {
        EntryReader finish = top.Object("finish");
        track.runout = finish.Bounded("runout", 0, true, track.runout);
        finish.RejectUnknown("the finish");
    }
    top.RejectUnknown("a track file");
    return track;
}

std::shared_ptr<RunnerVehicleDataScriptable> ContentLoader::FindForm(const Forms& forms, RunnerVehicleType type) {
    for (const auto& form : forms)
        if (form && form->TypeIs == type) return form;
    return nullptr;
}
