#include "platform/host/SdkHost.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/PrivateFolder.h"
#include "platform/host/EventOutbox.h"

SdkHost::SdkHost(Engine& engine) : engine_(engine) {
    system_ = engine_.AddSystem(SystemPhase::Tweens, [this] { Deliver(); });
}

SdkHost::~SdkHost() {
    // Opening it here records the launch even when the run ended before anything needed the
    // outbox.
    if (configured_) outbox();
}

void SdkHost::Configure(SdkProfile profile, std::string dataDir, bool windowed) {
    // The seed must be read before the profile is moved from.
    random_ = Random(profile.seed());
    profile_ = std::move(profile);
    dataDir_ = std::move(dataDir);
    windowed_ = windowed;
    // The stand-ins keep their files in the folder (the device's identifiers) before the outbox opens.
    if (!dataDir_.empty()) PrivateFolder::Create(dataDir_);
    outbox_.reset();
    configured_ = true;
    // Taken now, so an outbox opened later still shows when the launch began.
    started_ = EventOutbox::Timestamp();
}

EventOutbox& SdkHost::outbox() {
    if (!outbox_) outbox_ = std::make_unique<EventOutbox>(dataDir_, started_);
    return *outbox_;
}

void SdkHost::Later(double seconds, std::function<void()> answer) {
    double due = engine_.realtimeSinceStartup() + std::max(0.0, seconds);
    pending_.push_back({due, nextOrder_++, std::move(answer)});
}

void SdkHost::Deliver() {
    // Frame 2 runs once the first has been presented.
    if (configured_ && !outbox_ && engine_.frameCount() > 1) outbox();
    if (pending_.empty()) return;
    double now = engine_.realtimeSinceStartup();
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    // Due answers have already left pending_, so one may call Later; what it adds waits for the
    // next Deliver.
    for (auto& p : due) p.answer();
}

void SdkHost::Error(const std::string& service, const std::string& what) {
    std::string line = service + ": " + what;
    if (errorSink)
        errorSink(line);
    else
        std::fprintf(stderr, "tarnwick: %s\n", line.c_str());
}
