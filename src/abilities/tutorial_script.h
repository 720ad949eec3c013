// The nine tutorials of levels 0 to 4 as data: for each tutorial, what happens before its window
// (the wait, a scripted opponent attack), the window (its clip, the parts it hides, the cooldowns
// it puts in force, whether it freezes the level), what OK shows, the steps the player takes (the
// one send or throw each step accepts, the arrows a press switches, the wait before the next
// step), the ability it teaches and the base that ability must be used on, and what its end does
// (the opponents' timer, the normal values, the tutorial that follows). One piece of code in
// tutorials.cpp and tutorials_rules.cpp runs this table. The clip and part names are those of the
// tutorial clips (art/tutorial_clips.cpp).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "battlefield/episode.h"

namespace kelvorn {

using PartNames = std::vector<std::string_view>;

// An ability's cooldown that a tutorial window puts in force.
struct TutorialCooldown {
    AbilityKind ability;
    double maxTime;
    bool timesCooldownFactor = false;  // multiplied by the shop's cooldown factor
    bool resetCounter = false;         // the counter starts again from 0
};

// Opponent bases that attack a base of the player before the window opens.
struct TutorialAttack {
    double delay;  // seconds after the tutorial's start
    PartNames from;
    std::string_view to;
    // The window's wait counts from this attack, which first closes the pause and puts the
    // level in tutorial mode with base input off.
    bool windowFollows = false;
};

// How the level is frozen from the window until the tutorial ends.
enum class TutorialFreeze { None, Level, LevelAndOpponentUnits };

// A press on an own base that starts a drag switches an arrow.
struct TutorialArrowSwitch {
    std::string_view base;  // empty: any ground base
    std::string_view hide;
    std::string_view show;
};

// One step of the player's: the one release it accepts and what follows it.
struct TutorialStep {
    std::string_view from{};  // empty: any source
    std::string_view to{};
    bool throws = false;  // a catapult throw rather than a send
    std::optional<TutorialArrowSwitch> arrows{};
    // After the release (not for the last step): base input off, these parts hidden; after
    // `wait` seconds base input comes back on with `nextLayer` and `nextArrow` shown.
    PartNames hideAfter{};
    double wait = 0;
    std::string_view nextLayer{};
    std::string_view nextArrow{};
};

// What ends the tutorial.
enum class TutorialEnd { LastStep, AbilityUsed };

struct TutorialScript {
    int number;
    // --- start ---
    bool modeAtStart = false;      // tutorial mode from the start, not only from the window
    bool inputOffAtStart = false;  // base input off from the start
    std::optional<TutorialAttack> attack;
    double windowDelay;  // seconds after the start (or after the attack that the window follows)
    // --- window ---
    std::string_view clip;
    PartNames hidden;
    std::vector<TutorialCooldown> cooldowns;  // put in force as the window opens
    bool refreshIconsAtWindow = false;        // the HUD's buttons redrawn before the window
    TutorialFreeze freeze = TutorialFreeze::None;
    // --- OK ---
    bool hasSubSteps = false;  // the steps are numbered by `secondaryTutStep` from 1
    PartNames shownAtOk;
    PartNames initAtOk;  // shading layers made transparent to the pointer
    bool refreshIconsAtOk = false;
    // --- the player's part ---
    std::vector<TutorialStep> steps;
    std::optional<AbilityKind> taught;  // armed from the HUD: bg1 gives way to bg2
    bool initOnArming = false;          // bg2 made transparent when the ability is armed
    std::string_view abilityTarget;     // the one base the ability takes (empty: any)
    // --- end ---
    TutorialEnd end = TutorialEnd::LastStep;
    bool inputOffAtEnd = false;
    double opponentTurns = 0;  // the opponents' period in seconds once it ends (0: not started)
    std::vector<AbilityKind> normalValues;
    int next = 0;                  // the tutorial that follows (0: none)
    bool watchLastAttack = false;  // base input back on once the last attack has landed
};

// The script of tutorial `number` (1 to 9), or none.
const TutorialScript* tutorialScript(int number);

// The arrows a press on an own air base switches, whichever tutorial runs, by sub-step (1 to 3).
const TutorialArrowSwitch* airArrowSwitch(unsigned subStep);

}  // namespace kelvorn
