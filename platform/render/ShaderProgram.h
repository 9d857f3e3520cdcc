#pragma once
// ShaderProgram: a linked GLSL ES 3.00 program. Needs a current OpenGL ES 3 context.

#include <string>
#include <unordered_map>

#include <GLES3/gl3.h>

class ShaderProgram {
public:
    // Compiles and links; throws std::runtime_error with the compiler's log, naming the program.
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    // The uniform's location (-1 when the program has none of that name), looked up once.
    GLint Uniform(const char* name);

private:
    GLuint Compile(GLenum type, const char* source);
    std::string name_;
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};
