#pragma once
// SdlMixerOutput: the sound device, through SDL2_mixer. SDL picks the driver (SDL_AUDIODRIVER: the
// desktop's sound server, or "dummy" to play into nothing, or "disk" to record into SDL_DISKAUDIOFILE).
// Each voice is one mixer channel; its gain is the channel's volume. Clips are decoded into the
// device's format the first time they play and kept for the life of the output.
//
// The game's thread never calls into the mixer: every call into SDL_mixer takes the lock that SDL's
// audio thread holds while it mixes, and an audio thread that is preempted while mixing would stall
// the frame. Start, SetGain and Stop only queue a command; a thread of this output takes the queue every
// PollInterval and applies the commands in order (decoding new clips as well), so a voice starts at most
// a few milliseconds after its Start, well inside one buffer of the device.
//
// Opening fails with AudioDeviceError saying why (no SDL2_mixer library, no device, no driver); the game
// then stays silent.
// One output at a time per process.

#include <SDL_mixer.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/MixerLibrary.h"

class AudioDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlMixerOutput final : public AudioOutput {
public:
    static constexpr int Channels = 32;
    static constexpr std::chrono::milliseconds PollInterval{5};

    explicit SdlMixerOutput(int frequency = 22050, int bufferFrames = 512,
                            const std::string& library = MixerLibrary::DefaultName);
    ~SdlMixerOutput() override;
    SdlMixerOutput(const SdlMixerOutput&) = delete;
    SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

    // The SDL audio driver in use ("pulseaudio", "dummy", "disk", ...).
    std::string driver() const;

    int Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain) override;
    void SetGain(int voice, float gain) override;
    void Stop(int voice) override;

private:
    struct Command {
        enum class Kind { Start, SetGain, Stop } kind;
        int voice = -1;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float gain = 0;
    };
    struct Channel {
        int voice = -1;  // the voice that last started on the channel
        Mix_Chunk* chunk = nullptr;
    };

    void Push(Command command);
    void Run();
    void Apply(const Command& command);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    int ChannelOf(int voice) const;
    static int VolumeOf(float gain);

    const MixerLibrary* mix_ = nullptr;

    // Shared between the game's thread and the output's thread.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Command> queue_;
    bool quit_ = false;
    int nextVoice_ = 0;  // the game's thread only

    // The output's thread only.
    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::vector<Channel> channels_;
    std::thread thread_;
};
