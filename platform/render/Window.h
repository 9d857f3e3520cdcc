#pragma once
// Window: the game's window with its OpenGL ES 3 context, or nothing at all in headless mode.
//
//     Engine engine({.manualClock = false});
//     Window window(engine, {.width = 540, .height = 960});
//     while (window.PumpEvents()) engine.Frame();      // each frame draws and presents in its Render phase
//     window.SaveScreenshot("shot.png");
//
// A window installs its renderer in the engine's RenderSystem, tells the RenderSystem and the UI's
// EventSystem the drawable size (also after every resize), and routes the pointer to the UI. PumpEvents
// feeds mouse, touch and keys into Input (pixels of the drawable, origin top-left) and turns window
// events into application events: focus lost / gained -> engine.SetFocus(false / true), minimised or sent
// to the background -> engine.SetPaused(true) and back -> SetPaused(false), close or quit ->
// engine.Quit(). Losing focus also releases every held key and pointer; while paused nothing is drawn.
//
// Headless mode opens no window and starts no video: the RenderSystem keeps its NullRenderer, sizes are
// the requested ones, PumpEvents only reports whether the engine wants to quit, and screenshots fail.
//
// Without a display (no X server), SDL's "offscreen" video driver (EGL) is used, so windows and
// screenshots work on servers and in CI; SDL_VIDEODRIVER or `videoDriver` choose a driver explicitly.
//
// Frame rate. With vsync asked for, a frame is presented at most once per refresh of the display (60 Hz
// when the display does not say): where the swap does not wait for the display (the offscreen driver, a
// swap interval that cannot be set, a display that ignores it) Present sleeps until the frame's slot
// (see FramePacer). Without vsync, frames follow as fast as they are drawn.
// Destroy the window before its engine.

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <memory>

#include <glm/glm.hpp>

#include "platform/render/FramePacer.h"
#include "platform/render/ProgramCompiler.h"

class Engine;
class GlRenderer;
struct SDL_Window;
union SDL_Event;

struct WindowOptions {
    std::string title = "Window";
    int width = 540;  // window size; the drawable may have more pixels on high-density screens
    int height = 960;
    bool headless = false;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;
    std::string videoDriver;  // empty: SDL_VIDEODRIVER or SDL's choice, else "offscreen"
    std::string icon;         // a PNG shown as the window's icon; empty: none (one that cannot be read is told once)
};

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Window {
public:
    // Throws WindowError saying why when no window or OpenGL ES 3 context can be made.
    explicit Window(Engine& engine, WindowOptions options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool headless() const { return window_ == nullptr; }
    // Window size in screen coordinates, and the drawable's size in pixels.
    glm::ivec2 size() const { return size_; }
    glm::ivec2 drawableSize() const { return drawable_; }
    // The SDL video driver in use ("x11", "wayland", "offscreen", ...), empty when headless.
    const std::string& videoDriver() const { return driver_; }
    // The OpenGL renderer's name (e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"), "null" when headless.
    std::string rendererName() const;
    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

    // Handles every pending window event; false once the engine has been asked to quit.
    bool PumpEvents();
    // Handles one event (PumpEvents' work; tests give synthetic events here).
    void HandleEvent(const SDL_Event& event);

    // Shows the picture drawn last (the RenderSystem calls it after each frame's drawing).
    void Present();
    void SetVsync(bool on);
    // Whether Present sleeps to hold the display's refresh rate (vsync asked for but not in effect).
    bool pacing() const { return vsync_ && pacer_.pacing(); }
    // Waits until the GPU has finished drawing (for timing).
    void Finish();

    // Draws the current state of the scene and UI, reads it back (RGBA, top row first) and does not
    // present it. False with `error` set when headless or when reading fails.
    bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size, std::string* error = nullptr);
    // The same picture written as a PNG file.
    bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

private:
    void UpdateSizes();
    // Sleeps to the next frame's slot when pacing.
    void Pace();
    void SetPausedState(bool paused);
    int FingerIndex(long long sdlFinger, bool create);
    glm::vec2 WindowToPixels(float x, float y) const;
    bool EngineAlive() const;

    Engine& engine_;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<ProgramCompiler> compiler_;  // shader programs are compiled in its context
    GlRenderer* renderer_ = nullptr;  // owned by the RenderSystem
    void* frameFence_ = nullptr;      // marks the end of the last presented frame's drawing
    std::string driver_;
    glm::ivec2 size_{0}, drawable_{0};
    bool focused_ = true;
    bool paused_ = false;
    std::unordered_map<long long, int> fingers_;
    bool vsync_ = false;
    FramePacer pacer_{FramePacer::DefaultRefreshHz, true};
};
