// The floor of the game's process benchmarks: a bare SDL2 + OpenGL ES 3 program that opens the game's
// window, clears and presents, and does nothing else.
//   bare-window SECONDS    presents for that long (0: exits right after the first present); prints a line
//                          once the first frame is presented
#include <SDL.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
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
