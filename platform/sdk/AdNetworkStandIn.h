#pragma once
// AdNetworkStandIn: what the in-process stand-ins of the ad networks (AdMobSdk, MaxSdk) share. Each is
// an engine service that reads its own section of the SDK profile (SdkHost) whenever it answers:
//
//   "init":    {"latency": 0.5, "result": "success" | "failure" | "exception" | "silent"}
//   "formats": {"<format>": {"latency": 1, "fillRate": 1, "answers": true, "errorCode": <code>,
//                            "revenue": <per impression>, "network": "<name>", "length": <s on screen>,
//                            "displayFails": false, "refresh": <s between banner refreshes>}}
//
// "errorCode" is one of the network's own load error codes: a code the network does not have stops the
// game at start (CheckProfile), like every other value that cannot be used.
//   "viewer":  {"closeEarly": false, "closeAfter": 1}   who ends a full-screen ad headless
//
// Latencies may be [min, max] ranges. Answers come through SdkHost::Later (real seconds, main thread,
// never inside the call that asked). A load is filled with the format's fill rate, drawn from the
// profile's seeded generator; with the device offline ("device.reachable" false) every load fails with
// the network's own network error; "answers": false makes loads of a format never answer at all.

#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class Engine;
class Random;
class SdkHost;
class SdkProfile;
class SdkSection;

// One row of a network's format table: a format it serves and how it behaves unless the profile says
// otherwise. The rest of a format's defaults are the network's (its no-fill code, its name).
struct AdFormatDefaults {
    const char* name;
    double revenue;      // per impression: micros for AdMob, dollars for MAX
    double length = 0;   // seconds on screen
    double refresh = 0;  // banners: seconds between refreshes
    double latency = 1;  // seconds from a load to its answer
};

struct AdFormatProfile {
    double latency = 1;         // seconds from a load to its answer
    double fillRate = 1;        // share of loads that bring an ad, 0..1
    bool answers = true;        // false: loads of this format never answer
    int errorCode = 0;          // code of a load that brings no ad (the network's no-fill code by default)
    double revenue = 0;         // per impression: micros for AdMob, dollars for MAX
    std::string network;        // the network that served the ad
    double length = 0;          // seconds on screen: interstitial countdown, video length, app-open time
    bool displayFails = false;  // shows fail to display
    double refresh = 0;         // banners: seconds between refreshes (0: none)
};

struct AdInitProfile {
    enum class Result { Success, Failure, Exception, Silent };
    double latency = 0.5;
    Result result = Result::Success;
};

// Who ends a full-screen ad when no person is looking (headless runs).
struct AdViewerProfile {
    bool closeEarly = false;  // close after closeAfter seconds instead of watching to the end
    double closeAfter = 1;
};

class AdNetworkStandIn {
public:
    AdNetworkStandIn(Engine& engine, std::string section, std::map<std::string, AdFormatProfile> defaults,
                     std::vector<int> errorCodes);
    virtual ~AdNetworkStandIn() = default;
    AdNetworkStandIn(const AdNetworkStandIn&) = delete;
    AdNetworkStandIn& operator=(const AdNetworkStandIn&) = delete;

    // The profile's values (latencies drawn afresh); a bad value throws SdkProfileError naming it.
    AdFormatProfile format(const std::string& name) const;
    AdInitProfile init() const;
    AdViewerProfile viewer() const;
    bool online() const;

    // A network's formats: each row of `rows` over `base`.
    static std::map<std::string, AdFormatProfile> FormatTable(const AdFormatProfile& base,
                                                              std::initializer_list<AdFormatDefaults> rows);

protected:
    // Reads the whole section the way the stand-in reads it when it answers, so that a value it cannot use
    // (an unknown format, a start result or error code the network does not have) throws SdkProfileError
    // before the game starts rather than in the middle of a run.
    static void CheckProfile(const SdkProfile& profile, const std::string& section,
                             const std::map<std::string, AdFormatProfile>& defaults,
                             const std::vector<int>& errorCodes);
    SdkSection FormatSection(const std::string& name) const;
    // The SDK's start as the profile's "init" says: `done(started)` after its latency, a throw of
    // std::runtime_error(`failure`), or no answer at all.
    void StartUp(const std::string& failure, std::function<void(bool)> done);
    void Later(double seconds, std::function<void()> call);
    // One draw against the format's fill rate.
    bool Fills(const AdFormatProfile& format);
    Engine& engine_;
    SdkHost& host_;

private:
    static AdFormatProfile ReadFormat(const SdkSection& s, AdFormatProfile f, Random& random,
                                      const std::vector<int>& errorCodes);
    static AdInitProfile ReadInit(const SdkSection& s, Random& random);
    static AdViewerProfile ReadViewer(const SdkSection& s);
    SdkSection Section() const;
    std::string section_;
    std::map<std::string, AdFormatProfile> defaults_;
    std::vector<int> errorCodes_;
};
