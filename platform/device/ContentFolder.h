#pragma once
// ContentFolder: where the game's authored content sits, found from the executable's own folder (SDL's
// base path), so that an installed or copied game reads its own content whatever the working folder:
//
//   PREFIX/bin/tarnwick             PREFIX/share/tarnwick/content     (cmake --install)
//   FOLDER/tarnwick                 FOLDER/content                    (a folder carried as a whole)
//   BUILD/app/tarnwick              the clone's content/              (run from the build tree, developing)
//
// The first that holds content wins; with none, the installed place is answered, so that the message of
// whatever reads it names where the content was looked for.
#include <filesystem>

class ContentFolder {
public:
    // Found once, on the first call.
    static const std::filesystem::path& Path();
    // The same rule for an executable in `binaryFolder` (exposed for the tests).
    static std::filesystem::path Find(const std::filesystem::path& binaryFolder);
};
