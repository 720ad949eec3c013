// The computer opponents' rules: on each turn the opponent bases are visited in order, and the
// first one whose ladder of tests finds a worthwhile target sends all but one warrior at it.
#pragma once

#include <vector>

#include "battlefield/base.h"
#include "platform/display.h"

namespace kelvorn {

class Episode;

// Class-wide rules; never instantiated.
class AIturn {
public:
    AIturn() = delete;

    // False at the start of a turn; true once one base has acted, so the others are skipped.
    static bool oneTurn;
    // The episode a turn is made for. Attacks go to the host's current scene when a host runs,
    // and to this episode otherwise. The episode's timer sets it for the length of each turn.
    static Episode* episode;

    // One opponent turn over the episode's bases, in their visiting order.
    static void makeTurn(BaseMap& bases);
    // The ladder of a ground base over its routes' destinations (null entries are skipped).
    static void makeDecision(Base& base, const std::vector<BasePtr>& candidates);
    // The ladder of an air base over every base of the level.
    static void makeDecisionAir(Base& base, const std::vector<BasePtr>& candidates);
    // The base whose clip is `clip` (the last one visited when several share it), or null.
    static BasePtr getBaseObject(const Clip* clip, const BaseMap& bases);
    // Forward to the current episode's dispatch of the same name.
    static void attackGround(Base& base, const BasePtr& target);
    static void attackAir(Base& base, const BasePtr& target);

private:
    static Episode* currentEpisode();
};

}  // namespace kelvorn
