#pragma once
// FrameworkSetup: what a run of the game tells the framework and the stand-ins of its outside services:
// the SDK profile (content/sdk/profile.json with --sdk-profile laid over it), the remote-configuration
// values on the server (content/sdk/remote-config.json or --remote-config), the framework's authored
// settings (content/sdk/framework.json), the data folder and --testing.
//
// PrintEvents is `tarnwick --events`: the outbox of the data folder as a table, then the rejects.

#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/GameOptions.h"
#include "platform/sdk/SdkProfile.h"
#include "scenes/AdsContent.h"
#include "scenes/FrameworkContent.h"

class Engine;

// A flag of the command line that names what is not there; the message says which flag and what is.
class FlagError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FrameworkSetup {
    SdkProfile profile;
    std::map<std::string, std::string> serverValues;
    FrameworkContent content;
    AdsContent ads;
    std::string dataDir;
    bool testing = false;

    // Throws FlagError when a flag names something that is not there (an unknown SDK profile, a missing
    // --remote-config file), else std::runtime_error naming the file and the field that cannot be used.
    static FrameworkSetup Load(const GameOptions& options, const std::filesystem::path& contentDir);
    // The names of the SDK profiles in the content's sdk/profiles, sorted.
    static std::vector<std::string> ProfileNames(const std::filesystem::path& contentDir);
    // Before the first scene loads.
    void Apply(Engine& engine, bool windowed) const;
};

// The data folder of a run: DIR, or the user's data folder.
std::string DataFolder(const GameOptions& options);
int PrintEvents(const std::string& dataDir, std::FILE* out);
