/*
 * Simulates an echo probe from the device profile, read once at construction: completion depends
 * on the engine's real time elapsed since then, so game time scale has no effect.
 */
#include "platform/device/Ping.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/host/Device.h"
#include "platform/host/SdkHost.h"

Ping::Ping(std::string ip) : ip_(std::move(ip)) {
    Engine& engine = Engine::current();
    Device::Settings device = Device::Read(SdkHost::current().profile());
    reachable_ = device.reachable;
    echoMs_ = device.pingMs;
    started_ = engine.realtimeSinceStartup();
}

bool Ping::isDone() const {
    // The small tolerance, in milliseconds, absorbs rounding when the clock has moved by exactly
    // the echo time.
    return reachable_ && (Engine::current().realtimeSinceStartup() - started_) * 1000.0 >= echoMs_ - 1e-6;
}

int Ping::time() const { return isDone() ? echoMs_ : -1; }
