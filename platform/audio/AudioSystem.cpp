/*
 * Decides what is playing by the engine's clock and passes it on to an optional output. Play
 * records a voice and starts it on the output, Update removes voices whose time is up and sends on
 * changed gains, and Stop ends one early. Each voice carries two ids: its own, which callers hold,
 * and the output's, which is -1 when nothing is heard.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/engine/Engine.h"

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    system_ = engine_.AddSystem(SystemPhase::LateUpdate, [this] { Update(); });
}

// Detaching the output stops the voices still sounding on it, which is why the output has to be
// alive here.
AudioSystem::~AudioSystem() { SetOutput(nullptr); }

void AudioSystem::SetOutput(AudioOutput* output) {
    if (output == output_) return;
    for (Voice& v : voices_) {
        // Stopped on the old output before the pointer changes, since an output's voice number
        // means nothing to another output.
        if (output_ && v.outputVoice >= 0) output_->Stop(v.outputVoice);
        v.outputVoice = -1;
    }
    output_ = output;
    // Voices moved to a new output start from their beginning there.
    for (Voice& v : voices_) StartOnOutput(v);
}

float AudioSystem::GainOf(const Voice& voice) { return voice.volume * (voice.group ? voice.group->Gain() : 1.0f); }

// A voice without a group reports 0 every time, so Update leaves its gain alone until SetVolume
// marks it.
uint64_t AudioSystem::MixerVersion(const Voice& voice) {
    if (!voice.group) return 0;
    auto mixer = voice.group->mixer();
    return mixer ? mixer->version() : 0;
}

void AudioSystem::StartOnOutput(Voice& voice) {
    // Gain and version are recorded together, so the next Update does not send the same gain
    // again.
    voice.gain = GainOf(voice);
    voice.mixerVersion = MixerVersion(voice);
    voice.outputVoice = output_ ? output_->Start(voice.clip, voice.loop, voice.gain) : -1;
}

int AudioSystem::Play(std::shared_ptr<const AudioClip> clip, std::shared_ptr<AudioMixerGroup> group, float volume,
                      bool loop) {
    Voice v;
    v.id = nextId_++;
    v.clip = std::move(clip);
    v.group = std::move(group);
    v.volume = std::clamp(volume, 0.0f, 1.0f);
    v.loop = loop;
    v.startedAt = engine_.realtimeSinceStartup();
    if (!v.loop) lastEffect_ = v.clip->name();
    StartOnOutput(v);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioSystem::Voice* AudioSystem::Find(int voice) {
    for (Voice& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void AudioSystem::Stop(int voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (it == voices_.end()) return;
    if (output_ && it->outputVoice >= 0) output_->Stop(it->outputVoice);
    voices_.erase(it);
}

bool AudioSystem::IsPlaying(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice) return v.loop || engine_.realtimeSinceStartup() < v.startedAt + v.clip->length();
    return false;
}

void AudioSystem::SetVolume(int voice, float volume) {
    if (Voice* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        // No mixer counts up to this value in practice, so the comparison in Update fails and the
        // gain is worked out afresh.
        v->mixerVersion = ~uint64_t{0};  // applied by the next update
    }
}

void AudioSystem::Update() {
    const double now = engine_.realtimeSinceStartup();
    // Nothing is sent to the output here, because it ends an unlooped clip by itself. A clip of
    // length 0 goes at the first update.
    std::erase_if(voices_, [now](const Voice& v) { return !v.loop && now >= v.startedAt + v.clip->length(); });
    for (Voice& v : voices_) {
        const uint64_t version = MixerVersion(v);
        if (version == v.mixerVersion) continue;
        v.mixerVersion = version;
        v.gain = GainOf(v);
        if (output_ && v.outputVoice >= 0) output_->SetGain(v.outputVoice, v.gain);
    }
}
