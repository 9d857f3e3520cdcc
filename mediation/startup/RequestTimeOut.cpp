#include "mediation/startup/RequestTimeOut.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

void RequestTimeOut::StartTimer(int _to, std::function<void()> finishedCallBack) {
    TimeOut = static_cast<float>(_to);
    StartTime = true;
    if (finishedCallBack) TimerFinished.push_back(std::move(finishedCallBack));
    TimerFinished.push_back([this] { DestroyThisTimer(); });
}

void RequestTimeOut::DestroyThisTimer() { GameObject::Destroy(gameObject()); }

// Kept alive from creation on, so a load requested in the same frame cannot take a running time-out with it.
void RequestTimeOut::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void RequestTimeOut::Update() {
    if (!StartTime) return;
    TimeOut -= Engine::current().deltaTime();
    if (TimeOut > 0) return;
    StartTime = false;
    auto callbacks = std::move(TimerFinished);
    TimerFinished.clear();
    for (auto& callback : callbacks) callback();
}
