/*
 * Creates the audio and vibration managers, then gives scene objects their AudioSources and stores
 * each source in the field of the component that uses it. Clips and mixer groups come from
 * AudioContent. The Wire functions work on objects that exist when they are called, so they must
 * follow the building of a scene or track. They add components without looking for earlier ones,
 * so wiring the same objects twice doubles their sources and click components.
 */
#include "scenes/FeedbackWiring.h"

#include "engagement/RewardClaimAnimation.h"
#include "essentials/PlaySfxOnBtn.h"
#include "essentials/VibrationManager.h"
#include "game/race/EnemyController.h"
#include "game/race/KeyPickup.h"
#include "game/race/RoadBlockRemoveScript.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/DroneSelectionButton.h"
#include "game/ui/FillerScreen.h"
#include "game/ui/RewardsScrollerScript.h"
#include "game/ui/UIManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/Engine.h"

namespace {

// Adds a new source on the effects group at each call, which lets one object hold several sounds.
// The caller must keep the returned reference in a component's field, as nothing here looks the
// source up again.
AudioSource& Source(GameObject& object, const AudioContent& audio, std::shared_ptr<const AudioClip> clip) {
    auto& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    source.outputAudioMixerGroup = audio.Group(ProfileGroup::Sfx);
    return source;
}

}  // namespace

void FeedbackWiring::BuildManagers(const AudioContent& audio) {
    GameObject& root = GameObject::Create("AudioManager");
    // The root stays inactive while it is put together, so AudioManager wakes at SetActive(true)
    // below with its profiles, music sets and both sources in place. Activating it earlier would
    // let it start with empty fields.
    root.SetActive(false);
    auto& manager = root.AddComponent<AudioManager>();
    manager.profiles = audio.profiles;
    manager.bgmTypes = audio.music;
    auto& music = GameObject::Create("Music", &root.transform()).AddComponent<AudioSource>();
    music.loop = true;
    music.outputAudioMixerGroup = audio.Group(ProfileGroup::Bgm);
    manager.bgmAudioSource = music;
    auto& effects = GameObject::Create("Effects", &root.transform()).AddComponent<AudioSource>();
    effects.outputAudioMixerGroup = audio.Group(ProfileGroup::Sfx);
    manager.sfxAudioSource = effects;
    root.SetActive(true);

    GameObject::Create("VibrationManager").AddComponent<VibrationManager>();
}

namespace {

// Shared by the whole-scene and single-track wiring, which differ only in how they collect the
// props. Empty lists are fine and simply add nothing.
void WireProps(const AudioContent& audio, const std::vector<RoadBlockRemoveScript*>& barriers,
               const std::vector<EnemyController*>& enemies, const std::vector<KeyPickup*>& keys) {
    for (auto* barrier : barriers) barrier->sfx = Source(barrier->gameObject(), audio, audio.effects.barrier);
    for (auto* enemy : enemies) enemy->sfx = Source(enemy->gameObject(), audio, audio.effects.enemy);
    for (auto* key : keys) key->sfx = Source(key->gameObject(), audio, audio.effects.key);
}

}  // namespace

void FeedbackWiring::WireGameplay(const AudioContent& audio, RunnerControllerManager& controller) {
    Engine& engine = Engine::current();
    // Passing true includes inactive objects, so props that start hidden get their sounds too. A
    // track built after this search needs WireTrack.
    WireProps(audio, engine.FindObjectsOfType<RoadBlockRemoveScript>(true), engine.FindObjectsOfType<EnemyController>(true),
              engine.FindObjectsOfType<KeyPickup>(true));
    // The fast-running sound plays while its object is active.
    for (const auto& form : controller.allRunners)
        if (form && form->runnerSFX) {
            AudioSource& run = Source(*form->runnerSFX, audio, audio.effects.runFast);
            run.loop = true;
            run.playOnAwake = true;
            run.volume = 0.6f;
        }
    // The click component goes on the object that holds the Button, and option entries without a
    // Button are skipped.
    for (const auto& button : controller.animalOptionBtns)
        if (button && button->Button)
            button->Button->gameObject().AddComponent<PlaySfxOnBtn>().clip = audio.effects.shapeShift;
}

void FeedbackWiring::WireTrack(const AudioContent& audio, GameObject& track) {
    // Searches below this track alone, so props wired earlier on other tracks do not get a second
    // source.
    WireProps(audio, track.GetComponentsInChildren<RoadBlockRemoveScript>(true),
              track.GetComponentsInChildren<EnemyController>(true), track.GetComponentsInChildren<KeyPickup>(true));
}

void FeedbackWiring::WireUi(const AudioContent& audio, UIManager& ui) {
    GameObject& root = ui.gameObject();
    // The fill screen and the rewards scroller are optional, and just the first one found of each
    // is wired.
    if (auto* fill = root.GetComponentInChildren<FillerScreen>(true))
        fill->FillingAudioSource = Source(fill->gameObject(), audio, audio.effects.fillTick);
    if (auto* scroller = root.GetComponentInChildren<RewardsScrollerScript>(true))
        scroller->audioSource = Source(scroller->gameObject(), audio, audio.effects.multiplierTick);
    // Searched through the engine rather than below the canvas, so claim animations outside it are
    // wired as well. Each gets two sources, so the burst and pick sounds have separate clips.
    for (auto* coins : Engine::current().FindObjectsOfType<RewardClaimAnimation>(true)) {
        coins->BurstSound = Source(coins->gameObject(), audio, audio.effects.coinBurst);
        coins->PickSound = Source(coins->gameObject(), audio, audio.effects.coinPick);
    }
    for (auto* drone : root.GetComponentsInChildren<DroneSelectionButton>(true))
        drone->unlockSound = Source(drone->gameObject(), audio, audio.effects.coinBurst);
    // Covers the buttons present now, so panels that add buttons must be built before this call.
    for (auto* button : root.GetComponentsInChildren<Button>(true))
        button->gameObject().AddComponent<PlaySfxOnBtn>().clip = audio.effects.button;
}
