/*
 * Builds GL programs from GLSL text as late as possible. A new program lists itself in Unbuilt;
 * then either CompileAll reaches it and leaves a binary in compiled_, or its first use calls Link.
 * Link tries the cache unless compiled_ is already filled, then a binary from the
 * ProgramCompiler's context, and last a compile in the current context. Whichever route succeeds
 * sets program_, which later uses return at once.
 */
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/render/ProgramCache.h"
#include "platform/render/ProgramCompiler.h"

GLuint ShaderProgram::Compile(GLenum type, const std::string& source) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so log.data() is a valid, empty string when the driver reports
        // a length of 0.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("shader program '" + name_ + "': the " +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource,
                             const ProgramCache* cache)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      cache_(cache) {
    // The list holds plain pointers: the class cannot be copied, and the destructor takes out a
    // program that was never built.
    Unbuilt().push_back(this);
}

std::vector<ShaderProgram*>& ShaderProgram::Unbuilt() {
    static std::vector<ShaderProgram*> programs;
    return programs;
}

void ShaderProgram::CompileAll() {
    while (!Unbuilt().empty()) Unbuilt().back()->Precompile();
}

void ShaderProgram::Precompile() {
    // Taken off the list before anything can return or throw: CompileAll loops until the list is
    // empty and would otherwise meet the same program for ever.
    std::erase(Unbuilt(), this);
    // One the cache holds is linked from there when first used, not compiled again.
    if (program_ || !compiled_.bytes.empty() || (cache_ && cache_->Holds(name_, Sources())))
        return;
    compiled_ = CompileElsewhere();
}

ProgramCache::Binary ShaderProgram::CompileElsewhere() {
    ProgramCache::Binary binary;
    ProgramCompiler* compiler = ProgramCompiler::current();
    if (!compiler || !compiler->Enter()) return binary;
    try {
        const GLuint built = CompileAndLink();
        binary = ProgramCache::BinaryOf(built);
        // The name belongs to the compiling context, so it is deleted before Leave; only the
        // binary's bytes cross over to the drawing context.
        glDeleteProgram(built);
    } catch (...) {
        // The drawing context has to be current again before the error reaches a caller that may
        // go on drawing.
        compiler->Leave();
        throw;
    }
    compiler->Leave();
    if (cache_) cache_->Store(binary, name_, Sources());
    return binary;
}

// When the sources do not build, the exception leaves program_ at 0, so the next use tries again
// from the start.
void ShaderProgram::Link() {
    std::erase(Unbuilt(), this);
    const std::string sources = Sources();
    if (cache_ && compiled_.bytes.empty()) {
        GLuint cached = glCreateProgram();
        if (cache_->Load(cached, name_, sources)) {
            program_ = cached;
            return;
        }
        glDeleteProgram(cached);
    }
    if (compiled_.bytes.empty()) compiled_ = CompileElsewhere();
    if (!compiled_.bytes.empty()) {
        GLuint loaded = glCreateProgram();
        glProgramBinary(loaded, compiled_.format, compiled_.bytes.data(), static_cast<GLsizei>(compiled_.bytes.size()));
        // Emptied whether or not the link succeeds: the bytes are not needed once loaded, and a
        // refused binary is not tried twice.
        compiled_ = {};
        GLint linked = 0;
        glGetProgramiv(loaded, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE) {
            program_ = loaded;
            return;
        }
        // A driver may refuse a binary; the sources are then compiled below.
        glDeleteProgram(loaded);
    }
    // No compiling context of the window's (or a driver that gives no binaries): compiled here.
    program_ = CompileAndLink();
    if (cache_) cache_->Store(ProgramCache::BinaryOf(program_), name_, sources);
}

GLuint ShaderProgram::CompileAndLink() {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = 0;
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource_);
    } catch (...) {
        // Compile deletes only the shader that failed, so the finished vertex shader is released
        // here.
        glDeleteShader(vs);
        throw;
    }
    GLuint program = glCreateProgram();
    // The hint takes effect at the next link, so it must be set before glLinkProgram.
    glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Detached, the shaders are deleted now rather than with the program.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error("shader program '" + name_ + "' does not link: " + log.data());
    }
    return program;
}

ShaderProgram::~ShaderProgram() {
    // Link has already taken a built program off the list, so only an unbuilt one is searched for.
    if (!program_) std::erase(Unbuilt(), this);
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id(), name);
    // A location of -1 is kept too, so a name the program lacks is also asked of the driver only
    // once.
    uniforms_.emplace(name, location);
    return location;
}
