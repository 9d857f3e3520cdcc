#pragma once
// FeedbackDevices: the game's sound device and rumble, attached to the engine for as long as this lives.
// Headless runs open no sound device unless SDL_AUDIODRIVER names one ("disk" records into
// SDL_DISKAUDIOFILE, "dummy" mixes into nothing); the voices are still played and recorded on the
// manual clock. Without a sound device the game says so once and stays silent; without a controller
// pulses are only recorded.
//
// Headless, the devices open at once. In a window they open with Open(), which the game calls once its
// first frame is on screen: probing the sound drivers and the controllers takes longer than drawing the
// splash, and whatever the first frame started to play moves to the device from its beginning (see
// AudioSystem::SetOutput).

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

    // Opens the sound device and the rumble and attaches them; later calls do nothing.
    void Open();

private:
    Engine& engine_;
    bool opened_ = false;
    bool withSound_ = true;
    std::unique_ptr<SdlMixerOutput> sound_;
    std::unique_ptr<SdlRumble> rumble_;
};
