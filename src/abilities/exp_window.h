// The panel of the win and lose windows ("Window_win", "window_lose"): it shows the experience
// just awarded by counting it up in its text `expText`.
#pragma once

#include "abilities/exp_counter.h"
#include "platform/display.h"
#include "platform/ticker.h"

namespace kelvorn {

struct Services;
class Tweener;

class ExpWindow : public Clip, public ExpCounter {
public:
    using Clip::Clip;

    // The counter that the count-up runs; 0 when the panel is made.
    struct Counter {
        double t1 = 0;
    };
    Counter obj;

    // Where the tweens and the per-frame update come from: the art library builds panels without
    // any, and the battle screen hands in its own. Left null, the award shows at once.
    Services* services = nullptr;

    // Shows the counter now; one second later the text lights up and the counter runs to
    // `amount` in one second, the text following it on every frame; then the light fades.
    void setExp(double amount) override;
    // The per-frame step: the text shows the counter rounded to a whole number.
    void updText();
    // The end of the count-up: last text, the light fades, the per-frame step stops.
    void stopUpd();

    // The counter as shown: to the nearest whole number, halves going up.
    static long long shown(double value);

private:
    Tweener* tweens_ = nullptr;
    Ticker* ticker_ = nullptr;
    TickId update_ = 0;
};

}  // namespace kelvorn
