#pragma once
// VehicleButtonData: one hero-form button of the in-race panel.
//
// The race controller fills the button at set-up (SetUpButton) and shows it (SetActive). A button set up
// with the randomiser shows its overlay until the race is started, then shuffles the strip of pictures,
// runs for randomizerDisplayTime seconds and reveals its form; the routine runs on the race controller's
// component and counts the controller's animalRandomizingBtns down when it is done. A click switches the
// player to this button's form through the race controller. While held, the visual root shrinks to
// animationScale.
//
// Wiring: put this component on the same object as its Button, so that it receives the button's pointer
// events (press feedback).

#include <memory>
#include <vector>

#include "game/race/RunnerVehicleType.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/Sprite.h"

class RunnerControllerManager;

class VehicleButtonData : public Behaviour, public PointerHandler {
public:
    Ref<Transform> mainParent;  // shrinks while the button is held
    float animationScale = 0.8f;
    Ref<::Button> Button;                        // its object is what SetActive shows or hides
    std::vector<Ref<GameObject>> animalSprites;  // one picture per form, by GetVehicleValue; slots may be empty
    Ref<GameObject> randomizerBase;              // the randomiser overlay
    Ref<GameObject> RandomSliderContent;         // the strip of pictures; its children are shuffled
    int randomizerDisplayTime = 2;               // seconds the randomiser runs after the race is started
    Ref<Image> MainBaseImage;
    std::shared_ptr<const Sprite> NotSelectedSprite;
    std::shared_ptr<const Sprite> SelectedSprite;
    Ref<GameObject> TutorialBase;
    AuthoredReferences Authored() const override {
        return {{"mainParent", mainParent},         {"Button", Button},
                {"randomizerBase", randomizerBase}, {"RandomSliderContent", RandomSliderContent},
                {"MainBaseImage", MainBaseImage},   {"TutorialBase", TutorialBase}};
    }
    RunnerVehicleType animalType = RunnerVehicleType::_Miles;

    VehicleButtonData();

    // The index into animalSprites of a form's picture; 0 for Spiderman and every form without its own.
    static int GetVehicleValue(RunnerVehicleType vType);

    void SetUpButton(RunnerVehicleType animalType, bool isRandomizing);
    void SetActive(bool state);
    void SelectThisBtn(bool IsSelected);
    void ShowTutorial(bool Value);

    // Press feedback.
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

    // The click: switches the player to this button's form.
    void OnClick();

protected:
    void Start() override;

private:
    void HideAllSprites();
    void ShowFormSprite();
    Routine ShowCasinRandomizing(Ref<RunnerControllerManager> controller);
};
