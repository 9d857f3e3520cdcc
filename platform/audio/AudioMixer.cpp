/*
 * Keeps decibel values by parameter name and turns them into linear gains. A group stores no
 * volume itself: Gain asks its mixer for the parameter each time, so a SetFloat shows in the next
 * Gain call.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

float AudioMixerGroup::Gain() const {
    auto owner = mixer();
    float decibels = AudioMixer::MinDecibels;
    if (!owner || !owner->GetFloat(volumeParameter_, decibels)) return 0;
    return AudioMixer::DecibelsToGain(decibels);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    return std::shared_ptr<AudioMixer>(new AudioMixer(std::move(name)));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(const std::string& name, const std::string& volumeParameter) {
    // Both names are checked before anything is added, so a throw leaves the mixer unchanged.
    if (FindGroup(name)) throw std::invalid_argument("mixer " + name_ + " already has a group " + name);
    if (parameters_.count(volumeParameter))
        throw std::invalid_argument("mixer " + name_ + " already exposes a parameter " + volumeParameter);
    parameters_[volumeParameter] = 0;
    // weak_from_this gives a usable handle only on a mixer held by a shared_ptr, which Create
    // ensures.
    groups_.push_back(std::make_shared<AudioMixerGroup>(name, volumeParameter, weak_from_this()));
    return groups_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : groups_)
        if (group->name() == name) return group;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    it->second = std::clamp(decibels, MinDecibels, MaxDecibels);
    // Raised even when the clamped value equals the old one.
    ++version_;
    return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& decibels) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) return false;
    decibels = it->second;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated comparison makes NaN silent too.
    if (!(decibels > MinDecibels)) return 0;
    // 0 dB gives 1, -20 dB gives 0.1, and 40 dB is capped to 20 dB and gives 10.
    return std::pow(10.0f, std::min(decibels, MaxDecibels) / 20.0f);
}
