#pragma once
// FeedbackWiring: puts the sounds and haptics into the scenes, as an editor would.
//
//   BuildManagers (Splash, before every other manager, so the stored volumes reach the mixer before
//   any music starts):
//     AudioManager                 AudioManager with the profiles and the music sets; Music and
//                                  Effects are its two sources, on the Bgm and Sfx groups
//     VibrationManager             VibrationManager
//   WireGameplay: the burst sound of every barrier, the death sound of every enemy, the chime of every
//     key, the looped fast-running sound of each of the player's forms, and the form buttons' pop.
//   WireTrack: the same sounds for the props of one track built after the scene.
//   WireUi: the reward box's fill tick, the multiplier's tick and a click on every button of the UI
//     canvas.

#include "scenes/AudioContent.h"

class GameObject;
class RunnerControllerManager;
class UIManager;

class FeedbackWiring {
public:
    static void BuildManagers(const AudioContent& audio);
    static void WireGameplay(const AudioContent& audio, RunnerControllerManager& controller);
    static void WireTrack(const AudioContent& audio, GameObject& track);
    static void WireUi(const AudioContent& audio, UIManager& ui);
};
