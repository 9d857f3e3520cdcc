/*
 * Holds back answers to SDK calls until their moment on the engine's realtime clock. Later queues
 * an answer with its due time, and a system registered in the Tweens phase calls Deliver to run
 * those that have come due. Configure replaces the profile, the random seed and the outbox
 * together; outbox() makes one on first use otherwise.
 */
#include "platform/sdk/SdkHost.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Engine.h"
#include "platform/sdk/EventOutbox.h"

SdkHost::SdkHost(Engine& engine) : engine_(engine) {
    system_ = engine_.AddSystem(SystemPhase::Tweens, [this] { Deliver(); });
}

SdkHost::~SdkHost() = default;

void SdkHost::Configure(SdkProfile profile, std::string dataDir, bool windowed) {
    // Read the seed first: the next line moves the profile away.
    random_ = Random(profile.seed());
    profile_ = std::move(profile);
    dataDir_ = std::move(dataDir);
    windowed_ = windowed;
    outbox_ = std::make_unique<EventOutbox>(dataDir_);
}

EventOutbox& SdkHost::outbox() {
    if (!outbox_) outbox_ = std::make_unique<EventOutbox>(dataDir_);
    return *outbox_;
}

void SdkHost::Later(double seconds, std::function<void()> answer) {
    double due = engine_.realtimeSinceStartup() + std::max(0.0, seconds);
    pending_.push_back({due, nextOrder_++, std::move(answer)});
}

void SdkHost::Deliver() {
    if (pending_.empty()) return;
    double now = engine_.realtimeSinceStartup();
    // Due answers leave pending_ before any runs, because an answer may call Later and so change
    // the vector.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Answers due at the same time run in the order they were queued.
    std::sort(due.begin(), due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& p : due) p.answer();
}

void SdkHost::Error(const std::string& service, const std::string& what) {
    std::string line = service + ": " + what;
    if (errorSink)
        errorSink(line);
    else
        std::fprintf(stderr, "tarnwick: %s\n", line.c_str());
}
