/*
 * Chooses between the SQLite and the in-memory store, works out where the default file lies, and
 * holds the process-wide pointer to the current store. The path search tries the caller's folder,
 * then XDG_DATA_HOME, then the home folder, and only builds a name without touching the disk.
 * SetCurrent has to run before current().
 */
#include "platform/store/PreferenceStore.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/SqlitePreferenceStore.h"

namespace {

// Not owned: the store must outlive its time here, and SetCurrent(nullptr) unsets it.
PreferenceStore* g_current = nullptr;

constexpr const char* kFileName = "preferences.db";

// A usable folder from the environment: set, non-empty and absolute (relative values are ignored, as
// the XDG base-directory rules ask).
std::filesystem::path FolderFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    std::filesystem::path p(value);
    return p.is_absolute() ? p : std::filesystem::path();
}

std::filesystem::path HomeFolder() {
    std::filesystem::path home = FolderFromEnv("HOME");
    if (!home.empty()) return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it knows no size, hence the fallback.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry also returns 0, with found left null. pw_dir points into buffer, so
    // the return copies it into a path.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::string& path) {
    return SqlitePreferenceStore::Open(path);
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() { return std::make_unique<MemoryPreferenceStore>(); }

std::string PreferenceStore::DefaultPath(const std::string& dataDir) {
    // A given folder is used as it is, even a relative one: "saves" gives "saves/preferences.db",
    // with no "tarnwick" level.
    if (!dataDir.empty()) return (std::filesystem::path(dataDir) / kFileName).string();
    std::filesystem::path base = FolderFromEnv("XDG_DATA_HOME");
    if (base.empty()) {
        std::filesystem::path home = HomeFolder();
        if (home.empty()) {
            throw PreferenceStoreError(
                "cannot find a folder for the preference store: neither XDG_DATA_HOME nor a home folder is set");
        }
        base = home / ".local" / "share";
    }
    return (base / "tarnwick" / kFileName).string();
}

PreferenceStore& PreferenceStore::current() {
    if (g_current == nullptr) throw PreferenceStoreError("no preference store is set for this process");
    return *g_current;
}

bool PreferenceStore::HasCurrent() { return g_current != nullptr; }

void PreferenceStore::SetCurrent(PreferenceStore* store) { g_current = store; }
