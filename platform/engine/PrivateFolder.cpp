#include "platform/engine/PrivateFolder.h"

#include <sys/stat.h>

#include <cerrno>

namespace PrivateFolder {

std::error_code Create(const std::filesystem::path& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return {};
    const std::filesystem::path parent = folder.parent_path();
    if (!parent.empty() && parent != folder) {
        if (std::error_code above = Create(parent)) return above;
    }
    if (::mkdir(folder.c_str(), 0700) == 0) return {};
    const int why = errno;
    // Made meanwhile by someone else, or a name that ends in "/" or ".".
    if (why == EEXIST && std::filesystem::is_directory(folder, ec)) return {};
    return std::error_code(why == EEXIST ? ENOTDIR : why, std::generic_category());
}

}  // namespace PrivateFolder
