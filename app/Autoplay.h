#pragma once
// Autoplay: plays the game through its own widgets, as a player would with one finger. After each frame
// it closes a pop-up over the menu, presses Play on the main menu, the button of the mission's best form
// for the ground ahead during the race (the same choice as the race simulator's oracle), continue on the reward fill
// screen (or No thanks when the box is full) and No thanks on the level-complete panel.

#include <vector>

#include "game/race/RaceSimulator.h"
#include "game/race/RunnerControllerManager.h"

class Engine;
struct LevelContent;

class Autoplay {
public:
    Autoplay(Engine& engine, const LevelContent& content);
    void AfterFrame();
    // Presses the next button of the screen flow (Play, continue, No thanks); false during a race.
    bool PressNextScreenButton();

private:
    bool PressIfReady(class GameObject* object);
    void PlayRace();

    Engine& engine_;
    const LevelContent& content_;
    Ref<RunnerControllerManager> race_;  // the race the track below belongs to
    std::vector<RaceSimulator::GroundSpan> track_;
    double nextPressAt_ = 0;  // real seconds: presses are spaced like a person's taps
};
