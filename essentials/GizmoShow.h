#pragma once
// GizmoShow: an editor's marker for spawn and camera positions. The game never draws it; the fields say
// what an editor would draw (a wire sphere of ShowSize, a solid one of half that, and a forward ray).

#include <glm/glm.hpp>

#include "platform/engine/Component.h"

enum class SpwanGizmoType { None, CameraPos, Player, NextPatchPos, EnemyAi };

class GizmoShow : public Behaviour {
public:
    SpwanGizmoType type = SpwanGizmoType::None;
    float ShowSize = 1;
    bool CheckForwardLine = false;
    glm::vec4 ShowColorOut{1, 1, 1, 1};
    glm::vec4 ShowColorIn{1, 1, 1, 0.5f};
};
