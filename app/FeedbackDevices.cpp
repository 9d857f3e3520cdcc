#include "app/FeedbackDevices.h"

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlMixerOutput.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/SdlRumble.h"

FeedbackDevices::FeedbackDevices(Engine& engine, bool headless) : engine_(engine) {
    if (headless) {
        // SDL would turn SIGINT and SIGTERM into quit events, which only a window's event loop reads: a
        // headless game must stay stoppable by a signal.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Nobody hears a headless run: opening a sound device (SDL's dummy driver included) costs a sound
        // thread and its join at exit. Only a driver asked for by name gets one.
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        withSound_ = driver && *driver;
        Open();
    }
}

void FeedbackDevices::Open() {
    if (opened_) return;
    opened_ = true;
    if (withSound_) {
        try {
            sound_ = std::make_unique<SdlMixerOutput>();
            AudioSystem::current().SetOutput(sound_.get());
        } catch (const AudioDeviceError& e) {
            std::fprintf(stderr, "tarnwick: %s; the game plays on without it\n", e.what());
        }
    }
    rumble_ = std::make_unique<SdlRumble>();
    Haptics::current().SetDevice(rumble_.get());
}

FeedbackDevices::~FeedbackDevices() {
    Haptics::current().SetDevice(nullptr);
    AudioSystem::current().SetOutput(nullptr);
}
