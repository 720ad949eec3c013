// The win and loss tests of every frame: a side is beaten when it holds no base and has at most
// one unit still in flight (that last unit is not waited for). The player wins when the
// opponents are beaten, and loses when the player is.
#pragma once

#include <cstddef>

namespace kelvorn::outcome {

// Whether a side with (or without) a base and this many units in flight is beaten.
inline bool sideBeaten(bool anyBase, std::size_t unitsInFlight) {
    return !anyBase && unitsInFlight <= 1;
}

}  // namespace kelvorn::outcome
