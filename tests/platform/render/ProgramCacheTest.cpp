// Shader programs kept as driver binaries between starts, on Mesa through SDL's offscreen driver.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <filesystem>
#include <fstream>

#include "OffscreenFixture.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/ShaderProgram.h"

namespace {

namespace fs = std::filesystem;

// Draws without vertex buffers: indices 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3),
// one triangle large enough to cover the whole clip square. The version directive must stay first
// in the string.
const char* kVertex = R"(#version 300 es
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 4.0 - 1.0;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

class ProgramCacheTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // A skip in the base class only leaves the base's SetUp, so it has to be checked again
        // before any GL call here.
        if (IsSkipped()) return;
        // The process id keeps test processes running side by side out of each other's folder;
        // leftovers under the same id are removed next.
        folder = fs::path(::testing::TempDir()) / ("tw_programs_" + std::to_string(getpid()));
        fs::remove_all(folder);
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "this OpenGL ES driver keeps no program binaries";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Draws the whole window with `program` in `color` and reads the middle pixel back.
    glm::ivec3 DrawWith(ShaderProgram& program, glm::vec4 color) {
        GLuint vao = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glViewport(0, 0, 8, 8);
        // Clearing to black means a program that draws nothing reads back as (0, 0, 0), which none
        // of the expected colours equal.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        program.Use();
        glUniform4f(program.Uniform("uColor"), color.r, color.g, color.b, color.a);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        uint8_t pixel[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glDeleteVertexArrays(1, &vao);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::vector<fs::path> Files() const {
        std::vector<fs::path> files;
        // Iterating over a missing folder would throw, so a cache that has written nothing yet
        // counts as having no files.
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
        return files;
    }

    fs::path folder;
};

TEST_F(ProgramCacheTest, AProgramLinkedOnceLinksFromItsBinaryNextTimeAndDrawsTheSame) {
    const ProgramCache cache(folder);
    // The zero byte separates the two sources. This text has to match what ShaderProgram gives the
    // cache, or the Load expected to succeed below would find nothing.
    const std::string sources = std::string(kVertex) + '\0' + kFragment;
    {
        ShaderProgram first("probe", kVertex, kFragment, &cache);
        EXPECT_EQ(DrawWith(first, {1, 0, 0, 1}), glm::ivec3(255, 0, 0));
    }
    ASSERT_EQ(Files().size(), 1u) << "one binary, no temporary file left";

    GLuint probe = glCreateProgram();
    EXPECT_TRUE(cache.Load(probe, "probe", sources));
    EXPECT_FALSE(cache.Load(probe, "probe", sources + "// changed")) << "other sources are another program";
    glDeleteProgram(probe);

    ShaderProgram second("probe", kVertex, kFragment, &cache);
    // Another colour than the first draw shows that the uniform works in this program too and that
    // the pixel is not left over.
    EXPECT_EQ(DrawWith(second, {0, 1, 0, 1}), glm::ivec3(0, 255, 0));
}

TEST_F(ProgramCacheTest, ADamagedBinaryIsPassedOverAndReplaced) {
    const ProgramCache cache(folder);
    const std::string sources = std::string(kVertex) + '\0' + kFragment;
    { ShaderProgram("probe", kVertex, kFragment, &cache).id(); }
    ASSERT_EQ(Files().size(), 1u);
    const fs::path file = Files().front();
    const auto size = fs::file_size(file);
    // Each round overwrites three bytes: first 20 to 22, then the last three of the length
    // measured before the loop. The second round damages the file that the first one had to write
    // anew.
    for (auto damage : {decltype(size){20}, size - 3}) {  // in the key, in the driver's binary
        {
            // Opening for both reading and writing keeps the existing contents; opening for output
            // alone would empty the file.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(static_cast<std::streamoff>(damage));
            f.put('\x7f').put('\x01').put('\x55');
        }
        ShaderProgram program("probe", kVertex, kFragment, &cache);
        // The caller must notice nothing: the program still draws, although its stored binary was
        // unusable.
        EXPECT_EQ(DrawWith(program, {0, 0, 1, 1}), glm::ivec3(0, 0, 255));
        GLuint probe = glCreateProgram();
        EXPECT_TRUE(cache.Load(probe, "probe", sources)) << "relinked from the sources and kept again";
        glDeleteProgram(probe);
    }
}

}  // namespace
