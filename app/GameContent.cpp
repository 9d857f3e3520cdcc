/*
 * Loads levels, screen texts and framework set-up in turn; a throw from one skips the rest.
 */
#include "app/GameContent.h"

GameContent GameContent::Load(const GameOptions& options, const std::filesystem::path& directory) {
    GameContent c;
    c.level = LevelContent::Load(directory);
    c.screens = ScreenContent::Load(directory / "ui" / "screens.json");
    c.framework = FrameworkSetup::Load(options, directory);
    return c;
}
