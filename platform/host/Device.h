#pragma once
// Device: the device and Android services as the framework reaches them (Device::current()).
//
//   systemMemorySize()      total memory in MB: the profile's "device.memoryMB" when set, else this
//                           machine's real total
//   internetReachability()  from the profile: "device.reachable" (default true) and "device.network"
//                           ("wifi" or "carrier")
//   AdvertisingId()         a random UUID made once and kept in the data folder (advertising-id, 0600,
//                           written to a new file of its own and renamed into place), drawn from the
//                           system's random source (from the profile's generator only when a profile
//                           chose the seed); the all-zero id when "device.limitAdTracking" is true;
//                           throws DeviceError when "device.advertisingId" is "missing" (no
//                           advertising-id service) or "refused". A folder that cannot be written keeps
//                           the id for the run only.
//   deviceUniqueIdentifier() a UUID made and kept the same way (device-id)
//   StoredId(file)          a UUID made once per install and kept the same way in the data folder as
//                           `file`
//   the device as Remote Config's conditions see it: "device.os" ("android" or "ios", default
//                           "android"), "device.appVersion" (numbers joined by dots, default the game's
//                           version), "device.country" (two-letter ISO code, default "US"),
//                           "device.language" (a language tag such as "en" or "pt-BR", default "en")
//   ShowToast(text)         about 2 s over the game on the overlay
//   ShowAlert(...)          a modal dialogue on the overlay; only its OK button closes it
//   OpenWifiSettings()      a desktop has none: recorded
//   OpenUrl(url)            in the window, the desktop's browser (xdg-open, given the link as one argument,
//                           never through a shell); headless, recorded only. Only https: and market:
//                           links are opened: any other (a file, a bare path, script, an option) is
//                           refused, recorded as "refused-link: URL" and told on standard error
//   Pause() / Resume()      the host activity's onPause and onResume: the game's pause entry points
//
// Everything a person would see is also recorded in actions() ("toast: TEXT", "dialogue: TITLE",
// "wifi-settings", "open-link: URL"), so headless runs and tests can see it.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"

class Engine;
class SdkHost;
class SdkProfile;

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Device : public EngineService<Device> {
public:
    explicit Device(Engine& engine);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    int systemMemorySize();
    NetworkReachability internetReachability();
    std::string AdvertisingId();
    std::string deviceUniqueIdentifier();
    std::string StoredId(const std::string& file);

    void ShowToast(const std::string& text);
    void ShowAlert(const std::string& title, const std::string& message, const std::string& okLabel,
                   std::function<void()> onOk);
    void OpenWifiSettings();
    void OpenUrl(const std::string& url);
    void Pause();
    void Resume();

    const std::string& lastToast() const { return lastToast_; }
    const std::vector<std::string>& actions() const { return actions_; }

    // This machine's total memory in MB (0 when unknown).
    static int MachineMemoryMB();

    // The version the game is built as.
    static constexpr const char* kGameVersion = TARNWICK_VERSION;
    // The profile's "device" section. Throws SdkProfileError when it cannot be used.
    struct Settings {
        int memoryMB = 0;  // 0: the machine's
        bool reachable = true;
        bool carrier = false;
        std::string advertisingId = "available";
        bool limitAdTracking = false;
        int pingMs = 40;
        std::string os = "android";
        std::string appVersion = kGameVersion;
        std::string country = "US";
        std::string language = "en";
    };

    static Settings Read(const SdkProfile& profile);

private:
    std::string NewId();
    void ReapOpeners();

    Engine& engine_;
    SdkHost& host_;
    std::string lastToast_;
    std::vector<std::string> actions_;
    std::map<std::string, std::string> memoryIds_;  // the ids of this run, once read or made
    std::vector<int> openers_;  // xdg-open processes not yet reaped
};
