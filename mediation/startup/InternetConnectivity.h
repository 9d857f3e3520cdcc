#pragma once
// InternetConnectivity: a one-shot ping probe on a scene object of its own. CheckInternetConnection
// pings the probe address and reports to the callback whether an echo came back faster than `ping`
// milliseconds within `timeOut` seconds, then destroys its object. It survives scene loads.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Ping;

class InternetConnectivity : public Behaviour {
public:
    using Verdict = std::function<void(bool connected, const Ping& ping)>;
    // A well-known public DNS resolver.
    static constexpr const char* ProbeAddress = "8.8.8.8";

    float timeOut = 1;
    int64_t ping = 130;
    float tempTime = 0;
    bool busy = false;

    void CheckInternetConnection(float to, int64_t p, Verdict action);
    void CheckPing(const std::string& ip, Verdict action);
    void PingFinished(const Ping& p, const Verdict& action);

    // The echo time of the last finished probe, in milliseconds (the test panel shows it).
    static float CheckingPing;

protected:
    void Awake() override;

private:
    Routine StartPing(std::string ip, Verdict action);
};
