#pragma once
// What a test of the game's managers starts from, as a fresh launch has it: the preference store in
// memory of StoreScope and the game's static fields at their launch values. kFrame is the frame the
// tests step by.

#include "game/flow/GameDataHandler.h"
#include "game/ui/UIManager.h"
#include "tests/essentials/StoreScope.h"

constexpr float kFrame = 1.0f / 60.0f;

struct LaunchScope : StoreScope {
    LaunchScope() {
        UIManager::IsDailyRewardShowed = false;
        GameDataHandler::CurrentRandomLevel = -1;
    }
};
