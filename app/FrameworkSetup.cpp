/*
 * Gathers and validates what the framework needs before a run, then hands it to the shared
 * services. Load does the reading and throws on the first fault, and Apply installs the result, so
 * a bad file is found before any service is configured. PrintEvents stands apart from both: it
 * needs only the data folder, whose outbox it prints through Table.
 */
#include "app/FrameworkSetup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/sdk/AdMobSdk.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/FirebaseApp.h"
#include "platform/sdk/FirebaseRemoteConfig.h"
#include "platform/sdk/MaxSdk.h"
#include "platform/store/PreferenceStore.h"
#include "scenes/AdsFramework.h"
#include "scenes/FrameworkScene.h"

// The folder is derived from the preference file's path, so the outbox and the preferences share
// one place whether or not --data-dir is given.
std::string DataFolder(const GameOptions& options) {
    return std::filesystem::path(PreferenceStore::DefaultPath(options.dataDir)).parent_path().string();
}

FrameworkSetup FrameworkSetup::Load(const GameOptions& options, const std::filesystem::path& contentDir) {
    FrameworkSetup s;
    std::filesystem::path sdk = contentDir / "sdk";
    s.profile = SdkProfile::LoadDefault(sdk / "profile.json");
    // With an error code, exists() returns false instead of throwing, so a path that cannot be
    // examined is reported like a missing one, with exit code 2.
    std::error_code ec;
    if (!options.sdkProfile.empty()) {
        const std::filesystem::path file = SdkProfile::Resolve(options.sdkProfile, sdk / "profiles");
        if (!std::filesystem::exists(file, ec)) {
            std::string names;
            for (const std::string& n : ProfileNames(contentDir)) names += (names.empty() ? "" : ", ") + n;
            throw FlagError("--sdk-profile: no SDK profile " + options.sdkProfile + "; the profiles are: " + names +
                                " (or give a profile's file)",
                            2);
        }
        try {
            // The named profile goes over the default one already loaded, so it needs to hold only
            // what differs. Loading and overlaying share the try block, and a failure in either
            // becomes a FlagError with exit code 1.
            s.profile.Overlay(SdkProfile::Load(file));
        } catch (const std::runtime_error& e) {
            throw FlagError(std::string("--sdk-profile: the profile cannot be used: ") + e.what(), 1);
        }
    }
    // A profile that cannot be used stops the game here, not in the middle of a run.
    Device::Read(s.profile);
    // These checks run on the merged profile, after the overlay, so they judge the values the run
    // will use. RejectUnread has to stay behind them, because it concerns fields that none of the
    // readers asked for.
    FirebaseApp::CheckProfile(s.profile);
    FirebaseRemoteConfig::CheckProfile(s.profile);
    ConsentInformation::CheckProfile(s.profile);
    AdMobSdk::CheckProfile(s.profile);
    MaxSdk::CheckProfile(s.profile);
    s.profile.RejectUnread({"device", "firebase", "consent", "admob", "max"});
    if (options.remoteConfig.empty()) {
        // A fault in the content's own template leaves as a plain runtime_error, while one in a
        // file named by the flag is rewrapped below so that the message starts with the flag.
        s.server = FirebaseRemoteConfig::LoadTemplate(sdk / "remote-config.json");
    } else {
        if (!std::filesystem::exists(options.remoteConfig, ec))
            throw FlagError("--remote-config: there is no file " + options.remoteConfig, 2);
        try {
            s.server = FirebaseRemoteConfig::LoadTemplate(options.remoteConfig);
        } catch (const std::runtime_error& e) {
            throw FlagError(std::string("--remote-config: the template cannot be used: ") + e.what(), 1);
        }
    }
    s.content = FrameworkContent::Load(sdk / "framework.json");
    s.ads = AdsContent::Load(sdk / "ads.json");
    s.dataDir = DataFolder(options);
    s.testing = options.testing;
    return s;
}

// Only .json files count, and the name is the file name without its extension: "offline.json"
// gives "offline". A missing folder yields an empty list, since the error code keeps the iterator
// from throwing. Directory order is unspecified, hence the sort.
std::vector<std::string> FrameworkSetup::ProfileNames(const std::filesystem::path& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "sdk" / "profiles", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

void FrameworkSetup::Apply(Engine& /*engine*/, bool windowed) const {
    SdkHost::current().Configure(profile, dataDir, windowed);
    FirebaseRemoteConfig::current().SetTemplate(server);
    FrameworkScene::Configure({.testing = testing, .content = content});
    AdsFramework::Configure(ads);
}

namespace {

// Works in two passes: the first finds each column's width in bytes, capped at 90, and the second
// pads to it plus two spaces. In a column 10 wide, a 4-byte cell is followed by 8 spaces. A
// 95-byte cell in a capped column is printed whole with 2 spaces after it, so only its own row is
// pushed out of line. The last cell of a row gets no padding.
void Table(std::FILE* out, const std::vector<std::vector<std::string>>& rows) {
    std::vector<size_t> width;
    for (const auto& row : rows)
        for (size_t i = 0; i < row.size(); ++i) {
            // Rows may differ in length; since i grows by one at a time, a single push is enough
            // to make width[i] exist.
            if (width.size() <= i) width.push_back(0);
            width[i] = std::max(width[i], std::min<size_t>(row[i].size(), 90));
        }
    for (const auto& row : rows) {
        std::string line;
        for (size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line += std::string(width[i] > row[i].size() ? width[i] - row[i].size() + 2 : 2, ' ');
        }
        std::fprintf(out, "%s\n", line.c_str());
    }
}

}  // namespace

// Both lists are read before anything is printed, so a failed read leaves `out` untouched and
// returns 1. Rejected events do not change the result, which is still 0.
int PrintEvents(const std::string& dataDir, std::FILE* out) {
    std::vector<EventOutbox::Row> events, rejects;
    try {
        events = EventOutbox::ReadEvents(dataDir);
        rejects = EventOutbox::ReadRejects(dataDir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        return 1;
    }
    std::vector<std::vector<std::string>> rows{{"service", "event", "parameters", "time", "launch"}};
    std::map<std::string, int> perService;
    for (const auto& r : events) {
        rows.push_back({r.service, r.event, r.parameters, r.time, std::to_string(r.launch)});
        ++perService[r.service];
    }
    Table(out, rows);
    std::string counts;
    // The map keeps the services in alphabetical order. Two Adjust and three Firebase events with
    // one reject print "5 event(s) (Adjust 2, Firebase 3); 1 rejected"; with no events the
    // brackets are dropped.
    for (const auto& [service, n] : perService) counts += (counts.empty() ? "" : ", ") + service + " " + std::to_string(n);
    std::fprintf(out, "\n%zu event(s)%s%s%s; %zu rejected\n", events.size(), counts.empty() ? "" : " (",
                 counts.c_str(), counts.empty() ? "" : ")", rejects.size());
    if (!rejects.empty()) {
        std::vector<std::vector<std::string>> bad{{"service", "event", "rule", "parameters", "time", "launch"}};
        for (const auto& r : rejects) bad.push_back({r.service, r.event, r.rule, r.parameters, r.time, std::to_string(r.launch)});
        std::fprintf(out, "\nrejected:\n");
        Table(out, bad);
    }
    return 0;
}
