#pragma once
// SdkProfile: how the stand-ins of the outside services behave (latencies, failures, answers, values).
//
// A profile is a JSON object with one section per service ("device", "firebase", "consent",
// "gameAnalytics", "adjust", "admob", "max", ...) and a top-level "seed" for the stand-ins' randomness.
// The default profile is content/sdk/profile.json; another profile is laid over it key by key (objects
// merge, every other value replaces), so a named profile only states what it changes.
//
// Each stand-in reads its own section through Section(name) and its typed getters, which throw
// SdkProfileError naming the file and the field ("profile.json: firebase.fetch.latency: ...") when a
// value has the wrong type or range. A missing field reads as the getter's default.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Random;

class SdkProfileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdkSection {
public:
    SdkSection(std::string source, std::string path, const nlohmann::json* value,
               std::shared_ptr<std::set<std::string>> asked = nullptr);

    bool Has(const std::string& field) const;
    SdkSection Sub(const std::string& field) const;
    bool Flag(const std::string& field, bool fallback) const;
    double Number(const std::string& field, double fallback, double min, double max) const;
    std::string Text(const std::string& field, const std::string& fallback) const;
    // One of `choices`; the error lists them.
    std::string Choice(const std::string& field, const std::string& fallback,
                       const std::vector<std::string>& choices) const;
    // Seconds: a number, or [min, max] drawn uniformly from `random`. Never negative.
    double Latency(const std::string& field, double fallback, Random& random) const;
    // The raw value (null when absent), for sections with shapes of their own.
    const nlohmann::json& Raw(const std::string& field) const;
    // "file: section.field: what" for errors of the caller's own checks.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;
    const std::string& path() const { return path_; }

private:
    std::string source_;
    std::string path_;
    const nlohmann::json* value_;                   // an object, or nullptr when the section is absent
    std::shared_ptr<std::set<std::string>> asked_;  // every "section.field" read, for RejectUnread
};

class SdkProfile {
public:
    SdkProfile();  // empty: every service healthy with the getters' defaults
    static SdkProfile FromJson(nlohmann::json value, std::string source);
    static SdkProfile Load(const std::filesystem::path& file);
    // The default profile (content/sdk/profile.json): its seed is what every install has, not a choice.
    static SdkProfile LoadDefault(const std::filesystem::path& file);
    // The largest profile file read.
    static constexpr std::uintmax_t kMaxFileBytes = 1 << 20;
    // Lays `over` onto this profile; the source names both files.
    void Overlay(const SdkProfile& over);

    // A file path, or the name of a profile shipped in `profilesDir` ("offline" → profilesDir/offline.json).
    static std::filesystem::path Resolve(const std::string& fileOrName, const std::filesystem::path& profilesDir);

    SdkSection Section(const std::string& name) const;
    // After every stand-in of `sections` has read its part: throws SdkProfileError naming the first field
    // of those sections that none of them read (a misspelt field is an error, not ignored).
    void RejectUnread(const std::vector<std::string>& sections) const;
    uint64_t seed() const;
    // Whether a profile other than the default sets the seed: a run meant to repeat, down to the device's
    // identifiers.
    bool seedChosen() const { return seedChosen_; }
    const std::string& source() const { return source_; }
    const nlohmann::json& json() const { return json_; }

private:
    nlohmann::json json_ = nlohmann::json::object();
    std::string source_ = "built-in profile";
    bool seedChosen_ = false;
    std::shared_ptr<std::set<std::string>> asked_ = std::make_shared<std::set<std::string>>();
};
