// Pictures written and read back through PngFile, as screenshots and sprite pictures are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>

#include "platform/render/PngFile.h"

namespace {

using ::testing::HasSubstr;

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "tw_png_" + name; }

TEST(PngFileTest, APictureComesBackPixelForPixelWithItsAlphaAndTopRowFirst) {
    PngFile::Picture written{3, 2, {}};
    // The channels run on different slopes and stay within a byte (at i = 5 they are 200, 55, 35
    // and 5), so swapped channels, flipped rows or a lost alpha would show.
    for (int i = 0; i < 3 * 2; ++i)
        written.rgba.insert(written.rgba.end(), {static_cast<uint8_t>(40 * i), static_cast<uint8_t>(255 - 40 * i),
                                                 static_cast<uint8_t>(7 * i), static_cast<uint8_t>(255 - 50 * i)});
    const std::string path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(PngFile::Write(path, written, error)) << error;
    PngFile::Picture read;
    ASSERT_TRUE(PngFile::Read(path, read, error)) << error;
    EXPECT_EQ(read.width, 3);
    EXPECT_EQ(read.height, 2);
    EXPECT_EQ(read.rgba, written.rgba);
}

TEST(PngFileTest, AGreyPictureReadsAsOpaqueRgba) {
    const std::string path = TempPath("grey.png");
    const uint8_t grey[] = {0, 128, 255, 64};
    png_image image{};
    // libpng's simplified interface requires the version to be set and the rest of the control
    // structure to start zeroed.
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 2;
    image.format = PNG_FORMAT_GRAY;
    // A row stride of 0 tells libpng that the rows are packed, here two bytes each, and a grey
    // image needs no colour map.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, grey, 0, nullptr));
    PngFile::Picture read;
    std::string error;
    ASSERT_TRUE(PngFile::Read(path, read, error)) << error;
    EXPECT_EQ(read.rgba, (std::vector<uint8_t>{0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255, 64, 64, 64, 255}));
}

TEST(PngFileTest, WhatCannotBeReadOrWrittenIsRefusedWithTheFileNamed) {
    const std::string text = TempPath("not-a-picture.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(text) << "hello";
    const std::string missing = TempPath("missing.png");
    // Removes a leftover of an earlier run; it is no error if there is none.
    std::filesystem::remove(missing);
    for (const std::string& path : {text, missing}) {
        PngFile::Picture read;
        std::string error;
        EXPECT_FALSE(PngFile::Read(path, read, error));
        EXPECT_THAT(error, HasSubstr(path));
    }

    const PngFile::Picture pixel{1, 1, {1, 2, 3, 4}};
    const std::string nowhere = TempPath("no-such-folder/shot.png");
    std::string error;
    EXPECT_FALSE(PngFile::Write(nowhere, pixel, error));
    EXPECT_THAT(error, HasSubstr(nowhere));
    EXPECT_FALSE(std::filesystem::exists(nowhere));

    const std::string shortOne = TempPath("short.png");
    std::filesystem::remove(shortOne);
    // A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes and this one has 4, so Write must refuse it. The
    // file was removed beforehand, so its absence afterwards is down to this call.
    EXPECT_FALSE(PngFile::Write(shortOne, PngFile::Picture{2, 2, {1, 2, 3, 4}}, error));
    EXPECT_THAT(error, HasSubstr(shortOne));
    EXPECT_FALSE(std::filesystem::exists(shortOne)) << "nothing half written";
}

}  // namespace
