/*
 * Assembles the settings screen under the UI manager's object, hands its switch buttons to a
 * Settings component and routes each click to one of that component's handlers. The rows are made
 * before the component's fields are filled and before the clicks are bound, since both need the
 * finished buttons. The button that opens the panel is added last and lives outside it, so it
 * stays reachable while the panel is hidden.
 */
#include "scenes/SettingsPanel.h"

#include "essentials/Settings.h"
#include "game/ui/UIManager.h"
#include "scenes/UiSprites.h"
#include "scenes/WidgetFactory.h"

namespace {

using W = WidgetFactory;

// One row: its title on the left and the switch on the right. Returns the on and off buttons.
std::pair<Button*, Button*> Row(Transform& card, const std::string& name, const std::string& title, float y) {
    GameObject& row = W::Node(name, card, UiPlace::At({0.5f, 1}, {0, y}, {720, 150}));
    Text& label =
        W::Label("Title", row.transform(), UiPlace::At({0, 0.5f}, {200, 0}, {400, 110}), title, 60, UiSprites::White);
    label.alignment = TextAnchor::MiddleLeft;
    const UiPlace place = UiPlace::At({1, 0.5f}, {-130, 0}, {240, 110});
    // Both buttons take the same rectangle, so the row reads properly just when one of the two is
    // active.
    Button& on = W::TextButton("On", row.transform(), place, UiSprites::Pill(), UiSprites::Quiet, "OFF", 52);
    Button& off = W::TextButton("Off", row.transform(), place, UiSprites::Pill(), UiSprites::Go, "ON", 52);
    return {&on, &off};
}

}  // namespace

void SettingsPanel::Build(UIManager& ui) {
    Transform& root = ui.transform();
    // The final false leaves the panel hidden until the open button's listener activates it.
    GameObject& panel = W::Node("Settings", root, UiPlace::Fill(), false);
    W::Layer(panel);
    W::Picture("Shade", panel.transform(), UiPlace::Fill(), UiSprites::Square(), UiSprites::Shade);
    Transform& card =
        W::Picture("Card", panel.transform(), UiPlace::Centre({860, 900}), UiSprites::Panel(), UiSprites::Card)
            .transform();
    W::Label("Title", card, UiPlace::At({0.5f, 1}, {0, -100}, {760, 110}), "SETTINGS", 76, UiSprites::Gold);

    auto& settings = panel.AddComponent<Settings>();
    settings.hideGFX = true;
    // Rows are 150 high and their centres 170 apart, which leaves a gap of 20 between them.
    auto [soundOn, soundOff] = Row(card, "Sound", "SOUND", -250);
    auto [musicOn, musicOff] = Row(card, "Music", "MUSIC", -420);
    auto [vibrationOn, vibrationOff] = Row(card, "Vibration", "VIBRATION", -590);
    settings.soundOnBtn = soundOn;
    settings.soundOffBtn = soundOff;
    settings.musicOnBtn = musicOn;
    settings.musicOffBtn = musicOff;
    settings.vibrationOnBtn = vibrationOn;
    settings.vibrationOffBtn = vibrationOff;
    // The listeners outlive this function, so they capture a Ref by value and test it on each
    // click. The member pointer lets one lambda serve the six switches and the close button.
    auto bind = [s = Ref<Settings>(settings)](Button* button, void (Settings::*handler)()) {
        button->onClick.AddListener([s, handler] {
            if (s) (s.get()->*handler)();
        });
    };
    bind(soundOn, &Settings::OnClickSoundOnBtn);
    bind(soundOff, &Settings::OnClickSoundOffBtn);
    bind(musicOn, &Settings::OnClickMusicOnBtn);
    bind(musicOff, &Settings::OnClickMusicOffBtn);
    bind(vibrationOn, &Settings::OnClickVibrationOnBtn);
    bind(vibrationOff, &Settings::OnClickVibrationOffBtn);
    Button& close = W::TextButton("CloseButton", card, UiPlace::At({0.5f, 0}, {0, 120}, {400, 130}), UiSprites::Pill(),
                                  UiSprites::Go, "CLOSE", 58);
    bind(&close, &Settings::OnClickCloseBtn);

    // Without a main menu panel the open button hangs from the UI root instead.
    Transform* menu = ui.mainMenuPanel ? &ui.mainMenuPanel->transform() : &root;
    Button& open = W::TextButton("SettingsButton", *menu, UiPlace::At({0, 1}, {110, -110}, {130, 130}),
                                 UiSprites::Disc(), UiSprites::BarBack, "", 0);
    Image& gear =
        W::Picture("Glyph", open.transform(), UiPlace::Fill({22, 22, 22, 22}), UiSprites::Glyph("⚙"), UiSprites::White);
    W::Decorative(gear);
    open.onClick.AddListener([p = Ref<GameObject>(panel)] {
        if (p) p->SetActive(true);
    });
}
