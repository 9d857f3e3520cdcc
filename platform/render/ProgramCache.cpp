/*
 * Keeps linked programs on disk, one file per name and key, where the key joins the driver's
 * strings and the shader sources. A file holds the magic, the key length, the key, the binary
 * format and then the binary up to its end. Load checks these in order before the driver gets the
 * bytes, and Store writes the same layout through a temporary file. Failures to read or write are
 * not reported as errors, so a caller must always be able to compile instead.
 */
#include "platform/render/ProgramCache.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/engine/ReadWholeFile.h"

namespace {

// A file that begins otherwise is passed over, so a change of layout needs a new magic.
constexpr char kMagic[8] = {'T', 'W', 'P', 'R', 'O', 'G', '1', '\n'};

std::string GlString(GLenum which) {
    const auto* text = reinterpret_cast<const char*>(glGetString(which));
    // glGetString can answer null, from which a std::string must not be built.
    return text ? text : "";
}

// Serves only to name files. Two keys with the same hash would share a file, which Load notices by
// comparing the whole key.
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Uses the machine's own byte order, as GetU32 does when reading.
void PutU32(std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// `at` must not be past the end, or the unsigned subtraction would wrap round; Load makes sure of
// that before each call.
bool GetU32(const std::vector<char>& in, size_t& at, uint32_t& v) {
    if (in.size() - at < sizeof v) return false;
    std::memcpy(&v, in.data() + at, sizeof v);
    at += sizeof v;
    return true;
}

}  // namespace

std::filesystem::path ProgramCache::DefaultFolder() {
    std::filesystem::path base;
    // Only an absolute path counts; a relative or empty value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
        base = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    return base / "tarnwick" / "programs";
}

std::string ProgramCache::Key(const std::string& sources) const {
    return GlString(GL_VENDOR) + '\n' + GlString(GL_RENDERER) + '\n' + GlString(GL_VERSION) + '\n' + sources;
}

std::filesystem::path ProgramCache::FileOf(const std::string& name, const std::string& key) const {
    // 16 hex digits and the closing zero.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(key)));
    return folder_ / (name + "-" + hash + ".bin");
}

bool ProgramCache::Load(GLuint program, const std::string& name, const std::string& sources) const {
    if (folder_.empty()) return false;
    const std::string key = Key(sources);
    std::vector<char> file;
    // A program binary of more than 64 MB is no program of this game: compiled again.
    if (!ReadWholeFile(FileOf(name, key), file, std::uintmax_t{64} << 20).empty()) return false;
    size_t at = sizeof kMagic;
    uint32_t keyLength = 0, format = 0;
    if (file.size() < at || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) return false;
    // Comparing with the bytes left, rather than adding keyLength to `at`, cannot overflow on a
    // damaged length.
    if (!GetU32(file, at, keyLength) || file.size() - at < keyLength) return false;
    // The whole key is compared, not only its hash in the file name.
    if (key.compare(0, std::string::npos, file.data() + at, keyLength) != 0) return false;
    at += keyLength;
    if (!GetU32(file, at, format) || at == file.size()) return false;
    glProgramBinary(program, format, file.data() + at, static_cast<GLsizei>(file.size() - at));
    // glProgramBinary returns nothing; the link status tells whether the driver took the binary.
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

bool ProgramCache::Holds(const std::string& name, const std::string& sources) const {
    std::error_code ec;
    return !folder_.empty() && std::filesystem::is_regular_file(FileOf(name, Key(sources)), ec);
}

ProgramCache::Binary ProgramCache::BinaryOf(GLuint program) {
    Binary binary;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return binary;
    binary.bytes.resize(static_cast<size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &binary.format, binary.bytes.data());
    // The driver may write fewer bytes than it announced, and the rest must not be stored.
    binary.bytes.resize(static_cast<size_t>(written > 0 ? written : 0));
    return binary;
}

void ProgramCache::Store(const Binary& binary, const std::string& name, const std::string& sources) const {
    if (folder_.empty() || binary.bytes.empty()) return;
    const std::string key = Key(sources);
    std::string file(kMagic, sizeof kMagic);
    PutU32(file, static_cast<uint32_t>(key.size()));
    file += key;
    PutU32(file, binary.format);
    file.append(binary.bytes.data(), binary.bytes.size());

    std::error_code ec;
    // An error here needs no check, as opening the file below then fails too.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path target = FileOf(name, key);
    std::filesystem::path temporary = target;
    // The process id keeps two running games from writing the same temporary file. It lies beside
    // the target so that the rename stays within one file system and replaces the old file in one
    // step.
    temporary += ".tmp" + std::to_string(getpid());
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out || !out.write(file.data(), static_cast<std::streamsize>(file.size())) || !out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::filesystem::rename(temporary, target, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}
