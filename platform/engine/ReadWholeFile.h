#pragma once
// Reads a file whole into a byte container (std::string, std::vector<char> or std::vector<uint8_t>) in one
// read, not byte by byte. Every file the game reads goes through here: content, SDK profiles, remote
// configuration, sounds, fonts, shader binaries, the device's identifiers.
//
// Only a regular file is read (also through a symbolic link): a FIFO, a device such as /dev/zero, a socket
// or a folder is refused at once, without waiting for a writer and without reading a byte. The size is
// checked against `maxBytes` before anything is read, and the read stops there even if the file grows.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace read_whole_file {
// Opens `file` when it is a regular file of at most `maxBytes`: `fd` and `size`, or `problem`.
struct Opened {
    int fd = -1;
    std::uintmax_t size = 0;
    std::string problem;
};
Opened Open(const std::filesystem::path& file, std::uintmax_t maxBytes);
// Reads at most `size` bytes into `data` and closes `fd`; `done` is what was read.
std::string ReadAndClose(int fd, char* data, std::size_t size, std::size_t& done);
}  // namespace read_whole_file

// Empty when `out` holds the whole file; otherwise why not, as a phrase to follow the file's name:
// "cannot be read (No such file or directory)", "is not a regular file (a FIFO)", "is larger than 4 MB".
// `out` then holds nothing.
template <class Bytes>
std::string ReadWholeFile(const std::filesystem::path& file, Bytes& out, std::uintmax_t maxBytes) {
    out.clear();
    read_whole_file::Opened opened = read_whole_file::Open(file, maxBytes);
    if (!opened.problem.empty()) return opened.problem;
    out.resize(static_cast<std::size_t>(opened.size));
    std::size_t done = 0;
    std::string problem =
        read_whole_file::ReadAndClose(opened.fd, reinterpret_cast<char*>(out.data()), out.size(), done);
    out.resize(problem.empty() ? done : 0);
    return problem;
}
