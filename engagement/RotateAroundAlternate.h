#pragma once
// RotateAroundAlternate: swings its object back and forth about z for as long as it lives: `rotation`
// degrees clockwise over `time` seconds, then `_rotation` back over `_time`, each with its own ease.

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"

class RotateAroundAlternate : public Behaviour {
public:
    bool startClockwise = true;
    float time = 5;
    float rotation = 360;
    Ease easetype = Ease::Linear;
    float _time = 5;
    float _rotation = 360;
    Ease _easetype = Ease::Linear;

    void ClockWise();
    void AntiClockWise();

protected:
    void Start() override;
};
