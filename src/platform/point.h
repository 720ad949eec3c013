// A point on the battlefield or the stage, in pixels: plain numbers that the rules and the display
// tree both use.
#pragma once

namespace kelvorn {

struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace kelvorn
