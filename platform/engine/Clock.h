#pragma once
// Clocks give the engine real time. The real clock reads the system's steady clock; the manual clock
// only moves when a test or the headless runner advances it, so nothing ever sleeps or races.

#include <chrono>

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary, fixed origin.
    virtual double Now() const = 0;
};

class RealClock final : public Clock {
public:
    double Now() const override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

class ManualClock final : public Clock {
public:
    double Now() const override { return now_; }
    void Advance(double seconds) { now_ += seconds; }

private:
    double now_ = 0;
};
