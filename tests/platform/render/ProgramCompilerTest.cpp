// Shader programs compiled in the window's compiling context and linked into the drawing one from their
// binaries, on Mesa through SDL's offscreen driver.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "OffscreenFixture.h"
#include "ProbeProgram.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/ProgramCompiler.h"
#include "platform/render/ShaderProgram.h"

namespace {

class ProgramCompilerTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        if (IsSkipped()) return;
        compiler = ProgramCompiler::current();
        ASSERT_NE(compiler, nullptr) << "a window has a compiler";
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        if (formats == 0) GTEST_SKIP() << "this OpenGL ES driver gives no program binaries";
        drawing = SDL_GL_GetCurrentContext();
        while (compiler->holdsContext()) window->Present();
    }

    ProgramCompiler* compiler = nullptr;
    SDL_GLContext drawing = nullptr;
};

TEST_F(ProgramCompilerTest, ProgramsCompiledInTheirOwnContextDrawAndTheContextGoesAFrameAfterTheLastCompile) {
    ShaderProgram drawn("drawn", kProbeVertex, kProbeFragment);
    ShaderProgram later("later", kProbeVertex, std::string(kProbeFragment) + "// another program\n");
    EXPECT_EQ(DrawProbe(drawn, {1, 0, 0, 1}), glm::ivec3(255, 0, 0));
    EXPECT_EQ(SDL_GL_GetCurrentContext(), drawing) << "drawn in the drawing context";
    EXPECT_TRUE(compiler->holdsContext());

    window->Present();  // the frame that compiled
    EXPECT_TRUE(compiler->holdsContext());
    window->Present();  // compiles the program not drawn with yet
    EXPECT_TRUE(compiler->holdsContext());
    window->Present();  // nothing compiled since
    EXPECT_FALSE(compiler->holdsContext()) << "deleted once a frame passed without compiling";

    EXPECT_EQ(DrawProbe(later, {0, 1, 0, 1}), glm::ivec3(0, 255, 0));
    EXPECT_FALSE(compiler->holdsContext()) << "built before it was drawn with";
    ShaderProgram again("again", kProbeVertex, std::string(kProbeFragment) + "// a third\n");
    EXPECT_EQ(DrawProbe(again, {0, 0, 1, 1}), glm::ivec3(0, 0, 255));
    EXPECT_TRUE(compiler->holdsContext()) << "made again for the next compile";
}

// Compiling ahead leaves alone a program whose binary the cache keeps: it is linked from there when
// first drawn with, and the compiling context is not kept for it.
TEST_F(ProgramCompilerTest, AProgramTheCacheKeepsIsNotCompiledAhead) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("tw_ahead_" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    const ProgramCache cache(folder);
    const std::string keptSource = std::string(kProbeFragment) + "// kept\n";
    {
        ShaderProgram first("kept", kProbeVertex, keptSource, &cache);
        EXPECT_EQ(DrawProbe(first, {1, 0, 0, 1}), glm::ivec3(255, 0, 0));
    }
    while (compiler->holdsContext()) window->Present();
    ShaderProgram kept("kept", kProbeVertex, keptSource, &cache);
    ShaderProgram drawn("drawn", kProbeVertex, std::string(kProbeFragment) + "// not kept\n", &cache);
    EXPECT_EQ(DrawProbe(drawn, {0, 1, 0, 1}), glm::ivec3(0, 255, 0));
    window->Present();  // the frame that compiled
    window->Present();  // compiles ahead what the cache does not keep: nothing
    EXPECT_FALSE(compiler->holdsContext()) << "nothing was compiled ahead";
    EXPECT_EQ(DrawProbe(kept, {0, 0, 1, 1}), glm::ivec3(0, 0, 255));
    EXPECT_FALSE(compiler->holdsContext()) << "linked from the cache";
    std::filesystem::remove_all(folder);
}

TEST_F(ProgramCompilerTest, AProgramThatDoesNotCompileIsNamedAndTheDrawingContextStaysCurrent) {
    ShaderProgram broken("broken", kProbeVertex, "#version 300 es\nvoid main() { nonsense; }\n");
    try {
        broken.id();
        ADD_FAILURE() << "a broken program throws";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'broken'"), std::string::npos) << e.what();
    }
    EXPECT_EQ(SDL_GL_GetCurrentContext(), drawing);
    ShaderProgram fine("fine", kProbeVertex, kProbeFragment);
    EXPECT_EQ(DrawProbe(fine, {1, 1, 0, 1}), glm::ivec3(255, 255, 0));
}

}  // namespace
