// The level catalogue against the registry table and the catalogue overview, and every drawn map
// against the rules of the stage: bases on the stage, apart and clear of the HUD, routes that keep
// clear of bases they do not serve, and a position for every waypoint a route walks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_def.h"

namespace kelvorn {
namespace {

// The stage measures 800 by 600 with its origin at a corner. The position checks below count the
// edges as on the stage, so a marker at x = 800 still passes.
constexpr double StageWidth = 800;
constexpr double StageHeight = 600;

// One row of the registry table joined with the same level's row of the overview.
struct CatalogueRow {
    // Serves as the position in levelCatalogue() and as the number in the level's name, so it must
    // be unique and below the catalogue's size.
    int index;
    std::string sceneClass;
    double money;
    // Compared as a whole list, so order counts: levels 3 and 4 show their tutorial before the
    // action, levels 0 to 2 after it.
    std::vector<std::string> start;  // after startScene()
    // The four owner counts must add up to bases. Level 0, for example, has 6 = 1 + 3 + 2 + 0.
    int bases, us, neutral, enemy1, enemy2;
    // The order of names is free here and in mines, since both sides are sorted before they are
    // compared.
    std::vector<std::string> airBases;
    // The bases whose increment is 0. A base may be in this list and in airBases too, as base5 of
    // level 0 is.
    std::vector<std::string> mines;
    // Routes are summed over the bases that declare them, so a link walked both ways counts twice.
    // Air bases declare none, which is why level 9, all air, has 0.
    int routes;
};

// Both ends are included: baseRange(8, 13) gives the six names base8 to base13. A range with from
// above to is empty.
std::vector<std::string> baseRange(int from, int to) {
    std::vector<std::string> names;
    for (int n = from; n <= to; ++n) names.push_back("base" + std::to_string(n));
    return names;
}

// Start lists shared by several rows. The texts must match what describe() writes, character for
// character. They stand above the table because its rows copy them when it is first built.
const std::vector<std::string> AI8{"action", "startUpdateAI(8)"};
const std::vector<std::string> AI7{"action", "startUpdateAI(7)"};
const std::vector<std::string> AI5{"action", "startUpdateAI(5)"};
const std::vector<std::string> AI3{"action", "startUpdateAI(3)"};
const std::vector<std::string> AI15{"action", "startUpdateAI(15)"};

// The rows are filled by position, and the five counts in the middle are plain ints, so the
// compiler won't notice two of them swapped. Swapping two owners even keeps the sum right; only
// the count per owner shows it. Level 7 reads as 11 bases: 2 us, 7 neutral, 0 enemy1, 2 enemy2,
// then the air bases, the mines and 22 routes.
const std::vector<CatalogueRow>& catalogueTable() {
    static const std::vector<CatalogueRow> rows{
        {0,
         "Scene1_0",
         0,
         {"action", "showTutorial(1)", "hideAbilityButtons()"},
         6,
         1,
         3,
         2,
         0,
         {"base4", "base5"},
         {"base3", "base5"},
         6},
        {1,
         "Scene1_1",
         200,
         {"action", "showTutorial(4)", "hideAbilityButtons(2)", "hideAbilityButtons(3)",
          "hideAbilityButtons(4)"},
         7,
         1,
         5,
         1,
         0,
         {},
         {"base5"},
         10},
        {2,
         "Scene1_15",
         400,
         {"action", "showTutorial(7)", "hideAbilityButtons(3)", "hideAbilityButtons(4)"},
         7,
         3,
         0,
         4,
         0,
         {},
         {"base3"},
         14},
        {3,
         "Scene1_16",
         500,
         {"showTutorial(9)", "action", "hideAbilityButtons(4)"},
         8,
         2,
         3,
         3,
         0,
         {},
         {"base4"},
         16},
        {4, "Scene1_2", 500, {"showTutorial(6)", "action"}, 7, 1, 4, 2, 0, {}, {"base3"}, 14},
        {5, "Scene1_4", 200, AI8, 9, 3, 2, 4, 0, {}, {"base3"}, 16},
        {6, "Scene1_5", 200, AI8, 9, 2, 5, 2, 0, {}, {"base2", "base3"}, 32},
        {7, "Scene1_8", 200, AI8, 11, 2, 7, 0, 2, {}, {"base7", "base11"}, 22},
        {8, "Scene1_12", 200, AI7, 10, 2, 7, 1, 0, {}, {"base2", "base9"}, 28},
        {9,
         "Scene1_6",
         200,
         {"action", "startUpdateAI(5.5)"},
         7,
         1,
         5,
         1,
         0,
         baseRange(1, 7),
         {},
         0},
        {10, "Scene1_9", 200, AI8, 12, 1, 9, 1, 1, {"base12"}, {"base5"}, 29},
        {11, "Scene1_11", 200, AI8, 13, 2, 7, 0, 4, {}, {"base4"}, 24},
        {12, "Scene1_10", 200, AI8, 12, 2, 8, 1, 1, {"base12"}, {"base4"}, 23},
        {13, "Scene1_7", 200, AI3, 9, 1, 7, 1, 0, {}, {"base1"}, 24},
        {14, "Scene1_3", 200, AI15, 8, 2, 4, 2, 0, {"base7", "base8"}, {"base2", "base3"}, 11},
        {15, "Scene1_13", 200, AI7, 13, 3, 7, 0, 3, baseRange(8, 13), {}, 23},
        {16, "Scene1_20", 200, AI5, 12, 2, 5, 3, 2, {}, {"base1"}, 78},
        {17, "Scene1_17", 200, AI7, 12, 2, 7, 2, 1, {}, {"base3", "base5"}, 38},
        {18,
         "Scene1_18",
         200,
         AI7,
         12,
         2,
         5,
         5,
         0,
         {"base4", "base9", "base10", "base11", "base12"},
         {"base5"},
         17},
        {19, "Scene1_23", 200, AI5, 12, 2, 6, 2, 2, {}, {"base1", "base9", "base12"}, 30},
        {20, "Scene1_21", 200, AI8, 12, 2, 5, 3, 2, {"base3", "base9"}, {"base2", "base7"}, 30},
        {21, "Scene1_19", 100, AI3, 9, 3, 2, 4, 0, {}, {"base2"}, 72},
        {22, "Scene1_22", 100, {"action", "startUpdateAI(1)"}, 12, 1, 8, 3, 0, {}, {"base3"}, 34},
        {23, "Scene1_24", 100, AI15, 11, 2, 6, 3, 0, {}, {"base9"}, 24},
        {24, "Scene1_14", 100, AI5, 17, 2, 12, 2, 1, {"base15"}, {"base16", "base17"}, 39},
    };
    return rows;
}

// Turns a step into the text used in the table. The stream prints a number without trailing zeros,
// so 8 becomes "startUpdateAI(8)" and 5.5 becomes "startUpdateAI(5.5)"; std::to_string on a double
// would write "8.000000" and match no row.
std::string describe(const StartStep& step) {
    std::ostringstream out;
    switch (step.kind) {
        case StartStep::Kind::Action:
            return "action";
        case StartStep::Kind::ShowTutorial:
            out << "showTutorial(" << step.arg << ")";
            break;
        case StartStep::Kind::HideBonuses:
            out << "hideAbilityButtons(";
            // An argument of 0 stands for the call without one, listed as "hideAbilityButtons()"
            // in levels 0 and so on, while 3 gives "hideAbilityButtons(3)".
            if (step.arg != 0) out << step.arg;
            out << ")";
            break;
        case StartStep::Kind::StartUpdateAI:
            out << "startUpdateAI(" << step.arg << ")";
            break;
    }
    return out.str();
}

// Takes its list by value, so the caller's own order is left alone. Duplicates stay in, so a name
// listed twice on one side only still fails the comparison.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// The clips a route walks: the own base, its markers, the target.
std::vector<std::string> walk(const BaseDef& from, const RouteDef& route) {
    // A route with n markers gives n + 2 clips. The first and the last are the bases, and the
    // route test relies on that to choose the list in which it looks up each clip.
    std::vector<std::string> clips{from.name};
    clips.insert(clips.end(), route.markers.begin(), route.markers.end());
    clips.push_back(route.target);
    return clips;
}

// Returns the first match, or null when the name is absent. The pointer leads into the given
// vector and holds only while that vector is unchanged.
const NamedPoint* findPoint(const std::vector<NamedPoint>& points, const std::string& name) {
    for (const NamedPoint& p : points) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Projects p onto the line through a and b, then clamps the result to the segment. For a leg from
// (0, 0) to (10, 0), the point (5, 3) gives t = 0.5 and distance 3. The point (13, 4) gives t =
// 1.3, clamped to 1, and so distance 5 from the end (10, 0), not 4 from the endless line.
double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // When both ends coincide the division would be 0 / 0, and clamp does not remove a NaN. With t
    // = 0 the result is simply the distance to that one point.
    double t = lengthSquared == 0 ? 0 : ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared;
    t = std::clamp(t, 0.0, 1.0);
    return distance(p, Point{a.x + t * dx, a.y + t * dy});
}

// Clamping each coordinate gives the nearest point of the rectangle, which is p itself when p lies
// inside, so the distance is then 0. For a rectangle at (0, 0), 100 wide and 40 high, the point
// (130, 80) is nearest to (100, 40) and lies 50 away. Width and height must not be negative, as
// clamp needs its bounds in order.
double distanceToRect(Point p, const StageRect& r) {
    const double nearestX = std::clamp(p.x, r.x, r.x + r.w);
    const double nearestY = std::clamp(p.y, r.y, r.y + r.h);
    return distance(p, Point{nearestX, nearestY});
}

// A marker name "pnt1" ... "pnt29", or 0 for anything else.
int markerNumber(const std::string& name) {
    // Four or five characters leave room for one or two digits after the prefix.
    if (name.rfind("pnt", 0) != 0 || name.size() < 4 || name.size() > 5) return 0;
    // Checked before std::stoi, which would throw on a name without digits and would accept a sign
    // or stop quietly at a trailing letter. With at most two digits it cannot overflow either.
    if (!std::all_of(name.begin() + 3, name.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int n = std::stoi(name.substr(3));
    // Zero doubles as the answer for "no marker", so "pnt0" and "pnt30" are turned down like any
    // other name.
    return n >= 1 && n <= 29 ? n : 0;
}

TEST(CatalogueRegistry, HoldsTwentyFiveLevelsInIndexOrder) {
    const auto& catalogue = levelCatalogue();
    ASSERT_EQ(catalogue.size(), 25u);
    // The parameterised tests fetch a level by its row's index, so position and index must agree
    // or they would compare a row with another level.
    for (std::size_t i = 0; i < catalogue.size(); ++i) EXPECT_EQ(catalogue[i].index, int(i));
}

TEST(CatalogueRegistry, LooksUpBasesAndClipPositionsByName) {
    const LevelDef& level0 = levelCatalogue()[0];
    const BaseDef* base4 = findBase(level0, "base4");
    ASSERT_NE(base4, nullptr);
    EXPECT_EQ(base4->type, "air");
    EXPECT_EQ(findBase(level0, "base7"), nullptr);
    // A marker's name finds no base, even though positionOf() below accepts markers and bases
    // alike.
    EXPECT_EQ(findBase(level0, "pnt1"), nullptr);

    const NamedPoint* marker = findPoint(level0.markerPositions, "pnt5");
    ASSERT_NE(marker, nullptr);
    // The expected position is read from the level's own list, so moving a clip on the map does
    // not break this test.
    EXPECT_EQ(positionOf(level0, "pnt5").x, marker->pos.x);
    EXPECT_EQ(positionOf(level0, "pnt5").y, marker->pos.y);
    const NamedPoint* base = findPoint(level0.basePositions, "base2");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(positionOf(level0, "base2").x, base->pos.x);
    EXPECT_EQ(positionOf(level0, "base2").y, base->pos.y);
}

// Failure messages name the row by its level rather than by its bytes.
void PrintTo(const CatalogueRow& row, std::ostream* out) {
    *out << "level" << row.index;
}

// Each TEST_P below runs once for each row of the table, with row() as the expectation and level()
// as the catalogue's entry under the same index.
class CatalogueLevel : public ::testing::TestWithParam<CatalogueRow> {
protected:
    // A fatal failure here keeps the test body from running, so level(), whose operator[] checks
    // no bounds, is not used with an index past the end.
    void SetUp() override {
        ASSERT_LT(std::size_t(row().index), levelCatalogue().size())
            << "level" << row().index << " is missing from the catalogue";
    }
    const CatalogueRow& row() const { return GetParam(); }
    const LevelDef& level() const { return levelCatalogue()[std::size_t(row().index)]; }
    void requireBases() const {
        if (level().bases.empty()) GTEST_SKIP() << level().nam << " has no bases yet";
    }
};

TEST_P(CatalogueLevel, RegistryEntryAndStartRoutineAreAsListed) {
    const LevelDef& lv = level();
    EXPECT_EQ(lv.index, row().index);
    EXPECT_EQ(lv.sceneClass, row().sceneClass);
    EXPECT_EQ(lv.nam, "level" + std::to_string(row().index));
    EXPECT_EQ(lv.type, "first");
    EXPECT_EQ(lv.money, row().money);
    std::vector<std::string> start;
    for (const StartStep& step : lv.start) start.push_back(describe(step));
    EXPECT_EQ(start, row().start);
}

TEST_P(CatalogueLevel, BasesOwnersAirBasesMinesAndRoutesAreAsCounted) {
    requireBases();
    const LevelDef& lv = level();
    // Reading an owner that never occurred yields 0 through operator[], so rows with a count of 0
    // need no special case.
    std::map<std::string, int> owners;
    std::vector<std::string> air, mines;
    int routes = 0;
    for (const BaseDef& base : lv.bases) {
        ++owners[base.owner];
        if (base.type == "air") air.push_back(base.name);
        if (base.increment == 0) mines.push_back(base.name);
        routes += int(base.routes.size());
        // Needed because the count above only asks for "air": a misspelt type would otherwise pass
        // as a base that is not air.
        EXPECT_TRUE(base.type == "ground" || base.type == "air") << base.name << ": " << base.type;
    }
    EXPECT_EQ(int(lv.bases.size()), row().bases);
    EXPECT_EQ(owners["us"], row().us);
    EXPECT_EQ(owners["neutral"], row().neutral);
    EXPECT_EQ(owners["enemy1"], row().enemy1);
    EXPECT_EQ(owners["enemy2"], row().enemy2);
    // A base with an unknown owner code is counted under a key of its own, so the four known
    // counts fall short of the total.
    EXPECT_EQ(int(lv.bases.size()), row().us + row().neutral + row().enemy1 + row().enemy2)
        << "an owner code outside the four";
    EXPECT_EQ(sorted(air), sorted(row().airBases));
    EXPECT_EQ(sorted(mines), sorted(row().mines));
    EXPECT_EQ(routes, row().routes);
}

TEST_P(CatalogueLevel, BasesAndRoutesKeepTheLevelInvariants) {
    requireBases();
    const LevelDef& lv = level();
    EXPECT_LE(lv.bases.size(), 17u);
    std::set<std::string> names, markers;
    for (const BaseDef& base : lv.bases) {
        // insert() reports false in second when the name is already in the set; the same idiom
        // finds repeated targets and repeated placements below.
        EXPECT_TRUE(names.insert(base.name).second) << base.name << " declared twice";
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_NE(base.name.rfind("base", 0), std::string::npos) << base.name;
    }
    // A second pass, because a route may lead to a base declared later and names must be complete
    // before targets are looked up.
    for (const BaseDef& base : lv.bases) {
        EXPECT_LE(base.warriors, base.cap) << base.name;
        if (base.type == "air") {
            EXPECT_TRUE(base.routes.empty()) << base.name << " is an air base";
        }
        // Fresh for each base: one base may have a single route to a given target, while the way
        // back belongs to the other base and is no duplicate.
        std::set<std::string> targets;
        for (const RouteDef& route : base.routes) {
            const std::string where = base.name + " -> " + route.target;
            EXPECT_TRUE(names.count(route.target)) << where << ": target not declared";
            EXPECT_NE(route.target, base.name) << where;
            EXPECT_TRUE(targets.insert(route.target).second) << where << ": second route";
            EXPECT_LE(route.markers.size(), 9u) << where;
            for (const std::string& marker : route.markers) {
                EXPECT_NE(markerNumber(marker), 0) << where << ": " << marker << " is no marker";
                markers.insert(marker);
            }
        }
    }
    // The set spans the whole level, so a marker shared by several routes counts once. The limit
    // equals the highest number markerNumber() accepts.
    EXPECT_LE(markers.size(), 29u);
}

TEST_P(CatalogueLevel, MapKeepsBasesOnTheStageApartAndClearOfTheHud) {
    requireBases();
    const LevelDef& lv = level();
    std::set<std::string> placed;
    for (const NamedPoint& p : lv.basePositions) {
        EXPECT_TRUE(placed.insert(p.name).second) << p.name << " placed twice";
        // Checks placed against declared; the next loop checks declared against placed, so
        // together the two lists must name the same bases.
        EXPECT_NE(findBase(lv, p.name), nullptr) << p.name << " is placed but not declared";
    }
    for (const BaseDef& base : lv.bases) {
        const NamedPoint* at = findPoint(lv.basePositions, base.name);
        // Reported without ending the test, so one unplaced base does not hide faults in the rest,
        // and skipped because its position cannot be read.
        if (at == nullptr) {
            ADD_FAILURE() << base.name << " has no position";
            continue;
        }
        const Point c = at->pos;
        // The whole circle must fit, not just its centre: x may run from BaseRadius to 800 -
        // BaseRadius, both included.
        EXPECT_TRUE(c.x - BaseRadius >= 0 && c.x + BaseRadius <= StageWidth &&
                    c.y - BaseRadius >= 0 && c.y + BaseRadius <= StageHeight)
            << base.name << " at (" << c.x << ", " << c.y << ") reaches off the stage";
        for (const StageRect& hud : HudAreas) {
            // Measured from the centre, so a base may touch a HUD area but not overlap it. A
            // centre inside the area has distance 0 and fails.
            EXPECT_GE(distanceToRect(c, hud), BaseRadius)
                << base.name << " at (" << c.x << ", " << c.y << ") lies under the HUD area at ("
                << hud.x << ", " << hud.y << ")";
        }
    }
    for (std::size_t i = 0; i < lv.basePositions.size(); ++i) {
        // Starting at i + 1 takes each pair once and never a base with itself, whose distance of 0
        // would fail. The 11 bases of level 7 make 55 pairs.
        for (std::size_t j = i + 1; j < lv.basePositions.size(); ++j) {
            const NamedPoint& a = lv.basePositions[i];
            const NamedPoint& b = lv.basePositions[j];
            EXPECT_GE(distance(a.pos, b.pos), MinBaseDistance) << a.name << " and " << b.name;
        }
    }
}

TEST_P(CatalogueLevel, RoutesWalkPlacedMarkersAndKeepClearOfOtherBases) {
    requireBases();
    const LevelDef& lv = level();
    std::set<std::string> used;
    for (const BaseDef& base : lv.bases) {
        for (const RouteDef& route : base.routes) {
            const std::vector<std::string> clips = walk(base, route);
            std::vector<Point> points;
            // After a gap, points no longer lines up with clips and a leg would join two clips
            // that are not neighbours, so such a route is left out of the clearance check once its
            // missing clips are reported.
            bool placed = true;
            for (std::size_t k = 0; k < clips.size(); ++k) {
                const bool isBase = k == 0 || k + 1 == clips.size();
                // Each kind is sought only in its own list, so a base used as a waypoint is
                // reported as having no position.
                const NamedPoint* at =
                    findPoint(isBase ? lv.basePositions : lv.markerPositions, clips[k]);
                if (at == nullptr) {
                    ADD_FAILURE() << base.name << " -> " << route.target << ": " << clips[k]
                                  << " has no position";
                    placed = false;
                    continue;
                }
                // Only markers that were found get here, which lets the loop at the end use
                // findPoint() without a null check.
                if (!isBase) used.insert(clips[k]);
                points.push_back(at->pos);
            }
            if (!placed) continue;
            for (std::size_t k = 0; k + 1 < points.size(); ++k) {
                for (const NamedPoint& other : lv.basePositions) {
                    // The route starts at one of these bases and ends at the other, so its outer
                    // legs have distance 0 to them. They are exempt from the legs between as well.
                    if (other.name == base.name || other.name == route.target) continue;
                    // The distance is taken to the whole leg, since a base can lie in the way
                    // between two waypoints that are both far from it.
                    EXPECT_GE(distanceToSegment(other.pos, points[k], points[k + 1]),
                              RouteClearance)
                        << base.name << " -> " << route.target << ": the leg " << clips[k] << " - "
                        << clips[k + 1] << " passes over " << other.name;
                }
            }
        }
    }
    // Done after the routes so that a shared marker is reported once. Markers that no route walks
    // are not checked, and a marker counts as a bare point without a radius.
    for (const std::string& marker : used) {
        const Point p = findPoint(lv.markerPositions, marker)->pos;
        EXPECT_TRUE(p.x >= 0 && p.x <= StageWidth && p.y >= 0 && p.y <= StageHeight)
            << marker << " at (" << p.x << ", " << p.y << ") is off the stage";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueLevel, ::testing::ValuesIn(catalogueTable()),
                         [](const ::testing::TestParamInfo<CatalogueRow>& row) {
                             // Names the instance by level, as in "level7". GoogleTest requires
                             // these names to be unique, so two rows with the same index would be
                             // refused.
                             return "level" + std::to_string(row.param.index);
                         });

}  // namespace
}  // namespace kelvorn
