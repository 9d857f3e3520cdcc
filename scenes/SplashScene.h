#pragma once
// SplashScene: the start-up scene (Splash, loaded once). It holds the managers that live for the whole
// process and the start-up sequence:
//
//   AudioManager, VibrationManager   music, sounds and haptics (FeedbackWiring), built first
//   GameManager        GameManager with every form's data (AllAnimals); kept alive across loads
//   MissionData        MissionDataManager with the missions of the authored levels (AllMissionsSet)
//   GameData           GameDataHandler with the authored starting cash
//   Loading Canvas     LoadingScreen; Overlay is its LoadScreenObject (hidden), Overlay/Bar/Fill its bar
//   Splash             SplashCountLoadingFiller, which enters the first level
//   Splash Canvas      the title while the game starts (gone with the first level load)

#include "scenes/LevelContent.h"

class SplashScene {
public:
    static void Build(const LevelContent& content);
};
