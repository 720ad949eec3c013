// Levels 17 to 24 of the catalogue: each level's bases in declaration order with their routes in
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

// Level 17: the player's base1 and base2 in the west. From pnt1 and pnt2 the trails fan out to
// base5 and base6, and two trails from them meet at pnt7 before the second opponent's base9 in
// the south-east. The first opponent holds base8 and base11 in the north-east.
LevelDef level17() {
    // header() is given the level's number, a scene name and two figures of the level's own; the
    // three lists are then filled in by hand. The scene name need not carry the level's number. It
    // does here, but level 19 takes Scene1_23 and level 23 takes Scene1_24, so neither can be
    // worked out from the other.
    LevelDef level = header(17, "Scene1_17", 200, 7);
    // A route belongs to the base it leaves, so a link walked both ways is written twice, with its
    // markers reversed on the way back: base5 reaches base9 over pnt5, pnt6, pnt7 and pnt10, and
    // base9 returns over pnt10, pnt7, pnt6 and pnt5. All links of this level are paired like that,
    // so a change to one entry has to be made in its partner too, or the two directions part. A
    // route without markers names no stop between its two bases.
    level.bases = {
        ground("base1", 12, 12, "us", 0.015, {to("base2")}),
        ground("base2", 12, 12, "us", 0.015,
               {to("base3"), to("base1"), to("base5", {"pnt1", "pnt2", "pnt4"}),
                to("base6", {"pnt1", "pnt2", "pnt3"})}),
        ground("base3", 10, 20, "neutral", 0,
               {to("base7", {"pnt12"}), to("base2"), to("base4"),
                to("base5", {"pnt1", "pnt2", "pnt4"}), to("base6", {"pnt1", "pnt2", "pnt3"})}),
        ground("base4", 7, 15, "neutral", 0.015, {to("base3"), to("base7"), to("base8")}),
        ground("base5", 10, 20, "neutral", 0,
               {to("base3", {"pnt4", "pnt2", "pnt1"}), to("base6", {"pnt4", "pnt2", "pnt3"}),
                to("base2", {"pnt4", "pnt2", "pnt1"}),
                to("base9", {"pnt5", "pnt6", "pnt7", "pnt10"})}),
        ground(
            "base6", 12, 12, "neutral", 0.01,
            {to("base2", {"pnt3", "pnt2", "pnt1"}), to("base3", {"pnt3", "pnt2", "pnt1"}),
             to("base5", {"pnt3", "pnt2", "pnt4"}), to("base9", {"pnt9", "pnt8", "pnt7", "pnt10"}),
             to("base7"), to("base10", {"pnt11"})}),
        ground("base7", 5, 5, "neutral", 0.01, {to("base6"), to("base4"), to("base3", {"pnt12"})}),
        ground("base8", 20, 20, "enemy1", 0.02,
               {to("base4"), to("base10", {"pnt14", "pnt13"}), to("base11", {"pnt15"}),
                to("base12", {"pnt16", "pnt17"})}),
        ground("base9", 12, 12, "enemy2", 0.015,
               {to("base5", {"pnt10", "pnt7", "pnt6", "pnt5"}), to("base10", {"pnt18", "pnt19"}),
                to("base6", {"pnt10", "pnt7", "pnt8", "pnt9"})}),
        ground("base10", 10, 20, "neutral", 0.01,
               {to("base9", {"pnt19", "pnt18"}), to("base6", {"pnt11"}),
                to("base8", {"pnt13", "pnt14"})}),
        ground("base11", 12, 12, "enemy1", 0.01, {to("base8", {"pnt15"})}),
        ground("base12", 5, 5, "neutral", 0.01, {to("base8", {"pnt17", "pnt16"})}),
    };
    // A position is tied to its base by name alone, so renaming a base means changing its
    // declaration, the routes that lead to it and this entry. The pairs are x from the left and y
    // from the top: base9 at {725, 473} is far to the right and low down, which is the south-east.
    level.basePositions = {{"base1", {71, 198}},   {"base2", {139, 301}}, {"base3", {214, 196}},
                           {"base4", {325, 127}},  {"base5", {401, 504}}, {"base6", {465, 295}},
                           {"base7", {348, 245}},  {"base8", {453, 104}}, {"base9", {725, 473}},
                           {"base10", {628, 252}}, {"base11", {642, 77}}, {"base12", {732, 192}}};
    // Markers are the corners of the trails, and a route lists them in walking order. From base2
    // at {139, 301} to base5 the path runs {215, 304}, {299, 336}, {332, 430} and ends at the base
    // at {401, 504}. pnt1 and pnt2 serve the routes of base2 and base3 to both base5 and base6, so
    // moving either one bends all of these and their returns.
    level.markerPositions = {
        {"pnt1", {215, 304}},  {"pnt2", {299, 336}},  {"pnt3", {385, 322}},  {"pnt4", {332, 430}},
        {"pnt5", {479, 530}},  {"pnt6", {560, 519}},  {"pnt7", {616, 462}},  {"pnt8", {590, 397}},
        {"pnt9", {545, 361}},  {"pnt10", {667, 473}}, {"pnt11", {550, 262}}, {"pnt12", {269, 227}},
        {"pnt13", {598, 200}}, {"pnt14", {517, 155}}, {"pnt15", {560, 85}},  {"pnt16", {555, 144}},
        {"pnt17", {632, 172}}, {"pnt18", {728, 366}}, {"pnt19", {691, 299}}};
    return level;
}

