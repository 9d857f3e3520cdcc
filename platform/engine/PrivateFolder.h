#pragma once
// PrivateFolder: the folders that hold the player's own files (progress, identifiers, events). Every
// missing folder on the way is made readable by the player alone (0700), as the XDG base-directory rules
// ask of a folder the program creates; a folder that is already there keeps its mode.

#include <filesystem>
#include <system_error>

namespace PrivateFolder {

// Creates `folder` and the missing folders above it, each 0700. The error of the first that cannot be
// made (ENOTDIR when a file is in the way); none when the folder is there.
std::error_code Create(const std::filesystem::path& folder);

// Takes the group's and others' access away from an existing folder of the player's.
void MakePrivate(const std::filesystem::path& folder);

// The mode of a file the game writes into such a folder.
constexpr unsigned kFileMode = 0600;

}  // namespace PrivateFolder
