// The pace of the window's frames: at most one a display refresh. A renderer that waits for the
// display at every present (vsync) paces itself; one that does not, or says it does and does not
// (a virtual display presents at once), is held back by waiting until the next refresh is due.
// Times are seconds on any steady clock; no SDL here.
#pragma once

namespace kelvorn {

class FramePacer {
public:
    // `interval`: seconds between two refreshes of the display; `vsync`: the renderer says that
    // its presents wait for the display.
    FramePacer(double interval, bool vsync);

    // A frame was presented; `now` is when the present returned.
    void presented(double now);
    // How long to wait from `now` before drawing the next frame (0: draw at once).
    double waitBefore(double now) const;

    // The presents are taken to wait for the display.
    bool pacedByPresent() const { return vsync_; }
    double interval() const { return interval_; }
    void setInterval(double interval);

    // This many presents in a row coming back in under half an interval show that they do not
    // wait for the display.
    static constexpr int FastPresentsToDistrust = 20;

private:
    double interval_;
    bool vsync_;
    bool started_ = false;
    double last_ = 0;  // the last present
    double next_ = 0;  // when the next frame is due
    int fastPresents_ = 0;
};

// The display's refresh interval from its rate in hertz (0 or less: unknown, taken as 60).
double refreshInterval(int hertz);

}  // namespace kelvorn
