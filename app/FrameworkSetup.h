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
#include <string>

#include "app/GameOptions.h"
#include "platform/sdk/RemoteConfigTemplate.h"
#include "platform/sdk/SdkProfile.h"
#include "scenes/AdsContent.h"
#include "scenes/FrameworkContent.h"

class Engine;

struct FrameworkSetup {
    SdkProfile profile;
    RemoteConfigTemplate server;
    FrameworkContent content;
    AdsContent ads;
    std::string dataDir;
    bool testing = false;

    // Throws std::runtime_error naming the file and the field that cannot be used.
    static FrameworkSetup Load(const GameOptions& options, const std::filesystem::path& contentDir);
    // Before the first scene loads.
    void Apply(Engine& engine, bool windowed) const;
};

// The data folder of a run: DIR, or the user's data folder.
std::string DataFolder(const GameOptions& options);
int PrintEvents(const std::string& dataDir, std::FILE* out);
