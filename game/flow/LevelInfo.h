#pragma once
// LevelInfo: one track of the gameplay scene.

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

struct LevelInfo {
    std::string title;      // a label for the editor
    Ref<GameObject> level;  // the track's root; empty while the track is not built
    Ref<Transform> finishLine;
    // Builds the track (and sets `level` and `finishLine`) the first time the level is enabled: a scene
    // builds the tracks it will not play only when asked to.
    std::function<void(LevelInfo&)> build;
};
