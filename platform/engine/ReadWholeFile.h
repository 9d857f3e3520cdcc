#pragma once
// Reads a file whole into a byte container (std::string, std::vector<char> or std::vector<uint8_t>) in one
// read, not byte by byte: sounds, fonts and shader binaries are read before the first frame.

#include <filesystem>
#include <fstream>

// False when the file cannot be opened or read to its end; `out` then holds nothing.
template <class Bytes>
bool ReadWholeFile(const std::filesystem::path& file, Bytes& out) {
    out.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size))) {
        out.clear();
        return false;
    }
    return true;
}
