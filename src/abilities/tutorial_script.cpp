// The table of the nine tutorials: level 0 teaches sending (1, 2, 3) and flying (8), level 1 the
// mine and the catapult (4, 5), level 2 the population boom (7), level 3 the bird bomber (9) and
// level 4 reinforcements (6).
#include "abilities/tutorial_script.h"

#include <array>

namespace kelvorn {

namespace {

using Ability = AbilityKind;

// Cooldowns that tutorial windows put in force, in ticks.
constexpr double CatapultTutorialTime = 450;  // times the cooldown factor
constexpr double WithheldTime = 1000000;      // an ability that this tutorial does not open
constexpr double BoomTutorialTime = 10;
constexpr double BomberTutorialTime = 1;
constexpr double ReinforcementsTutorialTime = 10;

// The waits between the sends of tutorials 3 and 8, in seconds.
constexpr double SendingWait = 3;
constexpr double FlyingWait = 2;

std::array<TutorialScript, 9> makeScripts() {
    std::array<TutorialScript, 9> s{};

    // 1: a send along a route to "base2".
    s[0].number = 1;
    s[0].modeAtStart = true;
    s[0].windowDelay = 2;
    s[0].clip = "Tutorial1";
    s[0].hidden = {"bg", "arr1", "arr2"};
    s[0].shownAtOk = {"arr1", "bg"};
    s[0].steps = {{.to = "base2", .arrows = TutorialArrowSwitch{"", "arr1", "arr2"}}};
    s[0].inputOffAtEnd = true;
    s[0].next = 2;

    // 2: from "base2" to "base6".
    s[1].number = 2;
    s[1].windowDelay = 4;
    s[1].clip = "Tutorial2_new";
    s[1].hidden = {"bg", "arr1", "arr2"};
    s[1].shownAtOk = {"bg", "arr1"};
    s[1].steps = {{.to = "base6", .arrows = TutorialArrowSwitch{"base2", "arr1", "arr2"}}};
    s[1].inputOffAtEnd = true;
    s[1].next = 3;

    // 3: gathering in "base2", then on to the air base "base4".
    s[2].number = 3;
    s[2].windowDelay = 3;
    s[2].clip = "Tutorial3";
    s[2].hidden = {"bg", "bg1", "bg2", "arr1", "arr2", "arr1_1", "arr1_2", "arr2_1"};
    s[2].hasSubSteps = true;
    s[2].shownAtOk = {"bg1", "arr1_1"};
    s[2].steps = {
        {.to = "base2",
         .arrows = TutorialArrowSwitch{"base1", "arr1_1", "arr1_2"},
         .hideAfter = {"bg1", "arr1_1", "arr1_2"},
         .wait = SendingWait,
         .nextLayer = "bg2",
         .nextArrow = "arr2_1"},
        // The send may have come from another base than the arrow's: no arrow stays.
        {.to = "base2",
         .arrows = TutorialArrowSwitch{"base6", "arr2_1", "arr1_2"},
         .hideAfter = {"bg2", "arr1_2", "arr2_1"},
         .wait = SendingWait,
         .nextLayer = "bg",
         .nextArrow = "arr1"},
        {.to = "base4", .arrows = TutorialArrowSwitch{"base2", "arr1", "arr2"}},
    };
    s[2].inputOffAtEnd = true;
    s[2].next = 8;

    // 4: the mine "base5".
    s[3].number = 4;
    s[3].windowDelay = 3;
    s[3].clip = "Tutorial2";
    s[3].hidden = {"bg"};
    s[3].shownAtOk = {"bg"};
    s[3].initAtOk = {"bg"};
    s[3].steps = {{.to = "base5"}};
    s[3].inputOffAtEnd = true;
    s[3].next = 5;

    // 5: the catapult, thrown from "base1" at "base6". Its counter runs from the level's start:
    // it may be charged already when the window opens.
    s[4].number = 5;
    s[4].windowDelay = 5;
    s[4].clip = "Tutorial5";
    s[4].hidden = {"bg1", "bg2"};
    s[4].cooldowns = {{Ability::Catapult, CatapultTutorialTime, true}};
    s[4].shownAtOk = {"bg1"};
    s[4].initAtOk = {"bg1", "bg2"};
    s[4].steps = {{.from = "base1", .to = "base6", .throws = true}};
    s[4].taught = Ability::Catapult;
    // The throw is made; base input stays on and the catapult costs and charges as on every
    // later level.
    s[4].normalValues = {Ability::Catapult};

    // 6: reinforcements onto "base7", which has just attacked.
    s[5].number = 6;
    s[5].attack = TutorialAttack{2, {"base7"}, "base6", true};
    s[5].windowDelay = 2.5;
    s[5].clip = "Tutorial6";
    s[5].hidden = {"bg1", "bg2"};
    s[5].cooldowns = {{Ability::Reinforcements, ReinforcementsTutorialTime}};
    s[5].freeze = TutorialFreeze::LevelAndOpponentUnits;
    s[5].shownAtOk = {"bg1"};
    s[5].initAtOk = {"bg1", "bg2"};
    // The reinforcements have counted past their short cooldown: the button shows charged.
    s[5].refreshIconsAtOk = true;
    s[5].taught = Ability::Reinforcements;
    s[5].abilityTarget = "base7";
    s[5].end = TutorialEnd::AbilityUsed;
    s[5].opponentTurns = 12;
    s[5].normalValues = {Ability::Catapult, Ability::Boom, Ability::Bomber,
                         Ability::Reinforcements};

    // 7: the population boom on "base2", under attack.
    s[6].number = 7;
    s[6].modeAtStart = true;
    s[6].inputOffAtStart = true;
    s[6].attack = TutorialAttack{3, {"base4", "base7"}, "base2"};
    s[6].windowDelay = 4;
    s[6].clip = "Tutorial7";
    s[6].hidden = {"bg2", "bg1"};
    s[6].cooldowns = {{Ability::Catapult, WithheldTime, false, true},
                      {Ability::Boom, BoomTutorialTime}};
    // The boom has counted past its short cooldown by now: its button shows charged at once.
    s[6].refreshIconsAtWindow = true;
    s[6].freeze = TutorialFreeze::LevelAndOpponentUnits;
    s[6].shownAtOk = {"bg1"};
    s[6].initAtOk = {"bg1", "bg2"};
    s[6].taught = Ability::Boom;
    s[6].initOnArming = true;
    s[6].abilityTarget = "base2";
    s[6].end = TutorialEnd::AbilityUsed;
    s[6].opponentTurns = 25;
    s[6].normalValues = {Ability::Catapult, Ability::Boom};

    // 8: flying from the air base "base4", twice.
    s[7].number = 8;
    s[7].windowDelay = 3;
    s[7].clip = "Tutorial8";
    s[7].hidden = {"bg", "bg1", "bg2", "arr1", "arr2", "arr1_1", "arr1_2", "arr2_2"};
    s[7].hasSubSteps = true;
    s[7].shownAtOk = {"bg", "arr1"};
    s[7].initAtOk = {"bg", "bg1", "bg2"};
    s[7].steps = {
        {.from = "base4",
         .to = "base5",
         .arrows = TutorialArrowSwitch{"base4", "arr1", "arr2"},
         .hideAfter = {"bg", "arr2", "arr1"},
         .wait = FlyingWait,
         .nextLayer = "bg1",
         .nextArrow = "arr1_1"},
        {.from = "base2",
         .to = "base4",
         .arrows = TutorialArrowSwitch{"base2", "arr1_1", "arr1_2"},
         .hideAfter = {"bg1", "arr1_2", "arr1_1"},
         .wait = FlyingWait,
         .nextLayer = "bg2",
         .nextArrow = "arr1"},
        {.from = "base4", .to = "base3", .arrows = TutorialArrowSwitch{"base4", "arr1", "arr2_2"}},
    };
    s[7].inputOffAtEnd = true;
    s[7].watchLastAttack = true;

    // 9: the bird bomber on "base3".
    s[8].number = 9;
    s[8].windowDelay = 3;
    s[8].clip = "Tutorial9";
    s[8].hidden = {"bg2", "bg1"};
    s[8].cooldowns = {{Ability::Bomber, BomberTutorialTime},
                      {Ability::Boom, WithheldTime},
                      {Ability::Catapult, WithheldTime}};
    s[8].refreshIconsAtWindow = true;
    s[8].freeze = TutorialFreeze::Level;
    s[8].shownAtOk = {"bg1"};
    s[8].initAtOk = {"bg1", "bg2"};
    s[8].taught = Ability::Bomber;
    s[8].abilityTarget = "base3";
    s[8].end = TutorialEnd::AbilityUsed;
    s[8].opponentTurns = 25;
    s[8].normalValues = {Ability::Catapult, Ability::Boom, Ability::Bomber};

    return s;
}

}  // namespace

const TutorialScript* tutorialScript(int number) {
    static const std::array<TutorialScript, 9> scripts = makeScripts();
    if (number < 1 || number > static_cast<int>(scripts.size())) return nullptr;
    return &scripts[static_cast<std::size_t>(number - 1)];
}

const TutorialArrowSwitch* airArrowSwitch(unsigned subStep) {
    // The flights of tutorial 8.
    static const std::array<TutorialArrowSwitch, 3> switches{{
        {"base4", "arr1", "arr2"},
        {"base2", "arr1_1", "arr1_2"},
        {"base4", "arr1", "arr2_2"},
    }};
    if (subStep < 1 || subStep > switches.size()) return nullptr;
    return &switches[subStep - 1];
}

}  // namespace kelvorn
