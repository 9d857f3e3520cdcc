/*
 * Opens the game's SDL window with an OpenGL ES 3 context, or just keeps the requested sizes when
 * headless, and links it to the engine. PumpEvents drains SDL's queue into HandleEvent, which
 * converts keys, mouse and touches to drawable pixels for Input and turns window events into
 * pause, focus and quit calls. Drawing belongs to the RenderSystem, which owns the renderer and
 * calls back into Present to swap, limit queued frames and pace. The null window_ pointer marks
 * headless mode, and the methods that touch SDL or GL test it first. The GL objects depend on the
 * context, so they go before it on every way out.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include <GLES3/gl3.h>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/UiPointerRouter.h"
#include "platform/ui/EventSystem.h"

namespace {

// Digits, letters and function keys are mapped by their distance from the first of the run, so
// KeyCode must keep Alpha0 to Alpha9, A to Z and F1 to F12 contiguous and in order. SDLK_c, for
// example, is SDLK_a + 2 and becomes KeyCode::A + 2. A key without a mapping gives None, which
// HandleEvent drops.
KeyCode ToKeyCode(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the Android back button
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// SDL numbers the buttons left 1, middle 2, right 3, while Input is given left 0, right 1, middle
// 2, so a plain subtraction would swap right and middle. Further buttons give -1, which the caller
// ignores.
int MouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Whether this process holds its own reference to SDL's GL library (see the constructor).
bool g_glLibraryHeld = false;

// Looks at the environment without connecting to anything, and a variable that is set but empty
// counts as no display. A display named here can still fail to open, which is why the constructor
// has a second attempt with the offscreen driver.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

// The steps build on each other: video driver, GL attributes, GL library, window, context, program
// compiler, renderer. An exception from a constructor skips the destructor, so from the window
// onwards failures go through the fail lambda, which undoes what exists so far.
Window::Window(Engine& engine, WindowOptions options) : engine_(engine), options_(std::move(options)) {
    // Sizes start at one pixel or more, so a requested width of 0 becomes 1. In headless mode
    // these values stay as they are; otherwise UpdateSizes replaces them with what SDL really
    // made.
    size_ = drawable_ = glm::ivec2(std::max(1, options_.width), std::max(1, options_.height));
    if (options_.headless) {
        UpdateSizes();
        UiPointerRouter::current();
        return;
    }

    // SDL's video and its GL library, once loaded, stay for the life of the process: SDL unloads the GL
    // driver with the last window, which makes the next window load it all again, and the driver's
    // per-process allocations can then no longer be told apart from leaks. Video is restarted only for a
    // different driver asked for by name.
    bool explicitDriver = !options_.videoDriver.empty() || std::getenv("SDL_VIDEODRIVER");
    if (SDL_WasInit(SDL_INIT_VIDEO) && !options_.videoDriver.empty() && SDL_GetCurrentVideoDriver() &&
        options_.videoDriver != SDL_GetCurrentVideoDriver()) {
        // The library is released while the video driver that loaded it is still up. Clearing the
        // flag makes the code below load it again for the new driver.
        if (g_glLibraryHeld) SDL_GL_UnloadLibrary();
        g_glLibraryHeld = false;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The option wins over the environment because of the override priority. With neither set
        // and no display, offscreen is chosen before the first attempt, which spares a start that
        // would fail.
        if (!options_.videoDriver.empty())
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options_.videoDriver.c_str(), SDL_HINT_OVERRIDE);
        else if (!explicitDriver && !HasDisplay())
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            // Kept as a copy because the second attempt overwrites SDL's error text, and the final
            // message reports both causes.
            std::string first = SDL_GetError();
            if (explicitDriver) throw WindowError("no video: " + first);
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
                throw WindowError("no video: " + first + "; offscreen: " + SDL_GetError());
        }
    }
    driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // Asked for before the library is loaded: with an EGL driver SDL loads the library of the profile
    // asked for (OpenGL ES's, which the game links), else desktop OpenGL's and GLX's besides.
    SDL_GL_ResetAttributes();
    // These attributes are global to SDL and are read when the window and context are created, so
    // setting them later would have no effect on this window.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // No depth buffer: the 3D view is drawn in a picture of its own (GlRenderer), and the software
    // renderer would hold one of the window's size all the same.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Later windows in the same process skip this, as the first one's reference is still held. A
    // failure here throws directly, since this object has made nothing yet that needs undoing.
    if (!g_glLibraryHeld) {
        if (SDL_GL_LoadLibrary(nullptr) != 0)
            throw WindowError(std::string("no OpenGL library: ") + SDL_GetError() + " (video driver " + driver_ + ")");
        g_glLibraryHeld = true;
    }

    // Always throws, so the code after each call may rely on the thing just checked. The pointers
    // are cleared after the release, and the compiler goes before the context and the context
    // before the window.
    auto fail = [&](const std::string& what) {
        // The message is put together before the cleanup, whose own SDL calls could change the
        // error text.
        std::string message = what + ": " + SDL_GetError() + " (video driver " + driver_ + ")";
        compiler_.reset();
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        context_ = nullptr;
        window_ = nullptr;
        throw WindowError(message);
    };
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait");
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options_.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.x, size_.y,
                               flags);
    if (!window_) fail("the window cannot be made");
    if (!options_.icon.empty()) {
        PngFile::Picture icon;
        std::string error;
        // A missing or broken icon is not worth failing for: the window goes on without one.
        if (PngFile::Read(options_.icon, icon, error)) {
            // The surface borrows the pixels of icon.rgba instead of copying them, so icon has to
            // outlive it; both end within this block. The pitch is four bytes per pixel, for
            // example 256 bytes for a row 64 pixels wide.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.rgba.data(), icon.width, icon.height, 32,
                                                                      icon.width * 4, SDL_PIXELFORMAT_RGBA32);
            if (surface) SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        } else {
            std::fprintf(stderr, "window: no icon: %s\n", error.c_str());
        }
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) fail("no OpenGL ES 3.0 context");
    // Creating the context also made it current, which glGetString needs. A string such as "OpenGL
    // ES 3.2 ..." passes, while a desktop one such as "4.6 ..." is refused even though SDL
    // reported success.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos)
        fail(std::string("the context is not OpenGL ES 3 (") + (version ? version : "no version") + ")");
    // Needs window_, driver_ and a current context, so it cannot move further up.
    SetVsync(options_.vsync);
    compiler_ = std::make_unique<ProgramCompiler>(window_, context_);

    std::unique_ptr<GlRenderer> renderer;
    try {
        renderer = std::make_unique<GlRenderer>();
    } catch (const std::exception& e) {
        // The fail lambda appends SDL's error text, so the exception's message is stored there
        // first. The "%s" keeps percent signs in that message from being read as formatting.
        SDL_SetError("%s", e.what());
        fail("the renderer does not start");
    }
    // The plain pointer is taken before ownership moves to the RenderSystem. The callback holds
    // this window's address, so the window must stay where it is, which the deleted copy
    // operations ensure.
    renderer_ = renderer.get();
    RenderSystem::current().SetRenderer(std::move(renderer), [this] { Present(); });
    UiPointerRouter::current();
    UpdateSizes();
}

// Headless windows own nothing and return at once. Otherwise the context is made current first,
// because another window's may be, and GL deletions act on the current one.
Window::~Window() {
    if (!window_) return;
    SDL_GL_MakeCurrent(window_, context_);
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    // The engine reference is followed only once EngineAlive has confirmed it, so a window that
    // outlives its engine still releases its own GL and SDL objects.
    if (EngineAlive())
        if (auto* system = engine_.FindService<RenderSystem>()) system->SetRenderer(nullptr);
    compiler_.reset();
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

// Compares addresses and does not read through engine_, so the question can be asked when that
// engine no longer exists.
bool Window::EngineAlive() const { return Engine::exists() && &Engine::current() == &engine_; }

std::string Window::rendererName() const { return renderer_ ? renderer_->name() : "null"; }

// Reads the sizes anew instead of trusting an event's numbers. When minimised, the members take
// the empty size but the RenderSystem and EventSystem keep the last usable one.
void Window::UpdateSizes() {
    if (window_) {
        SDL_GetWindowSize(window_, &size_.x, &size_.y);
        SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    }
    if (drawable_.x <= 0 || drawable_.y <= 0) return;  // minimised
    RenderSystem::current().SetScreenSize(drawable_);
    EventSystem::current().SetScreenSize(glm::vec2(drawable_));
}

// Mouse events come in window coordinates, which differ from pixels on high-density screens. With
// a window of 540 x 960 and a drawable of 1080 x 1920, (100, 200) becomes (200, 400). A zero
// window size gives a scale of 1 instead of a division by zero.
glm::vec2 Window::WindowToPixels(float x, float y) const {
    glm::vec2 scale(size_.x > 0 ? static_cast<float>(drawable_.x) / static_cast<float>(size_.x) : 1.0f,
                    size_.y > 0 ? static_cast<float>(drawable_.y) / static_cast<float>(size_.y) : 1.0f);
    return glm::vec2(x, y) * scale;
}

// SDL's finger ids can be any large number, so each finger down is given a small id that it keeps
// until it lifts. With ids 0 and 2 held, a new finger gets 1. Without create, an unknown finger
// gives -1.
int Window::FingerIndex(long long sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    // The lowest id no finger holds now.
    int id = 0;
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [finger, index] : fingers_)
            if (index == id) taken = true;
        // Leaves before the loop's increment, which would otherwise step past the free id just
        // found.
        if (!taken) break;
    }
    fingers_.emplace(sdlFinger, id);
    return id;
}

// Several events can report the same change, such as minimised and hidden together. The early
// return passes each change to the engine once.
void Window::SetPausedState(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Nothing is drawn while the window is away (on Android its surface is gone).
    RenderSystem::current().drawEachFrame = !paused;
    engine_.SetPaused(paused);
}

// The queue is emptied before the quit flag is read, so a quit found in this pass ends the
// caller's loop without another frame.
bool Window::PumpEvents() {
    if (window_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    return !engine_.quitRequested();
}

// Keeps no event for later: each is passed on at once to Input or the engine, or ignored.
void Window::HandleEvent(const SDL_Event& e) {
    Input& input = Input::current();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // Closing the last window makes SDL send a quit event too, so the flag is tested to
            // ask the engine just once.
            if (!engine_.quitRequested()) engine_.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Pausing follows the event sent before the app leaves and resuming the one sent after
            // it is back, so drawing stays off for the whole time between.
            SetPausedState(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPausedState(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_) {
                        focused_ = true;
                        engine_.SetFocus(true);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focused_) {
                        focused_ = false;
                        // Held input is let go before the engine hears of the lost focus. The
                        // fingers_ map is left alone, so a finger lifted later still finds its id
                        // and frees it.
                        input.ReleaseAll();
                        engine_.SetFocus(false);
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetPausedState(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    SetPausedState(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    // SDL can send both events for one resize. The second call then reads the same
                    // sizes again.
                    UpdateSizes();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    if (!engine_.quitRequested()) engine_.Quit();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN: {
            KeyCode k = ToKeyCode(e.key.keysym.sym);
            if (k != KeyCode::None) input.KeyPressed(k, e.key.repeat != 0);
            break;
        }
        case SDL_KEYUP: {
            KeyCode k = ToKeyCode(e.key.keysym.sym);
            if (k != KeyCode::None) input.KeyReleased(k);
            break;
        }
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. Passing them on would count one finger
            // twice, as a touch and as a mouse.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.MouseMoved(WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches arrive as touches
            int button = MouseButton(e.button.button);
            if (button < 0) break;
            glm::vec2 at = WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.MouseButtonPressed(button, at);
            else
                input.MouseButtonReleased(button, at);
            break;
        }
        case SDL_MOUSEWHEEL:
            // With flipped scrolling SDL reports the opposite sign, so -1.5 is turned back into
            // 1.5. The precise value keeps the fractions that trackpads send.
            if (e.wheel.which != SDL_TOUCH_MOUSEID)
                input.MouseWheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window from 0 to 1, so they are scaled by the
            // drawable directly and not through WindowToPixels: (0.5, 0.25) on 1080 x 1920 is
            // (540, 480).
            glm::vec2 at = glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(drawable_);
            // Only a finger down may claim an id; a move or lift from a finger that never went
            // down here is dropped.
            int id = FingerIndex(static_cast<long long>(e.tfinger.fingerId), e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input.TouchBegan(id, at);
            } else if (e.type == SDL_FINGERMOTION) {
                input.TouchMoved(id, at);
            } else {
                input.TouchEnded(id, at);
                // Erased after the end is reported, which frees the id for the next finger.
                fingers_.erase(static_cast<long long>(e.tfinger.fingerId));
            }
            break;
        }
        default:
            break;
    }
}

// Runs after the frame's drawing. The compiler's bookkeeping comes before the early return, so
// frames that are not swapped count for it as well.
void Window::Present() {
    if (!window_) return;
    // The frame after the first programs were compiled compiles all the others while the compiling
    // context is still there (the splash's frames wait anyway), each linked here when first drawn with;
    // the frame after that deletes the context.
    if (compiler_->holdsContext() && !compiler_->usedThisFrame()) ShaderProgram::CompileAll();
    compiler_->FrameDone();
    // A picture drawn as it was is not presented again: the screen shows it already.
    if (renderer_ && renderer_->unchanged()) {
        // A skipped swap does not wait for the display, so without this pause a still picture
        // would let the main loop spin at full speed.
        Pace();
        return;
    }
    SDL_GL_SwapWindow(window_);
    // At most one frame waits to be drawn: a software renderer that falls behind would otherwise queue
    // frame after frame, each holding its own copies of the per-frame buffers.
    if (frameFence_) {
        // This fence belongs to the previously swapped frame. The flush bit makes sure it reaches
        // the GPU, and the timeout of 1,000,000,000 ns (one second) keeps a stuck driver from
        // hanging the game.
        auto fence = static_cast<GLsync>(frameFence_);
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
        glDeleteSync(fence);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    Pace();
}

void Window::Pace() {
    if (!vsync_) return;
    // The steady clock does not jump when the system time is changed, which would upset the
    // spacing between frames.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (double wait = pacer_.AfterPresent(now); wait > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

// Sets the swap interval and then rebuilds the pacer from what took effect, so timing starts
// afresh with each call. A headless window ignores it and keeps vsync_ false.
void Window::SetVsync(bool on) {
    if (!window_) return;
    // Adaptive sync first, then plain; drivers without a swap interval (offscreen) just ignore it.
    if (on) {
        if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    vsync_ = on;
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // Stays 0 when the display or its mode cannot be read, which leaves the rate to the pacer.
    const double refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    // The offscreen driver presents into memory: nothing there waits for a display.
    const bool swapWaits = driver_ != "offscreen" && SDL_GL_GetSwapInterval() != 0;
    pacer_ = FramePacer(refresh, swapWaits);
}

void Window::Finish() {
    if (window_) glFinish();
}

// Draws a fresh frame instead of reading the last one, since the contents of the back buffer are
// undefined after a swap. The size returned is the drawable's, not the window's.
bool Window::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size, std::string* error) {
    auto failWith = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!window_) return failWith("a headless window has no pixels");
    SDL_GL_MakeCurrent(window_, context_);
    RenderSystem& system = RenderSystem::current();
    // Without this the renderer could find the picture unchanged and leave out the drawing that is
    // about to be read.
    if (renderer_) renderer_->RedrawNext();
    system.Draw();
    size = drawable_;
    if (!system.renderer().ReadPixels(size, rgba)) return failWith("the picture cannot be read back");
    return true;
}

// ReadPixels fills in the error for its own failures. A failed write reports through a local
// string first, because the caller may have passed no error pointer.
bool Window::SaveScreenshot(const std::string& path, std::string* error) {
    PngFile::Picture picture;
    glm::ivec2 size;
    if (!ReadPixels(picture.rgba, size, error)) return false;
    picture.width = size.x;
    picture.height = size.y;
    std::string why;
    if (PngFile::Write(path, picture, why)) return true;
    if (error) *error = why;
    return false;
}
