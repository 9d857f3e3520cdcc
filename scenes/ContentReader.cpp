/*
 * Wraps one JSON object and hands out its fields as checked C++ values, turning a problem into a
 * ContentError that says where it is. A getter with a fallback first asks Absent whether to use
 * it; otherwise the value comes through Field, which fails on a missing key. Both record the name
 * in seen_, which RejectUnknown compares with the object's keys, so it has to be called after the
 * last getter. Nested readers refer into the same JSON but start with an empty seen_, so each
 * level needs its own RejectUnknown.
 */
#include "scenes/ContentReader.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "platform/engine/JsonFile.h"

using json = nlohmann::json;

// Translates the exception type and keeps the message, so callers have only ContentError to catch.
std::string ContentReader::ReadFile(const std::filesystem::path& file) {
    try {
        return JsonFile::Read(file, kMaxFileBytes);
    } catch (const JsonFileError& e) {
        throw ContentError(e.what());
    }
}

json ContentReader::Parse(const std::string& text, const std::string& fileName) {
    try {
        return JsonFile::Parse(text, fileName);
    } catch (const JsonFileError& e) {
        throw ContentError(e.what());
    }
}

ContentReader::ContentReader(std::string file, std::string entry, const json& object)
    : ContentReader(std::move(file), std::move(entry), "", object) {}

ContentReader::ContentReader(std::string file, std::string entry, std::string prefix, const json& object)
    : file_(std::move(file)), entry_(std::move(entry)), prefix_(std::move(prefix)), object_(object) {
    // Fail can be called from here because the names it puts together are initialised before the
    // body runs.
    if (!object_.is_object()) Fail("", "must be an object, got " + TypeOf(object_));
}

// With the prefix "MoveSpeed.", the field "Water" gives "MoveSpeed.Water", and the empty field
// gives "MoveSpeed", the object itself without its trailing dot.
std::string ContentReader::Path(const std::string& field) const {
    if (!field.empty()) return prefix_ + field;
    return prefix_.empty() ? "" : prefix_.substr(0, prefix_.size() - 1);
}

// The prefix moves into the entry name, so the place is not lost when the new reader starts with
// an empty one: entry "ai[1]", prefix "a." and name "b" give "ai[1].a.b".
std::string ContentReader::SubEntry(const std::string& name) const {
    return entry_.empty() ? prefix_ + name : entry_ + "." + prefix_ + name;
}

void ContentReader::Fail(const std::string& field, const std::string& problem) const {
    std::string where = file_;
    if (!entry_.empty()) where += ": " + entry_;
    if (const std::string path = Path(field); !path.empty()) where += ": " + path;
    throw ContentError(where + ": " + problem);
}

// Appends, so it is meant to be called once per reader. Readers made from this one earlier hold a
// copy of the old entry and do not get the name.
void ContentReader::NameEntry(const std::string& name) { entry_ += " (" + name + ")"; }

bool ContentReader::Has(const std::string& field) const { return object_.contains(field); }

// The reference points into the caller's document, not into this reader, so it stays valid after
// the reader is gone.
const json& ContentReader::Field(const std::string& field) {
    seen_.insert(field);
    if (!object_.contains(field)) Fail(field, "missing");
    return object_.at(field);
}

// A field written as null is present, not absent: it gets no fallback and fails the getter's type
// check.
bool ContentReader::Absent(const std::string& field, bool optional) {
    if (!optional || Has(field)) return false;
    seen_.insert(field);
    return true;
}

// Returns nullopt only when a fallback exists, which is why Range and Positive can dereference
// theirs without testing it.
std::optional<double> ContentReader::Read(const std::string& field, std::optional<float> fallback) {
    if (Absent(field, fallback.has_value())) return std::nullopt;
    const json& value = Field(field);
    if (!value.is_number()) Fail(field, "must be a number, got " + Described(value));
    // Compared as read, before it is narrowed to a float.
    return value.get<double>();
}

float ContentReader::Range(const std::string& field, float min, float max, std::optional<float> fallback) {
    const std::optional<double> v = Read(field, fallback);
    if (!v) return *fallback;
    // Phrased as "not inside" instead of "outside" so that a NaN, for which every comparison is
    // false, would fail too.
    if (!(*v >= min && *v <= max))
        Fail(field, "must be a number from " + Shown(min) + " to " + Shown(max) + ", got " + Shown(*v));
    return static_cast<float>(*v);
}

float ContentReader::Positive(const std::string& field, float max, std::optional<float> fallback) {
    const std::optional<double> v = Read(field, fallback);
    if (!v) return *fallback;
    if (!(*v > 0 && *v <= max)) Fail(field, "must be greater than 0 and at most " + Shown(max) + ", got " + Shown(*v));
    return static_cast<float>(*v);
}

