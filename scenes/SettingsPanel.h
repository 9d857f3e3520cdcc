#pragma once
// SettingsPanel: the settings panel of the UI scene and the main menu's button that opens it.
//
//   UI Canvas/MainMenu/SettingsButton          opens the panel
//   UI Canvas/Settings                          the panel (Settings), over every other screen; hidden
//     Card/Sound/On, Card/Sound/Off             the pair for sound effects
//     Card/Music/On, Card/Music/Off             the pair for music
//     Card/Vibration/On, Card/Vibration/Off     the pair for vibration
//     Card/CloseButton                          hides the panel (OnClickCloseBtn)
//
// Each row shows one switch: "ON" while the state is on (that is the off button: pressing it switches
// off) and "OFF" while it is off (the on button), so a row always reads as its current state.

class UIManager;

class SettingsPanel {
public:
    static void Build(UIManager& ui);
};
