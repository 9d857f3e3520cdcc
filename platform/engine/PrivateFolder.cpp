/*
 * Builds a folder chain from the top down by recursion, and separately tightens the mode of a
 * folder that already exists.
 */
#include "platform/engine/PrivateFolder.h"

#include <sys/stat.h>
#include <unistd.h>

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
    // Saved at once, because the is_directory call below may overwrite errno.
    const int why = errno;
    // Made meanwhile by someone else, or a name that ends in "/" or ".".
    if (why == EEXIST && std::filesystem::is_directory(folder, ec)) return {};
    // EEXIST at this point means something other than a folder holds the name.
    return std::error_code(why == EEXIST ? ENOTDIR : why, std::generic_category());
}

void MakePrivate(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) return;
    // Keeps only the owner's bits: 0755 becomes 0700, and 0550 becomes 0500.
    if ((info.st_mode & 077) != 0) ::chmod(folder.c_str(), info.st_mode & 0700);
}

}  // namespace PrivateFolder
