#pragma once
// FeedbackDevices: the game's sound device and rumble, attached to the engine for as long as this lives.
// Headless runs play into SDL's "dummy" driver unless SDL_AUDIODRIVER names another ("disk" records into
// SDL_DISKAUDIOFILE). Without a sound device the game says so once and stays silent; without a
// controller pulses are only recorded.

#include <memory>

class Engine;
class SdlMixerOutput;
class SdlRumble;

class FeedbackDevices {
public:
    FeedbackDevices(Engine& engine, bool headless);
    ~FeedbackDevices();
    FeedbackDevices(const FeedbackDevices&) = delete;
    FeedbackDevices& operator=(const FeedbackDevices&) = delete;

private:
    Engine& engine_;
    std::unique_ptr<SdlMixerOutput> sound_;
    std::unique_ptr<SdlRumble> rumble_;
};