// Level 18: the player's base7 and base8 in the east, the opponent's base1 in the west. The air
// base base4 in the middle is reached from base2, base3 and base7; the opponent's four air
// bases along the north and west are reached by no route.
LevelDef level18() {
    LevelDef level = header(18, "Scene1_18", 200, 7);
    // An air base is declared without a route list, so in these tables it can be a target but not
    // a starting point: base2, base3 and base7 lead to base4 and no route leads on from it. base7
    // therefore has no short cut west through base4. By the routes its way to base1 is base8,
    // base3 and base2, over pnt7, pnt6, pnt2 and pnt1.
    level.bases = {
        ground("base1", 12, 12, "enemy1", 0.015, {to("base2", {"pnt1"}), to("base5", {"pnt4"})}),
        ground("base2", 6, 6, "neutral", 0.015,
               {to("base3", {"pnt2"}), to("base1", {"pnt1"}), to("base4"), to("base6", {"pnt3"})}),
        ground("base3", 10, 12, "neutral", 0.015,
               {to("base8", {"pnt6"}), to("base2", {"pnt2"}), to("base4")}),
        air("base4", 7, 15, "neutral", 0.015),
        ground("base5", 10, 20, "neutral", 0, {to("base1", {"pnt4"}), to("base6", {"pnt5"})}),
        ground("base6", 5, 12, "neutral", 0.015, {to("base2", {"pnt3"}), to("base5", {"pnt5"})}),
        ground("base7", 20, 20, "us", 0.01, {to("base8", {"pnt7"}), to("base4")}),
        ground("base8", 20, 20, "us", 0.02, {to("base3", {"pnt6"}), to("base7", {"pnt7"})}),
        air("base9", 5, 10, "enemy1", 0.015),
        air("base10", 5, 10, "enemy1", 0.015),
        air("base11", 5, 10, "enemy1", 0.015),
        air("base12", 5, 10, "enemy1", 0.015),
    };
    // The places follow the declaration order. base9 to base12 are listed like the others although
    // no trail touches them, because a place belongs to the base and not to its routes.
    level.basePositions = {{"base1", {236, 271}},  {"base2", {427, 376}}, {"base3", {534, 320}},
                           {"base4", {545, 470}},  {"base5", {197, 417}}, {"base6", {337, 479}},
                           {"base7", {664, 441}},  {"base8", {700, 299}}, {"base9", {91, 123}},
                           {"base10", {327, 132}}, {"base11", {70, 328}}, {"base12", {564, 108}}};
    // Each marker here bends one link and serves both directions, since a list of one marker reads
    // the same reversed. pnt7 at {747, 377} pulls the trail between base7 and base8 out to the
    // east of both, which stand at x 664 and 700.
    level.markerPositions = {{"pnt1", {338, 313}}, {"pnt2", {449, 278}}, {"pnt3", {360, 401}},
                             {"pnt4", {173, 341}}, {"pnt5", {254, 467}}, {"pnt6", {609, 271}},
                             {"pnt7", {747, 377}}};
    return level;
}