int ContentReader::Whole(const std::string& field, int min, int max, std::optional<int> fallback) {
    if (Absent(field, fallback.has_value())) return *fallback;
    const json& value = Field(field);
    // The JSON type decides, not the value: 3.0 is a floating-point number and is rejected.
    if (!value.is_number_integer()) Fail(field, "must be a whole number, got " + Described(value));
    // Unsigned values past the signed range would wrap when read as long long.
    const bool huge = value.is_number_unsigned() && value.get<unsigned long long>() > LLONG_MAX;
    // The clamped value is above any int maximum, so it fails the range check below, and the
    // message prints the number as authored through dump.
    const long long n = huge ? LLONG_MAX : value.get<long long>();
    if (n < min || n > max)
        Fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", got " +
                        value.dump());
    return static_cast<int>(n);
}

bool ContentReader::Bool(const std::string& field, std::optional<bool> fallback) {
    if (Absent(field, fallback.has_value())) return *fallback;
    const json& value = Field(field);
    if (!value.is_boolean()) Fail(field, "must be true or false, got " + Described(value));
    return value.get<bool>();
}

std::string ContentReader::String(const std::string& field, std::optional<std::string> fallback) {
    if (Absent(field, fallback.has_value())) return *fallback;
    const json& value = Field(field);
    if (!value.is_string()) Fail(field, "must be a string, got " + Described(value));
    return value.get<std::string>();
}

std::string ContentReader::Text(const std::string& field) {
    const json& value = Field(field);
    // The type test must stay on the left: it keeps get<std::string> from running on a value that
    // is not a string.
    if (!value.is_string() || value.get<std::string>().empty())
        Fail(field, "must be a string that is not empty, got " + Described(value));
    return value.get<std::string>();
}

glm::vec4 ContentReader::Color(const std::string& field) {
    const std::string text = Text(field);
    bool hex = text.size() == 7 && text[0] == '#';
    // Starts after the '#' and stops at the first character that is not a hex digit. The cast is
    // needed because isxdigit is undefined for negative char values, which non-ASCII bytes can be.
    for (size_t i = 1; hex && i < text.size(); ++i) hex = std::isxdigit(static_cast<unsigned char>(text[i])) != 0;
    if (!hex) Fail(field, "must be a colour \"#RRGGBB\", got \"" + text + "\"");
    // Six hex digits are certain here, so strtol needs no error check. "#FF8000" becomes 0xFF8000,
    // which splits into 255, 128 and 0 and gives 1, about 0.502 and 0.
    const long rgb = std::strtol(text.c_str() + 1, nullptr, 16);
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

const json& ContentReader::List(const std::string& field, bool optional) {
    // Static because a reference to it is returned; a local array would be gone by the time the
    // caller loops over it.
    static const json empty = json::array();
    if (Absent(field, optional)) return empty;
    const json& value = Field(field);
    if (!value.is_array()) Fail(field, "must be a list, got " + TypeOf(value));
    return value;
}

// Keeps the entry and lengthens the prefix, so inner fields are reported as "MoveSpeed.Water"
// within the same entry.
ContentReader ContentReader::Object(const std::string& field) {
    const json& value = Field(field);
    return ContentReader(file_, entry_, prefix_ + field + ".", value);
}

// Does not mark the field as read; the List call that supplied the value has done so.
ContentReader ContentReader::Element(const std::string& field, size_t index, const json& value) const {
    return ContentReader(file_, entry_, prefix_ + field + "[" + std::to_string(index) + "].", value);
}

ContentReader ContentReader::Entry(const std::string& field) {
    const json& value = Field(field);
    return ContentReader(file_, SubEntry(field), "", value);
}

ContentReader ContentReader::Entry(const std::string& field, size_t index, const json& value) const {
    return ContentReader(file_, SubEntry(field + "[" + std::to_string(index) + "]"), "", value);
}

// Keys are visited in sorted order, so of several unknown fields the alphabetically first is
// reported, not the first in the file.
void ContentReader::RejectUnknown(const std::string& what) const {
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!seen_.count(it.key())) Fail(it.key(), "not a field of " + what);
}

std::string ContentReader::TypeOf(const json& value) {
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

std::string ContentReader::Described(const json& value) {
    std::string text = value.dump();
    // Keeps the shown value within 40 bytes: 37 of its text plus the three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return TypeOf(value) + " " + text;
}

// Default stream formatting gives up to six significant digits and no trailing zeros, so a bound
// of 50 reads "50", where std::to_string would give "50.000000".
std::string ContentReader::Shown(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}
