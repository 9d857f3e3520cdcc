/*
 * Runs late in each frame in two stages. The first shows or hides the row against the upgrade row
 * and repeats for as long as the component runs. The second waits until the race controller has
 * its list of forms, builds one slot per form, then sets filled_ so the row is built once.
 */
#include "scenes/LevelFormsPreview.h"

#include <string>

#include "game/race/RunnerControllerManager.h"
#include "game/ui/VehicleButtonData.h"
#include "platform/engine/GameObject.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

void LevelFormsPreview::LateUpdate() {
    if (!row) return;
    bool upgradesShown = false;
    if (upgrades && upgrades->activeInHierarchy())
        for (Transform* child : upgrades->transform().children())
            if (child->gameObject().activeInHierarchy()) upgradesShown = true;
    // The two flags should be opposites, so equal values mean the row is in the wrong state.
    // SetActive runs only then, not on each frame.
    if (row->activeSelf() == upgradesShown) row->SetActive(!upgradesShown);
    if (filled_) return;
    auto race = RunnerControllerManager::Instance;
    // An empty list counts as not ready yet. filled_ stays false and the next frame tries again.
    if (!race || race->LevelRunnerAnimalType.empty()) return;
    const auto& forms = race->LevelRunnerAnimalType;
    for (size_t i = 0; i < forms.size(); ++i) {
        // Centres the slots on the row. With three forms and a spacing of 250, x is -250, 0 and
        // 250.
        const float x = (static_cast<float>(i) - static_cast<float>(forms.size() - 1) / 2) * spacing;
        GameObject& slot = WidgetFactory::Node("Form" + std::to_string(i + 1), row->transform(),
                                               UiPlace::Centre({pictureSize, pictureSize + 40}, {x, 0}));
        Image& card = WidgetFactory::Picture("Card", slot.transform(), UiPlace::Fill(), UiSprites::FormButtonIdle());
        WidgetFactory::Decorative(card);
        // A button that will randomise keeps its form a surprise until Play.
        const auto& button = i < race->animalOptionBtns.size() ? race->animalOptionBtns[i] : Ref<VehicleButtonData>();
        if (button && button->randomizerBase && button->randomizerBase->activeSelf())
            WidgetFactory::Label("Mystery", card.transform(), UiPlace::Fill(), "?", 120, UiSprites::Ink);
        else
            UiSprites::FormPicture("Picture", card.transform(), forms[i], true);
    }
    filled_ = true;
}
