/*
 * Checks how the AI manager shuffles its spawn entries and spawns racers from them. Each authored
 * entry is given a z position and three delays that encode its index, so an entry can be
 * recognised wherever the shuffle puts it. The helper activates the manager before returning it,
 * so the tests see the entries already shuffled. SpawnAi then creates standing racers in that
 * shuffled order, and StartAiRun releases them.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/game/race/RaceSimulatorRig.h"

namespace {

using V = RunnerVehicleType;
using Delays = RunnerAiManager::RunnerAiData::AiLevelSetting;

class RunnerAiManagerTest : public ::testing::Test {
protected:
    // A manager over spawn entries at z = 0, 1, 2, ... (the authored order), before and after its shuffle.
    rig::AiManager Manager(int entries) {
        std::vector<glm::vec3> points;
        std::vector<Delays> delays;
        for (int i = 0; i < entries; ++i) {
            points.push_back({0, 0, static_cast<float>(i)});
            // The three values are the easy, medium and hard delays. Entry 2 gets 3, 12 and 102,
            // so a delay tells both its level and its entry.
            delays.push_back({1.0f + i, 10.0f + i, 100.0f + i});
        }
        rig::AiManager ai = rig::MakeAiManager(rig::AiTemplate(forms, false), points, delays);
        ai.Activate();
        return ai;
    }
    static int AuthoredIndex(const RunnerAiManager::RunnerAiData& entry) {
        return static_cast<int>(entry.spawnPoint->position().z);
    }

    Engine engine;
    std::vector<std::shared_ptr<RunnerVehicleDataScriptable>> forms = {rig::FormData({.type = V::_Miles}),
                                                                       rig::FormData({.type = V::Flash})};
};

TEST_F(RunnerAiManagerTest, TheShuffleMovesEveryEntryFromItsAuthoredPlace) {
    for (int entries : {2, 3, 5}) {
        // The shuffle is random, so one good result proves little. A fair shuffle of 3 entries
        // leaves at least one in place in 4 of its 6 orders, which 30 trials would hardly miss.
        for (int trial = 0; trial < 30; ++trial) {
            rig::AiManager ai = Manager(entries);
            std::set<int> seen;
            for (int i = 0; i < entries; ++i) {
                const int authored = AuthoredIndex(ai.manager->aiRunners[static_cast<size_t>(i)]);
                EXPECT_NE(authored, i) << entries << " entries";
                seen.insert(authored);
            }
            // The set drops duplicates, so a full count means that no entry was lost or copied by
            // the shuffle.
            EXPECT_EQ(seen.size(), static_cast<size_t>(entries));
        }
    }
    EXPECT_EQ(RunnerAiManager::instance.get(), engine.FindObjectOfType<RunnerAiManager>());
}

TEST_F(RunnerAiManagerTest, SpawnedRacersFollowTheEntriesWithTheirOwnDelaysAndStartTogether) {
    struct Case {
        AiLevel level;
        float base;
    };
    for (const Case& k : {Case{AiLevel::easy, 1}, Case{AiLevel::medium, 10}, Case{AiLevel::hard, 100}}) {
        rig::AiManager ai = Manager(3);
        const std::vector<Ref<Transform>> spawned = ai.manager->SpawnAi(k.level, {V::Flash});
        ASSERT_EQ(spawned.size(), 3u);
        ASSERT_EQ(ai.manager->activeAiList.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const RunnerAiManager::RunnerAiData& entry = ai.manager->aiRunners[i];
            RunnerAi& racer = *ai.manager->activeAiList[i];
            EXPECT_EQ(spawned[i].get(), &racer.runner->transform());
            EXPECT_EQ(racer.transform().position(), entry.spawnPoint->position());
            // On medium, the entry authored at index 2 must give 10 + 2 = 12, wherever it now
            // stands in the list.
            EXPECT_FLOAT_EQ(racer.thinkDelay, k.base + static_cast<float>(AuthoredIndex(entry)));
            EXPECT_EQ(racer.levelAnimalDatas.size(), 1u);
            EXPECT_FALSE(racer.runner->canMove);
        }
        ai.manager->StartAiRun();
        for (const Ref<RunnerAi>& racer : ai.manager->activeAiList) EXPECT_TRUE(racer->runner->canMove);
    }
}

}  // namespace
