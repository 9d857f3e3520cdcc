/*
 * Builds a GL program from a cached binary or from its sources and remembers its uniform
 * locations. The first use calls Link, which tries the cache, then compiles and links the sources
 * and hands the result to the cache. A failed build throws and leaves program_ at 0, so the next
 * use tries again.
 */
#include "platform/render/ShaderProgram.h"

#include <stdexcept>
#include <vector>

#include "platform/render/ProgramCache.h"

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
        // The length counts the closing zero. Without a log, the single zero byte still makes
        // data() a valid empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error("shader program '" + name_ + "': the " +
                                 (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 " shader does not compile: " + log.data());
    }
    return shader;
}

// The cache is not owned and is first used by Link, so it must live at least until then.
ShaderProgram::ShaderProgram(std::string name, std::string vertexSource, std::string fragmentSource,
                             const ProgramCache* cache)
    : name_(std::move(name)),
      vertexSource_(std::move(vertexSource)),
      fragmentSource_(std::move(fragmentSource)),
      cache_(cache) {}

void ShaderProgram::Link() {
    // The zero byte marks where the vertex source ends; without it "ab" + "c" and "a" + "bc" would
    // give the same key.
    const std::string sources = vertexSource_ + '\0' + fragmentSource_;
    if (cache_) {
        GLuint cached = glCreateProgram();
        if (cache_->Load(cached, name_, sources)) {
            program_ = cached;
            return;
        }
        glDeleteProgram(cached);
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource_);
    GLuint fs = 0;
    // If the fragment shader throws, the vertex shader must be freed here, as nothing else holds
    // its handle.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragmentSource_);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    program_ = glCreateProgram();
    // The hint applies to a later link, so it has to come before glLinkProgram.
    if (cache_) glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Shaders that are still attached are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program_);
        program_ = 0;
        throw std::runtime_error("shader program '" + name_ + "' does not link: " + log.data());
    }
    if (cache_) cache_->Store(program_, name_, sources);
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = glGetUniformLocation(id(), name);
    // A -1 is stored too, so a missing name also costs a single lookup. Locations stay valid
    // because a built program is not linked again.
    uniforms_.emplace(name, location);
    return location;
}
