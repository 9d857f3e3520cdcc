#pragma once
// LevelManager: the gameplay scene's tracks. Element i of `levels` is the track of level i + 1; all of
// them start inactive and the race set-up enables the one being played. A track the scene left unbuilt
// is built when its level is enabled.

#include <vector>

#include "game/flow/LevelInfo.h"
#include "platform/engine/Component.h"

class LevelManager : public Behaviour {
public:
    std::vector<LevelInfo> levels;  // set by the scene
    LevelInfo current;

    // Activates track `index` (building it first if it is not yet) and makes it `current`. An index
    // without a track changes nothing.
    void EnableLevel(int index);
};
