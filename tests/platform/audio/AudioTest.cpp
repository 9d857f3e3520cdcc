#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ReadWholeFile.h"

namespace {

// Remembers what it was asked to play and at which gain.
class RecordingOutput final : public AudioOutput {
public:
    struct Played {
        std::string clip;
        bool loop;
        float gain;
        bool stopped = false;
    };
    // Voices are numbered from 0 in the order they start, and the tests rely on this when they
    // look up played.at(0) or played.at(1). Entries stay after a stop, so it can still be checked.
    int Start(std::shared_ptr<const AudioClip> clip, bool loop, float gain) override {
        played[next] = {clip->name(), loop, gain};
        return next++;
    }
    // at() throws for a number that was never handed out, so a call for an unknown voice cannot
    // pass unnoticed.
    void SetGain(int voice, float gain) override { played.at(voice).gain = gain; }
    void Stop(int voice) override { played.at(voice).stopped = true; }
    std::map<int, Played> played;
    int next = 0;
};

TEST(AudioMixerTest, GroupVolumesAreExposedParametersInDecibels) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Bgm", "BgmVolume");
    EXPECT_FLOAT_EQ(music->Gain(), 1);
    struct Case {
        float set, stored, gain;
    } cases[] = {{0, 0, 1}, {-6.0206f, -6.0206f, 0.5f}, {-80, -80, 0}, {-200, -80, 0}, {40, 20, 10}};
    // Gain is 10^(dB/20), so -6.0206 dB is one half and 20 dB is 10. Values are stored within -80
    // to 20: -200 becomes -80 and 40 becomes 20.
    for (const Case& c : cases) {
        ASSERT_TRUE(mixer->SetFloat("BgmVolume", c.set));
        // Starts at a value that no case stores, so a GetFloat that wrote nothing would show.
        float db = 1;
        ASSERT_TRUE(mixer->GetFloat("BgmVolume", db));
        EXPECT_FLOAT_EQ(db, c.stored) << c.set;
        EXPECT_NEAR(music->Gain(), c.gain, 1e-4) << c.set;
    }
    const uint64_t version = mixer->version();
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", 0)) << "a parameter the mixer does not expose";
    // A refused write leaves the version alone, so it signals no change.
    EXPECT_EQ(mixer->version(), version);
    // Both names must be unique within a mixer: first the parameter is taken, then the group.
    EXPECT_THROW(mixer->AddGroup("Sfx", "BgmVolume"), std::invalid_argument);
    EXPECT_THROW(mixer->AddGroup("Bgm", "Other"), std::invalid_argument);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::current().SetOutput(&output);
        group = mixer->AddGroup("Sfx", "SfxVolume");
        source = &GameObject::Create("Speaker").AddComponent<AudioSource>();
        source->outputAudioMixerGroup = group;
        engine.Step();
    }
    void TearDown() override { AudioSystem::current().SetOutput(nullptr); }

    Engine engine;
    RecordingOutput output;
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Main");
    std::shared_ptr<AudioMixerGroup> group;
    // Owned by its game object; the fixture only points to it.
    AudioSource* source = nullptr;
    std::shared_ptr<const AudioClip> tick = AudioClip::Silent("tick", 0.5f);
    std::shared_ptr<const AudioClip> loop = AudioClip::Silent("loop", 0.5f);
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOnTheEnginesClockAndALoopUntilStopped) {
    source->clip = tick;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::current().lastEffect(), "tick");
    engine.RunFor(0.4);
    EXPECT_TRUE(source->isPlaying());
    engine.RunFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(AudioSystem::current().voices().empty());

    source->clip = loop;
    source->loop = true;
    source->Play();
    engine.RunFor(3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(AudioSystem::current().lastEffect(), "tick") << "a loop is not an effect";
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(output.played.at(1).stopped);
}

TEST_F(AudioSourceTest, PlayReplacesWhatPlayStartedWhileOneShotsOverlap) {
    source->clip = loop;
    source->loop = true;
    source->Play();
    source->PlayOneShot(tick);
    source->PlayOneShot(tick);
    EXPECT_EQ(AudioSystem::current().voices().size(), 3u);
    source->Play();
    EXPECT_TRUE(output.played.at(0).stopped);
    EXPECT_FALSE(output.played.at(1).stopped);
    EXPECT_EQ(AudioSystem::current().voices().size(), 3u);
}

TEST_F(AudioSourceTest, TheGroupsVolumeReachesPlayingVoicesInTheSameFrame) {
    source->clip = loop;
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    EXPECT_FLOAT_EQ(output.played.at(0).gain, 0.5f);
    mixer->SetFloat("SfxVolume", -80);
    // Playing voices take the new group volume during a frame, so a step is needed before looking.
    engine.Step();
    // -80 dB is treated as full silence; the formula alone would leave 0.0001.
    EXPECT_FLOAT_EQ(output.played.at(0).gain, 0);
    mixer->SetFloat("SfxVolume", 0);
    source->SetVolume(1);
    engine.Step();
    EXPECT_FLOAT_EQ(output.played.at(0).gain, 1);
    // A voice started while the group is silent starts silent: nothing is heard before the next frame.
    mixer->SetFloat("SfxVolume", -80);
    source->PlayOneShot(tick);
    EXPECT_FLOAT_EQ(output.played.at(1).gain, 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsEverythingAndPlayOnAwakePlaysOnEveryEnable) {
    source->clip = loop;
    source->loop = true;
    source->playOnAwake = true;
    source->PlayOneShot(tick);
    source->gameObject().SetActive(false);
    EXPECT_TRUE(output.played.at(0).stopped);
    EXPECT_TRUE(AudioSystem::current().voices().empty());
    source->PlayOneShot(tick);
    EXPECT_TRUE(AudioSystem::current().voices().empty()) << "an inactive source plays nothing";
    source->gameObject().SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    GameObject::Destroy(source->gameObject());
    engine.Step();
    EXPECT_TRUE(AudioSystem::current().voices().empty());
}

TEST(AudioClipTest, TheAuthoredWavFilesReadWithTheirLengthsAndOthersAreRejected) {
    auto tick = AudioClip::Load(std::string(TARNWICK_CONTENT_DIR) + "/audio/fill_tick.wav");
    EXPECT_EQ(tick->name(), "fill_tick");
    EXPECT_NEAR(tick->length(), 0.05f, 1e-4);
    // An existing file that is not a WAV and a path that does not exist both give the same error
    // type.
    EXPECT_THROW(AudioClip::Load(std::string(TARNWICK_CONTENT_DIR) + "/audio/audio.json"), AudioClipError);
    EXPECT_THROW(AudioClip::Load("/nonexistent/pop.wav"), AudioClipError);
}

// Music is not held between plays, a short effect is; either way an output gets the file's bytes.
TEST(AudioClipTest, ShortAndLongClipsGiveTheirFilesBytes) {
    for (const char* name : {"fill_tick.wav", "menu_dawn.wav"}) {
        const std::string file = std::string(TARNWICK_CONTENT_DIR) + "/audio/" + name;
        std::vector<uint8_t> bytes;
        ASSERT_EQ(ReadWholeFile(file, bytes, AudioClip::kMaxFileBytes), "") << name;
        auto clip = AudioClip::Load(file);
        EXPECT_TRUE(clip->audible()) << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_TRUE(clip->wav() == bytes) << name;
    }
    ASSERT_GT(std::filesystem::file_size(std::string(TARNWICK_CONTENT_DIR) + "/audio/menu_dawn.wav"),
              AudioClip::kHeldBytes);
    EXPECT_FALSE(AudioClip::Silent("quiet", 1)->audible());
}

}  // namespace
