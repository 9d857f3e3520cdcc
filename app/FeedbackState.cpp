/*
 * Answers one name at a time from the live audio manager, audio system and haptics, keeping no
 * state of its own. A reply is a value, or nullopt with known true and error set when the name
 * cannot be read yet, or nullopt with known false when the name belongs elsewhere. GameState::Read
 * relies on that last case to go on to its remaining names.
 */
#include "app/FeedbackState.h"

#include "essentials/AudioManager.h"
#include "essentials/VibrationManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"

std::optional<std::string> FeedbackState::Read(Engine& /*engine*/, const std::string& name, std::string& error,
                                               bool& known) {
    // Set before any test and cleared only at the very end, so every early return counts as a
    // recognised name, failures included.
    known = true;
    auto audio = AudioManager::Instance;
    auto needAudio = [&] {
        if (!audio) error = "'" + name + "' cannot be read now: there is no audio manager";
        return bool(audio);
    };
    auto flag = [](bool v) { return std::string(v ? "true" : "false"); };
    if (name == "music" || name == "music-set") {
        if (!needAudio()) return std::nullopt;
        auto& source = audio->bgmAudioSource;
        if (!source || !source->isPlaying() || !source->clip) return std::string("none");
        if (name == "music") return source->clip->name();
        // The set is found by comparing the clip itself, not its name; a clip listed in two sets
        // reports the earlier one.
        for (const auto& set : audio->bgmTypes)
            for (const auto& clip : set.bgs)
                if (clip == source->clip) return GeneralUtilities::EnumToString(set.type);
        return std::string("none");
    }
    if (name == "last-sound") {
        const std::string& last = AudioSystem::current().lastEffect();
        return last.empty() ? std::string("none") : last;
    }
    if (name == "last-haptic") {
        auto last = Haptics::current().last();
        return last ? std::string(HapticFeedbackName(last->type)) : std::string("none");
    }
    if (name == "haptic-count") return std::to_string(Haptics::current().count());
    if (name == "sound-on") {
        if (!needAudio()) return std::nullopt;
        return flag(audio->IsSfxOn());
    }
    if (name == "music-on") {
        if (!needAudio()) return std::nullopt;
        return flag(audio->IsBgmOn());
    }
    if (name == "vibration-on") return flag(Haptics::current().active);
    known = false;
    return std::nullopt;
}
