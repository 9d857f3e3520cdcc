#pragma once
// A manual-clock engine whose outside-service stand-ins run on a profile given as JSON, with an
// in-memory preference store and no data folder (the outbox lives in memory).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/host/EventOutbox.h"
#include "platform/host/SdkHost.h"
#include "platform/store/PreferenceStore.h"

class SdkFixture {
public:
    explicit SdkFixture(const nlohmann::json& profile = nlohmann::json::object(), std::string dataDir = "",
                        bool windowed = false) {
        PreferenceStore::SetCurrent(store.get());
        host.Configure(SdkProfile::FromJson(profile, "test profile"), std::move(dataDir), windowed);
        host.errorSink = [this](const std::string& line) { errors.push_back(line); };
    }
    ~SdkFixture() { PreferenceStore::SetCurrent(nullptr); }

    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void Run(double seconds) { engine.RunFor(seconds); }

    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    Engine engine;
    SdkHost& host = SdkHost::current();
    std::vector<std::string> errors;
};
