/*
 * Answers the game's questions about the machine and the install, and carries out small requests
 * such as toasts, dialogues and links. Settings are parsed from the host's profile again on each
 * query, so answers follow the profile as it stands. Identifiers are looked up in memory, then in
 * the data folder, and are drawn anew when neither has one. User-facing requests are logged in
 * actions_, and the processes started for links are kept in openers_ until they have been reaped.
 */
#include "platform/host/Device.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/sysinfo.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <regex>

#include "platform/engine/Engine.h"
#include "platform/engine/PrivateFolder.h"
#include "platform/engine/ReadWholeFile.h"
#include "platform/host/Overlay.h"
#include "platform/host/SdkHost.h"

// Handed to posix_spawnp so that the opener inherits the game's environment.
extern char** environ;

namespace {

// A version-4 UUID from `draw`, which yields uniform integers from 0 to n - 1.
template <class Draw>
std::string NewUuid(Draw draw) {
    static const char* hex = "0123456789abcdef";
    std::string id = "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx";
    for (char& c : id) {
        if (c == 'x') c = hex[draw(16)];
        // The variant digit: 8 + draw(4) lies in 8 to 11, giving 8, 9, a or b. A digit just
        // written for an x is never y, so one position cannot be drawn twice.
        if (c == 'y') c = hex[8 + draw(4)];
    }
    return id;
}

// The schemes a link of the game may have: web pages, and the store's own links on a device.
bool IsOpenableLink(const std::string& url) {
    auto scheme = [&](const char* name) {
        const size_t n = std::strlen(name);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != name[i]) return false;
        return true;
    };
    if (!scheme("https://") && !scheme("market://")) return false;
    // One argument of one link: no spaces, no control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Checks the shape alone: 36 characters, dashes in the four fixed places and hex digits of either
// case elsewhere. The version and variant digits are not looked at.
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
    // 0 means no size was chosen; systemMemorySize then reports the machine's own.
    s.memoryMB = static_cast<int>(device.Number("memoryMB", 0, 1, 1 << 30));
    s.reachable = device.Flag("reachable", true);
    s.carrier = device.Choice("network", "wifi", {"wifi", "carrier"}) == "carrier";
    s.advertisingId = device.Choice("advertisingId", "available", {"available", "missing", "refused"});
    s.limitAdTracking = device.Flag("limitAdTracking", false);
    s.pingMs = static_cast<int>(std::lround(device.Number("pingMs", 40, 0, 60000)));
    // Static, so the patterns are compiled once although Read runs often. They must match the
    // whole text: "1.2.0" passes and "1.2." does not; "zh_Hans_CN" passes as a language.
    static const std::regex kVersion("[0-9]+(\\.[0-9]+)*"), kCountry("[A-Za-z]{2}"),
        kLanguage("[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})*");
    s.os = device.Choice("os", "android", {"android", "ios"});
    s.appVersion = device.Text("appVersion", kGameVersion);
    if (!std::regex_match(s.appVersion, kVersion))
        device.Fail("appVersion", "expected numbers joined by dots such as \"1.2.0\", not \"" + s.appVersion + "\"");
    s.country = device.Text("country", "US");
    if (!std::regex_match(s.country, kCountry))
        device.Fail("country", "expected a two-letter country code such as \"DE\", not \"" + s.country + "\"");
    s.language = device.Text("language", "en");
    if (!std::regex_match(s.language, kLanguage))
        device.Fail("language", "expected a language tag such as \"en\" or \"pt-BR\", not \"" + s.language + "\"");
    return s;
}

Device::Device(Engine& engine) : engine_(engine), host_(SdkHost::current()) {}

int Device::MachineMemoryMB() {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // totalram counts blocks of mem_unit bytes. The product is widened first so that it cannot
    // overflow a narrower type: 2097152 blocks of 4096 bytes are 8192 MB.
    return static_cast<int>(static_cast<unsigned long long>(info.totalram) * info.mem_unit / (1024ull * 1024ull));
}

int Device::systemMemorySize() {
    int memory = Read(host_.profile()).memoryMB;
    return memory > 0 ? memory : MachineMemoryMB();
}

NetworkReachability Device::internetReachability() {
    Settings s = Read(host_.profile());
    // Being unreachable wins over the network kind, so a carrier setting has no effect then.
    if (!s.reachable) return NetworkReachability::NotReachable;
    return s.carrier ? NetworkReachability::ReachableViaCarrierDataNetwork
                     : NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string Device::NewId() {
    // Each install draws its own identity from the system's random source; only a profile that chooses
    // its seed (a repeatable run) draws it from the stand-ins' generator.
    if (host_.profile().seedChosen()) return NewUuid([this](int n) { return host_.random().Range(0, n); });
    std::random_device system;
    // The distribution includes both bounds, hence n - 1: a draw of 16 yields 0 to 15.
    return NewUuid([&system](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(system)); });
}

