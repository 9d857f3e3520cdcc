/*
 * Answers the game's questions about the device it runs on from the "device" section of the SDK
 * profile, and carries out device actions such as toasts, alerts and opening links. Read parses
 * and checks the settings afresh on each query, so a changed profile counts from the next call.
 * Identifiers are created on first use by StoredId and kept in the data folder, or in memory when
 * there is none. Actions are also logged in actions_, whether or not anything visible happens.
 */
#include "platform/device/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/device/Overlay.h"
#include "platform/engine/Engine.h"
#include "platform/sdk/RemoteConfigCondition.h"
#include "platform/sdk/SdkHost.h"

extern char** environ;

namespace {

// Fills a version 4 UUID pattern: the 4 and the dashes stay, each x becomes a random hex digit,
// and y takes one from 8 upwards, as the variant requires. A drawn digit is never x or y, so the
// second test cannot replace it again.
std::string NewUuid(Random& random) {
    static const char* hex = "0123456789abcdef";
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c == 'x') c = hex[random.Range(0, 16)];
        if (c == 'y') c = hex[8 + random.Range(0, 4)];
    }
    return id;
}

// Checks the shape only: 36 characters, dashes at positions 8, 13, 18 and 23, and hex digits of
// either case elsewhere. The version and variant digits are not examined.
bool LooksLikeUuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash != (s[i] == '-')) return false;
        if (!dash && !std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
    }
    return true;
}

}  // namespace

Device::Settings Device::Read(const SdkProfile& profile) {
    auto device = profile.Section("device");
    Settings s;
    // The default 0 means that no size was set, and systemMemorySize then measures the machine
    // instead.
    s.memoryMB = static_cast<int>(device.Number("memoryMB", 0, 1, 1 << 30));
    s.reachable = device.Flag("reachable", true);
    s.carrier = device.Choice("network", "wifi", {"wifi", "carrier"}) == "carrier";
    s.advertisingId = device.Choice("advertisingId", "available", {"available", "missing", "refused"});
    s.limitAdTracking = device.Flag("limitAdTracking", false);
    s.pingMs = static_cast<int>(std::lround(device.Number("pingMs", 40, 0, 60000)));
    static const std::regex kCountry("[A-Za-z]{2}"), kLanguage("[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*");
    s.os = device.Choice("os", "android", {"android", "ios"});
    s.appVersion = device.Text("appVersion", kGameVersion);
    // This and the two pattern checks below go through Fail, so the message can name the setting
    // and show the value found.
    if (!RemoteConfigCondition::IsVersion(s.appVersion))
        device.Fail("appVersion", "expected numbers joined by dots such as \"1.2.0\", not \"" + s.appVersion + "\"");
    s.country = device.Text("country", "US");
    if (!std::regex_match(s.country, kCountry))
        device.Fail("country", "expected a two-letter country code such as \"DE\", not \"" + s.country + "\"");
    s.language = device.Text("language", "en");
    if (!std::regex_match(s.language, kLanguage))
        device.Fail("language", "expected a language tag such as \"en\" or \"pt-BR\", not \"" + s.language + "\"");
    return s;
}

Device::Device(Engine& engine) : engine_(engine), host_(engine.Service<SdkHost>()) {}

int Device::MachineMemoryMB() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts blocks of mem_unit bytes, so it is widened before multiplying: 8388608
    // blocks of 1024 bytes come to 8192 MB. A failed query gives 0.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024ull * 1024ull));
}

int Device::systemMemorySize() {
    int memory = Read(host_.profile()).memoryMB;
    return memory > 0 ? memory : MachineMemoryMB();
}

NetworkReachability Device::internetReachability() {
    Settings s = Read(host_.profile());
    if (!s.reachable) return NetworkReachability::NotReachable;
    return s.carrier
               ? NetworkReachability::ReachableViaCarrierDataNetwork
               : NetworkReachability::ReachableViaLocalAreaNetwork;
}

// Returns the same id on each call for a given file name. With a data folder the file is the only
// source, read again every time; without one the id lasts as long as this object.
std::string Device::StoredId(const std::string& file) {
    std::string& memory = memoryIds_[file];
    if (host_.dataDir().empty()) {
        if (memory.empty()) memory = NewUuid(host_.random());
        return memory;
    }
    std::filesystem::path path = std::filesystem::path(host_.dataDir()) / file;
    std::string id;
    // A missing, unreadable or malformed file falls through to a new id, which then replaces it.
    if (std::ifstream in(path); in && std::getline(in, id) && LooksLikeUuid(id)) return id;
    id = NewUuid(host_.random());
    // Written beside the target and then renamed over it, so a reader sees the old file or the new
    // one, not half an id. The inner scope closes the stream before the rename.
    std::filesystem::path temp = path;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << id << '\n';
        if (!out) throw DeviceError("cannot write " + temp.string());
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) throw DeviceError("cannot keep " + path.string() + ": " + ec.message());
    return id;
}

std::string Device::AdvertisingId() {
    Settings s = Read(host_.profile());
    const std::string& service = s.advertisingId;
    // The two failure settings are tested before the tracking limit, so they throw even when
    // tracking is limited.
    if (service == "missing") throw DeviceError("com.google.android.gms.ads.identifier.AdvertisingIdClient not found");
    if (service == "refused") throw DeviceError("the advertising-id service refused the call");
    // Returned before StoredId is reached, so a limited device neither reads nor creates the
    // stored advertising id.
    if (s.limitAdTracking) return "00000000-0000-0000-0000-000000000000";
    return StoredId("advertising-id");
}

std::string Device::deviceUniqueIdentifier() { return StoredId("device-id"); }

void Device::ShowToast(const std::string& text) {
    lastToast_ = text;
    actions_.push_back("toast: " + text);
    Overlay::Shared().Toast(text, 2);
}

void Device::ShowAlert(const std::string& title, const std::string& message, const std::string& okLabel,
                       std::function<void()> onOk) {
    actions_.push_back("dialogue: " + title);
    Overlay::Shared().Dialogue("Alert Dialogue", title, message, {{okLabel, std::move(onOk)}});
}

void Device::OpenWifiSettings() { actions_.push_back("wifi-settings"); }

void Device::OpenUrl(const std::string& url) {
    // Logged first, so the request is on record even when the host has no window or the link is
    // empty and nothing is started.
    actions_.push_back("open-link: " + url);
    if (!host_.windowed() || url.empty()) return;
    // The link is one argument of xdg-open; no shell ever reads it.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    posix_spawn_file_actions_t files;
    // The child's standard streams go to /dev/null, so its output does not mix with the game's and
    // it cannot read the game's input.
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // The program is looked up on PATH and inherits the game's environment. Errors come back as
    // the return value, not through errno.
    int rc = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw DeviceError("cannot start xdg-open to open " + url);
    // The game never waits for the browser: finished openers are reaped here and when the device goes.
    openers_.push_back(pid);
    ReapOpeners();
}

void Device::ReapOpeners() {
    // With WNOHANG, waitpid gives 0 while the child still runs, its pid once it has ended and -1
    // on an error; anything but 0 drops the entry, so the call never blocks.
    std::erase_if(openers_, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Collects the openers that have already finished; one still running is not waited for, so closing
// the game is not held up.
Device::~Device() { ReapOpeners(); }

void Device::Pause() { engine_.SetPaused(true); }
void Device::Resume() { engine_.SetPaused(false); }
