#pragma once
// AudioSource: plays clips from its object, through a mixer group (outputAudioMixerGroup; empty plays
// at 0 dB). Play starts `clip` (looped when `loop`), replacing what Play started before; PlayOneShot
// plays a clip once on top of anything already playing from this source. With playOnAwake the source
// plays `clip` every time it is enabled. Disabling the source or its object, or destroying it, stops
// everything it plays. A source that is not active and enabled plays nothing.

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/engine/Component.h"

class AudioSource final : public Behaviour {
public:
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;

    void Play();
    void Stop();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    // Whether what Play started is still playing (one-shots do not count).
    bool isPlaying() const;
    void SetVolume(float value);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int voice_ = 0;
    std::vector<int> oneShots_;
};
