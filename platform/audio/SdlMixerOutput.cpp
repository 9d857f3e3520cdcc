#include "platform/audio/SdlMixerOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

SdlMixerOutput::SdlMixerOutput(int frequency, int bufferFrames) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioDeviceError(std::string("no sound: SDL's audio cannot start (") + SDL_GetError() + ")");
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceError("no sound: the audio device cannot be opened (" + why + ")");
    }
    Mix_AllocateChannels(Channels);
    channels_.resize(Channels);
}

SdlMixerOutput::~SdlMixerOutput() {
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerOutput::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlMixerOutput::VolumeOf(float gain) {
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* SdlMixerOutput::ChunkOf(const AudioClip& clip) {
    if (clip.wav().empty()) return nullptr;
    auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.wav().data(), static_cast<int>(clip.wav().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // A clip the device cannot take stays silent; it was checked when it was read.
    chunks_.emplace(clip.id(), chunk);
    return chunk;
}

int SdlMixerOutput::ChannelOf(int voice) const {
    for (size_t c = 0; c < channels_.size(); ++c)
        if (channels_[c].voice == voice) return static_cast<int>(c);
    return -1;
}

int SdlMixerOutput::Start(const AudioClip& clip, bool loop, float gain) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return -1;
    // The volume is set before the channel starts, so not one sample plays at the previous voice's.
    int channel = -1;
    for (int c = 0; c < Channels; ++c)
        if (!Mix_Playing(c)) {
            channel = c;
            break;
        }
    if (channel < 0) return -1;
    Mix_Volume(channel, VolumeOf(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return -1;
    const int voice = nextVoice_++;
    channels_[static_cast<size_t>(channel)] = {voice, chunk};
    return voice;
}

void SdlMixerOutput::SetGain(int voice, float gain) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, VolumeOf(gain));
}

void SdlMixerOutput::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    if (Mix_Playing(channel) && Mix_GetChunk(channel) == channels_[static_cast<size_t>(channel)].chunk)
        Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)].voice = -1;
}
