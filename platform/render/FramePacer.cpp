#include "platform/render/FramePacer.h"

FramePacer::FramePacer(double refreshHz, bool swapWaitsForDisplay)
    : period_(1.0 / (refreshHz > 0 ? refreshHz : DefaultRefreshHz)), pacing_(!swapWaitsForDisplay) {}

double FramePacer::AfterPresent(double now) {
    if (!pacing_) {
        if (lastPresent_ >= 0) {
            ++watched_;
            if (now - lastPresent_ < 0.75 * period_) ++fast_;
            if (watched_ == DetectionFrames) {
                pacing_ = fast_ * 4 >= DetectionFrames * 3;
                watched_ = fast_ = 0;
            }
        }
        lastPresent_ = now;
        if (!pacing_) return 0;
    }
    // next_ is the slot in which the next frame starts. The first paced frame, or one that missed its slot by
    // a whole period, starts a new cadence now.
    if (next_ < 0 || now >= next_ + period_) next_ = now;
    const double wait = next_ > now ? next_ - now : 0;
    next_ += period_;
    return wait;
}
