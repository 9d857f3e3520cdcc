/*
 * Drives one form button of the race panel: SetUpButton stores the form, hides the pictures and
 * then either shows the right one at once or starts a randomiser routine that reveals it later.
 * Clicks go to the race controller with the stored form. The routine and the controller share two
 * things: isAnimalRandomizing, which holds the routine back until it clears, and
 * animalRandomizingBtns, which the routine lowers by one when it ends.
 */
#include "game/ui/VehicleButtonData.h"

#include "game/race/RunnerControllerManager.h"
#include "platform/engine/Random.h"

VehicleButtonData::VehicleButtonData() {
    Operation("OnPointerDown", [this] { OnPointerDown(); });
    Operation("OnPointerUp", [this] { OnPointerUp(); });
}

// These numbers are slots of animalSprites, independent of the enum's own values. The enum can be
// reordered freely, but the pictures in the scene must keep this order: Flash is slot 1, Antman
// slot 9.
int VehicleButtonData::GetVehicleValue(RunnerVehicleType vType) {
    switch (vType) {
        case RunnerVehicleType::Flash:
            return 1;
        case RunnerVehicleType::Aquaman:
            return 2;
        case RunnerVehicleType::Shazam:
            return 3;
        case RunnerVehicleType::Batman:
            return 4;
        case RunnerVehicleType::Thing:
            return 5;
        case RunnerVehicleType::BlackPanther:
            return 6;
        case RunnerVehicleType::Snowman:
            return 7;
        case RunnerVehicleType::Thanos:
            return 8;
        case RunnerVehicleType::Antman:
            return 9;
        default:
            return 0;
    }
}

void VehicleButtonData::Start() {
    // Holds a reference that is tested at the click, so a click after the button is gone does
    // nothing.
    Button->onClick.AddListener([self = Ref<VehicleButtonData>(this)] {
        if (self) self->OnClick();
    });
}

void VehicleButtonData::OnClick() {
    if (RunnerControllerManager::Instance)
        RunnerControllerManager::Instance->SetupVehicle(animalType, false, Ref<VehicleButtonData>(this));
}

void VehicleButtonData::SetUpButton(RunnerVehicleType animalTypeX, bool isRandomizing) {
    // Stored before either path starts, since ShowFormSprite reads it. The routine reads it only
    // at its end, so it reveals whichever form is stored by then.
    animalType = animalTypeX;
    HideAllSprites();
    Ref<RunnerControllerManager> controller = RunnerControllerManager::Instance;
    // The randomiser runs on the race controller, which waits for it; without one the form shows at once.
    if (isRandomizing && controller && controller->isActiveAndEnabled())
        controller->StartCoroutine(ShowCasinRandomizing(controller));
    else
        ShowFormSprite();
}

void VehicleButtonData::SetActive(bool state) { Button->gameObject().SetActive(state); }

void VehicleButtonData::SelectThisBtn(bool IsSelected) {
    MainBaseImage->sprite = IsSelected ? SelectedSprite : NotSelectedSprite;
}

void VehicleButtonData::ShowTutorial(bool Value) { TutorialBase->SetActive(Value); }

// The scale is set, not multiplied, so repeated presses do not shrink the root further; release
// always returns it to 1.
void VehicleButtonData::OnPointerDown() { mainParent->SetLocalScale(glm::vec3(animationScale)); }

void VehicleButtonData::OnPointerUp() { mainParent->SetLocalScale(glm::vec3(1)); }

void VehicleButtonData::OnPointerDown(const PointerEventData&) { OnPointerDown(); }
void VehicleButtonData::OnPointerUp(const PointerEventData&) { OnPointerUp(); }

void VehicleButtonData::HideAllSprites() {
    for (auto& sprite : animalSprites)
        if (sprite) sprite->SetActive(false);
}

void VehicleButtonData::ShowFormSprite() {
    const auto index = static_cast<size_t>(GetVehicleValue(animalType));
    // An index past the list or an empty slot shows no picture at all.
    if (index < animalSprites.size() && animalSprites[index]) animalSprites[index]->SetActive(true);
}

Routine VehicleButtonData::ShowCasinRandomizing(Ref<RunnerControllerManager> controller) {
    // The routine belongs to the race controller and may outlive this button. A button that is gone
    // still counts itself done, so the race is not held up by it.
    Ref<VehicleButtonData> self(this);
    // Captures the controller and not this button, so it can still run once the button is gone.
    // Each way out of the routine has to call it exactly once, or the controller's count ends up
    // wrong.
    auto done = [controller] {
        if (controller) --controller->animalRandomizingBtns;
    };
    randomizerBase->SetActive(true);
    // A named awaiter: the compiler mishandles the destruction of temporaries that own resources inside
    // a co_await expression.
    WaitUntil started{[controller] { return !controller || !controller->isAnimalRandomizing; }};
    // The wait also ends if the controller disappears, so the routine cannot hang on a flag nobody
    // will clear.
    co_await started;
    // Members may be touched again only after this test, which is repeated after each wait because
    // the button can vanish during either one.
    if (!self) co_return done();
    Transform& strip = RandomSliderContent->transform();
    const int count = strip.childCount();
    // Changes only the order of the pictures in the strip; the form revealed afterwards comes from
    // animalType, not from the shuffle.
    for (int index = 0; index < count; ++index)
        strip.GetChild(index).SetSiblingIndex(Random::current().Range(0, count));
    co_await WaitForSeconds(static_cast<float>(randomizerDisplayTime));
    if (!self) co_return done();
    randomizerBase->SetActive(false);
    ShowFormSprite();
    // Counted down last, so the form is already showing when the controller sees this button as
    // finished.
    done();
}
