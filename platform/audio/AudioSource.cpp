/*
 * Lets a scene object play sounds by holding voice ids of the AudioSystem, one for Play and a list
 * for one-shots. Starting a sound needs an active, enabled source, while the calls that stop or
 * query look the system up first and do nothing when the engine or the system is gone.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    auto& system = AudioSystem::current();
    if (voice_) system.Stop(voice_);
    voice_ = system.Play(clip, outputAudioMixerGroup, volume, loop);
}

void AudioSource::Stop() {
    if (!voice_ || !Engine::exists()) return;
    if (auto* system = Engine::current().FindService<AudioSystem>()) system->Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !oneShot) return;
    auto& system = AudioSystem::current();
    // Ids of finished one-shots are dropped here, so the list does not grow with every sound
    // played.
    std::erase_if(oneShots_, [&](int v) { return !system.IsPlaying(v); });
    oneShots_.push_back(system.Play(std::move(oneShot), outputAudioMixerGroup, volume * volumeScale, false));
}

bool AudioSource::isPlaying() const {
    if (!voice_ || !Engine::exists()) return false;
    auto* system = Engine::current().FindService<AudioSystem>();
    return system && system->IsPlaying(voice_);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (voice_ && Engine::exists())
        if (auto* system = Engine::current().FindService<AudioSystem>()) system->SetVolume(voice_, volume);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (!Engine::exists()) return;
    // One-shots have no stop call of their own; an id whose voice has already ended is ignored by
    // the system.
    if (auto* system = Engine::current().FindService<AudioSystem>())
        for (int v : oneShots_) system->Stop(v);
    oneShots_.clear();
}
