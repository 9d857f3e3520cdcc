#include "platform/sdk/AdNetworkStandIn.h"

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/SdkHost.h"

AdNetworkStandIn::AdNetworkStandIn(Engine& engine, std::string section, std::map<std::string, AdFormatProfile> defaults)
    : engine_(engine), host_(SdkHost::current()), section_(std::move(section)), defaults_(std::move(defaults)) {}

SdkSection AdNetworkStandIn::Section() const { return host_.Section(section_); }

AdFormatProfile AdNetworkStandIn::format(const std::string& name) const {
    AdFormatProfile f = defaults_.at(name);
    SdkSection s = Section().Sub("formats").Sub(name);
    f.latency = s.Latency("latency", f.latency, host_.random());
    f.fillRate = s.Number("fillRate", f.fillRate, 0, 1);
    f.answers = s.Flag("answers", f.answers);
    f.errorCode = static_cast<int>(s.Number("errorCode", f.errorCode, -100000, 100000));
    f.revenue = s.Number("revenue", f.revenue, 0, 1e12);
    f.network = s.Text("network", f.network);
    f.length = s.Number("length", f.length, 0, 3600);
    f.displayFails = s.Flag("displayFails", f.displayFails);
    f.refresh = s.Number("refresh", f.refresh, 0, 3600);
    return f;
}

AdInitProfile AdNetworkStandIn::init() const {
    AdInitProfile p;
    SdkSection s = Section().Sub("init");
    p.latency = s.Latency("latency", p.latency, host_.random());
    const std::string result = s.Choice("result", "success", {"success", "failure", "exception", "silent"});
    p.result = result == "failure"     ? AdInitProfile::Result::Failure
               : result == "exception" ? AdInitProfile::Result::Exception
               : result == "silent"    ? AdInitProfile::Result::Silent
                                       : AdInitProfile::Result::Success;
    return p;
}

AdViewerProfile AdNetworkStandIn::viewer() const {
    AdViewerProfile v;
    SdkSection s = Section().Sub("viewer");
    v.closeEarly = s.Flag("closeEarly", v.closeEarly);
    v.closeAfter = s.Number("closeAfter", v.closeAfter, 0, 3600);
    return v;
}

bool AdNetworkStandIn::online() const {
    return Device::current().internetReachability() != NetworkReachability::NotReachable;
}

void AdNetworkStandIn::Later(double seconds, std::function<void()> call) { host_.Later(seconds, std::move(call)); }

bool AdNetworkStandIn::Fills(const AdFormatProfile& f) {
    if (f.fillRate >= 1) return true;
    if (f.fillRate <= 0) return false;
    return host_.random().value() < f.fillRate;
}

void AdNetworkStandIn::StartUp(const std::string& failure, std::function<void(bool)> done) {
    const AdInitProfile p = init();
    if (p.result == AdInitProfile::Result::Exception) throw std::runtime_error(failure);
    if (p.result == AdInitProfile::Result::Silent) return;
    const bool started = p.result == AdInitProfile::Result::Success;
    Later(p.latency, [done, started] { done(started); });
}
