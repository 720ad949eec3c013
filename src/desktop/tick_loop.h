// The window's clock of ticks: the wall time that has passed is turned into tick times of 1/30 s,
// and each tick time runs as many game ticks as the game speed says (two at x2, four at x4). The
// rules keep their fixed tick, so a level plays out the same at every speed; only the wall time
// it takes changes. Times are seconds on any steady clock; no SDL here, so a test drives it with
// a clock of its own.
#pragma once

#include <functional>

namespace kelvorn {

class TickLoop {
public:
    // `tickSeconds`: the length of a tick time; after a stall at most `maxCatchUp` tick times are
    // caught up at once (the rest of the lost time is dropped); `start`: the clock now.
    TickLoop(double tickSeconds, int maxCatchUp, double start);

    // The clock reads `now`: runs the tick times that are due, each as `speed()` calls of `tick`
    // (the speed is asked anew for every tick time; below 1 counts as 1). `tick` makes one game
    // tick and returns false to stop; then nothing more runs and run returns false.
    bool run(double now, const std::function<int()>& speed, const std::function<bool()>& tick);

    // The time not yet ticked (under one tick time after a run that did not stop).
    double behind() const { return behind_; }
    // The clock's reading at the last run.
    double last() const { return last_; }
    double tickSeconds() const { return tickSeconds_; }

private:
    double tickSeconds_;
    int maxCatchUp_;
    double last_;
    double behind_ = 0;
};

}  // namespace kelvorn
