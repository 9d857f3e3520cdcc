#pragma once
// ProgramCache: linked shader programs kept as the driver's own binaries (glGetProgramBinary) in a cache
// folder, so that a later start links a program from its binary instead of compiling its sources: on
// Mesa's software renderer the first compile of a start costs about ten milliseconds, before the first
// frame. A binary is used only for the same sources on the same driver (vendor, renderer and version
// strings); one the driver refuses, or a damaged file, is passed over and replaced by the next link.
//   ProgramCache cache(ProgramCache::DefaultFolder());
//   if (!cache.Load(program, "ui", sources)) { ...compile and link...; cache.Store(ProgramCache::BinaryOf(program), "ui", sources); }
// A folder that cannot be written only means no cache. Needs a current OpenGL ES 3 context.
#include <filesystem>
#include <string>
#include <vector>

#include <GLES3/gl3.h>

class ProgramCache {
public:
    // Empty: nothing is kept.
    explicit ProgramCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_CACHE_HOME/tarnwick/programs, else ~/.cache/tarnwick/programs (empty without either).
    static std::filesystem::path DefaultFolder();

    // Links `program` from the binary kept for `name` and `sources`; false when there is none that works.
    bool Load(GLuint program, const std::string& name, const std::string& sources) const;
    // Whether a binary is kept for them (not whether the driver will take it).
    bool Holds(const std::string& name, const std::string& sources) const;
    // A linked program as the driver keeps it (empty when the driver gives none).
    struct Binary {
        GLenum format = 0;
        std::vector<char> bytes;
    };
    static Binary BinaryOf(GLuint program);

    // Keeps `binary` for `name` and `sources` (replacing the file at once, never half written).
    void Store(const Binary& binary, const std::string& name, const std::string& sources) const;

    const std::filesystem::path& folder() const { return folder_; }

private:
    std::string Key(const std::string& sources) const;
    std::filesystem::path FileOf(const std::string& name, const std::string& key) const;

    std::filesystem::path folder_;
};
