#pragma once
// PngFile: reads and writes PNG pictures as tightly packed 8-bit RGBA rows, top row first (libpng).
//   PngFile::Picture p;
//   if (!PngFile::Read("ui/badge.png", p, error)) ...   // any PNG: grey, palette, 16-bit, with or without alpha
//   PngFile::Write("shot.png", p, error);
// Both answer false with a reason that names the file when it cannot be read or written.
#include <cstdint>
#include <string>
#include <vector>

class PngFile {
public:
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;  // width * height * 4 bytes
    };

    static bool Read(const std::string& path, Picture& picture, std::string& error);
    static bool Write(const std::string& path, const Picture& picture, std::string& error);
};
