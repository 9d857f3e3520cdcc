#pragma once
// AudioMixer: the groups that sources play through, and the mixer's exposed parameters. Each group's
// volume is one exposed parameter, in decibels, named when the group is added ("BgmVolume"); a source
// routed to the group is heard at the group's gain times its own volume.
//
// Decibels are clamped to [-80, 20]; -80 dB and below is silence, 0 dB is the sound as recorded.
// A mixer is an authored asset shared by the sources that use it; groups keep a weak handle to it.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, std::string volumeParameter, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), volumeParameter_(std::move(volumeParameter)), mixer_(std::move(mixer)) {}

    const std::string& name() const { return name_; }
    const std::string& volumeParameter() const { return volumeParameter_; }
    // The mixer that owns the group; empty once the mixer is gone.
    std::shared_ptr<AudioMixer> mixer() const { return mixer_.lock(); }
    // Linear gain of the group now: 1 at 0 dB, 0 when silent or when the mixer is gone.
    float Gain() const;

private:
    std::string name_;
    std::string volumeParameter_;
    std::weak_ptr<AudioMixer> mixer_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    static constexpr float MinDecibels = -80;
    static constexpr float MaxDecibels = 20;

    static std::shared_ptr<AudioMixer> Create(std::string name);

    const std::string& name() const { return name_; }
    // Adds a group whose volume is the new exposed parameter `volumeParameter`, at 0 dB. Throws
    // std::invalid_argument when the group or the parameter name is already taken.
    std::shared_ptr<AudioMixerGroup> AddGroup(const std::string& name, const std::string& volumeParameter);
    // The group of that name, or empty.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Sets an exposed parameter (clamped); false, changing nothing, when no parameter has that name.
    bool SetFloat(const std::string& parameter, float decibels);
    // Reads an exposed parameter; false when there is none of that name.
    bool GetFloat(const std::string& parameter, float& decibels) const;
    // Grows with every change of a parameter, so players can tell when to apply new gains.
    uint64_t version() const { return version_; }

    static float DecibelsToGain(float decibels);

private:
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::unordered_map<std::string, float> parameters_;
    uint64_t version_ = 0;
};
