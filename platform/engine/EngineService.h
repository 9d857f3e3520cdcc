#pragma once
// EngineService<T>: the one way to reach a per-engine service. T::current() is the running engine's T,
// made on first use (built as T(Engine&)) and destroyed after every object:
//
//   class TweenManager : public EngineService<TweenManager> { ... };
//   TweenManager::current().KillAll();
//
// Every other single instance of the process is reached by the same name: Engine::current(),
// PreferenceStore::current(), DeviceClock::current(), Random::current(), Overlay::current().

#include "platform/engine/Engine.h"

template <class T>
class EngineService {
public:
    static T& current() { return Engine::current().Service<T>(); }
};
