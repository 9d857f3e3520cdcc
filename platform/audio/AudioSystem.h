#pragma once
// AudioSystem: the voices of one engine (AudioSystem::current()). A voice is one clip playing
// from a source, through a mixer group, at the source's volume times the group's gain. Voices follow the
// engine's real time (unscaled): a clip that is not looped ends `length` seconds after it started, so
// on the manual clock playback is as deterministic as everything else. Once a frame (after LateUpdate)
// the system ends finished voices and applies gains that changed because a mixer parameter moved.
//
// Sounds are heard through the output given with SetOutput (none by default). The system also tells
// tools what was played: the voices playing now and the last effect (clip started without looping).

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/engine/EngineService.h"
#include "platform/engine/Registration.h"

class Engine;

class AudioSystem : public EngineService<AudioSystem> {
public:
    struct Voice {
        int id = 0;
        std::shared_ptr<const AudioClip> clip;
        std::shared_ptr<AudioMixerGroup> group;  // empty: straight to the output at 0 dB
        float volume = 1;
        bool loop = false;
        double startedAt = 0;  // engine real time
        float gain = 0;        // what it is heard at: volume times the group's gain
        int outputVoice = -1;
        uint64_t mixerVersion = 0;
    };

    explicit AudioSystem(Engine& engine);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The output the voices are heard on (not owned; it must outlive the system or be reset first).
    // Voices already playing move to the new output.
    void SetOutput(AudioOutput* output);
    AudioOutput* output() const { return output_; }

    // Starts a voice; returns its id (never 0).
    int Play(std::shared_ptr<const AudioClip> clip, std::shared_ptr<AudioMixerGroup> group, float volume, bool loop);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void SetVolume(int voice, float volume);

    const std::vector<Voice>& voices() const { return voices_; }
    // The clip of the last voice started without looping; empty before the first.
    const std::string& lastEffect() const { return lastEffect_; }

    // Ends finished voices and applies changed gains; the engine calls it once a frame.
    void Update();

private:
    Voice* Find(int voice);
    void StartOnOutput(Voice& voice);
    static float GainOf(const Voice& voice);
    static uint64_t MixerVersion(const Voice& voice);

    Engine& engine_;
    AudioOutput* output_ = nullptr;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    Registration system_;
    std::string lastEffect_;
};
