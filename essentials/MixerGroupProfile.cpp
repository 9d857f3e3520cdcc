/*
 * Builds a volume channel from a mixer group and keeps the stored volume and the mixer in step.
 * SetVolume writes both, Initialize only pushes the stored value out to the mixer, and
 * SetMixerVolume leaves the store as it was.
 */
#include "essentials/MixerGroupProfile.h"

#include <algorithm>

#include "platform/store/PreferenceStore.h"

std::shared_ptr<MixerGroupProfile> MixerGroupProfile::ForGroup(std::shared_ptr<AudioMixerGroup> group,
                                                               float maxVolume) {
    auto profile = std::make_shared<MixerGroupProfile>();
    profile->ProfileGroup = GeneralUtilities::StringToEnum<::ProfileGroup>(group->name());
    profile->Mixer = group->mixer();
    profile->volumeKey = group->name() + "Volume";
    profile->MaxVolume = maxVolume;
    // Moved last, because the lines above still read the name and the mixer through group.
    profile->MixerGroup = std::move(group);
    return profile;
}

float MixerGroupProfile::Volume() const { return PreferenceStore::current().GetFloat(volumeKey, MaxVolume); }

void MixerGroupProfile::SetVolume(float value) {
    const float clamped = std::clamp(value, 0.0f, MaxVolume);
    PreferenceStore::current().SetFloat(volumeKey, clamped);
    SetMixerVolume(clamped);
}

void MixerGroupProfile::SetMixerVolume(float value) {
    if (Mixer) Mixer->SetFloat(volumeKey, UnitRangeToDecibell(value));
}

// 0.5 gives 0.5 * 80 - 80 = -40 dB; inputs above 1 are held at 0 dB and negative ones at -80.
float MixerGroupProfile::UnitRangeToDecibell(float value) {
    if (value < 0) return -80;
    return std::min(value, 1.0f) * 80 - 80;
}

void MixerGroupProfile::Initialize() { SetMixerVolume(Volume()); }
