// Shader programs kept as driver binaries between starts, on Mesa through SDL's offscreen driver.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <filesystem>
#include <fstream>

#include "OffscreenFixture.h"
#include "ProbeProgram.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/ShaderProgram.h"

namespace {

namespace fs = std::filesystem;

class ProgramCacheTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base SetUp returns only from that function, and without a window there is
        // no context for the GL call below.
        if (IsSkipped()) return;
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder = fs::path(::testing::TempDir()) / ("tw_programs_" + std::to_string(getpid()));
        fs::remove_all(folder);
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "this OpenGL ES driver keeps no program binaries";
    }
    void TearDown() override { fs::remove_all(folder); }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        // Iterating over a folder that does not exist would throw; here it counts as holding no
        // files.
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    fs::path folder;
};

TEST_F(ProgramCacheTest, AProgramLinkedOnceLinksFromItsBinaryNextTimeAndDrawsTheSame) {
    const ProgramCache cache(folder);
    // This has to equal the text under which ShaderProgram stores its binary, or the direct Load
    // below finds nothing. The separator is a char because adding the literal "\0" would append
    // nothing.
    const std::string sources = std::string(kProbeVertex) + '\0' + kProbeFragment;
    {
        ShaderProgram first("probe", kProbeVertex, kProbeFragment, &cache);
        EXPECT_EQ(DrawProbe(first, {1, 0, 0, 1}), glm::ivec3(255, 0, 0));
    }
    ASSERT_EQ(Files().size(), 1u) << "one binary, no temporary file left";

    GLuint probe = glCreateProgram();
    // Asking the cache directly matters, since a program quietly compiled from its sources again
    // would draw the same colour.
    EXPECT_TRUE(cache.Load(probe, "probe", sources));
    EXPECT_FALSE(cache.Load(probe, "probe", sources + "// changed")) << "other sources are another program";
    glDeleteProgram(probe);

    ShaderProgram second("probe", kProbeVertex, kProbeFragment, &cache);
    EXPECT_EQ(DrawProbe(second, {0, 1, 0, 1}), glm::ivec3(0, 255, 0));
}

TEST_F(ProgramCacheTest, ADamagedBinaryIsPassedOverAndReplaced) {
    const ProgramCache cache(folder);
    const std::string sources = std::string(kProbeVertex) + '\0' + kProbeFragment;
    { ShaderProgram("probe", kProbeVertex, kProbeFragment, &cache).id(); }
    ASSERT_EQ(Files().size(), 1u);
    const fs::path file = Files().front();
    const auto size = fs::file_size(file);
    // Three bytes are overwritten from each offset, so with a size of 1000 the second round
    // changes bytes 997 to 999 and the file keeps its length.
    for (auto damage : {decltype(size){20}, size - 3}) {  // in the key, in the driver's binary
        {
            // Opening for both reading and writing keeps the existing contents, where writing
            // alone would truncate the file. The enclosing block closes the stream, so the damage
            // is written out before the program is built.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(damage));
            f.put('\x7f').put('\x01').put('\x55');
        }
        ShaderProgram program("probe", kProbeVertex, kProbeFragment, &cache);
        EXPECT_EQ(DrawProbe(program, {0, 0, 1, 1}), glm::ivec3(0, 0, 255));
        GLuint probe = glCreateProgram();
        EXPECT_TRUE(cache.Load(probe, "probe", sources)) << "relinked from the sources and kept again";
        glDeleteProgram(probe);
    }
}

}  // namespace
