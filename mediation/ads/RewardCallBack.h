#pragma once
// RewardCallBack: the operation a rewarded video pays with, bound to the object that asked for it.
// The screen that asked may be gone when the reward comes (it is paid 0.5 s after the network reports
// it): the operation then does not run, and touches nothing.

#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Object.h"

class RewardCallBack {
public:
    RewardCallBack(const Object& owner, std::function<void()> run)
        : owner_(owner.LifeToken()), run_(std::move(run)) {}

    // Whether the object that asked still exists.
    bool alive() const { return !owner_.expired() && run_; }
    // Runs the operation when its object still exists; true when it ran.
    bool Run() const {
        if (!alive()) return false;
        run_();
        return true;
    }

private:
    std::weak_ptr<char> owner_;
    std::function<void()> run_;
};
