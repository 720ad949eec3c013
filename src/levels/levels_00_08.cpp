// Levels 0 to 8 of the catalogue: each level's bases in declaration order with their routes in
// list order, where the base clips and waypoint markers stand on the 800 x 600 stage, and the
// start routine. Levels 0 to 4 teach the game; their tutorials lead the player along the bases
// named in the notes. The player starts on the left of each map and the opponents on the right.

#include <string>
#include <utility>
#include <vector>

#include "levels/catalogue_parts.h"
#include "levels/level_builders.h"

namespace kelvorn {
namespace {

using namespace leveldata;

// The steps of a start routine, run after startScene() in the order listed.
StartStep action() {
    // The 0 is only a filler: StartStep gives its argument a meaning for the other three kinds.
    return {StartStep::Kind::Action, 0};
}
// StartStep has one double for every kind of argument, and brace initialisation rejects an int
// variable there as narrowing, so the conversion must be written out.
StartStep showTutorial(int number) {
    return {StartStep::Kind::ShowTutorial, double(number)};
}
// Called without a number it passes 0, which hides all the ability buttons at once; 1 and up name
// a single button, so hiding several but not all takes one step for each.
StartStep hideAbilityButtons(int button = 0) {
    return {StartStep::Kind::HideBonuses, double(button)};
}
// The period is in seconds, not ticks or milliseconds.
StartStep startUpdateAI(double periodSeconds) {
    return {StartStep::Kind::StartUpdateAI, periodSeconds};
}

// Tutorials 1, 2, 3 and 8 play here. No route leads to the opponent's mine base3: the player
// takes it from the air base base4.
LevelDef level0() {
    // There is no StartUpdateAI step here, nor in levels 1 to 4, so these start routines never set
    // the opponents' turns going; levels 5 to 8 each end with one.
    LevelDef level = header(0, "Scene1_0", 0, {action(), showTutorial(1), hideAbilityButtons()});
    // A way that can be walked in both directions is declared twice, once in each base, with the
    // markers reversed: base1 goes out by pnt5 to pnt8 and base2 comes back by pnt8 to pnt5. The
    // way from base3 to base2 is declared on one side only, and base5, an air base of growth 0,
    // has no route to it either.
    level.bases = {
        ground("base1", 8, 8, "us", 0.01, {to("base2", {"pnt5", "pnt6", "pnt7", "pnt8"})}),
        ground("base2", 0, 10, "neutral", 0.01,
               {to("base1", {"pnt8", "pnt7", "pnt6", "pnt5"}),
                to("base4", {"pnt9", "pnt10", "pnt11", "pnt12"}),
                to("base6", {"pnt1", "pnt2", "pnt3", "pnt4"})}),
        ground("base3", 2, 3, "enemy1", 0, {to("base2", {"pnt16", "pnt15", "pnt14", "pnt13"})}),
        air("base4", 1, 8, "neutral", 0.02),
        air("base5", 0, 10, "enemy1", 0),
        ground("base6", 0, 5, "neutral", 0.01, {to("base2", {"pnt4", "pnt3", "pnt2", "pnt1"})}),
    };
    // The names must match those in level.bases exactly: positionOf compares strings and returns a
    // default Point for a name it does not find, without any error. Centres keep at least
    // MinBaseDistance (110) apart; the closest pair here, base4 and base5, is about 140 apart.
    level.basePositions = {{"base1", {110, 320}}, {"base2", {380, 300}}, {"base3", {690, 330}},
                           {"base4", {520, 150}}, {"base5", {660, 160}}, {"base6", {440, 500}}};
    // pnt13 to pnt16 are numbered outward from base2, which is why base3's route, walked toward
    // base2, lists them from 16 down to 13.
    level.markerPositions = {
        {"pnt1", {360, 350}},  {"pnt2", {356, 394}},  {"pnt3", {368, 434}},  {"pnt4", {396, 470}},
        {"pnt5", {165, 329}},  {"pnt6", {219, 331}},  {"pnt7", {273, 327}},  {"pnt8", {327, 317}},
        {"pnt9", {394, 257}},  {"pnt10", {414, 220}}, {"pnt11", {442, 190}}, {"pnt12", {478, 167}},
        {"pnt13", {444, 286}}, {"pnt14", {507, 282}}, {"pnt15", {569, 288}}, {"pnt16", {630, 304}}};
    return level;
}

// Tutorials 4 and 5 play here. base6 and base7 have no routes and no route leads to them;
// only the catapult reaches them.
LevelDef level1() {
    // Buttons 2, 3 and 4 go one by one, which leaves the first in view; a single step with 0 would
    // take that one away too.
    LevelDef level = header(1, "Scene1_1", 200,
                            {action(), showTutorial(4), hideAbilityButtons(2),
                             hideAbilityButtons(3), hideAbilityButtons(4)});
    // The ways from base1 to base2 and base3 share pnt5 to pnt9 and part there: pnt10 and pnt11
    // lead to base2, pnt12 to base3. That is why base2 reaches base3 by pnt11, pnt10, pnt9, pnt12,
    // going back to the fork first. base5 is the level's mine, joined to base1 alone.
    level.bases = {
        ground("base1", 6, 6, "us", 0.02,
               {to("base5", {"pnt1", "pnt2", "pnt3", "pnt4"}),
                to("base2", {"pnt5", "pnt6", "pnt7", "pnt8", "pnt9", "pnt10", "pnt11"}),
                to("base3", {"pnt5", "pnt6", "pnt7", "pnt8", "pnt9", "pnt12"})}),
        ground("base2", 2, 5, "neutral", 0.01,
               {to("base1", {"pnt11", "pnt10", "pnt9", "pnt8", "pnt7", "pnt6", "pnt5"}),
                to("base3", {"pnt11", "pnt10", "pnt9", "pnt12"}),
                to("base4", {"pnt13", "pnt14", "pnt15", "pnt16", "pnt17"})}),
        ground("base3", 1, 5, "neutral", 0.01,
               {to("base2", {"pnt12", "pnt9", "pnt10", "pnt11"}),
                to("base1", {"pnt12", "pnt9", "pnt8", "pnt7", "pnt6", "pnt5"})}),
        ground("base4", 2, 5, "enemy1", 0.005,
               {to("base2", {"pnt17", "pnt16", "pnt15", "pnt14", "pnt13"})}),
        ground("base5", 0, 5, "neutral", 0, {to("base1", {"pnt4", "pnt3", "pnt2", "pnt1"})}),
        ground("base6", 0, 5, "neutral", 0.01, {}),
        ground("base7", 0, 5, "neutral", 0.01, {}),
    };
    // A base's circle of radius 32 must stay clear of the HUD: base5 at y 110 reaches up to 78,
    // below the money area that ends at 56, and base7 at y 470 reaches down to 502, above the
    // ability buttons that start at 528.
    level.basePositions = {{"base1", {100, 340}}, {"base2", {560, 150}}, {"base3", {560, 420}},
                           {"base4", {720, 330}}, {"base5", {120, 110}}, {"base6", {320, 160}},
                           {"base7", {330, 470}}};
    // Six routes pass the fork pnt9, so moving it bends every way between base1, base2 and base3.
    level.markerPositions = {{"pnt1", {86, 292}},   {"pnt2", {80, 246}},   {"pnt3", {84, 200}},
                             {"pnt4", {98, 154}},   {"pnt5", {165, 325}},  {"pnt6", {230, 312}},
                             {"pnt7", {295, 305}},  {"pnt8", {360, 300}},  {"pnt9", {425, 290}},
                             {"pnt10", {470, 240}}, {"pnt11", {512, 192}}, {"pnt12", {480, 350}},
                             {"pnt13", {599, 169}}, {"pnt14", {633, 192}}, {"pnt15", {662, 220}},
                             {"pnt16", {687, 252}}, {"pnt17", {706, 289}}};
    return level;
}

// Tutorial 7 plays here: base4 and base7 both attack base2.
LevelDef level2() {
    // Buttons 1 and 2 stay in view here, one more than in level 1.
    LevelDef level =
        header(2, "Scene1_15", 400,
               {action(), showTutorial(7), hideAbilityButtons(3), hideAbilityButtons(4)});
    // base2 is the only link between the player's base1 and base3 and the opponent's side. The
    // opponent's four bases form a chain, base4 - base6 - base5 - base7, whose two ends touch
    // base2. A way with a single marker, such as pnt12 between base4 and base6, reads the same in
    // both directions. base3 is a mine that the player holds from the start.
    level.bases = {
        ground("base1", 1, 5, "us", 0.01, {to("base2", {"pnt4", "pnt5", "pnt6"})}),
        ground("base2", 1, 10, "us", 0.01,
               {to("base1", {"pnt6", "pnt5", "pnt4"}), to("base3", {"pnt3", "pnt2", "pnt1"}),
                to("base4", {"pnt9", "pnt10"}), to("base7", {"pnt7", "pnt8"})}),
        ground("base3", 1, 20, "us", 0, {to("base2", {"pnt1", "pnt2", "pnt3"})}),
        ground("base4", 3, 3, "enemy1", 0.01,
               {to("base2", {"pnt10", "pnt9"}), to("base6", {"pnt12"})}),
        ground("base5", 5, 5, "enemy1", 0.01,
               {to("base7", {"pnt11"}), to("base6", {"pnt13", "pnt14"})}),
        ground("base6", 5, 5, "enemy1", 0.01,
               {to("base5", {"pnt14", "pnt13"}), to("base4", {"pnt12"})}),
        ground("base7", 3, 3, "enemy1", 0.01,
               {to("base2", {"pnt8", "pnt7"}), to("base5", {"pnt11"})}),
    };
    // The map is mirrored about y 300: the heights of base1 and base3, of base4 and base7, and of
    // base6 and base5 each add up to 600.
    level.basePositions = {{"base1", {120, 180}}, {"base2", {300, 300}}, {"base3", {120, 420}},
                           {"base4", {470, 160}}, {"base5", {650, 440}}, {"base6", {650, 160}},
                           {"base7", {470, 440}}};
    // The markers follow the same mirror (pnt1 at 404 and pnt4 at 196), except pnt11 and pnt12,
    // which both lie 14 above the line between their bases.
    level.markerPositions = {{"pnt1", {174, 404}},  {"pnt2", {222, 378}},  {"pnt3", {264, 344}},
                             {"pnt4", {174, 196}},  {"pnt5", {222, 222}},  {"pnt6", {264, 256}},
                             {"pnt7", {347, 358}},  {"pnt8", {404, 405}},  {"pnt9", {347, 242}},
                             {"pnt10", {404, 195}}, {"pnt11", {560, 426}}, {"pnt12", {560, 146}},
                             {"pnt13", {669, 347}}, {"pnt14", {669, 253}}};
    return level;
}

// Tutorial 9 plays here: the bird bomber goes to base3, the neutral hub between the two sides.
LevelDef level3() {
    // The tutorial step stands before the action step here and in level 4, the other way round
    // from levels 0 to 2. Steps run in list order, so reordering them to match would change how
    // the level starts.
    LevelDef level =
        header(3, "Scene1_16", 500, {showTutorial(9), action(), hideAbilityButtons(4)});
    // base3 joins five neighbours, and base1, base2 and the mine base4 have no other way out.
    // base5 and base6 are also joined directly by pnt6, so the opponent can go round the hub as
    // far as base5. base7 and base8 reach the rest of the map only through base6, which starts
    // with 1 warrior against their 5 each.
    level.bases = {
        ground("base1", 5, 5, "us", 0.01, {to("base3", {"pnt1"})}),
        ground("base2", 5, 5, "us", 0.01, {to("base3", {"pnt2"})}),
        ground("base3", 6, 12, "neutral", 0.015,
               {to("base1", {"pnt1"}), to("base2", {"pnt2"}), to("base4", {"pnt3"}),
                to("base5", {"pnt4"}), to("base6", {"pnt5"})}),
        ground("base4", 2, 20, "neutral", 0, {to("base3", {"pnt3"})}),
        ground("base5", 10, 10, "neutral", 0.01, {to("base3", {"pnt4"}), to("base6", {"pnt6"})}),
        ground("base6", 1, 8, "enemy1", 0.01,
               {to("base3", {"pnt5"}), to("base5", {"pnt6"}), to("base7", {"pnt7"}),
                to("base8", {"pnt8"})}),
        ground("base7", 5, 5, "enemy1", 0.01, {to("base6", {"pnt7"})}),
        ground("base8", 5, 5, "enemy1", 0.01, {to("base6", {"pnt8"})}),
    };
    // base4 at y 110 has its top edge at 78, and base7 at y 150 has its own at 118, so both clear
    // the HUD areas along the top, which end at 56 and 64.
    level.basePositions = {{"base1", {130, 180}}, {"base2", {130, 420}}, {"base3", {320, 300}},
                           {"base4", {330, 110}}, {"base5", {450, 460}}, {"base6", {540, 280}},
                           {"base7", {700, 150}}, {"base8", {700, 410}}};
    // Each route has one marker, set about ten pixels off the midpoint so that the way bends
    // slightly: between base3 (320, 300) and base6 (540, 280) the midpoint is (430, 290) and pnt5
    // stands at (429, 279).
    level.markerPositions = {{"pnt1", {219, 250}}, {"pnt2", {219, 350}}, {"pnt3", {316, 204}},
                             {"pnt4", {377, 386}}, {"pnt5", {429, 279}}, {"pnt6", {504, 374}},
                             {"pnt7", {614, 207}}, {"pnt8", {614, 353}}};
    return level;
}

// Tutorial 6 plays here: base7 attacks base6, and the reinforcements land on base7.
LevelDef level4() {
    // No HideBonuses step: this is the first level whose start routine leaves all four ability
    // buttons alone.
    LevelDef level = header(4, "Scene1_2", 500, {showTutorial(6), action()});
    // base1, base2, base3 and base4 form a ring, and from base4 a single chain runs through base5
    // and base6 to base7. Whoever goes from one side to the other must therefore pass base4 and
    // base5. base3 is the mine, with room for just one warrior.
    level.bases = {
        ground("base1", 5, 5, "neutral", 0.01,
               {to("base2", {"pnt1", "pnt2", "pnt3"}), to("base4", {"pnt6", "pnt7", "pnt8"})}),
        ground("base2", 7, 7, "us", 0.01,
               {to("base1", {"pnt3", "pnt2", "pnt1"}), to("base3", {"pnt4", "pnt5"})}),
        ground("base3", 1, 1, "neutral", 0,
               {to("base2", {"pnt5", "pnt4"}), to("base4", {"pnt9", "pnt10", "pnt11", "pnt12"})}),
        ground("base4", 10, 10, "neutral", 0.01,
               {to("base1", {"pnt8", "pnt7", "pnt6"}),
                to("base3", {"pnt12", "pnt11", "pnt10", "pnt9"}), to("base5", {"pnt13", "pnt14"})}),
        ground("base5", 5, 5, "enemy1", 0.01,
               {to("base4", {"pnt14", "pnt13"}), to("base6", {"pnt15", "pnt16", "pnt17"})}),
        ground(
            "base6", 3, 5, "neutral", 0.01,
            {to("base5", {"pnt17", "pnt16", "pnt15"}), to("base7", {"pnt18", "pnt19", "pnt20"})}),
        ground("base7", 11, 11, "enemy1", 0.01, {to("base6", {"pnt20", "pnt19", "pnt18"})}),
    };
    // base3 at y 450 reaches down to 482, which keeps it above the ability buttons starting at
    // 528.
    level.basePositions = {{"base1", {260, 150}}, {"base2", {110, 300}}, {"base3", {260, 450}},
                           {"base4", {420, 300}}, {"base5", {560, 160}}, {"base6", {590, 440}},
                           {"base7", {720, 250}}};
    // Numbers rise along each way in one direction, pnt13 and pnt14 from base4 to base5 for
    // example, so the route back lists them falling.
    level.markerPositions = {
        {"pnt1", {214, 179}},  {"pnt2", {174, 214}},  {"pnt3", {139, 254}},  {"pnt4", {150, 360}},
        {"pnt5", {200, 410}},  {"pnt6", {308, 178}},  {"pnt7", {351, 213}},  {"pnt8", {388, 254}},
        {"pnt9", {299, 428}},  {"pnt10", {335, 402}}, {"pnt11", {367, 372}}, {"pnt12", {395, 338}},
        {"pnt13", {460, 247}}, {"pnt14", {507, 200}}, {"pnt15", {588, 228}}, {"pnt16", {603, 297}},
        {"pnt17", {604, 368}}, {"pnt18", {637, 402}}, {"pnt19", {674, 358}}, {"pnt20", {702, 307}}};
    return level;
}

// Two hubs face each other: base3 on the player's side, base5 on the opponent's.
LevelDef level5() {
    // The same two steps that the header overload taking an AI period builds, here with a period
    // of 8 seconds.
    LevelDef level = header(5, "Scene1_4", 200, {action(), startUpdateAI(8)});
    // The two hubs meet only by pnt7, pnt8 and pnt9, the one way between the halves. A route
    // written without markers, such as base3 to base8, runs straight from clip to clip. base3 has
    // growth 0, so the hub on the player's side is also the level's mine.
    level.bases = {
        ground("base1", 5, 5, "us", 0.02, {to("base3", {"pnt1", "pnt2", "pnt3"})}),
        ground("base2", 6, 6, "us", 0.01, {to("base3", {"pnt4", "pnt5", "pnt6"})}),
        ground("base3", 2, 20, "neutral", 0,
               {to("base1", {"pnt3", "pnt2", "pnt1"}), to("base5", {"pnt7", "pnt8", "pnt9"}),
                to("base2", {"pnt6", "pnt5", "pnt4"}), to("base8")}),
        ground("base4", 5, 5, "enemy1", 0.01, {to("base5", {"pnt12", "pnt11", "pnt10"})}),
        ground("base5", 20, 20, "neutral", 0.01,
               {to("base4", {"pnt10", "pnt11", "pnt12"}), to("base3", {"pnt9", "pnt8", "pnt7"}),
                to("base6", {"pnt13", "pnt14", "pnt15"}), to("base7", {"pnt16", "pnt17", "pnt18"}),
                to("base9")}),
        ground("base6", 6, 6, "enemy1", 0.01, {to("base5", {"pnt15", "pnt14", "pnt13"})}),
        ground("base7", 5, 5, "enemy1", 0.01, {to("base5", {"pnt18", "pnt17", "pnt16"})}),
        ground("base8", 5, 12, "us", 0.015, {to("base3")}),
        ground("base9", 12, 12, "enemy1", 0.015, {to("base5")}),
    };
    // Mines carry a money animation from this level on, placed from the base's centre: base3 at
    // (280, 300) gets it at (310, 270).
    level.basePositions = {{"base1", {110, 170}}, {"base2", {110, 440}}, {"base3", {280, 300}},
                           {"base4", {700, 140}}, {"base5", {510, 300}}, {"base6", {720, 320}},
                           {"base7", {690, 480}}, {"base8", {290, 160}}, {"base9", {520, 440}}};
    // The ways to base8 and base9 name no markers, so none are listed for them.
    level.markerPositions = {{"pnt1", {148, 209}},  {"pnt2", {188, 244}},  {"pnt3", {233, 274}},
                             {"pnt4", {147, 399}},  {"pnt5", {188, 362}},  {"pnt6", {232, 329}},
                             {"pnt7", {338, 290}},  {"pnt8", {395, 286}},  {"pnt9", {452, 290}},
                             {"pnt10", {560, 244}}, {"pnt11", {603, 206}}, {"pnt12", {649, 171}},
                             {"pnt13", {574, 297}}, {"pnt14", {622, 300}}, {"pnt15", {670, 308}},
                             {"pnt16", {556, 362}}, {"pnt17", {596, 404}}, {"pnt18", {640, 443}}};
    return level;
}

// base3 and base4 each have a way to base6 but none back; base6 and base9 pass different
// markers in each direction (out by pnt12, back by pnt13).
LevelDef level6() {
    // From here the levels use the same start routine, an action step and then the opponents'
    // turns.
    LevelDef level = header(6, "Scene1_5", 200, {action(), startUpdateAI(8)});
    // Routes share junction markers instead of having their own. At pnt2 the way from base1 and
    // base2 parts, by pnt3 to base3 and by pnt16 to base4; at pnt5 the ways of base3, base4 and
    // base5 meet, and pnt7, pnt8 and pnt9 lead on to base6. A route lists every junction it
    // passes, so base3 to base6 is pnt4, pnt5, pnt7, pnt8, pnt9. The mines are base2 and base3.
    level.bases = {
        ground("base1", 12, 12, "us", 0.015,
               {to("base2", {"pnt1"}), to("base4", {"pnt1", "pnt2", "pnt16"}),
                to("base3", {"pnt1", "pnt2", "pnt3"})}),
        ground("base2", 5, 20, "us", 0,
               {to("base3", {"pnt1", "pnt2", "pnt3"}), to("base1", {"pnt1"}),
                to("base4", {"pnt1", "pnt2", "pnt16"})}),
        ground("base3", 2, 20, "neutral", 0,
               {to("base1", {"pnt3", "pnt2", "pnt1"}), to("base5", {"pnt4", "pnt5"}),
                to("base2", {"pnt3", "pnt2", "pnt1"}), to("base4", {"pnt4", "pnt5", "pnt6"}),
                to("base6", {"pnt4", "pnt5", "pnt7", "pnt8", "pnt9"})}),
        ground("base4", 10, 10, "neutral", 0.01,
               {to("base1", {"pnt16", "pnt2", "pnt1"}), to("base5", {"pnt6", "pnt5"}),
                to("base2", {"pnt16", "pnt2", "pnt1"}), to("base3", {"pnt6", "pnt5", "pnt4"}),
                to("base6", {"pnt6", "pnt5", "pnt7", "pnt8", "pnt9"})}),
        ground("base5", 5, 5, "neutral", 0.01,
               {to("base4", {"pnt5", "pnt6"}), to("base3", {"pnt5", "pnt4"}),
                to("base6", {"pnt7", "pnt8", "pnt9"})}),
        ground("base6", 20, 20, "neutral", 0.01,
               {to("base5", {"pnt9", "pnt8", "pnt7"}), to("base7", {"pnt10", "pnt11", "pnt13"}),
                to("base8", {"pnt10", "pnt11", "pnt14", "pnt15"}),
                to("base9", {"pnt10", "pnt11", "pnt12"})}),
        ground("base7", 10, 10, "enemy1", 0.01,
               {to("base6", {"pnt13", "pnt11", "pnt10"}), to("base8", {"pnt13", "pnt14", "pnt15"}),
                to("base9", {"pnt13"})}),
        ground(
            "base8", 5, 5, "neutral", 0.01,
            {to("base6", {"pnt15", "pnt14", "pnt11", "pnt10"}),
             to("base7", {"pnt15", "pnt14", "pnt13"}), to("base9", {"pnt15", "pnt14", "pnt13"})}),
        ground("base9", 10, 10, "enemy1", 0.01,
               {to("base6", {"pnt13", "pnt11", "pnt10"}), to("base7", {"pnt13"}),
                to("base8", {"pnt13", "pnt14", "pnt15"})}),
    };
    // The money animations of the two mines follow from these centres: base2 gives (130, 370) and
    // base3 gives (320, 130).
    level.basePositions = {{"base1", {100, 200}}, {"base2", {100, 400}}, {"base3", {290, 160}},
                           {"base4", {290, 440}}, {"base5", {470, 250}}, {"base6", {600, 460}},
                           {"base7", {740, 160}}, {"base8", {730, 450}}, {"base9", {560, 120}}};
    // pnt16 stands last but belongs to the left junction, where it mirrors pnt3 about y 300 (365
    // and 235). The place in this list does not matter to positionOf, which finds markers by name.
    level.markerPositions = {
        {"pnt1", {140, 300}},  {"pnt2", {210, 300}},  {"pnt3", {255, 235}},  {"pnt4", {330, 235}},
        {"pnt5", {380, 300}},  {"pnt6", {330, 365}},  {"pnt7", {455, 345}},  {"pnt8", {500, 410}},
        {"pnt9", {545, 450}},  {"pnt10", {610, 375}}, {"pnt11", {600, 290}}, {"pnt12", {545, 215}},
        {"pnt13", {645, 195}}, {"pnt14", {670, 270}}, {"pnt15", {710, 360}}, {"pnt16", {255, 365}}};
    return level;
}

// "enemy2" is the only opponent; base7 and base11 are mines.
LevelDef level7() {
    // The opponent's name comes from the owner strings below, not from the start routine, which is
    // the same as in levels 5 and 6.
    LevelDef level = header(7, "Scene1_8", 200, {action(), startUpdateAI(8)});
    // Among the bases that grow, growth rises with room: 0.01 for 6 warriors, 0.015 for 12 or 15,
    // 0.025 for 20. base2, base3, base4 and base6 form a ring on the player's side, and the way
    // from base6 to base8 is the only one toward base9, base10 and base11.
    level.bases = {
        ground("base1", 6, 6, "neutral", 0.01, {to("base2")}),
        ground("base2", 12, 12, "neutral", 0.015, {to("base3"), to("base1"), to("base6")}),
        ground("base3", 20, 20, "us", 0.025, {to("base2"), to("base4")}),
        ground("base4", 12, 12, "us", 0.015, {to("base3"), to("base5", {"pnt1"}), to("base6")}),
        ground("base5", 20, 20, "neutral", 0.025, {to("base4", {"pnt1"})}),
        ground("base6", 15, 15, "neutral", 0.015,
               {to("base8"), to("base7", {"pnt4"}), to("base2"), to("base4")}),
        ground("base7", 10, 20, "neutral", 0, {to("base6", {"pnt4"})}),
        ground("base8", 20, 20, "neutral", 0.025, {to("base9"), to("base6")}),
        ground("base9", 12, 12, "enemy2", 0.015, {to("base8"), to("base10", {"pnt2"})}),
        ground("base10", 20, 20, "enemy2", 0.025, {to("base9", {"pnt2"}), to("base11", {"pnt3"})}),
        ground("base11", 10, 20, "neutral", 0, {to("base10", {"pnt3"})}),
    };
    // base5 reaches down to y 532, past the top of the ability buttons at 528, but its left edge
    // at x 358 is clear of their right edge at 310. Moving it left by 50 would bring it under
    // them.
    level.basePositions = {{"base1", {110, 130}},  {"base2", {230, 210}}, {"base3", {120, 310}},
                           {"base4", {230, 410}},  {"base5", {390, 500}}, {"base6", {340, 310}},
                           {"base7", {430, 130}},  {"base8", {480, 345}}, {"base9", {600, 265}},
                           {"base10", {700, 405}}, {"base11", {600, 510}}};
    // Only four ways bend; the others have no markers and run straight.
    level.markerPositions = {
        {"pnt1", {317, 443}}, {"pnt2", {640, 342}}, {"pnt3", {642, 450}}, {"pnt4", {398, 227}}};
    return level;
}

// The left half (base1 to base5) and the right half (base6 to base10) meet only at base3, by pnt7
// to base6 and by pnt8 to base7. Each half has one mine, base2 and base9. The opponent holds base8
// alone but takes its turns every 7 seconds, against 8 in levels 5 to 7.
LevelDef level8() {
    LevelDef level = header(8, "Scene1_12", 200, {action(), startUpdateAI(7)});
    level.bases = {
        ground("base1", 12, 12, "us", 0.015, {to("base2", {"pnt3"}), to("base3", {"pnt5"})}),
        ground("base2", 10, 20, "neutral", 0,
               {to("base3", {"pnt4"}), to("base1", {"pnt3"}), to("base4", {"pnt1"})}),
        ground("base3", 25, 25, "neutral", 0.025,
               {to("base2", {"pnt4"}), to("base5", {"pnt6"}), to("base1", {"pnt5"}),
                to("base6", {"pnt7"}), to("base7", {"pnt8"})}),
        ground("base4", 12, 12, "us", 0.015, {to("base2", {"pnt1"}), to("base5", {"pnt2"})}),
        ground("base5", 6, 6, "neutral", 0.01, {to("base3", {"pnt6"}), to("base4", {"pnt2"})}),
        ground("base6", 5, 12, "neutral", 0.015,
               {to("base3", {"pnt7"}), to("base7", {"pnt10"}), to("base10", {"pnt13"})}),
        ground("base7", 12, 12, "neutral", 0.015,
               {to("base6", {"pnt10"}), to("base8", {"pnt11"}), to("base3", {"pnt8"}),
                to("base9", {"pnt12"})}),
        ground("base8", 25, 25, "enemy1", 0.025, {to("base7", {"pnt11"}), to("base9", {"pnt14"})}),
        ground("base9", 10, 20, "neutral", 0,
               {to("base7", {"pnt12"}), to("base8", {"pnt14"}), to("base10", {"pnt15"})}),
        ground("base10", 6, 6, "neutral", 0.01, {to("base6", {"pnt13"}), to("base9", {"pnt15"})}),
    };
    // The mines at base2 and base9 get their money animations at (250, 270) and (730, 260), both
    // well inside the stage margin.
    level.basePositions = {{"base1", {170, 130}}, {"base2", {220, 300}}, {"base3", {380, 260}},
                           {"base4", {120, 440}}, {"base5", {330, 460}}, {"base6", {510, 150}},
                           {"base7", {540, 380}}, {"base8", {700, 480}}, {"base9", {700, 290}},
                           {"base10", {650, 120}}};
    // The numbering goes from pnt8 to pnt10: no route names a pnt9, so there is none to place.
    level.markerPositions = {{"pnt1", {163, 365}},  {"pnt2", {226, 440}},  {"pnt3", {204, 212}},
                             {"pnt4", {298, 272}},  {"pnt5", {268, 206}},  {"pnt6", {345, 358}},
                             {"pnt7", {450, 212}},  {"pnt8", {466, 312}},  {"pnt10", {514, 266}},
                             {"pnt11", {625, 422}}, {"pnt12", {624, 343}}, {"pnt13", {582, 142}},
                             {"pnt14", {690, 385}}, {"pnt15", {666, 208}}};
    return level;
}

}  // namespace

// The order here is fixed by the registry: this group comes first in the catalogue, and
// assembleCatalogue throws a logic_error when a level's index differs from its position. The scene
// class numbers are no guide, since level 2 uses Scene1_15 and level 4 uses Scene1_2.
std::vector<LevelDef> levels0to8() {
    return {level0(), level1(), level2(), level3(), level4(),
            level5(), level6(), level7(), level8()};
}

}  // namespace kelvorn
