/*
 * Picks the content folder by testing candidates in a fixed order for a forms.json file, starting
 * from the executable's folder. Path asks SDL for that folder and keeps the answer for the whole
 * process.
 */
#include "platform/device/ContentFolder.h"

#include <SDL.h>

#include <algorithm>

namespace fs = std::filesystem;

namespace {

bool HoldsContent(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "forms.json", ec);
}

// Whether `inner` is `outer` or below it.
bool Within(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components, not characters: /a/build/app is within /a/build, but
    // /a/build2 is not.
    auto [end, _] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

}  // namespace

fs::path ContentFolder::Find(const fs::path& binaryFolder) {
    std::error_code ec;
    fs::path bin = fs::weakly_canonical(binaryFolder, ec);
    // A path that cannot be resolved is used as given rather than reported.
    if (ec) bin = binaryFolder;
    const fs::path installed = (bin.parent_path() / "share" / "tarnwick" / "content").lexically_normal();
    if (HoldsContent(installed)) return installed;
    if (HoldsContent(bin / "content")) return bin / "content";
#if defined(TARNWICK_BUILD_DIR) && defined(TARNWICK_CONTENT_DIR)
    // Compiled in only when both paths are defined at build time, and returned without testing for
    // forms.json.
    if (Within(bin, fs::weakly_canonical(TARNWICK_BUILD_DIR, ec))) return TARNWICK_CONTENT_DIR;
#endif
    return installed;
}

const fs::path& ContentFolder::Path() {
    static const fs::path path = [] {
        char* base = SDL_GetBasePath();
        fs::path folder = base ? fs::path(base) : fs::current_path();
        SDL_free(base);
        return Find(folder);
    }();
    return path;
}
