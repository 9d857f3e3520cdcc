#pragma once
// FillerScreenItem: one reward of the reward box's list.

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Image.h"

struct FillerScreenItem {
    std::string title;
    Ref<GameObject> fillBase;   // the gauge and artwork, shown while this is the current reward
    Ref<Image> fillImage;       // the gauge; its fill amount is the fill fraction
    float perWinIncrement = 0;  // the share one race adds (0..1)
};
