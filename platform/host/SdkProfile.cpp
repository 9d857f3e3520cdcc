/*
 * Loads JSON profiles, lays them over each other and hands out typed, checked views of their
 * parts. A profile is read by Load or FromJson, then takes its Overlay, and sections are best
 * taken after that, because a section points into the profile's JSON and holds no copy. The
 * getters fetch values through Raw, which notes the field's path in a set shared by the profile
 * and its sections. RejectUnread compares that set with the fields present, so it has to run after
 * the reads.
 */
#include "platform/host/SdkProfile.h"

#include <cmath>

#include "platform/engine/JsonFile.h"
#include "platform/engine/Random.h"

namespace {

// One lasting null, so that Raw has something to refer to when a field is absent.
const nlohmann::json& Null() {
    static const nlohmann::json null;
    return null;
}

// Recurses only where both sides hold an object; otherwise the value from `over` wins, arrays and
// null included. Laying {"a":{"y":3}} over {"a":{"x":1,"y":2}} gives {"a":{"x":1,"y":3}}.
void Merge(nlohmann::json& into, const nlohmann::json& over) {
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it->is_object() && into.contains(it.key()) && into[it.key()].is_object())
            Merge(into[it.key()], *it);
        else
            into[it.key()] = *it;
    }
}

}  // namespace

SdkSection::SdkSection(std::string source, std::string path, const nlohmann::json* value,
                       std::shared_ptr<std::set<std::string>> asked)
    : source_(std::move(source)), path_(std::move(path)), value_(value), asked_(std::move(asked)) {}

// An empty `field` reports the section itself, without the dot.
void SdkSection::Fail(const std::string& field, const std::string& what) const {
    throw SdkProfileError(source_ + ": " + path_ + (field.empty() ? "" : "." + field) + ": " + what);
}

const nlohmann::json& SdkSection::Raw(const std::string& field) const {
    // Noted before the lookup, so a field counts as read whether or not the profile has it.
    if (asked_) asked_->insert(path_ + "." + field);
    if (!value_) return Null();
    auto it = value_->find(field);
    return it == value_->end() ? Null() : *it;
}

// An explicit null counts as absent here and in the typed getters.
bool SdkSection::Has(const std::string& field) const { return !Raw(field).is_null(); }

SdkSection SdkSection::Sub(const std::string& field) const {
    const nlohmann::json& v = Raw(field);
    // An absent object becomes an empty section, so its getters still answer with their fallbacks.
    if (v.is_null()) return SdkSection(source_, path_ + "." + field, nullptr, asked_);
    if (!v.is_object()) Fail(field, "expected an object");
    return SdkSection(source_, path_ + "." + field, &v, asked_);
}

bool SdkSection::Flag(const std::string& field, bool fallback) const {
    const nlohmann::json& v = Raw(field);
    if (v.is_null()) return fallback;
    if (!v.is_boolean()) Fail(field, "expected true or false");
    return v.get<bool>();
}

// Both bounds are inclusive and apply to the profile's value only; `fallback` is returned
// unchecked.
double SdkSection::Number(const std::string& field, double fallback, double min, double max) const {
    const nlohmann::json& v = Raw(field);
    if (v.is_null()) return fallback;
    if (!v.is_number()) Fail(field, "expected a number");
    double d = v.get<double>();
    if (!std::isfinite(d) || d < min || d > max)
        Fail(field, "expected a number from " + nlohmann::json(min).dump() + " to " + nlohmann::json(max).dump() +
                        ", not " + v.dump());
    return d;
}

std::string SdkSection::Text(const std::string& field, const std::string& fallback) const {
    const nlohmann::json& v = Raw(field);
    if (v.is_null()) return fallback;
    if (!v.is_string()) Fail(field, "expected a text");
    return v.get<std::string>();
}

// The fallback goes through the same check, so it must be one of `choices`, or an absent field
// throws.
std::string SdkSection::Choice(const std::string& field, const std::string& fallback,
                               const std::vector<std::string>& choices) const {
    std::string value = Text(field, fallback);
    for (const auto& c : choices)
        if (c == value) return value;
    std::string list;
    for (const auto& c : choices) list += (list.empty() ? "\"" : ", \"") + c + "\"";
    Fail(field, "expected one of " + list + ", not \"" + value + "\"");
}

