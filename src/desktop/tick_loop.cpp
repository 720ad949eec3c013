/*
 * Turns elapsed wall time into whole tick times and carries the remainder over to the next run.
 */
#include "desktop/tick_loop.h"

#include <algorithm>

namespace kelvorn {

TickLoop::TickLoop(double tickSeconds, int maxCatchUp, double start)
    : tickSeconds_(tickSeconds), maxCatchUp_(std::max(1, maxCatchUp)), last_(start) {}

bool TickLoop::run(double now, const std::function<int()>& speed,
                   const std::function<bool()>& tick) {
    // The cap drops a stall's excess: with tickSeconds 0.1 and maxCatchUp 5, a gap of 2 s counts
    // as 0.5 s.
    behind_ = std::min(behind_ + (now - last_), maxCatchUp_ * tickSeconds_);
    last_ = now;
    for (int n = 0; n < maxCatchUp_ && behind_ >= tickSeconds_; ++n) {
        const int ticks = std::max(1, speed());
        for (int k = 0; k < ticks; ++k) {
            if (!tick()) return false;
        }
        behind_ -= tickSeconds_;
    }
    return true;
}

}  // namespace kelvorn
