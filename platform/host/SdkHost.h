#pragma once
// SdkHost: what every stand-in of an outside service shares, one per engine (SdkHost::current()).
//
//   - the profile (SdkProfile) and its sections; the app sets it with Configure before the first scene
//   - one random generator seeded by the profile's "seed", so a run with the same profile repeats exactly
//   - Later(seconds, answer): the way a stand-in answers. The answer runs on the main thread, in the
//     first frame whose real time has reached the due time (never inside the call that asked), in the
//     order asked among answers due together. Real time, as an SDK's network answers do not slow down
//     with the game's time scale.
//   - whether the game runs in a window (stand-ins then present themselves on the overlay and wait for
//     the user) or headless (the profile answers for the user)
//   - the data directory (empty: nothing is kept on disk) and the event outbox kept there, opened at its
//     first use or once the first frame is on screen, whichever comes first (and at the latest when the
//     host goes, so every launch is recorded): on a first launch, creating its file costs disk syncs
//     that the first frame need not wait for. The launch is recorded with the time Configure was called.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineService.h"
#include "platform/engine/Random.h"
#include "platform/engine/Registration.h"
#include "platform/host/SdkProfile.h"

class Engine;
class EventOutbox;

class SdkHost : public EngineService<SdkHost> {
public:
    explicit SdkHost(Engine& engine);
    ~SdkHost();

    // Called by the app (and tests) before the framework starts. Keeps the outbox in `dataDir`.
    void Configure(SdkProfile profile, std::string dataDir, bool windowed);

    const SdkProfile& profile() const { return profile_; }
    SdkSection Section(const std::string& name) const { return profile_.Section(name); }
    Random& random() { return random_; }
    bool windowed() const { return windowed_; }
    const std::string& dataDir() const { return dataDir_; }

    void Later(double seconds, std::function<void()> answer);
    // Answers still waiting (a test can see that a service never answered).
    size_t pendingAnswers() const { return pending_.size(); }

    EventOutbox& outbox();

    // A stand-in's error line ("tarnwick: SERVICE: what"), to standard error; tests replace the sink.
    void Error(const std::string& service, const std::string& what);
    std::function<void(const std::string&)> errorSink;

private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> answer;
    };
    void Deliver();

    Engine& engine_;
    SdkProfile profile_;
    Random random_{1};
    bool windowed_ = false;
    std::string dataDir_;
    std::unique_ptr<EventOutbox> outbox_;
    bool configured_ = false;
    std::string started_;  // when Configure was called
    std::vector<Pending> pending_;
    uint64_t nextOrder_ = 0;
    Registration system_;
};
