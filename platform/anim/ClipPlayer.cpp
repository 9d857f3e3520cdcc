/*
 * Advances the current clip by scaled frame time and sends the operations of the events it passes.
 * Clips are looked up by name on each use, since a pointer into clips_ can dangle once an
 * operation adds a clip. Play and Stop raise generation_; FireEvents compares it after each
 * operation and returns false when it moved, and its callers then leave alone the state that the
 * newer call has set.
 */
#include "platform/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {
// A very short looping clip under a long frame loops this often at most; the remaining loops are skipped.
constexpr int kMaxLoopsPerUpdate = 100;
}  // namespace

void ClipPlayer::AddClip(Clip clip) {
    // Events with equal times keep the order they were given in, which is also the order they are
    // sent in.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // Replacing in place keeps the clip's position, so the default clip stays the default.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

bool ClipPlayer::HasClip(const std::string& name) const { return Find(name) != nullptr; }

const ClipPlayer::Clip* ClipPlayer::Find(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

void ClipPlayer::Play(const std::string& name) {
    const Clip* clip = Find(name);
    if (!clip)
        throw std::invalid_argument("clip player on '" + gameObject().name + "' has no clip named \"" + name + "\"");
    // Read before the events fire, because the clip pointer may dangle afterwards.
    bool ends = clip->length <= 0 && !clip->loop;
    ++generation_;
    current_ = name;
    time_ = 0;
    playing_ = true;
    if (!FireEvents(0, 0, true)) return;
    if (ends) playing_ = false;  // a clip without length is over as soon as it starts
}

void ClipPlayer::Play() {
    if (clips_.empty()) throw std::logic_error("clip player on '" + gameObject().name + "' has no clips to play");
    std::string name = clips_.front().name;
    Play(name);
}

void ClipPlayer::Stop() {
    ++generation_;
    playing_ = false;
}

float ClipPlayer::normalizedTime() const {
    const Clip* clip = Find(current_);
    // Without a length there is nothing to divide by: 0 while playing, 1 otherwise, also before
    // the first Play.
    if (!clip || clip->length <= 0) return playing_ ? 0.0f : 1.0f;
    return std::clamp(time_ / clip->length, 0.0f, 1.0f);
}

void ClipPlayer::OnEnable() {
    if (playOnEnable && !clips_.empty()) Play();
}

void ClipPlayer::Start() {
    // Set up after the player was added: its first frame is its first enabling.
    if (playOnEnable && !playing_ && current_.empty() && !clips_.empty()) Play();
}

void ClipPlayer::Update() {
    if (!playing_) return;
    float dt = Time::deltaTime() * speed;
    if (dt <= 0) return;
    const Clip* clip = Find(current_);
    if (!clip) {
        playing_ = false;
        return;
    }
    float length = clip->length;
    bool loop = clip->loop;
    if (length <= 0) return;  // a looping clip without length stays at its start
    float from = time_;
    float to = time_ + dt;
    if (!loop) {
        if (to < length) {
            time_ = to;
            FireEvents(from, to, false);
            return;
        }
        // Set before the events, so their operations read the end as clipTime while IsPlaying
        // still answers true.
        time_ = length;
        if (FireEvents(from, length, false)) playing_ = false;
        return;
    }
    // With length 1, from 0.9 and to 1.2, this sends (0.9, 1], then the events at 0, and leaves
    // (0, 0.2] to the call after the loop.
    for (int loops = 0; to >= length; ++loops) {
        if (loops == kMaxLoopsPerUpdate) {
            to = std::fmod(to, length);
            break;
        }
        time_ = length;
        if (!FireEvents(from, length, false)) return;
        to -= length;
        from = 0;
        time_ = 0;
        if (!FireEvents(0, 0, true)) return;
    }
    time_ = to;
    FireEvents(from, to, false);
}

bool ClipPlayer::FireEvents(float from, float to, bool includeFrom) {
    const Clip* clip = Find(current_);
    if (!clip) return true;
    // Copied first: an event's operation may add clips.
    std::vector<std::string> due;
    // The open start keeps an event on a frame boundary from being sent twice: one at 0.5 goes out
    // with (0.4, 0.5] and not with (0.5, 0.6].
    for (const Event& e : clip->events)
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) due.push_back(e.operation);
    unsigned generation = generation_;
    for (const std::string& operation : due) {
        gameObject().SendMessage(operation);
        if (generation_ != generation) return false;
    }
    return true;
}