// Returns the identifier kept under `file`, creating it on first use. Failing to save it is not
// reported to the caller; the id then simply lasts for this run.
std::string Device::StoredId(const std::string& file) {
    // A reference, so the assignments below fill the cache, and later calls return before touching
    // the disk.
    std::string& memory = memoryIds_[file];
    if (!memory.empty()) return memory;
    if (host_.dataDir().empty()) return memory = NewId();
    const std::filesystem::path path = std::filesystem::path(host_.dataDir()) / file;
    std::string text;
    if (ReadWholeFile(path, text, 64).empty()) {
        // The first line is the id; text without a newline is taken whole. Anything that is not
        // shaped like a UUID is replaced by a new id below.
        const std::string id = text.substr(0, text.find('\n'));
        if (LooksLikeUuid(id)) return memory = id;
    }
    memory = NewId();
    // Written whole to a new file of the game's own (never through a link planted in the folder) and
    // renamed over the old one; when the folder cannot be written the id lasts for this run.
    const std::string line = memory + "\n";
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temp = path;
        // The suffix comes from the system's random source even in a seeded run, so naming the
        // file does not use up numbers from the host's generator.
        temp += "." + NewUuid([](int n) {
                          static std::random_device system;
                          return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(system));
                      }).substr(0, 8) +
                ".new";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, PrivateFolder::kFileMode);
        // EEXIST means the name is taken, so another is tried, up to eight in all. Other errors
        // would only repeat, so they end the loop.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return memory;
    // A short write counts as a failure. The data is synced before the rename so that a crash
    // cannot leave the final name on a file whose contents never reached the disk.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    ::close(fd);
    std::error_code ec;
    if (written) std::filesystem::rename(temp, path, ec);
    // Clears away the temporary file on failure; the error code overload keeps a failed removal
    // from throwing.
    if (!written || ec) std::filesystem::remove(temp, ec);
    return memory;
}

// A missing or refusing service throws before the tracking limit is considered. Under the limit a
// fixed id is returned and the stored one is neither read nor created, so it is still there once
// the limit is lifted.
std::string Device::AdvertisingId() {
    Settings s = Read(host_.profile());
    const std::string& service = s.advertisingId;
    if (service == "missing") throw DeviceError("com.google.android.gms.ads.identifier.AdvertisingIdClient not found");
    if (service == "refused") throw DeviceError("the advertising-id service refused the call");
    if (s.limitAdTracking) return "00000000-0000-0000-0000-000000000000";
    return StoredId("advertising-id");
}

// Kept in its own file, apart from the advertising id, and unaffected by the tracking limit.
std::string Device::deviceUniqueIdentifier() { return StoredId("device-id"); }

void Device::ShowToast(const std::string& text) {
    lastToast_ = text;
    actions_.push_back("toast: " + text);
    Overlay::current().Toast(text, 2);
}

void Device::ShowAlert(const std::string& title, const std::string& message, const std::string& okLabel,
                       std::function<void()> onOk) {
    actions_.push_back("dialogue: " + title);
    Overlay::current().Dialogue("Alert Dialogue", title, message, {{okLabel, std::move(onOk)}});
}

void Device::OpenWifiSettings() { actions_.push_back("wifi-settings"); }

// Logs the link as refused or opened before acting on it. Without a window the log entry is the
// whole effect, so "open-link" does not prove that a browser was started.
void Device::OpenUrl(const std::string& url) {
    // An empty link is handed on as it is and opens nothing.
    if (!url.empty() && !IsOpenableLink(url)) {
        actions_.push_back("refused-link: " + url);
        host_.Error("Device", "refused to open the link \"" + url + "\": only https: and market: links are opened");
        return;
    }
    actions_.push_back("open-link: " + url);
    if (!host_.windowed() || url.empty()) return;
    // The link is one argument of xdg-open; no shell ever reads it.
    std::string program = "xdg-open";
    // The argument list must end with a null pointer, and its type asks for writable strings,
    // hence the cast.
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    // The opener gets /dev/null for input, output and errors, so it neither reads from the game's
    // terminal nor writes to it.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // Looks the program up on the PATH and returns an error number directly instead of setting
    // errno. The file actions are destroyed before the check so that the throw does not leak them.
    int rc = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (rc != 0) throw DeviceError("cannot start xdg-open to open " + url);
    // The game never waits for the browser: finished openers are reaped here and when the device goes.
    openers_.push_back(pid);
    ReapOpeners();
}

// waitpid with WNOHANG gives 0 while the child runs, which keeps it in the list. Its pid
// (finished) or -1 (nothing to wait for) drops it. Finished children would otherwise stay as
// zombies.
void Device::ReapOpeners() {
    std::erase_if(openers_, [](int pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

// Does not block: an opener still running at this point is left to finish by itself.
Device::~Device() { ReapOpeners(); }

void Device::Pause() { engine_.SetPaused(true); }
void Device::Resume() { engine_.SetPaused(false); }
