// The computer opponents' turn in the level: the bases as the opponents see them go to the
// rules' ladder (rules/opponent_turn.h), and its sends become attacks of the episode.
#pragma once

#include <vector>

#include "battlefield/base.h"
#include "platform/display.h"
#include "rules/opponent_turn.h"

namespace kelvorn {

class Episode;

// Class-wide calls over the episode they are handed; never instantiated, and they keep nothing
// between calls.
class AIturn {
public:
    AIturn() = delete;

    // One opponent turn over the episode's bases, in their visiting order; its attacks go to
    // that episode. True when a base acted (the others are then skipped).
    static bool makeTurn(Episode& episode);
    // The opponents' view of the bases (the null entries left out, the order kept); `records`
    // receives the base behind each entry.
    static std::vector<opponents::BaseView> viewOf(const BaseMap& bases,
                                                   std::vector<BasePtr>& records);
    // The base whose clip is `clip` (the last one visited when several share it), or null.
    static BasePtr getBaseObject(const Clip* clip, const BaseMap& bases);
};

}  // namespace kelvorn
