// The plain state of a battle in play, as the rules keep it: whether the level has started and
// is paused, the units on the march of each side, the factors of sending, marching, growth and the
// opponents' period, the experience table, the money and the mines' pause, the four abilities and
// their effects' sizes, and where the tutorials stand. The level (a scene of the view) holds it
// beside its bases, its clips and its timers; `Target` is how the level names a base.
#pragma once

#include <vector>

#include "rules/ability.h"
#include "rules/march.h"
#include "rules/schedule.h"

namespace kelvorn {

template <class Target>
struct BattleState {
    // --- the course of the level -------------------------------------------------------------
    bool levelStarted = false;  // the level has started; gates activator clicks
    bool levelPaused = false;
    bool basePressesOn = true;  // base presses are accepted
    // The battle's clock of timed rules, stepped at the start of every frame the level lives,
    // paused or not: the groups' units appearing, the opponents' turns, the abilities' landings
    // and arrivals, the tutorials' waits.
    Schedule schedule;

    // --- units -----------------------------------------------------------------------------------
    march::Column<Target> playerUnits;    // the player's units on the march, in creation order
    march::Column<Target> opponentUnits;  // the opponents' units

    double groupSpread = 3;
    double stepSpeedFactor = 1;
    double growthFactor = 1;
    double opponentPeriod = 0;  // seconds between the opponents' turns; 0: not started
    std::vector<double> experienceTable;

    // --- money and abilities -------------------------------------------------------------------
    double money = 0;
    double moneyIncrement = 0;
    double minePause = 30;
    // The four abilities' cooldowns, prices and arming, one record per kind.
    Abilities abilities;
    double bombDamage = 0;
    double boomWarriors = 0;
    double reinforcementsAmount = 0;

    // --- tutorials -----------------------------------------------------------------------------
    double tutorialNumber = 1;
    bool tutorialMode = false;
    unsigned tutorialStepIndex = 0;
};

}  // namespace kelvorn
