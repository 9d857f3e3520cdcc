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
#include "platform/host/SdkProfile.h"
#include "platform/sdk/RemoteConfigTemplate.h"
#include "scenes/AdsContent.h"
#include "scenes/FrameworkContent.h"

class Engine;

// A file or name given by a flag that cannot be used; the message starts with the flag. `code` is the
// exit code: 2 when it names nothing that is there (a mistake of the command line), 1 when what it names
// cannot be used (as for the game's own content).
class FlagError : public std::runtime_error {
public:
    FlagError(const std::string& message, int code) : std::runtime_error(message), code(code) {}
    int code;
};

struct FrameworkSetup {
    SdkProfile profile;
    RemoteConfigTemplate server;
    FrameworkContent content;
    AdsContent ads;
    std::string dataDir;
    bool testing = false;

    // Throws FlagError for what --sdk-profile or --remote-config names (an unknown profile, a missing or
    // unusable file), else std::runtime_error naming the content's file and field that cannot be used.
    static FrameworkSetup Load(const GameOptions& options, const std::filesystem::path& contentDir);
    // The names of the SDK profiles in the content's sdk/profiles, sorted.
    static std::vector<std::string> ProfileNames(const std::filesystem::path& contentDir);
    // Before the first scene loads.
    void Apply(Engine& engine, bool windowed) const;
};

// The data folder of a run: DIR, or the user's data folder.
std::string DataFolder(const GameOptions& options);
int PrintEvents(const std::string& dataDir, std::FILE* out);
