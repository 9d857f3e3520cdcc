/*
 * Converts between PNG files and RGBA pixels in memory through libpng's simplified API. Reading
 * loads the whole file under a size limit and decodes it from memory; writing checks the pixel
 * buffer before libpng gets it. A failed read leaves the picture as it was, since its fields are
 * set only at the end.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include "platform/engine/ReadWholeFile.h"

namespace {

std::string Reason(const png_image& image) {
    return image.message[0] ? image.message : "unknown libpng error";
}

}  // namespace

bool PngFile::Read(const std::string& path, Picture& picture, std::string& error) {
    // A picture of the game's screens is some kilobytes; 16 MB is far beyond any of them.
    std::vector<uint8_t> bytes;
    if (std::string problem = ReadWholeFile(path, bytes, std::uintmax_t{16} << 20); !problem.empty()) {
        error = "the picture " + path + " " + problem;
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = "the picture " + path + " cannot be read: " + Reason(image);
        return false;
    }
    // Set after the header is read and before the buffer is sized: PNG_IMAGE_SIZE depends on the
    // format, and libpng converts the file's own format to this one.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = "the picture " + path + " cannot be read: " + Reason(image);
        png_image_free(&image);
        return false;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(rgba);
    return true;
}

bool PngFile::Write(const std::string& path, const Picture& picture, std::string& error) {
    // libpng gets a bare pointer without a length, so a buffer that is too short would be read
    // past its end.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgba.size() != static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4) {
        error = "the picture for " + path + " has no pixels or the wrong number of them";
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr)) {
        error = "the picture cannot be written to " + path + ": " + Reason(image);
        return false;
    }
    return true;
}
