#pragma once
// ShaderProgram: a linked GLSL ES 3.00 program. Needs a current OpenGL ES 3 context. The program is
// compiled and linked when first used, so that a frame pays only for the programs it draws with (Mesa's
// software renderer takes milliseconds for each). With a ProgramCache, a program whose binary is kept
// there is linked from it, and a program linked from its sources is kept there for the next start.

#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

class ProgramCache;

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

private:
    void Build() {
        if (!program_) Link();
    }
    void Link();
    GLuint Compile(GLenum type, const std::string& source);
    std::string name_, vertexSource_, fragmentSource_;
    const ProgramCache* cache_ = nullptr;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};
