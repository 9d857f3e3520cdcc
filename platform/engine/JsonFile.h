#pragma once
// JsonFile: reads the JSON documents of the game (content, SDK profiles, remote configuration) within
// bounds, so that no file can make the game recurse without end or read without end: the file must be a
// regular file of at most `maxBytes` (ReadWholeFile), and no value may nest deeper than kMaxDepth
// arrays and objects. The depth is checked while parsing, before any code walks the document (printing a
// value, copying it, comparing it recurses once per level).

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

class JsonFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace JsonFile {

// Deeper than any file of the game needs by far, shallow enough for every recursive walk of a document.
constexpr int kMaxDepth = 64;

// The document in `text`; `name` names it in errors: "<name>: not valid JSON: ...",
// "<name>: nested deeper than 64 levels".
nlohmann::json Parse(const std::string& text, const std::string& name);
// The whole of `file` (ReadWholeFile's bounds): "<file>: is not a regular file (a FIFO)", ...
std::string Read(const std::filesystem::path& file, std::uintmax_t maxBytes);

}  // namespace JsonFile
