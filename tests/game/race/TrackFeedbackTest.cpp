// The sounds and pulses of the track's props: each plays once, however often it is triggered.
#include <gtest/gtest.h>

#include "essentials/VibrationManager.h"
#include "game/race/EnemyController.h"
#include "game/race/KeyPickup.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/race/RunnerControllerManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/store/PreferenceStore.h"
#include "tests/game/race/RaceSimulatorRig.h"

namespace {

// Installs an in-memory preference store as the current one for the length of a test. The
// destructor body withdraws it before any member is destroyed, and because `store` is declared
// before `engine`, the engine is gone before the store is freed.
class TrackFeedbackTest : public ::testing::Test {
protected:
    TrackFeedbackTest() { PreferenceStore::SetCurrent(store.get()); }
    ~TrackFeedbackTest() override { PreferenceStore::SetCurrent(nullptr); }
    void SetUp() override {
        GameObject::Create("Vibration").AddComponent<VibrationManager>();
        // Gives the vibration manager its first frame before a test asks for a pulse.
        engine.Step();
    }
    // Adds a source with a named, silent clip of 0.3 s. The tests trigger it without stepping the
    // engine, so its voices are still there to be counted.
    Ref<AudioSource> Sound(GameObject& on, const std::string& clip) {
        auto& source = on.AddComponent<AudioSource>();
        source.clip = AudioClip::Silent(clip, 0.3f);
        return source;
    }
    // Counts voices by clip name, so a sound that was started twice would show up as 2.
    int Voices(const std::string& clip) {
        int n = 0;
        for (const auto& v : AudioSystem::current().voices()) n += v.clip->name() == clip;
        return n;
    }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    Engine engine;
};

TEST_F(TrackFeedbackTest, AKeyChimesAndPulsesOnceAndABarrierCrunchesAndPulsesOnce) {
    GameObject& k = GameObject::Create("Key");
    auto& key = k.AddComponent<KeyPickup>();
    key.gfx = GameObject::Create("Gfx", &k.transform());
    key.m_collider = k.AddComponent<SphereCollider>();
    key.sfx = Sound(k, "chime");
    key.Pick();
    // No frame passes between the two calls, so the repeat reaches the same key object.
    key.Pick();
    EXPECT_EQ(Voices("chime"), 1);
    EXPECT_EQ(Haptics::current().count(), 1);
    EXPECT_EQ(Haptics::current().last()->type, HapticFeedback::Success);

    RoadBlockRemoveScript& barrier = rig::MakeBarrier();
    barrier.sfx = Sound(barrier.gameObject(), "crunch");
    barrier.Remove();
    barrier.Remove();
    EXPECT_EQ(Voices("crunch"), 1);
    // The count runs on from the key above: one pulse for the key plus one for the barrier.
    EXPECT_EQ(Haptics::current().count(), 2);
}

TEST_F(TrackFeedbackTest, AnEnemyFallsWithItsSoundOnlyForARacer) {
    GameObject& e = GameObject::Create("Enemy");
    auto& enemy = e.AddComponent<EnemyController>();
    enemy.sfx = Sound(e, "down");
    enemy.gfx = GameObject::Create("Gfx", &e.transform());
    enemy.death_trigger = e.AddComponent<SphereCollider>();
    enemy.animator = e.AddComponent<Animator>();
    // The stone has a collider but no RunnerControllerManager; that component is what sets the
    // racer below apart.
    GameObject& stone = GameObject::Create("Stone");
    enemy.EnemyDeathAnimation(stone.AddComponent<SphereCollider>());
    EXPECT_EQ(Voices("down"), 0) << "not a racer";
    GameObject& racer = GameObject::Create("Racer");
    racer.AddComponent<RunnerControllerManager>();
    enemy.EnemyDeathAnimation(racer.AddComponent<SphereCollider>());
    EXPECT_EQ(Voices("down"), 1);
    EXPECT_EQ(Haptics::current().count(), 0) << "an enemy does not vibrate";
}

}  // namespace
