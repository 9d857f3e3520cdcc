#pragma once
// RaceLog: watches the races of a running game and writes one line per finished race:
//   race 1: level 3, display level 3, position 1, earning 500, cash 1500, time 41.20 s

#include <cstdio>

#include "platform/engine/Object.h"

class RunnerControllerManager;

class RaceLog {
public:
    explicit RaceLog(std::FILE* out) : out_(out) {}
    // Call after every frame.
    void AfterFrame(double gameTime);
    int finished() const { return finished_; }

private:
    std::FILE* out_;
    Ref<RunnerControllerManager> race_;  // a weak handle: a new race may reuse the old one's memory
    bool reported_ = false;
    int level_ = 0, displayLevel_ = 0;
    double start_ = -1;
    int finished_ = 0;
};
