#pragma once
// The floor of the in-process window benchmarks: a bare SDL2 + OpenGL ES 3 window of the given size on
// SDL's offscreen driver that clears, draws one triangle and presents, nothing else (what any program
// that draws pays on the software renderer). Paced, it sleeps after each present as the game's window
// does (FramePacer at 60 Hz).
#include <SDL.h>

#include <GLES3/gl3.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/render/FramePacer.h"

class BareGlWindow {
public:
    BareGlWindow(int width, int height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!context_) {
            std::string error = SDL_GetError();
            if (window_) SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error(error);
        }
        program_ = glCreateProgram();
        glAttachShader(program_, Shader(GL_VERTEX_SHADER, "#version 300 es\nlayout(location = 0) in vec2 aPosition;\n"
                                                           "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n"));
        glAttachShader(program_, Shader(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float;\n"
                                                             "out vec4 fragColor;\n"
                                                             "void main() { fragColor = vec4(1.0, 0.8, 0.2, 1.0); }\n"));
        glLinkProgram(program_);
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
        glGenBuffers(1, &buffer_);
        glBindBuffer(GL_ARRAY_BUFFER, buffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    ~BareGlWindow() {
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BareGlWindow(const BareGlWindow&) = delete;
    BareGlWindow& operator=(const BareGlWindow&) = delete;

    // One frame: events, clear, the triangle, present and wait for it; paced: then sleep to the next slot.
    void Frame(bool paced) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.3f, 0.5f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glUseProgram(program_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        SDL_GL_SwapWindow(window_);
        glFinish();
        if (paced) {
            const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
            std::this_thread::sleep_for(std::chrono::duration<double>(pacer_.AfterPresent(now)));
        }
    }

private:
    static GLuint Shader(GLenum type, const char* source) {
        GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint program_ = 0, buffer_ = 0;
    FramePacer pacer_{FramePacer::DefaultRefreshHz, false};
};
