#pragma once
// AudioManager: the one music and sound-effect player of the process, and the two volume channels
// (music and sound effects, each a MixerGroupProfile). A second manager destroys its own object at
// once; the first survives scene loads.
//
// Before its first frame it applies every profile's stored volume to the mixer and files the profiles by
// channel; two profiles for one channel throw std::logic_error "Avoid duplication and verify Profile
// enum". PlayRandomBgMusic picks one track of the asked set at random; a set without a record throws
// std::logic_error "Bgm not found!". A channel is "on" at volume exactly 1 and "mute" at exactly 0.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "essentials/BgMusicType.h"
#include "essentials/MixerGroupProfile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class AudioManager : public Behaviour {
public:
    struct BgType {
        std::string name;  // kept equal to the name of `type`
        BgMusicType type = BgMusicType::Menu;
        std::vector<std::shared_ptr<const AudioClip>> bgs;
    };

    static Ref<AudioManager> Instance;

    std::vector<std::shared_ptr<MixerGroupProfile>> profiles;
    std::map<ProfileGroup, std::shared_ptr<MixerGroupProfile>> savedProfiles;
    Ref<AudioSource> bgmAudioSource;
    std::vector<BgType> bgmTypes;
    Ref<AudioSource> sfxAudioSource;
    AuthoredReferences Authored() const override {
        return {{"bgmAudioSource", bgmAudioSource}, {"sfxAudioSource", sfxAudioSource}};
    }

    void PlayRandomBgMusic(BgMusicType bgmType);
    void StopBgMusic();
    void PlaySfx(std::shared_ptr<const AudioClip> clip);

    // Throw std::logic_error naming the channel when it has no profile (before the manager has started).
    float GetVolume(ProfileGroup profile) const;
    void SetVolume(ProfileGroup profile, float value);
    float BgmVolume() const { return GetVolume(ProfileGroup::Bgm); }
    void SetBgmVolume(float value) { SetVolume(ProfileGroup::Bgm, value); }
    float SfxVolume() const { return GetVolume(ProfileGroup::Sfx); }
    void SetSfxVolume(float value) { SetVolume(ProfileGroup::Sfx, value); }
    bool IsBgmOn() const { return BgmVolume() == 1; }
    bool IsSfxOn() const { return SfxVolume() == 1; }
    bool IsBgmMute() const { return BgmVolume() == 0; }
    bool IsSfxMute() const { return SfxVolume() == 0; }

    void InitializeMixer();

protected:
    void Awake() override;
    void Start() override;

private:
    MixerGroupProfile& Profile(ProfileGroup profile) const;
};
