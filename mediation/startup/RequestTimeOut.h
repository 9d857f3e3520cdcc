#pragma once
// RequestTimeOut: a one-shot count-down on a scene object of its own. StartTimer(seconds, callback) arms
// it; once the scaled game time has run out it calls the callback, then destroys its object. It cannot
// be cancelled, and it survives scene loads.

#include <functional>
#include <vector>

#include "platform/engine/Component.h"

class RequestTimeOut : public Behaviour {
public:
    float TimeOut = 0;
    bool StartTime = false;
    std::vector<std::function<void()>> TimerFinished;

    void StartTimer(int _to, std::function<void()> finishedCallBack);
    void DestroyThisTimer();

protected:
    void Awake() override;
    void Update() override;
};
