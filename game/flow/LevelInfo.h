#pragma once
// LevelInfo: one track of the gameplay scene.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

struct LevelInfo {
    std::string title;      // a label for the editor
    Ref<GameObject> level;  // the track's root
    Ref<Transform> finishLine;
};
