#include "desktop/frame_pacer.h"

#include <algorithm>

namespace kelvorn {

namespace {

constexpr double FallbackHertz = 60;
// Rates outside this are taken for a display that does not know its own.
constexpr int LowestHertz = 20;
constexpr int HighestHertz = 500;

}  // namespace

double refreshInterval(int hertz) {
    if (hertz < LowestHertz || hertz > HighestHertz) return 1.0 / FallbackHertz;
    return 1.0 / hertz;
}

FramePacer::FramePacer(double interval, bool vsync) : interval_(interval), vsync_(vsync) {}

void FramePacer::setInterval(double interval) {
    interval_ = interval;
}

void FramePacer::presented(double now) {
    if (vsync_ && started_) {
        // A present that waits for the display comes back about an interval after the last.
        fastPresents_ = now - last_ < interval_ / 2 ? fastPresents_ + 1 : 0;
        if (fastPresents_ >= FastPresentsToDistrust) vsync_ = false;
    }
    // The next frame is due an interval after this one was due; after a late frame (a stall, a
    // rest) an interval after now, so lost time is not made up by a burst of frames.
    next_ = started_ ? next_ + interval_ : now + interval_;
    if (next_ <= now || next_ > now + interval_) next_ = now + interval_;
    last_ = now;
    started_ = true;
}

double FramePacer::waitBefore(double now) const {
    if (vsync_ || !started_) return 0;
    return std::max(0.0, next_ - now);
}

}  // namespace kelvorn
