// Levels 9 to 16 of the catalogue: each level's bases in declaration order with their routes in
// list order, where the base clips and waypoint markers stand on the 800 x 600 stage, and the
// start routine. The player starts on one side of each map and the opponents on the far side.

#include <string>
#include <utility>
#include <vector>

#include "levels/catalogue_parts.h"
#include "levels/level_builders.h"

namespace kelvorn {
namespace {

using namespace leveldata;

// Level 9: seven air bases and no routes, so every move is a flight. The player's base1 and the
// opponent's base7 face each other across the five neutral bases.
LevelDef level9() {
    LevelDef level = header(9, "Scene1_6", 200, 5.5);
    level.bases = {
        air("base1", 10, 10, "us", 0.01),     air("base2", 2, 10, "neutral", 0.01),
        air("base3", 2, 10, "neutral", 0.01), air("base4", 2, 10, "neutral", 0.01),
        air("base5", 2, 10, "neutral", 0.01), air("base6", 2, 10, "neutral", 0.01),
        air("base7", 10, 10, "enemy1", 0.01),
    };
    level.basePositions = {{"base1", {110, 300}}, {"base2", {270, 160}}, {"base3", {270, 440}},
                           {"base4", {400, 300}}, {"base5", {530, 160}}, {"base6", {530, 440}},
                           {"base7", {690, 300}}};
    return level;
}

// Level 10: a loop of five bases round the player's start in the west, a crossing at pnt5 where
// base6, base7 and base8 meet, and a road east to the second opponent's base9. base11 walks round
// to the first opponent's air base base12 in the south. base6 goes straight to base8 but comes
// back over pnt5.
LevelDef level10() {
    LevelDef level = header(10, "Scene1_9", 200, 8);
    level.bases = {
        ground("base1", 20, 20, "us", 0.025, {to("base2"), to("base3", {"pnt1"})}),
        ground("base2", 6, 6, "neutral", 0.01, {to("base5"), to("base1")}),
        ground("base3", 10, 10, "neutral", 0.013,
               {to("base1", {"pnt1"}), to("base6", {"pnt4", "pnt5"}), to("base4", {"pnt3"}),
                to("base7", {"pnt4", "pnt5"}), to("base8", {"pnt4", "pnt5"})}),
        ground("base4", 10, 10, "neutral", 0.013, {to("base3", {"pnt3"}), to("base5", {"pnt2"})}),
        ground("base5", 10, 10, "neutral", 0, {to("base4", {"pnt2"}), to("base2")}),
        ground("base6", 6, 6, "neutral", 0.01,
               {to("base8"), to("base7", {"pnt5"}), to("base3", {"pnt5", "pnt4"})}),
        ground("base7", 6, 6, "neutral", 0.01,
               {to("base6", {"pnt5"}), to("base8", {"pnt5"}), to("base3", {"pnt5", "pnt4"})}),
        ground("base8", 10, 12, "neutral", 0.01,
               {to("base7", {"pnt5"}), to("base9", {"pnt6", "pnt7", "pnt8"}),
                to("base3", {"pnt5", "pnt4"}), to("base6", {"pnt5"})}),
        ground("base9", 10, 12, "enemy2", 0.01,
               {to("base8", {"pnt8", "pnt7", "pnt6"}), to("base10", {"pnt9", "pnt10"})}),
        ground("base10", 10, 12, "neutral", 0.01, {to("base9", {"pnt10", "pnt9"}), to("base11")}),
        ground("base11", 20, 20, "neutral", 0.025,
               {to("base10"), to("base12", {"pnt13", "pnt11", "pnt12"})}),
        air("base12", 15, 15, "enemy1", 0.01),
    };
    level.basePositions = {{"base1", {87, 291}},   {"base2", {168, 191}},  {"base3", {223, 411}},
                           {"base4", {359, 251}},  {"base5", {282, 129}},  {"base6", {420, 505}},
                           {"base7", {452, 332}},  {"base8", {525, 429}},  {"base9", {675, 110}},
                           {"base10", {724, 345}}, {"base11", {724, 467}}, {"base12", {532, 551}}};
    level.markerPositions = {{"pnt1", {145, 362}},  {"pnt2", {343, 169}},  {"pnt3", {304, 343}},
                             {"pnt4", {323, 448}},  {"pnt5", {419, 437}},  {"pnt6", {568, 328}},
                             {"pnt7", {614, 229}},  {"pnt8", {647, 155}},  {"pnt9", {724, 169}},
                             {"pnt10", {733, 262}}, {"pnt11", {631, 565}}, {"pnt12", {582, 553}},
                             {"pnt13", {717, 557}}};
    return level;
}

// Level 11: the player's bases and the mine base4 in the west, joined by the bridge pnt1 to pnt3
// to base8 and the four opponent bases round it in the east. The level has no base7.
LevelDef level11() {
    LevelDef level = header(11, "Scene1_11", 200, 8);
    level.bases = {
        ground("base1", 12, 12, "us", 0.015, {to("base2")}),
        ground("base2", 12, 12, "neutral", 0.015, {to("base3"), to("base1")}),
        ground("base3", 5, 5, "neutral", 0.01,
               {to("base2"), to("base5"), to("base4"), to("base8", {"pnt1", "pnt2", "pnt3"})}),
        ground("base4", 10, 20, "neutral", 0, {to("base3")}),
        ground("base5", 12, 12, "neutral", 0.015, {to("base3"), to("base6", {"pnt21", "pnt20"})}),
        ground("base6", 12, 12, "us", 0.015, {to("base5", {"pnt20", "pnt21"})}),
        ground("base8", 15, 30, "neutral", 0.025,
               {to("base3", {"pnt3", "pnt2", "pnt1"}), to("base9", {"pnt4"}), to("base10"),
                to("base11"), to("base12", {"pnt5"})}),
        ground("base9", 2, 12, "neutral", 0.015, {to("base8", {"pnt4"}), to("base13")}),
        ground("base10", 12, 12, "enemy2", 0.015, {to("base8")}),
        ground("base11", 12, 12, "enemy2", 0.015, {to("base8")}),
        ground("base12", 2, 12, "neutral", 0.015, {to("base8", {"pnt5"}), to("base14", {"pnt6"})}),
        ground("base13", 6, 6, "enemy2", 0.01, {to("base9")}),
        ground("base14", 6, 6, "enemy2", 0.01, {to("base12", {"pnt6"})}),
    };
    level.basePositions = {{"base1", {91, 154}},   {"base2", {115, 282}},  {"base3", {227, 328}},
                           {"base4", {174, 445}},  {"base5", {269, 206}},  {"base6", {452, 96}},
                           {"base8", {599, 317}},  {"base9", {598, 163}},  {"base10", {698, 234}},
                           {"base11", {700, 399}}, {"base12", {581, 481}}, {"base13", {712, 104}},
                           {"base14", {723, 537}}};
    level.markerPositions = {{"pnt1", {322, 348}},  {"pnt2", {414, 363}}, {"pnt3", {499, 348}},
                             {"pnt4", {592, 238}},  {"pnt5", {582, 400}}, {"pnt6", {652, 516}},
                             {"pnt20", {392, 104}}, {"pnt21", {332, 147}}};
    return level;
}

// Level 12: a chain that winds from the player's corner in the north-west round to the second
// opponent's base10 in the south; base10 alone reaches the first opponent's air base base12 in the
// middle. base10 walks to base11 over pnt5 and base11 comes back direct.
LevelDef level12() {
    LevelDef level = header(12, "Scene1_10", 200, 8);
    level.bases = {
        ground("base1", 20, 20, "us", 0.025, {to("base2", {"pnt20"})}),
        ground("base2", 20, 20, "neutral", 0.025, {to("base3"), to("base1", {"pnt20"})}),
        ground("base3", 20, 20, "neutral", 0.025,
               {to("base2"), to("base5", {"pnt1", "pnt2", "pnt3"}), to("base4")}),
        ground("base4", 10, 20, "us", 0, {to("base3")}),
        ground(
            "base5", 6, 6, "neutral", 0.01,
            {to("base3", {"pnt3", "pnt2", "pnt1"}), to("base6", {"pnt4"}), to("base7", {"pnt4"})}),
        ground("base6", 10, 20, "neutral", 0.025, {to("base5", {"pnt4"}), to("base7")}),
        ground("base7", 2, 12, "neutral", 0.015, {to("base6"), to("base8"), to("base5", {"pnt4"})}),
        ground("base8", 10, 20, "neutral", 0.025, {to("base7"), to("base9")}),
        ground("base9", 12, 12, "neutral", 0.015, {to("base8"), to("base10")}),
        ground("base10", 20, 20, "enemy2", 0.025,
               {to("base9"), to("base11", {"pnt5"}), to("base12", {"pnt6", "pnt7", "pnt8"})}),
        ground("base11", 6, 6, "neutral", 0.01, {to("base10")}),
        air("base12", 15, 15, "enemy1", 0.013),
    };
    level.basePositions = {{"base1", {82, 150}},   {"base2", {124, 345}},  {"base3", {239, 295}},
                           {"base4", {224, 428}},  {"base5", {541, 125}},  {"base6", {581, 283}},
                           {"base7", {697, 243}},  {"base8", {702, 365}},  {"base9", {657, 490}},
                           {"base10", {529, 504}}, {"base11", {420, 442}}, {"base12", {465, 315}}};
    level.markerPositions = {{"pnt1", {301, 215}}, {"pnt2", {373, 161}}, {"pnt3", {448, 133}},
                             {"pnt4", {624, 185}}, {"pnt5", {461, 538}}, {"pnt6", {558, 448}},
                             {"pnt7", {563, 397}}, {"pnt8", {507, 359}}, {"pnt20", {128, 235}}};
    return level;
}

// Level 13: the player's mine base1 and base2 share one long road (pnt1 to pnt5) to base3 and
// base4; from there a ring and a chain lead round to the opponent's base8 in the south.
LevelDef level13() {
    LevelDef level = header(13, "Scene1_7", 200, 3);
    level.bases = {
        ground("base1", 20, 20, "us", 0,
               {to("base2", {"pnt1"}), to("base4", {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5"}),
                to("base3", {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5"})}),
        ground("base2", 10, 10, "neutral", 0.01,
               {to("base3", {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5"}), to("base1", {"pnt1"}),
                to("base4", {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5"})}),
        ground("base3", 10, 10, "neutral", 0.01,
               {to("base1", {"pnt5", "pnt4", "pnt3", "pnt2", "pnt1"}),
                to("base2", {"pnt5", "pnt4", "pnt3", "pnt2", "pnt1"}), to("base4", {"pnt5"}),
                to("base6")}),
        ground("base4", 10, 10, "neutral", 0.01,
               {to("base1", {"pnt5", "pnt4", "pnt3", "pnt2", "pnt1"}), to("base5"),
                to("base2", {"pnt5", "pnt4", "pnt3", "pnt2", "pnt1"}), to("base3", {"pnt5"})}),
        ground("base5", 10, 10, "neutral", 0.01, {to("base4"), to("base6")}),
        ground("base6", 6, 6, "neutral", 0.01, {to("base5"), to("base7", {"pnt6"}), to("base3")}),
        ground("base7", 10, 10, "neutral", 0.017, {to("base6", {"pnt6"}), to("base8", {"pnt7"})}),
        ground("base8", 20, 20, "enemy1", 0.025, {to("base7", {"pnt7"}), to("base9", {"pnt8"})}),
        ground("base9", 10, 20, "neutral", 0.025, {to("base8", {"pnt8"})}),
    };
    level.basePositions = {{"base1", {86, 223}},  {"base2", {98, 385}},  {"base3", {587, 317}},
                           {"base4", {551, 116}}, {"base5", {675, 154}}, {"base6", {710, 279}},
                           {"base7", {699, 487}}, {"base8", {540, 481}}, {"base9", {395, 458}}};
    level.markerPositions = {{"pnt1", {162, 301}}, {"pnt2", {256, 282}}, {"pnt3", {352, 263}},
                             {"pnt4", {439, 244}}, {"pnt5", {529, 224}}, {"pnt6", {715, 388}},
                             {"pnt7", {620, 523}}, {"pnt8", {457, 499}}};
    return level;
}

// Level 14: the player's base1 reaches the two mines and base4; a chain leads east to the
// opponent's base6 and its air base base7. base8 is the player's air base.
LevelDef level14() {
    LevelDef level = header(14, "Scene1_3", 200, 15);
    level.bases = {
        ground("base1", 5, 5, "us", 0.01,
               {to("base2", {"pnt1", "pnt2"}), to("base3", {"pnt3", "pnt4", "pnt5"}),
                to("base4", {"pnt6"})}),
        ground("base2", 2, 5, "neutral", 0, {to("base1", {"pnt2", "pnt1"})}),
        ground("base3", 2, 5, "neutral", 0, {to("base1", {"pnt5", "pnt4", "pnt3"})}),
        ground("base4", 2, 5, "neutral", 0.01,
               {to("base1", {"pnt6"}), to("base5", {"pnt7", "pnt8"})}),
        ground("base5", 5, 5, "neutral", 0.01,
               {to("base4", {"pnt8", "pnt7"}), to("base6", {"pnt9"})}),
        ground("base6", 6, 11, "enemy1", 0.01,
               {to("base5", {"pnt9"}), to("base7", {"pnt10", "pnt11"})}),
        air("base7", 10, 10, "enemy1", 0.01),
        air("base8", 10, 10, "us", 0.01),
    };
    level.basePositions = {{"base1", {150, 310}}, {"base2", {290, 110}}, {"base3", {430, 480}},
                           {"base4", {350, 290}}, {"base5", {590, 240}}, {"base6", {680, 380}},
                           {"base7", {560, 540}}, {"base8", {80, 460}}};
    level.markerPositions = {{"pnt1", {190, 230}},  {"pnt2", {220, 150}}, {"pnt3", {190, 390}},
                             {"pnt4", {250, 450}},  {"pnt5", {340, 470}}, {"pnt6", {250, 300}},
                             {"pnt7", {430, 240}},  {"pnt8", {510, 230}}, {"pnt9", {650, 300}},
                             {"pnt10", {640, 460}}, {"pnt11", {620, 520}}};
    return level;
}

// Level 15: base2, base4, base6 and base7 meet at the crossing pnt6; base2 and base4 also have a
// trail of their own over pnt7. The player holds the west with the air base base9; of the other
// air bases only base12 is reached on foot.
LevelDef level15() {
    LevelDef level = header(15, "Scene1_13", 200, 7);
    level.bases = {
        ground("base1", 12, 12, "us", 0.015, {to("base2"), to("base9", {"pnt1"})}),
        ground("base2", 10, 20, "neutral", 0.025,
               {to("base3", {"pnt5"}), to("base1"), to("base4", {"pnt7"}), to("base5", {"pnt3"}),
                to("base6", {"pnt6"}), to("base7", {"pnt6"})}),
        ground("base3", 25, 25, "neutral", 0.025, {to("base2", {"pnt5"}), to("base4", {"pnt8"})}),
        ground("base4", 12, 12, "enemy2", 0.015,
               {to("base2", {"pnt7"}), to("base3", {"pnt8"}), to("base6", {"pnt6"}),
                to("base7", {"pnt6"}), to("base12", {"pnt9"})}),
        ground("base5", 6, 6, "us", 0.01,
               {to("base2", {"pnt3"}), to("base6", {"pnt4"}), to("base9", {"pnt2"})}),
        ground("base6", 5, 12, "neutral", 0.015,
               {to("base2", {"pnt6"}), to("base4", {"pnt6"}), to("base5", {"pnt4"})}),
        ground("base7", 12, 12, "enemy2", 0.015, {to("base2", {"pnt6"}), to("base4", {"pnt6"})}),
        air("base8", 15, 15, "neutral", 0.015),
        air("base9", 15, 15, "us", 0.015),
        air("base10", 15, 15, "neutral", 0.015),
        air("base11", 15, 15, "enemy2", 0.015),
        air("base12", 15, 15, "neutral", 0.015),
        air("base13", 15, 15, "neutral", 0.015),
    };
    level.basePositions = {{"base1", {178, 298}},  {"base2", {306, 307}},  {"base3", {399, 119}},
                           {"base4", {495, 304}},  {"base5", {219, 458}},  {"base6", {335, 427}},
                           {"base7", {466, 425}},  {"base8", {130, 143}},  {"base9", {92, 410}},
                           {"base10", {612, 512}}, {"base11", {691, 106}}, {"base12", {689, 243}},
                           {"base13", {707, 420}}};
    level.markerPositions = {{"pnt1", {121, 347}}, {"pnt2", {161, 463}}, {"pnt3", {262, 394}},
                             {"pnt4", {276, 479}}, {"pnt5", {325, 199}}, {"pnt6", {401, 340}},
                             {"pnt7", {400, 251}}, {"pnt8", {478, 195}}, {"pnt9", {600, 278}}};
    return level;
}

// Level 16: nine bases in the west, each with a route to each of the other eight: base5 in the
// middle, the other eight in a ring round it; the player holds base10 and base12 on the chain
// that hangs off base9 in the east. Seven pairs walk different ways in each direction.
LevelDef level16() {
    LevelDef level = header(16, "Scene1_20", 200, 5);
    level.bases = {
        ground("base1", 5, 20, "enemy1", 0,
               {to("base2"), to("base3", {"pnt1", "pnt2"}), to("base4"), to("base5", {"pnt1"}),
                to("base6", {"pnt1"}), to("base7", {"pnt4"}), to("base8", {"pnt4", "pnt6"}),
                to("base9", {"pnt4", "pnt6", "pnt8", "pnt9"})}),
        ground(
            "base2", 12, 12, "enemy1", 0.015,
            {to("base1"), to("base3"), to("base4"), to("base5"), to("base6"),
             to("base7", {"pnt5", "pnt6"}), to("base8", {"pnt5"}), to("base9", {"pnt3", "pnt7"})}),
        ground("base3", 20, 20, "neutral", 0.02,
               {to("base1", {"pnt2", "pnt1"}), to("base2"), to("base4"), to("base5"), to("base6"),
                to("base7", {"pnt5", "pnt6"}), to("base8", {"pnt5"}), to("base9", {"pnt7"})}),
        ground("base4", 12, 12, "enemy1", 0.015,
               {to("base1"), to("base2"), to("base3"), to("base5"), to("base6", {"pnt3"}),
                to("base7"), to("base8"), to("base9", {"pnt8"})}),
        ground("base5", 10, 20, "neutral", 0.02,
               {to("base1", {"pnt1"}), to("base2"), to("base3"), to("base4"), to("base6"),
                to("base7"), to("base8"), to("base9")}),
        ground("base6", 12, 12, "neutral", 0.015,
               {to("base1", {"pnt1"}), to("base2"), to("base3"), to("base4", {"pnt3"}), to("base5"),
                to("base7", {"pnt3", "pnt2", "pnt5", "pnt6"}), to("base8", {"pnt9"}),
                to("base9", {"pnt10"})}),
        ground("base7", 10, 12, "enemy2", 0.015,
               {to("base1", {"pnt4"}), to("base2", {"pnt5"}), to("base3", {"pnt5"}), to("base4"),
                to("base5"), to("base6", {"pnt8", "pnt10"}), to("base8"), to("base9", {"pnt9"})}),
        ground("base8", 12, 12, "enemy2", 0.015,
               {to("base1", {"pnt4"}), to("base2", {"pnt5"}), to("base3", {"pnt5"}), to("base4"),
                to("base5"), to("base6", {"pnt9"}), to("base7"), to("base9", {"pnt9"})}),
        ground(
            "base9", 12, 12, "neutral", 0.015,
            {to("base1", {"pnt9", "pnt8", "pnt6", "pnt4"}), to("base2", {"pnt10", "pnt7", "pnt3"}),
             to("base3", {"pnt10", "pnt7"}), to("base4", {"pnt9", "pnt8"}), to("base5"),
             to("base6", {"pnt10"}), to("base7", {"pnt9"}), to("base8", {"pnt9"}),
             to("base10", {"pnt11", "pnt12", "pnt13"})}),
        ground("base10", 20, 20, "us", 0.02,
               {to("base9", {"pnt13", "pnt12", "pnt11"}), to("base11", {"pnt14"})}),
        ground("base11", 15, 22, "neutral", 0.02, {to("base12"), to("base10", {"pnt14"})}),
        ground("base12", 20, 20, "us", 0.02, {to("base11")}),
    };
    level.basePositions = {{"base1", {44, 344}},  {"base2", {84, 167}},   {"base3", {325, 61}},
                           {"base4", {153, 438}}, {"base5", {343, 309}},  {"base6", {482, 116}},
                           {"base7", {356, 518}}, {"base8", {477, 489}},  {"base9", {569, 333}},
                           {"base10", {623, 64}}, {"base11", {713, 362}}, {"base12", {665, 509}}};
    level.markerPositions = {{"pnt1", {312, 262}},  {"pnt2", {226, 165}},  {"pnt3", {206, 197}},
                             {"pnt4", {259, 397}},  {"pnt5", {270, 328}},  {"pnt6", {387, 371}},
                             {"pnt7", {460, 247}},  {"pnt8", {439, 393}},  {"pnt9", {495, 409}},
                             {"pnt10", {565, 210}}, {"pnt11", {618, 262}}, {"pnt12", {630, 195}},
                             {"pnt13", {628, 130}}, {"pnt14", {737, 146}}};
    return level;
}

}  // namespace

std::vector<LevelDef> levels9to16() {
    return {level9(), level10(), level11(), level12(), level13(), level14(), level15(), level16()};
}

}  // namespace kelvorn
