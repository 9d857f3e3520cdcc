// The music as a phone's speaker plays it, measured on the shipped clips: most of its energy where such a
// speaker has sound (200 Hz to 4 kHz), loops long enough not to tire the ear and not one short figure
// repeated, the race's set faster than the menu's, and every loop at the loudness music is mastered to.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "app/soundgen/AudioMeasure.h"

namespace {

TEST(MusicTest, EveryLoopSuitsAPhoneSpeakerAndTheRaceSetIsFasterThanTheMenus) {
    const std::filesystem::path dir = TARNWICK_CONTENT_DIR "/audio";
    std::ifstream in(dir / "audio.json");
    const nlohmann::json audio = nlohmann::json::parse(in);
    std::map<std::string, double> slowest, fastest;  // onsets a second, by set
    for (const auto& set : audio.at("music")) {
        const std::string type = set.at("type");
        for (const auto& name : set.at("bgs")) {
            SCOPED_TRACE(name.get<std::string>());
            const AudioMeasure::Clip clip = AudioMeasure::ReadWav(dir / name.get<std::string>());
            EXPECT_GE(clip.seconds(), 16);
            EXPECT_GE(AudioMeasure::BandShare(clip, 200, 4000), 0.8) << "of the energy between 200 Hz and 4 kHz";
            EXPECT_NEAR(AudioMeasure::Lufs(clip.samples, clip.rate), -16, 1) << "LUFS";
            // Its second half is not its first again: the loop varies.
            const size_t half = clip.samples.size() / 2;
            double difference = 0, energy = 0;
            for (size_t i = 0; i < half; ++i) {
                difference += std::pow(clip.samples[i] - clip.samples[i + half], 2);
                energy += std::pow(clip.samples[i], 2);
            }
            EXPECT_GT(difference, 0.2 * energy);
            const double rate = AudioMeasure::OnsetsPerSecond(clip);
            slowest[type] = slowest.count(type) ? std::min(slowest[type], rate) : rate;
            fastest[type] = fastest.count(type) ? std::max(fastest[type], rate) : rate;
        }
    }
    ASSERT_TRUE(slowest.count("Menu") && slowest.count("Gameplay"));
    EXPECT_GT(slowest["Gameplay"], 1.5 * fastest["Menu"]) << "notes a second in the race's loops against the menu's";
}

TEST(MusicTest, TheLoudnessMeterReadsAKnownTone) {
    // A 1 kHz sine of peak 0.1 (-20 dB of full scale, its mean power 3 dB less) reads -23 LUFS, as the
    // meter is calibrated; silence reads as nothing at all.
    AudioMeasure::Clip tone;
    tone.rate = 16000;
    for (int i = 0; i < 16000 * 5; ++i)
        tone.samples.push_back(0.1f * static_cast<float>(std::sin(2 * M_PI * 1000 * i / 16000.0)));
    EXPECT_NEAR(AudioMeasure::Lufs(tone.samples, tone.rate), -23.0, 0.3);
    EXPECT_GT(AudioMeasure::BandShare(tone, 900, 1100), 0.99);
    EXPECT_LT(AudioMeasure::Lufs(std::vector<float>(16000 * 2, 0.0f), 16000), -69);
}

}  // namespace
