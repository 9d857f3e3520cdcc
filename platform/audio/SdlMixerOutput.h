#pragma once
// SdlMixerOutput: the sound device, through SDL2_mixer. SDL picks the driver (SDL_AUDIODRIVER: the
// desktop's sound server, or "dummy" to play into nothing, or "disk" to record into SDL_DISKAUDIOFILE).
// Each voice is one mixer channel; its gain is the channel's volume. Clips are decoded into the
// device's format the first time they play and kept for the life of the output.
//
// Opening fails with AudioDeviceError saying why (no device, no driver); the game then stays silent.
// One output at a time per process.

#include <SDL_mixer.h>

#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"

class AudioDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlMixerOutput final : public AudioOutput {
public:
    static constexpr int Channels = 32;

    explicit SdlMixerOutput(int frequency = 22050, int bufferFrames = 512);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    // The SDL audio driver in use ("pulseaudio", "dummy", "disk", ...).
    std::string driver() const;

    int Start(const AudioClip& clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;

private:
    struct Channel {
        int voice = -1;  // the voice that last started on the channel
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    int ChannelOf(int voice) const;
    static int VolumeOf(float gain);

    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    int nextVoice_ = 0;
};
