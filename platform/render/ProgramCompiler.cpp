/*
 * Switches a window between its drawing context and a second one kept for compiling. Enter makes
 * the second when needed and marks the frame as used; Leave must follow before drawing goes on.
 * FrameDone clears the mark and drops the context after a frame without an Enter.
 */
#include "platform/render/ProgramCompiler.h"

#include <malloc.h>

#include <SDL.h>

namespace {
ProgramCompiler* g_current = nullptr;
}

ProgramCompiler::ProgramCompiler(SDL_Window* window, void* drawing) : window_(window), drawing_(drawing) {
    g_current = this;
}

ProgramCompiler::~ProgramCompiler() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (g_current == this) g_current = nullptr;
}

ProgramCompiler* ProgramCompiler::current() { return g_current; }

bool ProgramCompiler::Enter() {
    if (!context_) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
        context_ = SDL_GL_CreateContext(window_);  // current once made
        if (!context_) {
            SDL_GL_MakeCurrent(window_, drawing_);
            return false;
        }
    } else if (SDL_GL_MakeCurrent(window_, context_) != 0) {
        SDL_GL_MakeCurrent(window_, drawing_);
        return false;
    }
    usedThisFrame_ = true;
    return true;
}

void ProgramCompiler::Leave() { SDL_GL_MakeCurrent(window_, drawing_); }

void ProgramCompiler::FrameDone() {
    // An Enter in frame 1 keeps the context through that frame's call; with none in frame 2, the
    // next call deletes it.
    if (context_ && !usedThisFrame_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        malloc_trim(0);
    }
    usedThisFrame_ = false;
}
