// The preloader ("allpreloaderinthismc", 194 frames): the first screen. Its bar `loading`
// (frames 1 to 100 = percent) shows the start-up work the front end reports to the shell; once
// the work is done and the timeline stands on frame 193, it goes on to frame 194, where the
// play button `playButton` lets the shell run on to the splash. `unvisiblelink_button` lies
// over the screen as a link to the publisher.
//
// What carries the timeline from frame 1 to frame 193: it follows the work. Every tick the
// playhead moves up to ChaseStep frames toward the frame that matches the progress (frame 193
// at the end), so the ant on the trail walks as the work gets done, and at most a second passes
// between the end of the work and the play button even when there was nothing to do.
#pragma once

#include "platform/display.h"
#include "platform/ticker.h"

namespace kelvorn {

class MainClass;

class Preloader final : public Clip {
public:
    static constexpr int LastLoadingFrame = 193;
    static constexpr int PlayFrame = 194;
    static constexpr int ChaseStep = 6;

    using Clip::Clip;

    // Installs the frame scripts: frame 1 stops and starts the loading, frame 193 stops, frame
    // 194 stops and shows the play button.
    void setUp(MainClass& shell);

    // The start-up work has ended.
    bool finished = false;

private:
    void begin();
    void onProgress();
    void onComplete();
    void check();
    void showPlay();
    void placeWalker();

    MainClass* shell_ = nullptr;
    ListenerId progress_ = 0;
    TickId check_ = 0;
    Ticker* ticker_ = nullptr;
};

}  // namespace kelvorn