// Level 19: the player's corner in the west; the strong neutral base3, base6 and base7 round the
// crossing pnt4; each opponent holds a corner of the east with its mine.
LevelDef level19() {
    LevelDef level = header(19, "Scene1_23", 200, 5);
    // base1, base9 and base12 are dead ends, each tied to one neighbour (base2, base8 and base11),
    // so whatever walks in or out of them passes that neighbour. The two opponents' corners carry
    // matching figures, 22, 22 and 0.03 for the front base and 7, 22 and 0 for the one behind it.
    // A change to one corner alone would give the two opponents unequal starts.
    level.bases = {
        ground("base1", 7, 20, "us", 0, {to("base2", {"pnt1"})}),
        ground("base2", 20, 20, "us", 0.02, {to("base1", {"pnt1"}), to("base3")}),
        ground("base3", 30, 30, "neutral", 0.02,
               {to("base2"), to("base4", {"pnt2"}), to("base5", {"pnt7"}), to("base6", {"pnt4"}),
                to("base7", {"pnt4"})}),
        ground("base4", 7, 7, "neutral", 0.01, {to("base3", {"pnt2"}), to("base6", {"pnt3"})}),
        ground("base5", 7, 7, "neutral", 0.01, {to("base3", {"pnt7"}), to("base7")}),
        ground("base6", 30, 30, "neutral", 0.02,
               {to("base3", {"pnt4"}), to("base7", {"pnt4"}), to("base4", {"pnt3"}), to("base8"),
                to("base10")}),
        ground("base7", 30, 30, "neutral", 0.02,
               {to("base3", {"pnt4"}), to("base6", {"pnt4"}), to("base5"), to("base10", {"pnt5"}),
                to("base11", {"pnt6"})}),
        ground("base8", 22, 22, "enemy2", 0.03, {to("base6"), to("base9")}),
        ground("base9", 7, 22, "enemy2", 0, {to("base8")}),
        ground("base10", 7, 7, "neutral", 0.01, {to("base6"), to("base7", {"pnt5"})}),
        ground("base11", 22, 22, "enemy1", 0.03, {to("base12"), to("base7", {"pnt6"})}),
        ground("base12", 7, 22, "enemy1", 0, {to("base11")}),
    };
    // In both opposing corners the dead end stands farther east than the base in front of it:
    // base9 at x 739 against 616 for base8, and base12 at 738 against 637 for base11.
    level.basePositions = {{"base1", {80, 332}},   {"base2", {201, 294}},  {"base3", {323, 299}},
                           {"base4", {330, 122}},  {"base5", {373, 465}},  {"base6", {503, 221}},
                           {"base7", {486, 400}},  {"base8", {616, 157}},  {"base9", {739, 118}},
                           {"base10", {612, 293}}, {"base11", {637, 478}}, {"base12", {738, 405}}};
    // pnt4 carries three links at once: base3 to base6, base3 to base7 and base6 to base7 bend at
    // {432, 304} in both directions. Moving it shifts all three trails, whereas each of the other
    // six markers belongs to a single link.
    level.markerPositions = {{"pnt1", {129, 241}}, {"pnt2", {302, 206}}, {"pnt3", {429, 142}},
                             {"pnt4", {432, 304}}, {"pnt5", {594, 398}}, {"pnt6", {557, 483}},
                             {"pnt7", {294, 393}}};
    return level;
}

