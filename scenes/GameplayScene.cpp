#include "scenes/GameplayScene.h"

#include <memory>
#include <string>

#include "game/flow/GameDataHandler.h"
#include "game/race/RunnerControllerManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ClipLook.h"
#include "scenes/FeedbackWiring.h"
#include "scenes/MenuFraming.h"
#include "scenes/RaceSceneBuilder.h"
#include "scenes/RacerLook.h"
#include "scenes/RowLayout.h"
#include "scenes/StuckCue.h"
#include "scenes/TrackBuilder.h"
#include "scenes/TrackLook.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

constexpr glm::vec2 kButtonSize{230, 270};
constexpr float kButtonSpacing = 250;

// The race side: the level manager with every level's track (built, or to build when enabled), the AI
// manager and the player's racer.
RaceSceneBuilder::Built BuildRace(const LevelContent& content) {
    RaceSceneBuilder::Options options;
    options.level = 1;
    options.playerStart = content.race.playerStart;
    options.aiRacers.clear();
    for (const LevelContent::AiSpawn& ai : content.race.ai) {
        options.aiRacers.push_back(ai.thinkDelay);
        options.aiSpawns.push_back(ai.position);
    }
    RaceSceneBuilder::Built race = RaceSceneBuilder::Build(content.forms, content.tracks.at(0), options);
    TrackLook::Attach(content.tracks[0], race.track);

    // The track of the level the race will set up is built in its place in level order (every track while
    // that level is not known). The others are built when their level is enabled, with the sounds the
    // scene's wiring gives the rest.
    LevelManager& levels = *race.levelManager;
    const int playing = GameDataHandler::instance ? GameDataHandler::instance->LevelIfChosen() : 0;
    const auto audio = std::make_shared<const AudioContent>(content.audio);
    for (size_t i = 1; i < content.tracks.size(); ++i) {
        const TrackDefinition& track = content.tracks[i];
        LevelInfo info{track.name};
        auto build = [&levels, track = std::make_shared<const TrackDefinition>(track)](LevelInfo& into) {
            TrackBuilder::Built built = TrackBuilder::Build(*track, &levels.transform(), false);
            RaceSceneBuilder::WireProps(built);
            TrackLook::Attach(*track, built);
            into.level = built.root;
            into.finishLine = built.finishLine;
        };
        if (playing <= 0 || static_cast<size_t>(playing) == i + 1) {
            build(info);
        } else {
            info.build = [build, audio](LevelInfo& into) {
                build(into);
                FeedbackWiring::WireTrack(*audio, *into.level);
            };
        }
        levels.levels.push_back(std::move(info));
    }
    race.aiManager->aiPrefab = RacerLook::DressedAi(race.aiManager->aiPrefab);
    return race;
}

// The view from behind and above the racer, for a portrait screen.
void BuildCamera(RunnerControllerManager& controller, const LevelContent::RaceSetup& race) {
    Transform& rig = *controller.runnerCamera;
    rig.SetLocalPosition({0, 3.8f, -5.4f});
    rig.SetLocalEulerAngles({22, 0, 0});
    GameObject& go = rig.gameObject();
    go.tag = "MainCamera";
    auto& camera = go.AddComponent<Camera>();
    camera.fieldOfView = 62;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 400;
    camera.fog = true;
    camera.fogStart = 30;
    camera.fogEnd = 120;
    camera.renderScale = race.renderScale;
    camera.renderPixels = race.renderPixels;
    // In the menu the camera stands back, centred on the starting grid (the AI racers line up to the
    // player's left), so all the racers are framed above Play.
    auto& framing = go.AddComponent<MenuFraming>();
    framing.menuPosition = {-0.6f, 4.2f, -8.2f};
    framing.menuEuler = {18, 0, 0};
    // The confetti of the race's end falls in front of the camera, which stays where the racer finished.
    if (controller.WinConffette) {
        Transform& confetti = controller.WinConffette->transform();
        confetti.SetParent(&rig, false);
        confetti.SetLocalPosition({0, 1.5f, 4.5f});
    }
}

