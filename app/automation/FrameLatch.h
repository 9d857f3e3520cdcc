#pragma once
// FrameLatch: remembers whether a condition held at the end of any frame's per-frame updates (after
// LateUpdate) since it was last reset. A script's wait then sees a screen that was shown for a frame even
// when something acted on it before the wait looked (the autoplayer presses Play right after the frame
// in which the menu appears).
//
//     FrameLatch menu(engine, [] { return MenuShown(); });
//     menu.Reset();           // when a wait begins
//     ... frames ...
//     if (menu.seen()) ...    // it held after one of them

#include <functional>

#include "platform/engine/Registration.h"

class Engine;

class FrameLatch {
public:
    FrameLatch(Engine& engine, std::function<bool()> condition);
    ~FrameLatch();
    FrameLatch(const FrameLatch&) = delete;
    FrameLatch& operator=(const FrameLatch&) = delete;

    void Reset() { seen_ = false; }
    bool seen() const { return seen_; }

private:
    Engine& engine_;
    std::function<bool()> condition_;
    Registration system_;
    bool seen_ = false;
};
