/*
 * Turns WAV bytes or a WAV file into a clip that never changes, with its length measured once, up
 * front. Load reads the file and FromWav takes bytes already in memory; both have SDL decode them,
 * which also proves that they can be decoded, before anything is built. A clip then keeps either
 * its bytes or its path, and wav() serves from whichever it has.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>

#include "platform/engine/ReadWholeFile.h"

namespace {

// Atomic, so clips made on different threads still get different ids; counting starts at 1.
std::atomic<uint64_t> nextClipId{1};

// The length in seconds of the sound in a WAV file's bytes; throws when SDL cannot decode them.
float WavLength(const std::vector<uint8_t>& wav, const std::string& source) {
    SDL_AudioSpec layout{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &layout, &samples, &size))
        throw AudioClipError(source + ": not a WAV file that can be played (" + SDL_GetError() + ")");
    // The decoded samples serve only to measure the sound, so they go back to SDL at once; the
    // reader was already closed by the load call.
    SDL_FreeWAV(samples);
    // One frame is one sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes, so
    // 176400 bytes at 44100 Hz are 44100 frames, or 1 second.
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(layout.format) / 8) * layout.channels;
    if (frameBytes <= 0 || layout.freq <= 0 || size == 0) throw AudioClipError(source + ": holds no samples");
    return static_cast<float>(size / static_cast<Uint32>(frameBytes)) / static_cast<float>(layout.freq);
}

}  // namespace

AudioClip::AudioClip(std::string name, float length, std::vector<uint8_t> wav, std::filesystem::path file)
    : name_(std::move(name)), length_(length), wav_(std::move(wav)), file_(std::move(file)), id_(nextClipId++) {}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::vector<uint8_t> bytes;
    if (std::string problem = ReadWholeFile(file, bytes, kMaxFileBytes); !problem.empty())
        throw AudioClipError(file.string() + ": " + problem);
    const float length = WavLength(bytes, file.string());
    // Decided before the constructor call, because moving the bytes there would change the size
    // that both arguments depend on.
    const bool held = bytes.size() <= kHeldBytes;
    return std::shared_ptr<const AudioClip>(new AudioClip(file.stem().string(), length,
                                                          held ? std::move(bytes) : std::vector<uint8_t>{},
                                                          held ? std::filesystem::path() : file));
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name, std::vector<uint8_t> wav,
                                                    const std::string& source) {
    const float length = WavLength(wav, source);
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), length, std::move(wav), {}));
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string name, float length) {
    return std::shared_ptr<const AudioClip>(new AudioClip(std::move(name), length < 0 ? 0 : length, {}, {}));
}

std::vector<uint8_t> AudioClip::wav() const {
    if (file_.empty()) return wav_;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(file_, bytes, kMaxFileBytes).empty()) bytes.clear();
    return bytes;
}
