/*
 * Activates one track by index, running its builder at most once, and copies its LevelInfo into
 * `current`.
 */
#include "game/flow/LevelManager.h"

#include <utility>

void LevelManager::EnableLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levels.size())) return;
    LevelInfo& info = levels[static_cast<size_t>(index)];
    if (!info.level && info.build) std::exchange(info.build, nullptr)(info);
    if (info.level) info.level->SetActive(true);
    current = info;
}
