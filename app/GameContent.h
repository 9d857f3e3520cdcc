#pragma once
// GameContent: everything the game reads from its content folder before it starts: the levels, the
// screens' texts and the framework's set-up. Load throws std::runtime_error naming the file, the entry
// and the field of the first fault. It touches nothing shared, so the game may read it on a helper
// thread while its window opens.
#include <filesystem>

#include "app/FrameworkSetup.h"
#include "app/GameOptions.h"
#include "scenes/LevelContent.h"
#include "scenes/ScreenContent.h"

struct GameContent {
    LevelContent level;
    ScreenContent screens;
    FrameworkSetup framework;

    static GameContent Load(const GameOptions& options, const std::filesystem::path& directory);
};
