#pragma once
// ParticleEffect: a particle system's play state. Play starts (or restarts) it for `duration` seconds of
// game time, or until Stop when it loops. The renderer draws the effect while it plays.
// With playOnEnable it starts whenever its object becomes active (a puff "plays when activated"), and at
// its first frame when it has not played yet.

#include "platform/engine/Component.h"

class ParticleEffect final : public Behaviour {
public:
    float duration = 1;
    bool loop = false;
    bool playOnEnable = false;

    void Play();
    void Stop();
    bool IsPlaying() const;
    double startTime() const { return startTime_; }
    int playCount() const { return playCount_; }

    void OnEnable() override;
    void Start() override;

private:
    bool playing_ = false;
    double startTime_ = 0;
    int playCount_ = 0;
};
