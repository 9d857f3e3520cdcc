/*
 * Builds log lines and lets them out only while the gate is open. Message checks the gate before
 * joining anything, then writes to the installed sink or, without one, to standard error. Lines
 * sent while it is closed are dropped, not queued.
 */
#include "mediation/startup/Print.h"

#include <cstdio>
#include <iostream>

#include "mediation/ads/CustomAdsScript.h"
#include "mediation/analytics/FirebaseManager.h"
#include "mediation/startup/PluginsInitializerScript.h"
#include "mediation/startup/SDKManager.h"

namespace {

Print::Sink& CurrentSink() {
    static Print::Sink sink;
    return sink;
}

}  // namespace

bool Print::GateOpen() {
    auto manager = SDKManager::Instance;
    if (!manager) return false;
    // The verbose key is consulted only once Firebase has succeeded.
    if (manager->pluginsInitializerScript->FirebaseInitialized != InitializationProcess::Successfull) return false;
    return FirebaseManager::GetKey(CustomAdsScript::ShowVerbose).BooleanValue();
}

std::string Print::Join(const std::vector<std::string>& messages) {
    std::string line;
    for (const std::string& piece : messages) {
        // Pieces "SDK" and "Order" give "SDK : Order"; leading empty pieces add no separator.
        if (line.empty())
            line += piece;
        else
            line += " : " + piece;
    }
    return line;
}

void Print::Message(const std::vector<std::string>& messages) {
    if (!GateOpen()) return;
    std::string line = Join(messages);
    if (const Sink& sink = CurrentSink())
        sink(line);
    else
        std::cerr << line << '\n';
}

std::string Print::OneDecimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

Print::Sink Print::SetSink(Sink sink) {
    // Hands back the old sink so the caller can restore it; an empty one means standard error.
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