void BuildDrones(RunnerControllerManager& controller, const MetaContent& meta) {
    GameObject& target = GameObject::Create("DroneTarget", &controller.transform());
    target.transform().SetLocalPosition({-0.9f, 1.9f, -0.7f});  // clear of the boost button on the right
    for (size_t i = 0; i < meta.drones.size(); ++i)
        controller.allDrones.push_back(
            RacerLook::BuildDrone("Drone " + std::to_string(i + 1), meta.drones[i].color, target.transform()));
}

void BuildLight() {
    GameObject& go = GameObject::Create("Directional Light");
    go.transform().SetEulerAngles({50, -35, 0});
    auto& light = go.AddComponent<Light>();
    light.intensity = 1.05f;
    light.ambientIntensity = 0.9f;
}

// The strip of every form's picture that runs behind the randomiser's window.
GameObject& BuildRandomizer(Transform& visual) {
    GameObject& window = W::Node("Randomizer", visual, UiPlace::Fill({12, 12, 12, 12}));
    window.AddComponent<RectMask>();
    Image& back = W::Picture("Back", window.transform(), UiPlace::Fill(), UiSprites::Panel(), {0.2f, 0.22f, 0.32f, 1});
    W::Decorative(back);
    const float cell = kButtonSize.x - 24;
    GameObject& strip = W::Node("Strip", window.transform(), UiPlace::Centre({cell, kButtonSize.y - 24}));
    for (RunnerVehicleType type : AllRunnerVehicleTypes) {
        if (type == RunnerVehicleType::_Miles) continue;
        GameObject& slot = W::Node(std::string(RunnerVehicleTypeName(type)), strip.transform(),
                                   UiPlace::Centre({cell, kButtonSize.y - 24}));
        // Only the badges run past: names flashing by cannot be read.
        UiSprites::FormPicture("Picture", slot.transform(), type, false);
    }
    auto& row = strip.AddComponent<RowLayout>();
    row.spacing = cell;
    row.activeOnly = false;
    // The strip runs past the window, over and over.
    auto& clips = window.AddComponent<ClipPlayer>();
    clips.AddClip({"Spin", 0.9f, true, {}});
    clips.playOnEnable = true;
    auto& look = window.AddComponent<ClipLook>();
    look.player = clips;
    look.target = strip;
    look.bindings = {{"Spin", ClipLook::Motion::Slide}};
    look.from = cell * 4.5f;
    look.to = -cell * 4.5f;
    // A caption that stays put while the strip runs, in the place the form's name takes once revealed.
    Image& caption = W::Picture("Caption", window.transform(), UiPlace::At({0.5f, 0}, {0, 30}, {cell - 20, 52}),
                                UiSprites::Pill(), UiSprites::White);
    W::Decorative(caption);
    W::Label("Text", caption.transform(), UiPlace::Fill(), "? ? ?", 36, UiSprites::Ink);
    window.SetActive(false);
    return strip;
}

