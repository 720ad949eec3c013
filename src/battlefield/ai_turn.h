// The computer opponents' rules: on each turn the opponent bases are visited in order, and the
// first one whose ladder of tests finds a worthwhile target sends all but one warrior at it.
#pragma once

#include <vector>

#include "battlefield/base.h"
#include "platform/display.h"

namespace kelvorn {

class Episode;

// Class-wide rules over the episode they are handed; never instantiated, and they keep nothing
// between calls.
class AIturn {
public:
    AIturn() = delete;

    // One opponent turn over the episode's bases, in their visiting order; its attacks go to
    // that episode. True when a base acted (the others are then skipped).
    static bool makeTurn(Episode& episode);
    // The ladder of a ground base over its routes' destinations (null entries are skipped).
    // True when it attacked.
    static bool makeDecision(Episode& episode, Base& base, const std::vector<BasePtr>& candidates);
    // The ladder of an air base over every base of the level. True when it attacked.
    static bool makeDecisionAir(Episode& episode, Base& base,
                                const std::vector<BasePtr>& candidates);
    // The base whose clip is `clip` (the last one visited when several share it), or null.
    static BasePtr getBaseObject(const Clip* clip, const BaseMap& bases);
};

}  // namespace kelvorn
