#pragma once
// AudioClip: a sound, as authored: its name, its length and its samples (the bytes of a WAV file, as
// read, so an output decodes them into its own format). Clips are shared and never change. A long clip
// read from a file (music) does not hold its bytes: they are read from the file again when an output
// asks for them, as it does once, the first time the clip plays.
//
// A clip made with Silent has a length and no samples: it "plays" for that long and nothing is heard
// (tests, and stand-ins where a length is all that matters).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioClip {
public:
    // Reads a WAV file; the clip is named after the file's stem ("pop" for pop.wav). A file that cannot
    // be read or is not a WAV file SDL can decode throws AudioClipError naming the file and the reason.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
    // The largest clip file read: some minutes of CD-quality sound.
    static constexpr std::uintmax_t kMaxFileBytes = 64 << 20;
    // A clip file larger than this is read again when played rather than held: some seconds of sound.
    static constexpr std::uintmax_t kHeldBytes = 256 << 10;
    // The same from the bytes of a WAV file; `source` names it in messages.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, std::vector<uint8_t> wav,
                                                    const std::string& source);
    static std::shared_ptr<const AudioClip> Silent(std::string name, float length);

    const std::string& name() const { return name_; }
    // Seconds.
    float length() const { return length_; }
    // Whether it has samples to play (a Silent clip has none).
    bool audible() const { return !wav_.empty() || !file_.empty(); }
    // The bytes of its WAV file; empty when the file of a clip that does not hold them cannot be read now
    // (an output then plays it silently).
    std::vector<uint8_t> wav() const;
    // Tells clips apart for outputs that keep decoded copies.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::string name, float length, std::vector<uint8_t> wav, std::filesystem::path file);
    std::string name_;
    float length_ = 0;
    std::vector<uint8_t> wav_;
    std::filesystem::path file_;  // where the bytes are read from, when they are not held
    uint64_t id_ = 0;
};
