/*
 * Checks that a scene or template with an unset reference is stopped by a WiringError whose text
 * says exactly where the gap is. The first test starts the whole game once per case, removes one
 * reference as the chosen scene is built and runs until the error comes out of the engine. The
 * second builds a small object tree by hand and passes it straight to SceneWiring::CheckTree,
 * first with a gap and then without.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engagement/DailyRewards.h"
#include "essentials/AudioManager.h"
#include "essentials/Settings.h"
#include "game/flow/LoadingScreen.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/RewardsScrollerScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "mediation/ads/AdsManager.h"
#include "mediation/startup/SDKManager.h"
#include "platform/anim/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/SceneWiring.h"
#include "scenes/ScreenContent.h"
#include "tests/scenes/GameFixture.h"

namespace {

// One authored reference taken out of a scene as built: the load stops, naming the scene, the object's
// path and the field.
struct Removed {
    Scenes scene;
    std::string path;
    std::function<void(GameObject&)> remove;
    std::string field;  // as the message names it
};

// Makes a function that resets one member of component T to its empty value, which is null for a
// pointer. The member pointer is captured by value, so the function can be kept in the table. The
// component is used without a check, so the object at the case's path must have a T.
template <class T, class F>
std::function<void(GameObject&)> Clear(F T::*field) {
    return [field](GameObject& object) { object.GetComponent<T>()->*field = F{}; };
}

TEST(SceneWiringTest, AMissingAuthoredReferenceStopsTheSceneNamingTheObjectAndField) {
    const Removed cases[] = {
        {Scenes::Splash, "Loading Canvas", Clear(&LoadingScreen::loadingFillBar), "LoadingScreen.loadingFillBar"},
        {Scenes::Splash, "AudioManager", Clear(&AudioManager::sfxAudioSource), "AudioManager.sfxAudioSource"},
        {Scenes::Splash, "QuillfenMediation/SDKManager", Clear(&SDKManager::pluginsInitializerScript),
         "SDKManager.pluginsInitializerScript"},
        {Scenes::Splash, "QuillfenMediation/AdsManager", Clear(&AdsManager::maxAds), "AdsManager.maxAds"},
        {Scenes::UI, "UI Canvas", Clear(&UIManager::currencyText), "UIManager.currencyText"},
        {Scenes::UI, "UI Canvas", [](GameObject& o) { o.GetComponent<UIManager>()->positionTexts[1] = nullptr; },
         "UIManager.positionTexts[1]"},
        {Scenes::UI, "UI Canvas/LevelComplete/Card/Multiplier", Clear(&RewardsScrollerScript::MultiValueText),
         "RewardsScrollerScript.MultiValueText"},
        {Scenes::UI, "UI Canvas/DailyRewards", Clear(&DailyRewards::rewardedVideoAdBtn),
         "DailyRewards.rewardedVideoAdBtn"},
        {Scenes::UI, "UI Canvas/Settings", Clear(&Settings::vibrationOffBtn), "Settings.vibrationOffBtn"},
        {Scenes::Gameplay, "Player", Clear(&RunnerControllerManager::cameraShake),
         "RunnerControllerManager.cameraShake"},
        {Scenes::Gameplay, "Gameplay Canvas/FormButtons/FormButton2", Clear(&VehicleButtonData::TutorialBase),
         "VehicleButtonData.TutorialBase"},
    };
    // Indexed by the numeric value of Scenes, so the order here has to match the order of that
    // enum.
    const std::string sceneNames[] = {"Splash", "UI", "Gameplay"};
    const ScreenContent screens = ScreenContent::Load();
    for (const Removed& c : cases) {
        SCOPED_TRACE(c.path + " " + c.field);
        StoreScope store;
        // These statics outlive an engine, so they are set again for each case; otherwise one run
        // of the game could alter the next.
        UIManager::IsDailyRewardShowed = false;
        GameDataHandler::CurrentRandomLevel = -1;
        TakeTodaysDailyReward(*store.store);
        Engine caseEngine;
        RegisterGameScenes(caseEngine, AuthoredLevels(), screens, [&](Scenes built) {
            // The callback is called with the scene that was built, and any scene other than the
            // case's own is left whole.
            if (built != c.scene) return;
            GameObject* object = caseEngine.FindObject(c.path);
            ASSERT_NE(object, nullptr) << "no object at " << c.path;
            c.remove(*object);
        });
        // Every case starts at Splash, even one about Gameplay; the game has to reach the later
        // scenes by itself within the 30 seconds run below.
        caseEngine.LoadScene(static_cast<int>(Scenes::Splash));
        // Stays empty if no error is thrown, and the comparison at the end then fails for that
        // case.
        std::string message;
        try {
            caseEngine.RunFor(30, kFrame);
        } catch (const WiringError& e) {
            message = e.what();
        }
        // For the second case this gives: scene "Splash": object "AudioManager":
        // AudioManager.sfxAudioSource is not set.
        const std::string expected = "scene \"" + sceneNames[static_cast<int>(c.scene)] + "\": object \"" + c.path +
                                     "\": " + c.field + " is not set";
        EXPECT_EQ(message, expected);
    }
}

// A template's copy is checked as it is built; the message names the template, the path inside the copy
// and the first element of a list that is missing.
TEST(SceneWiringTest, ATemplatesCopyIsCheckedWhenItIsBuilt) {
    Engine engine;
    GameObject& root = GameObject::Create("Barrier");
    // The script sits on a child and not on the root, so the message has to give a path of two
    // names, Barrier/Parts.
    GameObject& part = GameObject::Create("Parts", &root.transform());
    auto& barrier = part.AddComponent<RoadBlockRemoveScript>();
    barrier.m_trigger = part.AddComponent<BoxCollider>();
    barrier.m_collider = part.AddComponent<BoxCollider>();
    barrier.pfx = part.AddComponent<ParticleEffect>();
    // The first element is set and the second is null, so the message has to point at index 1 and
    // not just at the list.
    barrier.breakawayParts = {part.AddComponent<Rigidbody>(), nullptr};
    try {
        SceneWiring::CheckTree("Barrier", root);
        ADD_FAILURE() << "no WiringError";
    } catch (const WiringError& e) {
        EXPECT_STREQ(
            e.what(),
            "template \"Barrier\": object \"Barrier/Parts\": RoadBlockRemoveScript.breakawayParts[1] is not set");
    }
    // Removing the null element leaves a list of one valid part. The same tree now passes, which
    // shows that the null was the only thing wrong with it.
    barrier.breakawayParts.pop_back();
    EXPECT_NO_THROW(SceneWiring::CheckTree("Barrier", root));
}

}  // namespace
