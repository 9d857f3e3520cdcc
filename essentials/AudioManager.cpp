/*
 * Plays music through one source and effects through another, and passes volume calls to the
 * profile of their channel. Awake settles which manager is the shared instance; Start then fills
 * the channel map that the volume getters and setters look up, so those calls depend on it having
 * run.
 */
#include "essentials/AudioManager.h"

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

Ref<AudioManager> AudioManager::Instance;

void AudioManager::Awake() {
    if (Instance && Instance.get() != this) {
        GameObject::Destroy(gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

void AudioManager::Start() { InitializeMixer(); }

void AudioManager::InitializeMixer() {
    for (const auto& profile : profiles) {
        profile->Initialize();
        // emplace keeps the existing entry and returns false for a repeated channel, so calling
        // this method a second time with the same profiles also throws.
        if (!savedProfiles.emplace(profile->ProfileGroup, profile).second)
            throw std::logic_error("Avoid duplication and verify Profile enum");
    }
}

void AudioManager::PlayRandomBgMusic(BgMusicType bgmType) {
    const BgType* set = nullptr;
    for (const BgType& record : bgmTypes)
        if (record.type == bgmType) {
            set = &record;
            break;
        }
    if (!set) throw std::logic_error("Bgm not found!");
    if (set->bgs.empty()) return;
    // The upper bound is exclusive: three tracks give an index from 0 to 2.
    const auto& picked = set->bgs[static_cast<size_t>(Random::current().Range(0, static_cast<int>(set->bgs.size())))];
    // If the draw lands on the track already playing, it carries on instead of restarting.
    if (bgmAudioSource->isPlaying() && bgmAudioSource->clip == picked) return;
    bgmAudioSource->Stop();
    bgmAudioSource->clip = picked;
    bgmAudioSource->Play();
}

void AudioManager::StopBgMusic() { bgmAudioSource->Stop(); }

void AudioManager::PlaySfx(std::shared_ptr<const AudioClip> clip) { sfxAudioSource->PlayOneShot(std::move(clip)); }

MixerGroupProfile& AudioManager::Profile(ProfileGroup profile) const {
    auto it = savedProfiles.find(profile);
    if (it == savedProfiles.end())
        throw std::logic_error("the audio manager has no profile for the channel " +
                               GeneralUtilities::EnumToString(profile));
    return *it->second;
}

float AudioManager::GetVolume(ProfileGroup profile) const { return Profile(profile).Volume(); }

void AudioManager::SetVolume(ProfileGroup profile, float value) { Profile(profile).SetVolume(value); }
