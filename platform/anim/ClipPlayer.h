#pragma once
// ClipPlayer: plays named clips of a given length in game time. A clip may carry timed events, each
// naming an operation that is sent to the behaviours of the player's object (GameObject::SendMessage)
// when playback passes its time; an event at time 0 fires when the clip starts. Playing a clip stops the
// one before it. A disabled player does not advance.

#include <string>
#include <vector>

#include "platform/engine/Component.h"

class ClipPlayer final : public Behaviour {
public:
    struct Event {
        float time;
        std::string operation;
    };
    struct Clip {
        std::string name;
        float length = 1;
        bool loop = false;
        std::vector<Event> events;
    };

    void AddClip(Clip clip);
    bool HasClip(const std::string& name) const;
    // Starts the named clip from its start; throws std::invalid_argument naming an unknown clip.
    void Play(const std::string& name);
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }  // last clip played, even when finished
    float clipTime() const { return time_; }
    // Normalised position in the current clip, 0..1.
    float normalizedTime() const;

    void Update() override;

private:
    const Clip* Find(const std::string& name) const;
    void FireEvents(float from, float to, bool includeFrom);
    std::vector<Clip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};
