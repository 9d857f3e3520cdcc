#pragma once
// ShaderProgram: a linked GLSL ES 3.00 program. Needs a current OpenGL ES 3 context. The program is
// compiled and linked when first used, so that a frame pays only for the programs it draws with (Mesa's
// software renderer takes milliseconds for each). With a ProgramCache, a program whose binary is kept
// there is linked from it, and a program linked from its sources is kept there for the next start. In a
// window, a program is compiled in the ProgramCompiler's context and linked here from its binary.

#include <string>
#include <unordered_map>
#include <vector>

#include <GLES3/gl3.h>

#include "platform/render/ProgramCache.h"


class ShaderProgram {
public:
    // Keeps the sources; the first id(), Use() or Uniform() compiles and links them, and throws
    // std::runtime_error with the compiler's log, naming the program, when they do not build.
    ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource,
                  const ProgramCache* cache = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() {
        Build();
        return program_;
    }
    void Use() { glUseProgram(id()); }
    // The uniform's location (-1 when the program has none of that name), looked up once.
    GLint Uniform(const char* name);

    // Compiles every program made, not yet used and not kept in its cache, in the ProgramCompiler's
    // context and keeps its binary (also in its cache), to be linked from it when first used: the window
    // does this one frame after the first programs were compiled, so that a race's programs are not
    // compiled when its scene is loaded.
    static void CompileAll();

private:
    void Build() {
        if (!program_) Link();
    }
    void Link();
    // Compiles and links the sources in the current context; throws as id() does.
    GLuint CompileAndLink();
    void Precompile();
    // The binary of the program compiled and linked in the ProgramCompiler's context, kept in the cache;
    // empty without a compiler (or binaries).
    ProgramCache::Binary CompileElsewhere();
    GLuint Compile(GLenum type, const std::string& source);
    // What the cache keeps the binary for.
    std::string Sources() const { return vertexSource_ + '\0' + fragmentSource_; }
    std::string name_, vertexSource_, fragmentSource_;
    const ProgramCache* cache_ = nullptr;
    GLuint program_ = 0;
    ProgramCache::Binary compiled_;  // compiled ahead, not linked here yet
    std::unordered_map<std::string, GLint> uniforms_;

    static std::vector<ShaderProgram*>& Unbuilt();
};
