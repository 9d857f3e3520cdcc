#pragma once
// ContentReader: reads the typed fields of one JSON object of an authored file and, on any problem, throws
// ContentError naming the file, the entry and the field:
//   "content/forms.json: forms[2] (Aquaman): MoveSpeed.Water: must be a number, got a string \"fast\""
// The entry is the object an author looks for in the file (a form, a patch, a racer); the field is the
// path inside it. A nested object is read either as part of the entry (Object, Element: the path grows,
// "MoveSpeed.Water") or as an entry of its own (Entry: the entry grows, "ai[1].thinkDelay: hard").
//
// Every field asked for is remembered, also when it is absent and a fallback is used, so that
// RejectUnknown can report fields nobody reads: a misspelt optional field is an error, not ignored.
// Fields given a fallback are optional; the others are required and reported "missing" when absent.
// The reader refers to the object it reads, which must outlive it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "scenes/ContentError.h"

class ContentReader {
public:
    using json = nlohmann::json;

    // The whole of a file; a file that cannot be opened is "<file>: cannot be read (...)", one larger than
    // kMaxFileBytes "<file>: is larger than ...", anything but a regular file "<file>: is not a regular file".
    static std::string ReadFile(const std::filesystem::path& file);
    static constexpr std::uintmax_t kMaxFileBytes = 4 << 20;
    // The JSON document in `text`; text that is not JSON is "<fileName>: not valid JSON: ...", a document
    // nested too deep "<fileName>: nested deeper than 64 levels".
    static json Parse(const std::string& text, const std::string& fileName);

    // Reads `object` as the entry `entry` of `file` (the empty entry is the whole file). Fails unless
    // it is a JSON object.
    ContentReader(std::string file, std::string entry, const json& object);

    // Throws the ContentError for `problem` at `field` ("" names the object read itself).
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    // Adds a name to the entry once it is known, as in "forms[2] (Aquaman)".
    void NameEntry(const std::string& name);

    bool Has(const std::string& field) const;
    // The raw value of a required field.
    const json& Field(const std::string& field);

    // A number from `min` to `max`. Every number has bounds, so no value can make the game build or
    // run without end.
    float Range(const std::string& field, float min, float max, std::optional<float> fallback = std::nullopt);
    // A number greater than 0, up to `max`.
    float Positive(const std::string& field, float max, std::optional<float> fallback = std::nullopt);
    // An integer from `min` to `max`.
    int Whole(const std::string& field, int min, int max, std::optional<int> fallback = std::nullopt);
    bool Bool(const std::string& field, std::optional<bool> fallback = std::nullopt);
    std::string String(const std::string& field, std::optional<std::string> fallback = std::nullopt);
    // A string that is not empty.
    std::string Text(const std::string& field);
    // A colour written "#RRGGBB", opaque.
    glm::vec4 Color(const std::string& field);
    // A list; an optional one that is absent reads as empty.
    const json& List(const std::string& field, bool optional = false);

    // An object-valued field read as part of this entry, named "field.inner" in messages.
    ContentReader Object(const std::string& field);
    // Element `index` of the list `field` (read with List) as part of this entry: "field[index].inner".
    ContentReader Element(const std::string& field, size_t index, const json& value) const;
    // An object-valued field read as an entry of its own, "entry.field: inner".
    ContentReader Entry(const std::string& field);
    // Element `index` of the list `field` as an entry of its own, "field[index]: inner".
    ContentReader Entry(const std::string& field, size_t index, const json& value) const;

    // Fails on the first field of the object that was never asked for; `what` says what the object is.
    void RejectUnknown(const std::string& what) const;

    // How a value shows in messages: "a number", and with the value itself, "a string \"fast\"".
    static std::string TypeOf(const json& value);
    static std::string Described(const json& value);
    static std::string Shown(double value);

private:
    ContentReader(std::string file, std::string entry, std::string prefix, const json& object);
    std::string Path(const std::string& field) const;
    std::string SubEntry(const std::string& name) const;
    // A number field as read; nullopt when it is absent and the fallback is to be used.
    std::optional<double> Read(const std::string& field, std::optional<float> fallback);
    // Marks an optional field as read and says whether its fallback is to be used.
    bool Absent(const std::string& field, bool optional);

    std::string file_;
    std::string entry_;
    std::string prefix_;  // the path of this object inside the entry, "" or ending in '.'
    const json& object_;
    std::set<std::string> seen_;
};
