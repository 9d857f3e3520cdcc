#include "platform/anim/ParticleEffect.h"

#include "platform/engine/Time.h"

void ParticleEffect::Play() {
    playing_ = true;
    startTime_ = Time::time();
    ++playCount_;
}

void ParticleEffect::Stop() { playing_ = false; }

bool ParticleEffect::IsPlaying() const { return playing_ && (loop || Time::time() - startTime_ < duration); }

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::Start() {
    // Set up after the effect was added: its first frame is its first enabling.
    if (playOnEnable && playCount_ == 0) Play();
}
