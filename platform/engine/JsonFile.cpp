#include "platform/engine/JsonFile.h"

#include "platform/engine/ReadWholeFile.h"

namespace JsonFile {

nlohmann::json Parse(const std::string& text, const std::string& name) {
    using json = nlohmann::json;
    // The parser calls back with the depth of every value as it opens; a document too deep is refused
    // there, before the rest of it is read.
    const json::parser_callback_t bound = [&name](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            throw JsonFileError(name + ": nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return true;
    };
    try {
        return json::parse(text, bound);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers beyond what a double holds (1e999).
        throw JsonFileError(name + ": not valid JSON: " + e.what());
    }
}

std::string Read(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::string text;
    const std::string problem = ReadWholeFile(file, text, maxBytes);
    if (!problem.empty()) throw JsonFileError(file.string() + ": " + problem);
    return text;
}

}  // namespace JsonFile
