// The floors of the game's process benchmarks: a bare SDL2 + OpenGL ES 3 program that opens the game's
// window, clears and presents, and does nothing else.
//   bare-window SECONDS [draw]
//                          presents for that long (0: exits right after the first present); prints a line
//                          once the first frame is presented; with "draw" each frame also draws one
//                          triangle, so the first frame pays what a software driver spends on its first draw
// Built twice: as bare-window, and as bare-window-with-libraries, which loads the game's libraries (text,
// physics, the store, pictures) as the game does before its main, and uses none of them.
#include <SDL.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

GLuint Shader(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// One triangle in one colour, on a program built once.
void DrawTriangle() {
    static GLuint program = 0, buffer = 0;
    if (!program) {
        program = glCreateProgram();
        glAttachShader(program, Shader(GL_VERTEX_SHADER, "#version 300 es\nlayout(location = 0) in vec2 aPosition;\n"
                                                          "void main() { gl_Position = vec4(aPosition, 0.0, 1.0); }\n"));
        glAttachShader(program, Shader(GL_FRAGMENT_SHADER, "#version 300 es\nprecision mediump float;\n"
                                                            "out vec4 fragColor;\n"
                                                            "void main() { fragColor = vec4(1.0, 0.8, 0.2, 1.0); }\n"));
        glLinkProgram(program);
        const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.0f, 0.5f};
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    }
    glUseProgram(program);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    const bool draw = argc > 2 && std::strcmp(argv[2], "draw") == 0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    const Uint64 start = SDL_GetTicks64();
    bool presented = false;
    do {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        glClearColor(0.3f, 0.5f, 0.8f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (draw) DrawTriangle();
        SDL_GL_SwapWindow(window);
        if (!presented) {
            std::puts("presented");
            std::fflush(stdout);
            presented = true;
        }
        if (seconds > 0) SDL_Delay(16);  // the offscreen driver does not wait for a display
    } while (static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
