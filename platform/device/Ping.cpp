#include "platform/device/Ping.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/sdk/SdkHost.h"

Ping::Ping(std::string ip) : ip_(std::move(ip)) {
    Engine& engine = Engine::current();
    auto device = engine.Service<SdkHost>().Section("device");
    reachable_ = device.Flag("reachable", true);
    echoMs_ = static_cast<int>(std::lround(device.Number("pingMs", 40, 0, 60000)));
    started_ = engine.realtimeSinceStartup();
}

bool Ping::isDone() const {
    return reachable_ && (Engine::current().realtimeSinceStartup() - started_) * 1000.0 >= echoMs_ - 1e-6;
}

int Ping::time() const { return isDone() ? echoMs_ : -1; }
