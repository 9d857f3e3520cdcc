#pragma once
// MixerGroupProfile: binds one volume channel to a group of the audio mixer and to a stored volume.
// The volume (0..MaxVolume) is kept under volumeKey; the mixer's exposed parameter of the same name gets
// it in decibels, linearly: 0 is -80 dB, 1 is 0 dB. An authored asset, shared by whoever plays through it.

#include <memory>
#include <string>

#include "essentials/ProfileGroup.h"
#include "platform/audio/AudioMixer.h"

class MixerGroupProfile {
public:
    std::shared_ptr<AudioMixerGroup> MixerGroup;
    ::ProfileGroup ProfileGroup = ::ProfileGroup::Bgm;  // the channel: the group's name as a ProfileGroup
    std::shared_ptr<AudioMixer> Mixer;                  // the mixer that owns MixerGroup
    std::string volumeKey;                              // the stored key and the mixer's parameter
    float MaxVolume = 1;

    // A profile for `group`, as the editor derives it: the channel from the group's name (which must name
    // a ProfileGroup exactly, or std::invalid_argument), the mixer from the group, and volumeKey the
    // group's name followed by "Volume".
    static std::shared_ptr<MixerGroupProfile> ForGroup(std::shared_ptr<AudioMixerGroup> group, float maxVolume = 1);

    // The stored volume, MaxVolume when none is stored.
    float Volume() const;
    // Clamps to [0, MaxVolume], stores it and applies it to the mixer.
    void SetVolume(float value);
    void SetMixerVolume(float value);
    static float UnitRangeToDecibell(float value);
    // Applies the stored volume to the mixer.
    void Initialize();
};