// Level 20: three groups that no route joins: the player's bases with the air base base3 in the
// west, the first opponent's triangle in the north-east and the second opponent's five bases in
// the south-east. base7 walks to base5 with no route back; base8 returns to base5 without
// passing pnt5.
LevelDef level20() {
    LevelDef level = header(20, "Scene1_21", 200, 8);
    // pnt1 to pnt6 form one trunk through the south-east, and a base joins it where it stands.
    // base5 walks all six to reach base9, base6 joins at pnt4, and base7 needs pnt6 only. The
    // lists are not all mirrored, so a return cannot be made by reversing the way out: base5
    // reaches base8 over pnt1 to pnt5, while base8 comes back over pnt4, pnt3, pnt2 and pnt1. To
    // get to base7, base5 has to go through base6 or base8.
    level.bases = {
        ground("base1", 12, 12, "us", 0.015, {to("base2"), to("base3", {"pnt7"}), to("base4")}),
        ground("base2", 12, 20, "neutral", 0, {to("base1"), to("base3"), to("base4")}),
        air("base3", 5, 20, "neutral", 0.015),
        ground("base4", 20, 20, "us", 0.02, {to("base1"), to("base2"), to("base3")}),
        ground("base5", 20, 20, "enemy2", 0.02,
               {to("base6"), to("base8", {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5"}),
                to("base9", {"pnt1", "pnt2", "pnt3", "pnt4", "pnt5", "pnt6"})}),
        ground("base6", 12, 12, "enemy2", 0.015,
               {to("base5"), to("base7"), to("base8", {"pnt4", "pnt5"}),
                to("base9", {"pnt4", "pnt5", "pnt6"})}),
        ground("base7", 5, 20, "neutral", 0,
               {to("base5", {"pnt3", "pnt2", "pnt1"}), to("base6"), to("base8"),
                to("base9", {"pnt6"})}),
        ground("base8", 4, 12, "neutral", 0.015,
               {to("base5", {"pnt4", "pnt3", "pnt2", "pnt1"}), to("base6", {"pnt5", "pnt4"}),
                to("base7"), to("base9")}),
        air("base9", 20, 20, "neutral", 0.015),
        ground("base10", 10, 15, "enemy1", 0.015, {to("base11"), to("base12")}),
        ground("base11", 10, 22, "enemy1", 0.02, {to("base10"), to("base12")}),
        ground("base12", 12, 12, "enemy1", 0.015, {to("base11"), to("base10")}),
    };
    // Nearness makes no link; the route lists alone do. base3 at {320, 294} and base5 at {340,
    // 480} are less than 190 apart, yet they belong to different groups, and no chain of routes
    // leads from one to the other.
    level.basePositions = {{"base1", {121, 304}},  {"base2", {204, 389}},  {"base3", {320, 294}},
                           {"base4", {217, 233}},  {"base5", {340, 480}},  {"base6", {470, 535}},
                           {"base7", {570, 400}},  {"base8", {720, 470}},  {"base9", {730, 320}},
                           {"base10", {496, 115}}, {"base11", {640, 101}}, {"base12", {579, 224}}};
    // pnt7 stands apart from the southern trunk and is used by a single route, from base1 to
    // base3. It has no return to keep in step, because base3 is an air base and has no list of its
    // own.
    level.markerPositions = {{"pnt1", {390, 440}}, {"pnt2", {440, 425}}, {"pnt3", {490, 430}},
                             {"pnt4", {580, 510}}, {"pnt5", {665, 400}}, {"pnt6", {650, 330}},
                             {"pnt7", {232, 313}}};
    return level;
}

// Level 21: the player's base1 stands inside a closed loop of sixteen markers (pnt16 leads on to
// pnt1) and reaches it over four spokes, at pnt3, pnt7, pnt11 and pnt15. The other eight bases
// sit off the even markers of the loop, and every route between them walks along the loop.
LevelDef level21() {
    LevelDef level = header(21, "Scene1_19", 100, 3);
    // Each of the nine bases has a route to all eight others. Between outer bases the list takes
    // the shorter way round the loop: base2 at pnt12 goes to base5 at pnt2 up through pnt16 and
    // pnt1, six steps, and not down through pnt11, which would be ten. Opposite bases are eight
    // steps apart either way, so one side is picked and the return keeps to it: base3 walks from
    // pnt14 down to pnt6 for base7, and base7 walks from pnt6 up to pnt14. A changed list needs
    // its reverse changed as well.
    level.bases = {
        ground("base1", 20, 20, "us", 0.02,
               {to("base2", {"pnt11", "pnt12"}), to("base3", {"pnt15", "pnt14"}),
                to("base4", {"pnt15", "pnt16"}), to("base5", {"pnt3", "pnt2"}),
                to("base6", {"pnt3", "pnt4"}), to("base7", {"pnt7", "pnt6"}),
                to("base8", {"pnt7", "pnt8"}), to("base9", {"pnt11", "pnt10"})}),
        ground("base2", 12, 20, "neutral", 0,
               {to("base1", {"pnt12", "pnt11"}), to("base3", {"pnt12", "pnt13", "pnt14"}),
                to("base4", {"pnt12", "pnt13", "pnt14", "pnt15", "pnt16"}),
                to("base5", {"pnt12", "pnt13", "pnt14", "pnt15", "pnt16", "pnt1", "pnt2"}),
                to("base6",
                   {"pnt12", "pnt13", "pnt14", "pnt15", "pnt16", "pnt1", "pnt2", "pnt3", "pnt4"}),
                to("base7", {"pnt12", "pnt11", "pnt10", "pnt9", "pnt8", "pnt7", "pnt6"}),
                to("base8", {"pnt12", "pnt11", "pnt10", "pnt9", "pnt8"}),
                to("base9", {"pnt12", "pnt11", "pnt10"})}),
        ground("base3", 12, 12, "us", 0.015,
               {to("base1", {"pnt14", "pnt15"}), to("base2", {"pnt14", "pnt13", "pnt12"}),
                to("base4", {"pnt14", "pnt15", "pnt16"}),
                to("base5", {"pnt14", "pnt15", "pnt16", "pnt1", "pnt2"}),
                to("base6", {"pnt14", "pnt15", "pnt16", "pnt1", "pnt2", "pnt3", "pnt4"}),
                to("base7",
                   {"pnt14", "pnt13", "pnt12", "pnt11", "pnt10", "pnt9", "pnt8", "pnt7", "pnt6"}),
                to("base8", {"pnt14", "pnt13", "pnt12", "pnt11", "pnt10", "pnt9", "pnt8"}),
                to("base9", {"pnt14", "pnt13", "pnt12", "pnt11", "pnt10"})}),
        ground("base4", 7, 12, "enemy1", 0.015,
               {to("base1", {"pnt16", "pnt15"}),
                to("base2", {"pnt16", "pnt15", "pnt14", "pnt13", "pnt12"}),
                to("base3", {"pnt16", "pnt15", "pnt14"}), to("base5", {"pnt16", "pnt1", "pnt2"}),
                to("base6", {"pnt16", "pnt1", "pnt2", "pnt3", "pnt4"}),
                to("base7", {"pnt16", "pnt1", "pnt2", "pnt3", "pnt4", "pnt5", "pnt6"}),
                to("base8",
                   {"pnt16", "pnt15", "pnt14", "pnt13", "pnt12", "pnt11", "pnt10", "pnt9", "pnt8"}),
                to("base9", {"pnt16", "pnt15", "pnt14", "pnt13", "pnt12", "pnt11", "pnt10"})}),
        ground("base5", 10, 12, "enemy1", 0.015,
               {to("base1", {"pnt2", "pnt3"}),
                to("base2", {"pnt2", "pnt1", "pnt16", "pnt15", "pnt14", "pnt13", "pnt12"}),
                to("base3", {"pnt2", "pnt1", "pnt16", "pnt15", "pnt14"}),
                to("base4", {"pnt2", "pnt1", "pnt16"}), to("base6", {"pnt2", "pnt3", "pnt4"}),
                to("base7", {"pnt2", "pnt3", "pnt4", "pnt5", "pnt6"}),
                to("base8", {"pnt2", "pnt3", "pnt4", "pnt5", "pnt6", "pnt7", "pnt8"}),
                to("base9",
                   {"pnt2", "pnt3", "pnt4", "pnt5", "pnt6", "pnt7", "pnt8", "pnt9", "pnt10"})}),
        ground("base6", 12, 12, "neutral", 0.015,
               {to("base1", {"pnt4", "pnt3"}),
                to("base2",
                   {"pnt4", "pnt3", "pnt2", "pnt1", "pnt16", "pnt15", "pnt14", "pnt13", "pnt12"}),
                to("base3", {"pnt4", "pnt3", "pnt2", "pnt1", "pnt16", "pnt15", "pnt14"}),
                to("base4", {"pnt4", "pnt3", "pnt2", "pnt1", "pnt16"}),
                to("base5", {"pnt4", "pnt3", "pnt2"}), to("base7", {"pnt4", "pnt5", "pnt6"}),
                to("base8", {"pnt4", "pnt5", "pnt6", "pnt7", "pnt8"}),
                to("base9", {"pnt4", "pnt5", "pnt6", "pnt7", "pnt8", "pnt9", "pnt10"})}),
        ground("base7", 20, 20, "us", 0.02,
               {to("base1", {"pnt6", "pnt7"}),
                to("base2", {"pnt6", "pnt7", "pnt8", "pnt9", "pnt10", "pnt11", "pnt12"}),
                to("base3",
                   {"pnt6", "pnt7", "pnt8", "pnt9", "pnt10", "pnt11", "pnt12", "pnt13", "pnt14"}),
                to("base4", {"pnt6", "pnt5", "pnt4", "pnt3", "pnt2", "pnt1", "pnt16"}),
                to("base5", {"pnt6", "pnt5", "pnt4", "pnt3", "pnt2"}),
                to("base6", {"pnt6", "pnt5", "pnt4"}), to("base8", {"pnt6", "pnt7", "pnt8"}),
                to("base9", {"pnt6", "pnt7", "pnt8", "pnt9", "pnt10"})}),
        ground("base8", 12, 12, "enemy1", 0.015,
               {to("base1", {"pnt8", "pnt7"}),
                to("base2", {"pnt8", "pnt9", "pnt10", "pnt11", "pnt12"}),
                to("base3", {"pnt8", "pnt9", "pnt10", "pnt11", "pnt12", "pnt13", "pnt14"}),
                to("base4",
                   {"pnt8", "pnt9", "pnt10", "pnt11", "pnt12", "pnt13", "pnt14", "pnt15", "pnt16"}),
                to("base5", {"pnt8", "pnt7", "pnt6", "pnt5", "pnt4", "pnt3", "pnt2"}),
                to("base6", {"pnt8", "pnt7", "pnt6", "pnt5", "pnt4"}),
                to("base7", {"pnt8", "pnt7", "pnt6"}), to("base9", {"pnt8", "pnt9", "pnt10"})}),
        ground(
            "base9", 5, 12, "enemy1", 0.015,
            {to("base1", {"pnt10", "pnt11"}), to("base2", {"pnt10", "pnt11", "pnt12"}),
             to("base3", {"pnt10", "pnt11", "pnt12", "pnt13", "pnt14"}),
             to("base4", {"pnt10", "pnt11", "pnt12", "pnt13", "pnt14", "pnt15", "pnt16"}),
             to("base5", {"pnt10", "pnt9", "pnt8", "pnt7", "pnt6", "pnt5", "pnt4", "pnt3", "pnt2"}),
             to("base6", {"pnt10", "pnt9", "pnt8", "pnt7", "pnt6", "pnt5", "pnt4"}),
             to("base7", {"pnt10", "pnt9", "pnt8", "pnt7", "pnt6"}),
             to("base8", {"pnt10", "pnt9", "pnt8"})}),
    };
    // The outer bases lie on an ellipse round base1 at {400, 292}, with half axes of about 250
    // across and 200 down. They are 45 degrees apart and start 22.5 degrees off the horizontal, so
    // none lies in line with a spoke. base5, for example, is at x = 400 + 250 * 0.924 = 631 and y
    // = 292 - 200 * 0.383 = 215.
    level.basePositions = {{"base1", {400, 292}}, {"base2", {169, 215}}, {"base3", {304, 107}},
                           {"base4", {496, 107}}, {"base5", {631, 215}}, {"base6", {631, 369}},
                           {"base7", {496, 477}}, {"base8", {304, 477}}, {"base9", {169, 369}}};
    // The loop is a smaller ellipse with the same centre and half axes of about 135 and 115. Its
    // markers are 22.5 degrees apart and numbered clockwise on the stage. The spokes meet it at
    // the right, bottom, left and top: pnt3 is at x = 400 + 135 = 535, pnt7 at y = 292 + 115 =
    // 407, and pnt11 and pnt15 lie opposite them. A marker moved off this curve puts a kink into
    // each route that passes it.
    level.markerPositions = {
        {"pnt1", {495, 211}},  {"pnt2", {525, 248}},  {"pnt3", {535, 292}},  {"pnt4", {525, 336}},
        {"pnt5", {495, 373}},  {"pnt6", {452, 398}},  {"pnt7", {400, 407}},  {"pnt8", {348, 398}},
        {"pnt9", {305, 373}},  {"pnt10", {275, 336}}, {"pnt11", {265, 292}}, {"pnt12", {275, 248}},
        {"pnt13", {305, 211}}, {"pnt14", {348, 186}}, {"pnt15", {400, 177}}, {"pnt16", {452, 186}}};
    return level;
}

// Level 22: a grid of three rows of four bases; the markers carry the columns. The player starts
// in the south-west corner. base8 goes straight down to base12, which comes back over pnt8.
LevelDef level22() {
    LevelDef level = header(22, "Scene1_22", 100, 1);
    // The numbers follow the grid: for N from 1 to 7, pntN lies between baseN and the base four
    // numbers on, in the next row. So pnt2 joins base2 to base6 and pnt7 joins base7 to base11, in
    // both directions. Neighbours in a row are linked without markers. From base9 the shortest way
    // to the opponent's base12 is along the bottom row, three links through base10 and base11.
    level.bases = {
        ground("base1", 7, 7, "neutral", 0.01, {to("base2"), to("base5", {"pnt1"})}),
        ground("base2", 7, 7, "neutral", 0.01, {to("base1"), to("base3"), to("base6", {"pnt2"})}),
        ground("base3", 5, 20, "enemy1", 0, {to("base2"), to("base4"), to("base7", {"pnt3"})}),
        ground("base4", 7, 7, "enemy1", 0.01, {to("base3"), to("base8", {"pnt4"})}),
        ground("base5", 12, 12, "neutral", 0.015,
               {to("base1", {"pnt1"}), to("base6"), to("base9", {"pnt5"})}),
        ground("base6", 12, 12, "neutral", 0.015,
               {to("base5"), to("base7"), to("base2", {"pnt2"}), to("base10", {"pnt6"})}),
        ground("base7", 12, 12, "neutral", 0.015,
               {to("base3", {"pnt3"}), to("base6"), to("base8"), to("base11", {"pnt7"})}),
        ground("base8", 12, 12, "neutral", 0.015,
               {to("base4", {"pnt4"}), to("base7"), to("base12")}),
        ground("base9", 22, 22, "us", 0.02, {to("base5", {"pnt5"}), to("base10")}),
        ground("base10", 22, 22, "neutral", 0.02,
               {to("base6", {"pnt6"}), to("base9"), to("base11")}),
        ground("base11", 22, 22, "neutral", 0.02,
               {to("base10"), to("base12"), to("base7", {"pnt7"})}),
        ground("base12", 22, 22, "enemy1", 0.03, {to("base11"), to("base8", {"pnt8"})}),
    };
    // The grid is only approximate. The first column stands at x 174, 193 and 187, and the rows
    // lie near y 130, 300 and 470, so a place cannot be computed from row and column and has to be
    // read from this list.
    level.basePositions = {{"base1", {174, 129}},  {"base2", {319, 130}},  {"base3", {464, 125}},
                           {"base4", {609, 127}},  {"base5", {193, 300}},  {"base6", {338, 300}},
                           {"base7", {483, 298}},  {"base8", {628, 310}},  {"base9", {187, 472}},
                           {"base10", {332, 475}}, {"base11", {477, 474}}, {"base12", {620, 455}}};
    // base8 and base12 stand almost in one column, at x 628 and 620. pnt8 at {706, 387} bows the
    // way up from base12 out to the east. The way down does not name it, so moving pnt8 alters one
    // direction only.
    level.markerPositions = {{"pnt1", {135, 217}}, {"pnt2", {331, 218}}, {"pnt3", {484, 221}},
                             {"pnt4", {669, 217}}, {"pnt5", {155, 385}}, {"pnt6", {305, 389}},
                             {"pnt7", {501, 380}}, {"pnt8", {706, 387}}};
    return level;
}

// Level 23: the player's base1 and base3 flank base2 in the west; a ring of five bases (base4 to
// base8) leads to the opponent's bases in the south-east. base8 goes straight to base10, which
// comes back over pnt8.
LevelDef level23() {
    LevelDef level = header(23, "Scene1_24", 100, 15);
    // The way from base1 or base3 to the rest of the map goes through base2 and then base4, which
    // makes these two its bottlenecks. Inside the ring base4 reaches base8 over pnt4, or the long
    // way through base5, base6 and base7. Beyond the ring base10 hangs on base8 alone, and base11
    // on base10 alone. Dropping the link from base2 to base4, or one of those last two, would cut
    // part of the map off, while the ring can lose one link and stay connected.
    level.bases = {
        ground("base1", 12, 12, "us", 0.015, {to("base2")}),
        ground("base2", 12, 12, "neutral", 0.015,
               {to("base1"), to("base3"), to("base4", {"pnt1", "pnt2"})}),
        ground("base3", 12, 12, "us", 0.015, {to("base2")}),
        ground("base4", 21, 21, "neutral", 0.02,
               {to("base2", {"pnt2", "pnt1"}), to("base5", {"pnt3"}), to("base8", {"pnt4"})}),
        ground("base5", 4, 12, "neutral", 0.015, {to("base4", {"pnt3"}), to("base6", {"pnt5"})}),
        ground("base6", 4, 12, "neutral", 0.015, {to("base5", {"pnt5"}), to("base7", {"pnt6"})}),
        ground("base7", 12, 12, "enemy1", 0.015,
               {to("base6", {"pnt6"}), to("base8", {"pnt7"}), to("base9", {"pnt9"})}),
        ground("base8", 22, 22, "enemy1", 0.03,
               {to("base4", {"pnt4"}), to("base7", {"pnt7"}), to("base9"), to("base10")}),
        ground("base9", 7, 22, "neutral", 0, {to("base7", {"pnt9"}), to("base8")}),
        ground("base10", 12, 12, "enemy1", 0.015, {to("base8", {"pnt8"}), to("base11", {"pnt10"})}),
        ground("base11", 4, 12, "neutral", 0.015, {to("base10", {"pnt10"})}),
    };
    // This level has eleven bases, so code that walks a level's bases cannot count on a fixed
    // number: level 21 has nine and level 24 has seventeen.
    level.basePositions = {{"base1", {108, 172}},  {"base2", {158, 302}}, {"base3", {109, 427}},
                           {"base4", {405, 304}},  {"base5", {481, 130}}, {"base6", {654, 146}},
                           {"base7", {690, 330}},  {"base8", {564, 412}}, {"base9", {694, 464}},
                           {"base10", {562, 532}}, {"base11", {353, 484}}};
    // pnt1 and pnt2 share the one trail between base2 and base4 and are read in opposite order
    // from its two ends; the other markers stand one to a trail. pnt8 counts only for the way from
    // base10 up to base8. It swings out to x 503, while the two bases stand at 562 and 564.
    level.markerPositions = {{"pnt1", {249, 269}}, {"pnt2", {324, 301}}, {"pnt3", {431, 214}},
                             {"pnt4", {462, 372}}, {"pnt5", {571, 97}},  {"pnt6", {707, 230}},
                             {"pnt7", {619, 372}}, {"pnt8", {503, 494}}, {"pnt9", {733, 401}},
                             {"pnt10", {452, 530}}};
    return level;
}

// Level 24: seventeen bases, declared out of number order (base12 and base15 before base7).
// base6 in the middle is the crossroads. The player starts in the north-west next to the mine
// base16; the second opponent holds base7 in the south-east and the first opponent base10 and
// base13 in the north-east. Three links are one-way: base5 to base7, base6 to base5 and base6
// to base8.
LevelDef level24() {
    LevelDef level = header(24, "Scene1_14", 100, 5);
    // One-way links make the way back longer than the way out. base6 walks to base5 over pnt9 and
    // pnt8, but from base5 the way to base6 leads through base3, over pnt4 and then pnt5, or
    // through base7. In the same way base7 gets to base5 only through another base, the nearest
    // being base8, over pnt25 and pnt8. These three links must not be mirrored by a tidy-up that
    // pairs routes. base16 and base17 are dead ends with the same figures 5, 10000 and 0.
    level.bases = {
        ground("base1", 5, 5, "us", 0.01, {to("base2", {"pnt1", "pnt2"})}),
        ground("base2", 5, 15, "us", 0.01,
               {to("base1", {"pnt2", "pnt1"}), to("base4", {"pnt6"}),
                to("base16", {"pnt27", "pnt26"})}),
        ground("base3", 5, 10, "neutral", 0.01,
               {to("base5", {"pnt4"}), to("base6", {"pnt5"}), to("base17", {"pnt29", "pnt28"})}),
        ground("base4", 5, 10, "neutral", 0.01, {to("base2", {"pnt6"}), to("base6", {"pnt7"})}),
        ground("base5", 5, 10, "neutral", 0.01,
               {to("base3", {"pnt4"}), to("base8", {"pnt8"}), to("base7", {"pnt8", "pnt10"})}),
        ground("base6", 5, 10, "neutral", 0.01,
               {to("base3", {"pnt5"}), to("base4", {"pnt7"}), to("base7", {"pnt9", "pnt10"}),
                to("base11", {"pnt11", "pnt12", "pnt13"}), to("base12", {"pnt14", "pnt15"}),
                to("base15", {"pnt14", "pnt16"}), to("base5", {"pnt9", "pnt8"}),
                to("base8", {"pnt9", "pnt8"})}),
        ground("base12", 5, 10, "neutral", 0.01,
               {to("base6", {"pnt15", "pnt14"}), to("base15", {"pnt15", "pnt14", "pnt16"})}),
        air("base15", 5, 10, "neutral", 0.01),
        ground("base7", 10, 15, "enemy2", 0.01,
               {to("base6", {"pnt10", "pnt9"}), to("base8", {"pnt25"}), to("base9")}),
        ground("base8", 5, 10, "neutral", 0.01, {to("base5", {"pnt8"}), to("base7", {"pnt25"})}),
        ground("base9", 5, 10, "neutral", 0.01, {to("base7"), to("base10", {"pnt17"})}),
        ground("base10", 5, 20, "enemy1", 0.01,
               {to("base9", {"pnt17"}), to("base14", {"pnt18", "pnt19"})}),
        ground("base11", 5, 10, "neutral", 0.01,
               {to("base6", {"pnt13", "pnt12", "pnt11"}), to("base13", {"pnt20", "pnt21"})}),
        ground(
            "base13", 10, 15, "enemy1", 0.01,
            {to("base11", {"pnt21", "pnt20"}), to("base14", {"pnt21", "pnt20", "pnt22", "pnt23"})}),
        ground(
            "base14", 5, 10, "neutral", 0.01,
            {to("base13", {"pnt23", "pnt22", "pnt20", "pnt21"}), to("base10", {"pnt19", "pnt18"})}),
        ground("base16", 5, 10000, "neutral", 0, {to("base2", {"pnt26", "pnt27"})}),
        ground("base17", 5, 10000, "neutral", 0, {to("base3", {"pnt28", "pnt29"})}),
    };
    // The entries keep the order of the declarations, so the two lists can be compared side by
    // side. An entry's place does not give its number: the seventh is base12, not base7.
    level.basePositions = {{"base1", {80, 333}},   {"base2", {239, 175}},  {"base3", {249, 401}},
                           {"base4", {344, 247}},  {"base5", {356, 500}},  {"base6", {442, 325}},
                           {"base12", {349, 118}}, {"base15", {513, 100}}, {"base7", {650, 468}},
                           {"base8", {515, 535}},  {"base9", {738, 377}},  {"base10", {703, 231}},
                           {"base11", {622, 331}}, {"base13", {575, 203}}, {"base14", {639, 94}},
                           {"base16", {91, 113}},  {"base17", {85, 466}}};
    // The numbering skips pnt3 and pnt24. No route names them and they have no position, so there
    // are 27 markers although the last is pnt29, and a count from 1 upwards would hit two gaps.
    // Some markers are forks: pnt14 parts the ways from base6 to base12 and base15, and pnt20
    // parts those from base13 to base11 and base14.
    level.markerPositions = {
        {"pnt1", {117, 264}},  {"pnt2", {172, 220}},  {"pnt4", {297, 460}},  {"pnt5", {349, 374}},
        {"pnt6", {291, 207}},  {"pnt7", {391, 296}},  {"pnt8", {440, 490}},  {"pnt9", {480, 390}},
        {"pnt10", {575, 430}}, {"pnt11", {493, 294}}, {"pnt12", {532, 271}}, {"pnt13", {579, 297}},
        {"pnt14", {446, 229}}, {"pnt15", {402, 181}}, {"pnt16", {496, 165}}, {"pnt17", {739, 300}},
        {"pnt18", {706, 170}}, {"pnt19", {683, 119}}, {"pnt20", {634, 267}}, {"pnt21", {588, 248}},
        {"pnt22", {650, 213}}, {"pnt23", {648, 148}}, {"pnt25", {597, 549}}, {"pnt26", {139, 115}},
        {"pnt27", {179, 152}}, {"pnt28", {139, 474}}, {"pnt29", {191, 441}}};
    return level;
}

}  // namespace

// This is the one function here that other source files can call, since the eight makers sit in
// the unnamed namespace. Each call builds the levels anew, so the caller owns what it gets.
std::vector<LevelDef> levels17to24() {
    // The order matters: the element at index i is level 17 + i, so index 3 is level 20. The
    // number given to header() is a separate literal and does not follow the position, so a level
    // that is moved or added must be changed in both places.
    return {level17(), level18(), level19(), level20(), level21(), level22(), level23(), level24()};
}

}  // namespace kelvorn