VehicleButtonData& BuildFormButton(RunnerControllerManager& controller, Transform& row, int slot,
                                   const ScreenContent& screens, const ContentLoader::Forms& forms) {
    const float x = (static_cast<float>(slot) - (GameplayScene::FormButtonSlots - 1) / 2.0f) * kButtonSpacing;
    // The button's own picture is an invisible hit area; what shows is drawn over it.
    Image& hit = W::Picture("FormButton" + std::to_string(slot + 1), row, UiPlace::Centre(kButtonSize, {x, 0}),
                            UiSprites::Square(), {1, 1, 1, 0});
    GameObject& go = hit.gameObject();
    auto& button = go.AddComponent<Button>();
    auto& data = go.AddComponent<VehicleButtonData>();
    data.Button = button;
    data.animationScale = screens.animationScale;
    data.randomizerDisplayTime = screens.randomizerDisplayTime;

    GameObject& visual = W::Node("Visual", go.transform(), UiPlace::Fill());
    data.mainParent = visual.transform();
    Image& base = W::Picture("Base", visual.transform(), UiPlace::Fill(), UiSprites::FormButtonIdle());
    data.MainBaseImage = base;
    data.NotSelectedSprite = UiSprites::FormButtonIdle();
    data.SelectedSprite = UiSprites::FormButtonSelected();
    button.targetGraphic = base;

    // One picture per form, in the order of the form's sprite index.
    GameObject& pictures = W::Node("Pictures", visual.transform(), UiPlace::Fill({12, 12, 12, 12}));
    data.animalSprites.resize(10);
    for (RunnerVehicleType type : AllRunnerVehicleTypes) {
        if (type == RunnerVehicleType::_Miles) continue;
        GameObject& picture =
            UiSprites::FormPicture(std::string(RunnerVehicleTypeName(type)), pictures.transform(), type);
        // The ground the form is best on, small in the corner, in that ground's colour on the track.
        if (auto form = ContentLoader::FindForm(forms, type); form && !form->BestFor.empty()) {
            Image& rim = W::Picture("Ground", picture.transform(), UiPlace::At({0, 1}, {34, -34}, {76, 76}),
                                    UiSprites::Panel(), UiSprites::White);
            W::Decorative(rim);
            Image& face = W::Picture("Surface", rim.transform(), UiPlace::Fill({7, 7, 7, 7}), UiSprites::Panel(),
                                     TrackLook::GroundColour(form->BestFor.front()));
            W::Decorative(face);
        }
        picture.SetActive(false);
        data.animalSprites[static_cast<size_t>(VehicleButtonData::GetVehicleValue(type))] = picture;
    }
    GameObject& strip = BuildRandomizer(visual.transform());
    data.randomizerBase = strip.transform().parent()->gameObject();
    data.RandomSliderContent = strip;

    // The tutorial's hand, pointing down at the button it suggests.
    GameObject& tutorial = W::Node("Tutorial", go.transform(), UiPlace::At({0.5f, 1}, {0, 90}, {150, 150}));
    Image& hand = W::Picture("Hand", tutorial.transform(), UiPlace::Fill(), UiSprites::Glyph("☟"), UiSprites::Gold);
    W::Decorative(hand);
    auto& clips = tutorial.AddComponent<ClipPlayer>();
    clips.AddClip({"Point", 0.6f, true, {}});
    clips.playOnEnable = true;
    auto& look = tutorial.AddComponent<ClipLook>();
    look.player = clips;
    look.target = hand.gameObject();
    look.bindings = {{"Point", ClipLook::Motion::Pulse}};
    look.pulseAmount = 0.2f;
    tutorial.SetActive(false);
    data.TutorialBase = tutorial;

    // A red cross over the button while its form cannot pass the ground the player is on (StuckCue).
    Image& cross = W::Picture("CannotPass", visual.transform(), UiPlace::At({1, 1}, {-30, -30}, {110, 110}),
                              UiSprites::Disc(), UiSprites::White);
    W::Decorative(cross);
    Image& mark = W::Picture("Cross", cross.transform(), UiPlace::Fill({14, 14, 14, 14}), UiSprites::Glyph("✖"),
                             {0.9f, 0.08f, 0.1f, 1});
    W::Decorative(mark);
    cross.gameObject().SetActive(false);
    if (auto* cue = controller.GetComponent<StuckCue>()) cue->crosses.push_back({data, cross.gameObject()});

    // Hidden until the race controller sets the button up for the mission.
    go.SetActive(false);
    return data;
}

void BuildFormButtons(RunnerControllerManager& controller, const ScreenContent& screens,
                      const ContentLoader::Forms& forms) {
    Canvas& canvas = W::MakeCanvas("Gameplay Canvas", 5);
    canvas.withinSafeArea = true;
    GameObject& base = W::Node("FormButtons", canvas.transform(), UiPlace::At({0.5f, 0}, {0, 230}, {1040, 300}));
    auto& row = base.AddComponent<RowLayout>();
    row.spacing = kButtonSpacing;
    for (int slot = 0; slot < GameplayScene::FormButtonSlots; ++slot)
        controller.animalOptionBtns.push_back(BuildFormButton(controller, base.transform(), slot, screens, forms));
    base.SetActive(false);
    controller.VehicleButtonsBase = base;
}

}  // namespace

RunnerControllerManager& GameplayScene::Build(const LevelContent& content, const ScreenContent& screens) {
    RaceSceneBuilder::Built race = BuildRace(content);
    RunnerControllerManager& controller = *race.controller;
    RacerLook::DressPlayer(controller);
    BuildCamera(controller, content.race);
    BuildDrones(controller, screens.meta);
    BuildFormButtons(controller, screens, content.forms);
    BuildLight();
    return controller;
}
