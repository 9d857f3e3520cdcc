/*
 * Runs a ping in a coroutine, judges it against the limits set by the caller, reports once and
 * removes its own object, so a further probe needs a new object.
 */
#include "mediation/startup/InternetConnectivity.h"

#include "platform/device/Ping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

float InternetConnectivity::CheckingPing = 0;

// Kept alive from creation on, so a probe started just before a scene load still reports.
void InternetConnectivity::Awake() { GameObject::DontDestroyOnLoad(gameObject()); }

void InternetConnectivity::CheckInternetConnection(float to, int64_t p, Verdict action) {
    timeOut = to;
    ping = p;
    if (busy) return;
    busy = true;
    StartCoroutine(StartPing(ProbeAddress, std::move(action)));
}

void InternetConnectivity::CheckPing(const std::string& ip, Verdict action) {
    StartCoroutine(StartPing(ip, std::move(action)));
}

// Takes address and callback by value because the coroutine outlives the call that started it.
Routine InternetConnectivity::StartPing(std::string ip, Verdict action) {
    Ping probe(std::move(ip));
    while (!probe.isDone()) {
        if (tempTime >= timeOut) break;
        tempTime += Engine::current().unscaledDeltaTime();
        co_await WaitForSecondsRealtime(0.05f);
    }
    PingFinished(probe, action);
}

void InternetConnectivity::PingFinished(const Ping& p, const Verdict& action) {
    busy = false;
    CheckingPing = static_cast<float>(p.time());
    // An abandoned probe has reached timeOut and counts as not connected. With ping at 130, an
    // echo of 129 ms passes and 130 does not.
    bool connected = tempTime < timeOut && p.time() < ping;
    tempTime = 0;
    // Called while the probe still exists; the reference must not be kept.
    if (action) action(connected, p);
    GameObject::Destroy(gameObject());
}
