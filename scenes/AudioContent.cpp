/*
 * Turns the audio JSON into a mixer, volume profiles and loaded clips, in an order that matters:
 * groups come first because each profile looks its group up in the mixer. Sets record the channels
 * and music types already seen, so a duplicate is reported at its own entry and a gap once the
 * loop is over. Exceptions from the mixer, profile, enum and clip code are caught and reported
 * through the reader, which knows the entry and field.
 */
#include "scenes/AudioContent.h"

#include <set>

#include "scenes/ContentLoader.h"
#include "scenes/ContentReader.h"

namespace {

using json = nlohmann::json;

// Resolves a clip's name against the folder and loads it. The check works on the path text: with
// folder "audio", the name "../key.wav" normalises to "key.wav", which relative to the folder is
// "../key.wav" and is refused for its leading "..". The name "a/../pop.wav" ends up as
// "audio/pop.wav" and is accepted.
std::shared_ptr<const AudioClip> ReadClip(ContentReader& r, const std::string& field, const json& value,
                                          const std::filesystem::path& folder) {
    if (!value.is_string() || value.get<std::string>().empty())
        r.Fail(field, "must be the name of a WAV file, got " + ContentReader::Described(value));
    const std::filesystem::path name = value.get<std::string>();
    const std::filesystem::path file = (folder / name).lexically_normal();
    const auto relative = file.lexically_relative(folder.lexically_normal());
    // An absolute name is refused even when it points into the folder, since joining it with the
    // folder would simply replace the folder.
    if (name.is_absolute() || relative.empty() || *relative.begin() == "..")
        r.Fail(field, "the sound file \"" + name.string() + "\" must be inside " + folder.string());
    try {
        return AudioClip::Load(file);
    } catch (const AudioClipError& e) {
        r.Fail(field, e.what());
    }
}

}  // namespace

std::filesystem::path AudioContent::DefaultFile() { return ContentLoader::ContentDirectory() / "audio" / "audio.json"; }

// Takes the group from the first profile of the channel. Null is possible only for content that
// was not produced by Load, such as a default-constructed one with no profiles.
std::shared_ptr<AudioMixerGroup> AudioContent::Group(ProfileGroup channel) const {
    for (const auto& profile : profiles)
        if (profile->ProfileGroup == channel) return profile->MixerGroup;
    return nullptr;
}

AudioContent AudioContent::Load(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    const json doc = ContentReader::Parse(ContentReader::ReadFile(file), fileName);
    const std::filesystem::path folder = file.parent_path();
    ContentReader top(fileName, "", doc);
    AudioContent content;

    ContentReader mixer = top.Entry("mixer");
    content.mixer = AudioMixer::Create(mixer.Text("name"));
    const json& groups = mixer.List("groups");
    for (size_t i = 0; i < groups.size(); ++i) {
        ContentReader g = mixer.Entry("groups", i, groups[i]);
        const std::string name = g.Text("name");
        const std::string parameter = g.Text("volumeParameter");
        g.RejectUnknown("a mixer group");
        try {
            content.mixer->AddGroup(name, parameter);
        } catch (const std::invalid_argument& e) {
            g.Fail("", e.what());
        }
    }
    mixer.RejectUnknown("a mixer");

    const json& profiles = top.List("profiles");
    std::set<ProfileGroup> channels;
    for (size_t i = 0; i < profiles.size(); ++i) {
        ContentReader p = top.Entry("profiles", i, profiles[i]);
        const std::string groupName = p.Text("group");
        auto group = content.mixer->FindGroup(groupName);
        if (!group) p.Fail("group", "the mixer has no group \"" + groupName + "\"");
        std::shared_ptr<MixerGroupProfile> profile;
        try {
            // ForGroup derives the channel from the group's name, so an existing group with any
            // other name ends in the catch below. MaxVolume falls back to 1.
            profile = MixerGroupProfile::ForGroup(group, p.Positive("MaxVolume", 1.0f));
        } catch (const std::invalid_argument&) {
            p.Fail("group", "a profile's group must be named after its channel, Bgm or Sfx; got \"" + groupName + "\"");
        }
        // The key is known only once the profile exists, so this check follows ForGroup. A group
        // "Bgm" whose parameter is "MusicVolume" fails here, because "BgmVolume" is expected.
        if (group->volumeParameter() != profile->volumeKey)
            p.Fail("group", "the group's volume parameter must be named " + profile->volumeKey + ", got " +
                                group->volumeParameter());
        // insert() reports false in second when the channel is already in the set, so a second Bgm
        // profile stops here.
        if (!channels.insert(profile->ProfileGroup).second)
            p.Fail("group", "Avoid duplication and verify Profile enum");
        p.RejectUnknown("a volume profile");
        content.profiles.push_back(profile);
    }
    // With duplicates already refused, this leaves exactly one profile per listed channel. A
    // channel added to EnumNames makes files without a profile for it fail to load.
    for (const auto& [channel, name] : EnumNames<ProfileGroup>::values)
        if (!channels.count(channel)) top.Fail("profiles", "there is no profile for the channel " + std::string(name));

    const json& music = top.List("music");
    std::set<BgMusicType> sets;
    for (size_t i = 0; i < music.size(); ++i) {
        ContentReader m = top.Entry("music", i, music[i]);
        AudioManager::BgType record;
        // The text is kept beside the enum value because the messages below quote it.
        record.name = m.Text("type");
        try {
            record.type = GeneralUtilities::StringToEnum<BgMusicType>(record.name);
        } catch (const std::invalid_argument&) {
            m.Fail("type", "must be Menu or Gameplay, got \"" + record.name + "\"");
        }
        if (!sets.insert(record.type).second) m.Fail("type", "a second set for " + record.name);
        const json& bgs = m.List("bgs");
        // Checked here because the loop below would accept an empty list and leave the set without
        // a track.
        if (bgs.empty()) m.Fail("bgs", "a music set needs at least one track");
        for (size_t b = 0; b < bgs.size(); ++b)
            record.bgs.push_back(ReadClip(m, "bgs[" + std::to_string(b) + "]", bgs[b], folder));
        m.RejectUnknown("a music set");
        content.music.push_back(std::move(record));
    }
    // Runs after the loop since the sets may appear in any order in the file.
    for (const auto& [type, name] : EnumNames<BgMusicType>::values)
        if (!sets.count(type)) top.Fail("music", "Bgm not found! There is no music set for " + std::string(name));

    ContentReader fx = top.Entry("effects");
    // One name serves as both the JSON key and the field in error messages, so the two cannot
    // drift apart. A new effect needs a member in Effects and a line below, ahead of
    // RejectUnknown.
    auto effect = [&](const char* name) { return ReadClip(fx, name, fx.Field(name), folder); };
    Effects& e = content.effects;
    e.shapeShift = effect("shapeShift");
    e.button = effect("button");
    e.barrier = effect("barrier");
    e.enemy = effect("enemy");
    e.key = effect("key");
    e.runFast = effect("runFast");
    e.fillTick = effect("fillTick");
    e.multiplierTick = effect("multiplierTick");
    e.coinBurst = effect("coinBurst");
    e.coinPick = effect("coinPick");
    fx.RejectUnknown("the effects");
    top.RejectUnknown("an audio file");
    return content;
}
