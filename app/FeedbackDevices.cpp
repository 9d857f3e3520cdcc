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
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // SDL would turn SIGINT and SIGTERM into quit events, which only a window's event loop reads: a
        // headless game must stay stoppable by a signal.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        Open();
    }
}

void FeedbackDevices::Open() {
    if (opened_) return;
    opened_ = true;
    try {
        sound_ = std::make_unique<SdlMixerOutput>();
        AudioSystem::current().SetOutput(sound_.get());
    } catch (const AudioDeviceError& e) {
        std::fprintf(stderr, "tarnwick: %s; the game plays on without it\n", e.what());
    }
    rumble_ = std::make_unique<SdlRumble>();
    Haptics::current().SetDevice(rumble_.get());
}

FeedbackDevices::~FeedbackDevices() {
    Haptics::current().SetDevice(nullptr);
    AudioSystem::current().SetOutput(nullptr);
}
