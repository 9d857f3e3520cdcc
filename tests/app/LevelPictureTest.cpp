// tarnwick-levelcheck --pictures: one picture per level, of the documented size, different for different
// levels, and drawing them changes nothing of the races (the table is the same with and without).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/levelcheck/LevelPicture.h"
#include "platform/render/PngFile.h"

namespace fs = std::filesystem;

namespace {

// The checker's table for `args`, without its last line (which holds the wall time).
std::string Table(const std::string& args) {
    std::string table;
    FILE* out = popen(("'" TARNWICK_LEVELCHECK_BINARY "' " + args).c_str(), "r");
    if (!out) return table;
    char buffer[512];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) table.append(buffer, n);
    EXPECT_EQ(pclose(out), 0) << table;
    return table.substr(0, table.rfind('\n', table.size() - 2));
}

}  // namespace

TEST(LevelPictureTest, EachLevelGetsItsOwnPictureAndTheRacesStayTheSame) {
    std::string pattern = (fs::temp_directory_path() / "tarnwick-pictures-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path pictures = fs::path(pattern) / "pictures";
    EXPECT_EQ(Table("--pictures '" + pictures.string() + "' 3 7"), Table("3 7"));

    PngFile::Picture three, seven;
    std::string error;
    ASSERT_TRUE(PngFile::Read((pictures / "level-03.png").string(), three, error)) << error;
    ASSERT_TRUE(PngFile::Read((pictures / "level-07.png").string(), seven, error)) << error;
    EXPECT_FALSE(fs::exists(pictures / "level-05.png"));
    for (const PngFile::Picture* p : {&three, &seven}) {
        EXPECT_EQ(p->width, LevelPicture::Width);
        EXPECT_EQ(p->height, LevelPicture::Height);
    }
    // Different tracks and races: a good part of the picture differs, not a label alone.
    size_t differing = 0;
    for (size_t i = 0; i < three.rgba.size(); i += 4) differing += three.rgba[i] != seven.rgba[i];
    EXPECT_GT(differing, three.rgba.size() / 4 / 50);
    fs::remove_all(pattern);
}
