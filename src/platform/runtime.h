// The runtime ties the stage, the clock, tweens and per-frame subscriptions into one tick.
#pragma once

#include <memory>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/ticker.h"
#include "platform/tween.h"

namespace kelvorn {

class Runtime {
public:
    Runtime();

    // One frame, in this order: remember positions for drawing between ticks (when something
    // draws); the clock moves on by 1/30 s; tweens and delayed calls that are due run; per-frame
    // subscriptions run; every clip on the stage advances its timeline.
    void tick();

    // Whether the positions at the start of each tick are kept for drawing between ticks. Only
    // drawing reads them; a game that is never drawn (headless) leaves them.
    bool keepPositionsForDrawing = true;

    Clock clock;
    Tweener tweens{clock};
    Ticker ticker;
    std::shared_ptr<Stage> stage;
};

}  // namespace kelvorn
