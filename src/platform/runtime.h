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

    // One frame, in this order: the slot between frames (below); remember positions for drawing
    // between ticks (when something draws); the clock moves on by 1/30 s; the frame's start
    // (below); tweens and delayed calls that are due run; per-frame subscriptions run; every clip
    // on the stage advances its timeline; after the timelines (below); the frame's end (below).
    void tick();

    // Whether the game is drawn: the positions at the start of each tick are kept for drawing
    // between ticks, and the level makes the clips that only the eye needs. A game that is never
    // drawn (headless) does neither.
    bool keepPositionsForDrawing = true;

    // Run first in each tick, before the clock moves: the slot between two frames, where the
    // player's input is handled and a replay hands in its commands.
    Ticker betweenFrames;
    // Run as soon as the clock has moved on, before the tweens: where the rules' own clocks
    // count the frame (a level's timed rules), so that what they book counts from this frame.
    Ticker frameStart;
    // Run once every clip has stepped, before the frame's end: what the rules count in the
    // frames of the looks (a bird's bomb falling).
    Ticker afterTimelines;
    // Run last in each tick, once every clip has stepped: the frame as it ends (tests look here).
    Ticker afterFrame;
    // Run before a game that is not drawn every tick draws one picture (a headless screenshot):
    // what keeps no looks while it is not drawn makes them here.
    Ticker beforePicture;
    // While held, a tick runs only the slot between frames (and keeps the positions for drawing):
    // the game stands still (a replay's viewer has paused it).
    bool held = false;

    Clock clock;
    Tweener tweens{clock};
    Ticker ticker;
    std::shared_ptr<Stage> stage;
};

}  // namespace kelvorn
