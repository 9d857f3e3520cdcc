#pragma once
// FramePacer: keeps a window from drawing faster than its display shows, where the swap does not wait for
// the display (SDL's offscreen driver, a swap interval that could not be set, a display that ignores it).
// A phone's display caps a game that asks for a higher frame rate the same way.
//
//     FramePacer pacer(refreshHz, swapWaitsForDisplay);   // refreshHz <= 0: unknown, 60 Hz is assumed
//     ... after each present:
//     std::this_thread::sleep_for(std::chrono::duration<double>(pacer.AfterPresent(secondsNow)));
//
// When the swap is believed to wait for the display, the pacer only watches: once most of the last
// DetectionFrames presents came faster than 3/4 of the display's period, the display is taken to ignore
// the swap interval and pacing starts (and stays). Pacing keeps a steady cadence of one frame per
// period; a frame later than its slot starts the cadence anew instead of rushing to catch up.

class FramePacer {
public:
    static constexpr double DefaultRefreshHz = 60;
    static constexpr int DetectionFrames = 30;

    FramePacer(double refreshHz, bool swapWaitsForDisplay);

    // Seconds to wait before starting the next frame, given the time (seconds, any steady origin) at which
    // this frame was presented.
    double AfterPresent(double now);

    double period() const { return period_; }
    bool pacing() const { return pacing_; }

private:
    double period_;
    bool pacing_;
    double next_ = -1;  // the start of the next frame's slot, when pacing
    double lastPresent_ = -1;
    int watched_ = 0;  // presents watched in the current detection window
    int fast_ = 0;     // of those, the ones that came too soon
};
