#pragma once
// AudioContent: the game's mixer, volume profiles, music sets and sound effects (content/audio/audio.json
// and the WAV files beside it), loaded and checked before any scene is built. A file that cannot be used
// throws ContentError naming the file, the entry and the field.
//
//   { "mixer": { "name": "Tarnwick",
//                "groups": [ { "name": "Bgm", "volumeParameter": "BgmVolume" }, ... ] },
//     "profiles": [ { "group": "Bgm", "MaxVolume": 1 }, ... ],    one per channel (Bgm, Sfx); the
//                                                                 group's name is the channel's and its
//                                                                 volume parameter must be the group's
//                                                                 name followed by "Volume"
//     "music": [ { "type": "Menu", "bgs": [ "menu_dawn.wav", ... ] }, ... ],   a set for Menu and one for
//                                                                 Gameplay, each at least one track
//     "effects": { "shapeShift": "pop.wav", "button": ..., "barrier": ..., "enemy": ..., "key": ...,
//                  "runFast": ..., "fillTick": ..., "multiplierTick": ..., "coinBurst": ...,
//                  "coinPick": ... } }                             every one of them
//
// Sound files are named relative to the folder of audio.json and must stay inside it.

#include <filesystem>
#include <memory>
#include <vector>

#include "essentials/AudioManager.h"
#include "essentials/MixerGroupProfile.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "scenes/ContentError.h"

struct AudioContent {
    struct Effects {
        std::shared_ptr<const AudioClip> shapeShift, button, barrier, enemy, key, runFast, fillTick, multiplierTick,
            coinBurst, coinPick;
    };

    std::shared_ptr<AudioMixer> mixer;
    std::vector<std::shared_ptr<MixerGroupProfile>> profiles;
    std::vector<AudioManager::BgType> music;
    Effects effects;

    // The mixer group of a channel (every loaded content has both).
    std::shared_ptr<AudioMixerGroup> Group(ProfileGroup channel) const;

    static std::filesystem::path DefaultFile();
    static AudioContent Load(const std::filesystem::path& file = DefaultFile());
};
