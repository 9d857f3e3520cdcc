/*
 * Reads one network's section of the SDK profile into typed settings and supplies the steps its
 * start and its loads share. ReadFormat, ReadInit and ReadViewer lay the profile's values over
 * defaults; the getters and CheckProfile both go through them, so the check and the run apply the
 * same rules. No reading is kept: format, init and viewer ask the host again on each call. The
 * getters and Fills share the host's generator, so the order of calls affects what a seeded run
 * draws.
 */
#include "platform/sdk/AdNetworkStandIn.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/host/Device.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/host/SdkProfile.h"

// The host is bound once here, so an SdkHost must be current before a network is built and must
// outlive it.
AdNetworkStandIn::AdNetworkStandIn(Engine& engine, std::string section, std::map<std::string, AdFormatProfile> defaults,
                                   std::vector<int> errorCodes)
    : engine_(engine),
      host_(SdkHost::current()),
      section_(std::move(section)),
      defaults_(std::move(defaults)),
      errorCodes_(std::move(errorCodes)) {}

std::map<std::string, AdFormatProfile> AdNetworkStandIn::FormatTable(const AdFormatProfile& base,
                                                                     std::initializer_list<AdFormatDefaults> rows) {
    std::map<std::string, AdFormatProfile> formats;
    for (const AdFormatDefaults& row : rows) {
        // Copies the base into the table and refers to that entry, so the writes below change the
        // table itself. All four fields come from the row, even those it left at their defaults: a
        // base latency of 3 becomes 1 unless the row gives one.
        AdFormatProfile& f = formats[row.name] = base;
        f.revenue = row.revenue;
        f.length = row.length;
        f.refresh = row.refresh;
        f.latency = row.latency;
    }
    return formats;
}

SdkSection AdNetworkStandIn::Section() const { return host_.Section(section_); }

SdkSection AdNetworkStandIn::FormatSection(const std::string& name) const { return Section().Sub("formats").Sub(name); }

AdFormatProfile AdNetworkStandIn::ReadFormat(const SdkSection& s, AdFormatProfile f, Random& random,
                                             const std::vector<int>& errorCodes) {
    f.latency = s.Latency("latency", f.latency, random);
    f.fillRate = s.Number("fillRate", f.fillRate, 0, 1);
    f.answers = s.Flag("answers", f.answers);
    if (s.Has("errorCode")) {
        const double code = s.Number("errorCode", f.errorCode, -100000, 100000);
        // Compared as a double before the cast, so 2.5 is refused instead of being cut down to
        // code 2.
        if (std::find(errorCodes.begin(), errorCodes.end(), code) == errorCodes.end()) {
            std::string list;
            for (int c : errorCodes) list += (list.empty() ? "" : ", ") + std::to_string(c);
            s.Fail("errorCode",
                   "expected one of the network's load error codes " + list + ", not " + s.Raw("errorCode").dump());
        }
        f.errorCode = static_cast<int>(code);
    }
    f.revenue = s.Number("revenue", f.revenue, 0, 1e12);
    f.network = s.Text("network", f.network);
    f.length = s.Number("length", f.length, 0, 3600);
    f.displayFails = s.Flag("displayFails", f.displayFails);
    f.refresh = s.Number("refresh", f.refresh, 0, 3600);
    return f;
}

AdInitProfile AdNetworkStandIn::ReadInit(const SdkSection& s, Random& random) {
    AdInitProfile p;
    p.latency = s.Latency("latency", p.latency, random);
    const std::string result = s.Choice("result", "success", {"success", "failure", "exception", "silent"});
    p.result = result == "failure"     ? AdInitProfile::Result::Failure
               : result == "exception" ? AdInitProfile::Result::Exception
               : result == "silent"    ? AdInitProfile::Result::Silent
                                       : AdInitProfile::Result::Success;
    return p;
}

AdViewerProfile AdNetworkStandIn::ReadViewer(const SdkSection& s) {
    AdViewerProfile v;
    v.closeEarly = s.Flag("closeEarly", v.closeEarly);
    v.closeAfter = s.Number("closeAfter", v.closeAfter, 0, 3600);
    return v;
}

// A name outside the network's table throws std::out_of_range from at().
AdFormatProfile AdNetworkStandIn::format(const std::string& name) const {
    return ReadFormat(FormatSection(name), defaults_.at(name), host_.random(), errorCodes_);
}

AdInitProfile AdNetworkStandIn::init() const { return ReadInit(Section().Sub("init"), host_.random()); }

AdViewerProfile AdNetworkStandIn::viewer() const { return ReadViewer(Section().Sub("viewer")); }

void AdNetworkStandIn::CheckProfile(const SdkProfile& profile, const std::string& section,
                                    const std::map<std::string, AdFormatProfile>& defaults,
                                    const std::vector<int>& errorCodes) {
    // A generator of its own keeps the check from using up draws of the run's seeded one; the
    // values read are dropped, only a throw matters.
    Random random(1);
    const SdkSection s = profile.Section(section);
    ReadInit(s.Sub("init"), random);
    ReadViewer(s.Sub("viewer"));
    const SdkSection formats = s.Sub("formats");
    // The loop after this one visits known formats only, so a misspelled name would go unnoticed
    // without this pass over the listed keys.
    if (const nlohmann::json& listed = s.Raw("formats"); listed.is_object())
        for (auto it = listed.begin(); it != listed.end(); ++it)
            if (!defaults.count(it.key())) formats.Fail(it.key(), "not a format of " + section);
    for (const auto& [name, f] : defaults) ReadFormat(formats.Sub(name), f, random, errorCodes);
}

bool AdNetworkStandIn::online() const {
    return Device::current().internetReachability() != NetworkReachability::NotReachable;
}

void AdNetworkStandIn::Later(double seconds, std::function<void()> call) { host_.Later(seconds, std::move(call)); }

// Rates of 0 and 1 are settled without a draw and leave the random sequence untouched. At 0.25 a
// draw of 0.2 fills and one of 0.25 does not.
bool AdNetworkStandIn::Fills(const AdFormatProfile& f) {
    if (f.fillRate >= 1) return true;
    if (f.fillRate <= 0) return false;
    return host_.random().value() < f.fillRate;
}

void AdNetworkStandIn::RecordLoad(const std::string& format, const char* result) {
    host_.outbox().RecordLoad(section_ == "max" ? "MAX" : "AdMob", format, result);
}

// The exception leaves this call directly, before anything is scheduled; a silent start drops the
// callback. The callback's flag is false only for a failure result.
void AdNetworkStandIn::StartUp(const std::string& failure, std::function<void(bool)> done) {
    const AdInitProfile p = init();
    if (p.result == AdInitProfile::Result::Exception) throw std::runtime_error(failure);
    if (p.result == AdInitProfile::Result::Silent) return;
    const bool started = p.result == AdInitProfile::Result::Success;
    Later(p.latency, [done, started] { done(started); });
}
