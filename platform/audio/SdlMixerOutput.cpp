/*
 * Plays voices on the sound device from a worker thread, fed by a queue of commands. Start,
 * SetGain and Stop append to the queue under the mutex; Run swaps the whole queue out and Apply
 * carries it out in order, so a Stop queued after its Start finds the channel that Start took. The
 * chunk cache and channel table need no lock, as the worker alone touches them while it runs. The
 * constructor starts the worker last, and the destructor joins it before freeing anything.
 */
#include "platform/audio/SdlMixerOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

SdlMixerOutput::SdlMixerOutput(int frequency, int bufferFrames, const std::string& library) {
    std::string why;
    mix_ = MixerLibrary::Load(library, why);
    if (!mix_) throw AudioDeviceError("no sound: " + why);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioDeviceError(std::string("no sound: SDL's audio cannot start (") + SDL_GetError() + ")");
    if (mix_->OpenAudio(frequency, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        // Copied before the subsystem is shut down, since later SDL calls may replace the error
        // text.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceError("no sound: the audio device cannot be opened (" + why + ")");
    }
    mix_->AllocateChannels(Channels);
    channels_.resize(Channels);
    // Started once the library, the device and the channel table are ready, because Run uses them
    // without further checks.
    thread_ = std::thread([this] { Run(); });
}

SdlMixerOutput::~SdlMixerOutput() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // With the worker gone, playback is halted first, so that the mixer is not reading a chunk
    // while it is freed; closing the device comes after the chunks.
    mix_->HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) mix_->FreeChunk(chunk);
    mix_->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlMixerOutput::driver() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int SdlMixerOutput::Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain) {
    if (!clip || !clip->audible()) return -1;
    // The number is given out before the worker has tried to play, so a caller can hold a voice
    // that was later dropped; commands for it then find no channel.
    const int voice = nextVoice_++;
    Push({Command::Kind::Start, voice, std::move(clip), loop, gain});
    return voice;
}

void SdlMixerOutput::SetGain(int voice, float gain) { Push({Command::Kind::SetGain, voice, nullptr, false, gain}); }

void SdlMixerOutput::Stop(int voice) { Push({Command::Kind::Stop, voice, nullptr, false, 0}); }

void SdlMixerOutput::Push(Command command) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(command));
}

void SdlMixerOutput::Run() {
    std::vector<Command> batch;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            // Polled, not woken: waking the thread would hand it the game's processor at once.
            wake_.wait_for(lock, PollInterval, [this] { return quit_; });
            if (quit_) return;
            if (queue_.empty()) continue;
            // Swapping keeps the lock short: decoding and mixer calls run after it is released, so
            // the game's thread does not wait for them.
            batch.swap(queue_);
        }
        for (const Command& command : batch) Apply(command);
        batch.clear();
    }
}

int SdlMixerOutput::VolumeOf(float gain) {
    // MIX_MAX_VOLUME is 128, so gain 0.5 gives 64, and gain 2 gives 256, which is cut to 128: the
    // device cannot amplify above the recorded level.
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

Mix_Chunk* SdlMixerOutput::ChunkOf(const AudioClip& clip) {
    // A null chunk is cached too, so a clip that failed to load is not read and decoded again at
    // each start.
    auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) return it->second;
    const std::vector<uint8_t> wav = clip.wav();
    SDL_RWops* rw = wav.empty() ? nullptr : SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
    // A clip the device cannot take stays silent; it was checked when it was read.
    chunks_.emplace(clip.id(), chunk);
    return chunk;
}

int SdlMixerOutput::ChannelOf(int voice) const {
    for (size_t c = 0; c < channels_.size(); ++c)
        if (channels_[c].voice == voice) return static_cast<int>(c);
    return -1;
}

void SdlMixerOutput::Apply(const Command& command) {
    switch (command.kind) {
        case Command::Kind::Start: {
            Mix_Chunk* chunk = ChunkOf(*command.clip);
            // Only this thread starts channels, so a channel free now is still free when it starts.
            const int channel = chunk ? mix_->GroupAvailable(-1) : -1;
            if (channel < 0) return;  // every voice busy: the sound is dropped
            // The volume is set before the channel starts, so not one sample plays at the previous voice's.
            mix_->Volume(channel, VolumeOf(command.gain));
            // As loop counts, -1 repeats without end and 0 plays once; the last -1 sets no time
            // limit.
            if (mix_->PlayChannelTimed(channel, chunk, command.loop ? -1 : 0, -1) < 0) return;
            channels_[static_cast<size_t>(channel)] = {command.voice, chunk};
            return;
        }
        case Command::Kind::SetGain:
            if (int channel = ChannelOf(command.voice); channel >= 0) mix_->Volume(channel, VolumeOf(command.gain));
            return;
        case Command::Kind::Stop: {
            const int channel = ChannelOf(command.voice);
            if (channel < 0) return;
            // The table entry outlives the sound, so the channel is halted only if it still plays
            // the chunk recorded for this voice.
            if (mix_->Playing(channel) && mix_->GetChunk(channel) == channels_[static_cast<size_t>(channel)].chunk)
                mix_->HaltChannel(channel);
            channels_[static_cast<size_t>(channel)].voice = -1;
            return;
        }
    }
}
