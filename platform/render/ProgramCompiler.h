#pragma once
// ProgramCompiler: an OpenGL ES context of the window's own, beside the one it draws with, in which shader
// programs are compiled and linked; the drawing context then links each from its binary
// (glProgramBinary), as it does from the ProgramCache. What the compiler keeps goes with that context:
// Mesa builds the GLSL compiler's whole library of built-in functions on a context's first compile and
// holds it (about 6 MB) until the context is deleted, and a drawing context that only ever loaded binaries
// never builds it. The compiling context is made when a program is first compiled and deleted once a
// frame has passed without compiling, the allocator's free pages handed back to the system with it, so a
// race's programs compiled on a first launch cost its peak no more than on a later one.
//   if (auto* compiler = ProgramCompiler::current(); compiler && compiler->Enter()) {
//       ...compile, link, glGetProgramBinary...;
//       compiler->Leave();                         // also when compiling throws
//   }
// Main thread only. The context shares nothing with the drawing one (a shared one would keep the
// programs' compiler data alive in the shared objects).
struct SDL_Window;

class ProgramCompiler {
public:
    // For the window's drawing context `drawing`, which is current; becomes current() until destroyed.
    ProgramCompiler(SDL_Window* window, void* drawing);
    ~ProgramCompiler();
    ProgramCompiler(const ProgramCompiler&) = delete;
    ProgramCompiler& operator=(const ProgramCompiler&) = delete;

    // The window's, or null (headless, or a context made by other code).
    static ProgramCompiler* current();

    // Makes the compiling context current, made first when there is none; false (nothing changed) when
    // the driver makes none.
    bool Enter();
    // Makes the drawing context current again.
    void Leave();
    // Once a frame: deletes the compiling context when nothing was compiled since the last call.
    void FrameDone();
    bool holdsContext() const { return context_ != nullptr; }
    bool usedThisFrame() const { return usedThisFrame_; }

private:
    SDL_Window* window_;
    void* drawing_;
    void* context_ = nullptr;
    bool usedThisFrame_ = false;
};