// A pair [0.2, 0.6] with a draw of 0.5 gives 0.2 + 0.4 * 0.5 = 0.4 seconds. Only a pair takes a
// draw from `random`, so turning a number into a pair shifts the draws that follow.
double SdkSection::Latency(const std::string& field, double fallback, Random& random) const {
    const nlohmann::json& v = Raw(field);
    if (v.is_null()) return fallback;
    constexpr double kMax = 3600;
    if (v.is_number()) return Number(field, fallback, 0, kMax);
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        double lo = v[0].get<double>(), hi = v[1].get<double>();
        if (!(lo >= 0 && lo <= hi && hi <= kMax)) Fail(field, "expected [min, max] seconds with 0 <= min <= max");
        return lo + (hi - lo) * static_cast<double>(random.value());
    }
    Fail(field, "expected seconds as a number or [min, max]");
}

SdkProfile::SdkProfile() = default;

SdkProfile SdkProfile::FromJson(nlohmann::json value, std::string source) {
    if (!value.is_object()) throw SdkProfileError(source + ": expected a JSON object of service sections");
    SdkProfile p;
    p.json_ = std::move(value);
    p.source_ = std::move(source);
    // RejectUnread walks the fields of a section, which relies on sections being objects.
    for (auto it = p.json_.begin(); it != p.json_.end(); ++it)
        if (it.key() != "seed" && it.key() != "about" && !it->is_object())
            throw SdkProfileError(p.source_ + ": " + it.key() + ": expected an object (a service's section)");
    p.seed();  // validates
    p.seedChosen_ = p.json_.contains("seed");
    return p;
}

SdkProfile SdkProfile::Load(const std::filesystem::path& file) {
    nlohmann::json value;
    try {
        value = JsonFile::Parse(JsonFile::Read(file, kMaxFileBytes), file.string());
    } catch (const JsonFileError& e) {
        throw SdkProfileError(e.what());
    }
    return FromJson(std::move(value), file.string());
}

SdkProfile SdkProfile::LoadDefault(const std::filesystem::path& file) {
    SdkProfile p = Load(file);
    // Overlay joins the flags with OR, so after this only an overlay that has a seed can set it.
    p.seedChosen_ = false;
    return p;
}

void SdkProfile::Overlay(const SdkProfile& over) {
    Merge(json_, over.json_);
    seedChosen_ = seedChosen_ || over.seedChosen_;
    source_ = over.source_ + " (over " + source_ + ")";
}

// An existing path wins over a shipped name, and text with a '/' is never looked up in
// `profilesDir`. With the error code, a failed check counts as "not there" and does not throw.
std::filesystem::path SdkProfile::Resolve(const std::string& fileOrName, const std::filesystem::path& profilesDir) {
    std::filesystem::path direct(fileOrName);
    std::error_code ec;
    if (std::filesystem::exists(direct, ec)) return direct;
    std::filesystem::path named = profilesDir / (fileOrName + ".json");
    if (fileOrName.find('/') == std::string::npos && std::filesystem::exists(named, ec)) return named;
    return direct;  // Load names the missing file
}

SdkSection SdkProfile::Section(const std::string& name) const {
    auto it = json_.find(name);
    if (it == json_.end()) return SdkSection(source_, name, nullptr, asked_);
    return SdkSection(source_, name, &*it, asked_);
}

// Fields are compared as "section.field", the form Raw records, so one asked for through Has or
// Sub counts as read too.
void SdkProfile::RejectUnread(const std::vector<std::string>& sections) const {
    for (const std::string& name : sections) {
        auto it = json_.find(name);
        if (it == json_.end()) continue;
        for (auto f = it->begin(); f != it->end(); ++f)
            if (f.key() != "about" && !asked_->count(name + "." + f.key()))
                throw SdkProfileError(source_ + ": " + name + "." + f.key() + ": not a field of the " + name +
                                      " section");
    }
}

// An integer too large for int64_t turns negative in the conversion and is refused like -1. 7.0 is
// refused as well, since it is stored as a floating-point value.
uint64_t SdkProfile::seed() const {
    auto it = json_.find("seed");
    if (it == json_.end()) return 1;
    if (!it->is_number_integer() || it->get<int64_t>() < 0)
        throw SdkProfileError(source_ + ": seed: expected a whole number of 0 or more");
    return static_cast<uint64_t>(it->get<int64_t>());
}
