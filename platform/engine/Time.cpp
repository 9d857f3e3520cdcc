/*
 * Every static call looks up Engine::current() afresh and forwards to it, so no time value is kept
 * here and a setter acts on whichever engine is current at the moment of the call.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Engine.h"

float Time::deltaTime() { return Engine::current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::current().unscaledDeltaTime(); }
float Time::fixedDeltaTime() { return Engine::current().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float s) { Engine::current().SetFixedDeltaTime(s); }
float Time::timeScale() { return Engine::current().timeScale(); }
void Time::SetTimeScale(float s) { Engine::current().SetTimeScale(s); }
double Time::time() { return Engine::current().time(); }
double Time::realtimeSinceStartup() { return Engine::current().realtimeSinceStartup(); }
long Time::frameCount() { return Engine::current().frameCount(); }
bool Time::inFixedStep() { return Engine::current().inFixedStep(); }
