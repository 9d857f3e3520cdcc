/*
 * Loads the shipped sound description and checks its channels, music sets and size, then breaks it
 * in one way at a time and expects the loader to refuse it. The broken versions are written beside
 * copies of the shipped sound files in a temporary folder, so the shipped content stays untouched.
 * A refusal counts only if it is a ContentError whose message holds the listed fragments.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "scenes/AudioContent.h"
#include "tests/TempDir.h"

namespace {

using json = nlohmann::json;

// Parses the file anew on each call, so a change made by one case cannot leak into the next.
json Shipped() {
    std::ifstream in(AudioContent::DefaultFile());
    return json::parse(in);
}

TEST(AudioContentTest, TheShippedSoundsLoadWithBothChannelsAndBothMusicSets) {
    const AudioContent audio = AudioContent::Load();
    ASSERT_EQ(audio.profiles.size(), 2u);
    for (ProfileGroup channel : {ProfileGroup::Bgm, ProfileGroup::Sfx}) {
        auto group = audio.Group(channel);
        // Stops here when a channel has no group, because the next line dereferences it.
        ASSERT_TRUE(group);
        EXPECT_EQ(group->volumeParameter(), GeneralUtilities::EnumToString(channel) + "Volume");
    }
    ASSERT_EQ(audio.music.size(), 2u);
    for (const auto& set : audio.music) EXPECT_GE(set.bgs.size(), 2u) << set.name;
    EXPECT_NEAR(audio.effects.fillTick->length(), 0.05f, 1e-3) << "the fill screen steps at the tick's length";
    // Four loops of 20 s at 16000 samples of 2 bytes come to 2560000 bytes. The limit is 3145728,
    // which leaves about 585000 for the effects and the JSON.
    uintmax_t bytes = 0;
    for (const auto& f : std::filesystem::directory_iterator(AudioContent::DefaultFile().parent_path()))
        bytes += f.file_size();
    // Four music loops of about 20 s (16 kHz, 16-bit mono) and the effects.
    EXPECT_LT(bytes, 3u * 1024 * 1024) << "the sounds should stay small";
}

TEST(AudioContentTest, AFileThatCannotBeUsedNamesTheEntryAndTheField) {
    struct Case {
        const char* label;
        std::function<void(json&)> change;
        std::vector<std::string> parts;
    } cases[] = {
        {"two profiles for one channel",
         [](json& j) { j["profiles"][1]["group"] = "Bgm"; },
         {"profiles[1]", "Avoid duplication and verify Profile enum"}},
        {"a channel without a profile", [](json& j) { j["profiles"].erase(1); }, {"profiles", "Sfx"}},
        {"a group not named after a channel",
         [](json& j) {
             // The mixer group and the profile's reference to it are renamed together, so the name
             // still matches a group and the only thing wrong is that "sfx" is not a channel.
             j["mixer"]["groups"][1] = {{"name", "sfx"}, {"volumeParameter", "sfxVolume"}};
             j["profiles"][1]["group"] = "sfx";
         },
         {"profiles[1]", "group", "Bgm or Sfx", "\"sfx\""}},
        {"a volume parameter not named like the key",
         [](json& j) { j["mixer"]["groups"][0]["volumeParameter"] = "Music"; },
         {"profiles[0]", "BgmVolume", "Music"}},
        {"no gameplay music", [](json& j) { j["music"].erase(1); }, {"music", "Bgm not found!", "Gameplay"}},
        {"an empty set", [](json& j) { j["music"][0]["bgs"] = json::array(); }, {"music[0]", "bgs", "at least one"}},
        {"a missing sound file",
         [](json& j) { j["effects"]["key"] = "nothing.wav"; },
         {"effects", "key", "nothing.wav"}},
        {"a sound outside the folder",
         [](json& j) { j["effects"]["shapeShift"] = "../forms.json"; },
         {"effects", "shapeShift", "must be inside"}},
        {"a file that is not a sound",
         [](json& j) { j["effects"]["enemy"] = "audio.json"; },
         {"effects", "enemy", "not a WAV file"}},
        {"a misspelt effect", [](json& j) { j["effects"]["keys"] = "key_chime.wav"; }, {"effects", "keys"}},
    };
    TempDir dir;
    for (const auto& f : std::filesystem::directory_iterator(AudioContent::DefaultFile().parent_path()))
        std::filesystem::copy_file(f.path(), dir.path() / f.path().filename());
    for (const Case& c : cases) {
        json j = Shipped();
        c.change(j);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(dir.path() / "audio.json") << j.dump(2);
        try {
            AudioContent::Load(dir.path() / "audio.json");
            ADD_FAILURE() << c.label << ": accepted";
        } catch (const ContentError& e) {
            for (const std::string& part : c.parts)
                EXPECT_NE(std::string(e.what()).find(part), std::string::npos)
                    << c.label << ": \"" << e.what() << "\" lacks " << part;
        }
    }
}

}  // namespace
