#pragma once
// The game's scenes by build index. The menu scene is always loaded on top of the gameplay scene.

enum class Scenes : int {
    Splash = 0,    // start-up: the persistent managers and the start-up sequence
    UI = 1,        // menu and race screens
    Gameplay = 2,  // tracks, racers, the player's race controller
};
