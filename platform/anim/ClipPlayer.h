#pragma once
// ClipPlayer: plays named clips of a given length in game time. A clip may carry timed events, each
// naming an operation that is sent to the behaviours of the player's object (GameObject::SendMessage)
// when playback passes its time; an event at time 0 fires when the clip starts. A looping clip starts over
// when it reaches its length and fires its events again in every loop; a clip that does not loop stops at
// its end. Playing a clip stops the one before it. A disabled player does not advance. An event that plays
// or stops a clip ends the handling of the one it came from.
//
// The first clip added is the default clip: Play() without a name plays it, and with playOnEnable it
// starts whenever the player's object becomes active (and at the player's first frame).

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
    float speed = 1;  // playback rate, 1 = real length
    bool playOnEnable = false;

    // Starts the named clip from its start; throws std::invalid_argument naming an unknown clip.
    void Play(const std::string& name);
    // Plays the default clip; throws std::logic_error when the player has no clip.
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPlaying(const std::string& name) const { return playing_ && current_ == name; }
    const std::string& currentClip() const { return current_; }  // last clip played, even when finished
    float clipTime() const { return time_; }
    // Normalised position in the current clip, 0..1.
    float normalizedTime() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    const Clip* Find(const std::string& name) const;
    // Sends the events of the current clip in [from, to] (or (from, to]); false when an event changed the clip.
    bool FireEvents(float from, float to, bool includeFrom);
    std::vector<Clip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    unsigned generation_ = 0;  // counts Play and Stop calls, so event handling notices them
};
