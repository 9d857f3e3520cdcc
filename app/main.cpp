// The game: a window on SDL2 + OpenGL ES 3, or headless on the manual clock; see GameOptions.h.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <thread>

#include "app/Autoplay.h"
#include "app/DataDirLock.h"
#include "app/EventReport.h"
#include "app/FeedbackDevices.h"
#include "app/FrameworkSetup.h"
#include "app/GameOptions.h"
#include "app/GameState.h"
#include "app/GuardedRun.h"
#include "app/RaceLog.h"
#include "app/SaveNotice.h"
#include "app/StopSignal.h"
#include "app/Version.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/WindowSize.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/device/ContentFolder.h"
#include "platform/device/MemoryPressure.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PrivateFolder.h"
#include "platform/host/EventOutbox.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "scenes/ContentError.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelContent.h"

namespace {

// Thrown at the end of a headless frame once SIGINT or SIGTERM has come.
struct Stopped {};

// A non-empty SDL_VIDEODRIVER is enough by itself, so a run with SDL's dummy driver still takes
// the window path without X or Wayland. A variable set to an empty string counts as unset. Only
// the environment is looked at, so creating the window can still fail later.
bool HasDisplay() {
    if (const char* driver = std::getenv("SDL_VIDEODRIVER"); driver && *driver) return true;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Desktop keys: 1-4 pick a form, Space plays or continues, R restarts, Esc quits.
void HandleKeys(Engine& engine, Autoplay& helper) {
    Input& input = Input::current();
    if (input.GetKeyDown(KeyCode::Escape)) engine.Quit();
    if (input.GetKeyDown(KeyCode::Space)) helper.PressNextScreenButton();
    auto race = RunnerControllerManager::Instance;
    const KeyCode digits[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    // Key 1 presses button 0 and key 4 presses button 3. A digit beyond the race's buttons does
    // nothing, nor does any digit while there is no race.
    for (size_t i = 0; i < 4; ++i)
        if (input.GetKeyDown(digits[i]) && race && i < race->animalOptionBtns.size()) {
            auto& b = race->animalOptionBtns[i];
            // The key goes through the event system like a press on the button, and a button
            // hidden with any of its parents is left alone.
            if (b && b->Button && b->Button->gameObject().activeInHierarchy())
                EventSystem::current().Press(b->Button->gameObject());
        }
    if (input.GetKeyDown(KeyCode::R)) {
        auto ui = UIManager::Instance;
        if (ui && ui->RestartBtn && ui->RestartBtn->activeInHierarchy()) EventSystem::current().Press(*ui->RestartBtn);
    }
}

}  // namespace

// Returns the process exit code: 2 for a bad command line or script, 1 when the data folder,
// content or window fails, 128 plus the number after a signal, otherwise the script's own code or
// 0. Help, version and events return before the lock on the data folder is taken here.
static int Play(int argc, char** argv) {
    std::string error;
    auto parsed = GameOptions::Parse(argc, argv, error);
    // The profile names in the text are read from the content folder, so --help together with
    // --content lists that folder's profiles. After a failed parse there are no options to ask,
    // hence the empty string and the default folder.
    auto usage = [&](const std::string& contentDir) {
        return GameOptions::Usage(FrameworkSetup::ProfileNames(contentDir.empty() ? ContentFolder::Path()
                                                                                  : std::filesystem::path(contentDir)));
    };
    if (!parsed) {
        std::fprintf(stderr, "tarnwick: %s\n%s", error.c_str(), usage("").c_str());
        return 2;
    }
    GameOptions o = *parsed;
    if (o.help) {
        std::fputs(usage(o.contentDir).c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tarnwick %s (commit %s)\n", Version::Number, Version::Commit);
        return 0;
    }
    if (o.events) {
        const int printed = PrintEvents(DataFolder(o), stdout);
        // The HTML report is written only after the events printed without error; otherwise the
        // printing's code is the exit code.
        if (printed != 0 || o.report.empty()) return printed;
        const std::string html =
            EventReport::Html(EventOutbox::ReadEvents(DataFolder(o)), EventOutbox::ReadRejects(DataFolder(o)),
                              EventOutbox::ReadLoads(DataFolder(o)), DataFolder(o));
        if (!EventReport::Write(o.report, html, error)) {
            std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
            return 1;
        }
        std::printf("report: %s\n", (std::filesystem::path(o.report) / "index.html").c_str());
        return 0;
    }
    if (!o.headless && !HasDisplay()) {
        o.headless = true;
        o.autoplay = true;
        // Zero levels means no limit, which would keep an unattended game running forever, so it
        // becomes 3. A count given by the player, say 5, is kept.
        if (o.levels == 0) o.levels = 3;
        std::fprintf(stderr,
                     "tarnwick: no display found (DISPLAY and WAYLAND_DISPLAY are unset), so the game plays "
                     "%d level(s) by itself, headless\n",
                     o.levels);
    }

    std::unique_ptr<PreferenceStore> store;
    DataDirLock lock;
    try {
        const std::string path = PreferenceStore::DefaultPath(o.dataDir);
        // The lock comes before the store is opened: when it cannot be had, the run ends here
        // without having touched the preference file.
        if (!lock.Acquire(std::filesystem::path(path).parent_path().string(), error)) {
            std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
            return 1;
        }
        // The game's own folder, made readable by all by an earlier build, becomes the player's alone (a
        // folder given with --data-dir keeps its mode: it may be one the player shares on purpose).
        if (o.dataDir.empty()) PrivateFolder::MakePrivate(std::filesystem::path(path).parent_path());
        store = PreferenceStore::OpenFile(path);
    } catch (const PreferenceStoreError& e) {
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        return 1;
    }
    // A recovery message does not stop the start; the game goes on with the store as it was
    // opened.
    if (!store->recovery().empty()) std::fprintf(stderr, "tarnwick: %s\n", store->recovery().c_str());
    // Only a raw pointer is handed over, and the unique_ptr above stays the owner. The pointer is
    // cleared further down, after the engine is gone and before the store is closed.
    PreferenceStore::SetCurrent(store.get());

    LevelContent content;
    ScreenContent screens;
    FrameworkSetup framework;
    try {
        std::filesystem::path dir =
            o.contentDir.empty() ? ContentLoader::ContentDirectory() : std::filesystem::path(o.contentDir);
        content = LevelContent::Load(dir);
        screens = ScreenContent::Load(dir / "ui" / "screens.json");
        framework = FrameworkSetup::Load(o, dir);
    } catch (const FlagError& e) {
        // Handlers are tried in order, so a flag error is met here first and keeps its own exit
        // code, while other runtime errors are reported as unusable content.
        std::fprintf(stderr, "tarnwick: %s\n", e.what());
        return e.code;
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "tarnwick: the game's content cannot be used: %s\n", e.what());
        return 1;
    }

    // The script is parsed before the engine and window exist, so a mistake in it ends the run
    // with 2 and no window appears. The file closes at the end of this block, so Parse has to read
    // all it needs now; "-" reads standard input instead.
    ScriptRunner script;
    if (!o.script.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (o.script != "-") {
            file.open(o.script);
            if (!file) {
                std::fprintf(stderr, "tarnwick: cannot read the script '%s'\n", o.script.c_str());
                return 2;
            }
            in = &file;
        }
        if (!script.Parse(*in, error)) {
            std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
            return 2;
        }
    }

    // Both outlive the block below, whose end destroys the log, the window and the engine before
    // the exit code is settled.
    int code = 0;
    int racesFinished = 0;
    {
        // The system's random source: launches within the same second draw different post-game levels.
        std::random_device entropy;
        // Two 32-bit draws are joined into one 64-bit seed; the first is widened before the shift,
        // because shifting a 32-bit value by 32 is undefined. Headless, the clock moves only when
        // the engine is stepped.
        Engine engine({.manualClock = o.headless,
                       .randomSeed = (uint64_t{entropy()} << 32) | entropy(),
                       .drawn = !o.headless});
        // Declared after the engine it is built on, so it is destroyed before it.
        std::unique_ptr<Window> window;
        if (!o.headless) {
            try {
                std::optional<glm::ivec2> asked;
                // A width of 0 means no size was asked for, and the choice is then left to
                // WindowSize, which also gets the store where the last size is remembered at exit.
                if (o.windowWidth > 0) asked = glm::ivec2(o.windowWidth, o.windowHeight);
                const glm::ivec2 size = WindowSize::Choose(asked, *store);
                window = std::make_unique<Window>(engine,
                                                  WindowOptions{.title = "Tarnwick",
                                                                .width = size.x,
                                                                .height = size.y,
                                                                .icon = (ContentFolder::Path() / "icon.png").string()});
            } catch (const WindowError& e) {
                std::fprintf(stderr, "tarnwick: %s\n", e.what());
                return 1;
            }
        }
        FeedbackDevices feedback(engine, o.headless);
        framework.Apply(engine, window != nullptr);
        // In the window the kernel's memory pressure raises the low-memory notification (where it can).
        if (window) MemoryPressure::current().WatchSystem();
        // The scenes have to be registered before scene 0 can be loaded by its index.
        RegisterGameScenes(engine, content, screens);
        engine.LoadScene(0);

        Autoplay autoplay(engine, content);
        RaceLog log(stdout);
        SaveNotice notice(engine, window != nullptr);
        bool running = true;
        // One frame in either mode, shared by the plain loop and the script. The engine moves
        // first; the autoplayer, the race log and the save notice then see the state that frame
        // left behind.
        auto frame = [&] {
            if (window) {
                // PumpEvents stands first so that events are still pumped when running is already
                // false; once false, it stays false.
                running = window->PumpEvents() && running;
                HandleKeys(engine, autoplay);
                // The sound device and the rumble open once the first frame is on screen.
                if (engine.frameCount() > 0) feedback.Open();
                engine.Frame();
                // Nothing is drawn while minimised, so nothing paces the loop: do not spin.
                if (window->paused()) std::this_thread::sleep_for(std::chrono::milliseconds(16));
            } else {
                // Each step is a sixtieth of a game second however long it really takes, so a
                // headless race runs as fast as the machine allows.
                engine.Step(1.0f / 60.0f);
                running = running && !engine.quitRequested();
            }
            if (o.autoplay) autoplay.AfterFrame();
            log.AfterFrame(engine.time());
            notice.AfterFrame();
            // With a limit of 3, the frame in which the log counts the third finished race is the
            // plain loop's last.
            if (o.levels > 0 && log.finished() >= o.levels) running = false;
            // An exception, not just the flag, because a script drives frames from inside its own
            // run and has to be left as well. It comes last, so the log has already counted a race
            // finished in this frame.
            if (!window && StopSignal::Received()) throw Stopped{};
        };
        std::function<bool(const std::string&, std::string&)> shot;
        // Headless, the function stays empty, and calling an empty std::function throws, so its
        // user has to test it first.
        if (window)
            shot = [&](const std::string& file, std::string& err) { return window->SaveScreenshot(file, &err); };

        // Goes with the check at the end of a frame, which also applies only without a window.
        if (!window) StopSignal::Catch();
        try {
            // A script takes precedence over the autoplayer's loop, and its result becomes the
            // exit code.
            if (!o.script.empty()) {
                GameState state(engine, frame, shot, content.race.StartingCash);
                code = script.Run(state, std::cout, std::cerr);
            } else if (o.headless && !o.autoplay) {
                // Nothing drives a headless game but a script or the autoplayer: boot and stop at the menu.
                if (!engine.RunUntil([] { return GameState::MenuShown() || StopSignal::Received(); }, 120)) {
                    std::fprintf(stderr, "tarnwick: the main menu did not appear within 120 s\n");
                    code = 1;
                } else if (!StopSignal::Received()) {
                    // A signal also ends the wait for the menu; this line is then left out and the
                    // stop is reported below.
                    std::printf("tarnwick: headless boot reached the main menu (use --autoplay or --script to play)\n");
                }
            } else {
                while (running) frame();
            }
        } catch (const Stopped&) {
        }
        racesFinished = log.finished();
        if (window) WindowSize::Remember(*store, window->size());
    }
    // Cleared only here, so the store is still the current one while the engine and its scenes are
    // torn down.
    PreferenceStore::SetCurrent(nullptr);
    if (const int signal = StopSignal::Received()) {
        // The engine (with the event outbox) is gone; the store closes before the line is written.
        store.reset();
        // Standard output may be buffered while stderr is not; flushing first keeps the race lines
        // ahead of the stop line when both go to one place.
        std::fflush(stdout);
        if (racesFinished == 0)
            std::fprintf(stderr, "tarnwick: stopped by %s before the first race finished\n", StopSignal::Name(signal));
        else
            std::fprintf(stderr, "tarnwick: stopped by %s after race %d\n", StopSignal::Name(signal), racesFinished);
        // The shell's convention for a signal: SIGINT, 2, gives 130 and SIGTERM, 15, gives 143. It
        // replaces any code the script returned.
        return 128 + signal;
    }
    return code;
}

int main(int argc, char** argv) {
    // Exceptions that Play does not catch itself, such as one thrown during a frame, pass through
    // this lambda into GuardedRun.
    return GuardedRun([&] { return Play(argc, argv); });
}
