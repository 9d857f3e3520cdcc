/*
 * Enables one track without disabling an earlier one; `current` is a copy of the entry.
 */
#include "game/flow/LevelManager.h"

void LevelManager::EnableLevel(int index) {
    if (index < 0 || index >= static_cast<int>(levels.size())) return;
    const LevelInfo& info = levels[static_cast<size_t>(index)];
    if (info.level) info.level->SetActive(true);
    current = info;
}
