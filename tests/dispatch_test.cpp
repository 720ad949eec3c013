// Troop dispatch and movement: group sizes, staggered release, spreads, speeds, waypoints and
// the heading rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "battlefield/unit_looks.h"

namespace kelvorn::testing {
namespace {

// Builds small battles of two or three bases, sends groups from one to another and checks the
// units that result. A dispatch puts a whole group into playerUnits or opponentUnits at once,
// still hidden; ticks then release its units one after another, and movePlayerUnits and
// moveOpponentUnits step just the released ones. Tests that need exact positions script the random
// source before the dispatch, because the spread is drawn during it. Tests of a single step skip
// the dispatch and place a unit that has already appeared, and the heading tests work on a bare
// walk with no units.
class DispatchTest : public BattleFixture {
protected:
    // A walk standing at (x, y), heading for the second point of its path.
    static march::Walk walkAt(double x, double y, std::vector<Point> path) {
        march::Walk w;
        w.at = {x, y};
        w.path = std::move(path);
        // Index 0 is where the walk began, so the first point to head for is index 1. Several
        // tests put {0, 0} at index 0 while the walk stands elsewhere; the heading has to follow
        // from `at` and the waypoint, not from that first point.
        w.waypoint = 1;
        return w;
    }

    // A player's unit that has appeared and marches; its id.
    std::uint64_t marching(double x, double y, std::vector<Point> path, double speed,
                           const BasePtr& target) {
        Unit u;
        // Assigns just the inherited Walk part of the unit; speed, owner, target and the released
        // flag keep their defaults until they are set below.
        static_cast<march::Walk&>(u) = walkAt(x, y, std::move(path));
        u.speed = speed;
        u.owner = OwnerId::Us;
        u.target = target;
        // A unit that has not been released stands still, so without this flag movePlayerUnits
        // would leave it where it is.
        u.released = true;
        return ep->addUnit(std::move(u), false);
    }
    // Looks the unit up by id, since its index shifts when other units arrive and leave the list.
    // The unit must still be there: the result is dereferenced without a check, so don't call this
    // for one that has arrived.
    const Unit& player(std::uint64_t id) { return *ep->playerUnits.find(id); }

    // The unit walks exactly these points and starts off at `at`.
    static void expectWalk(const Unit& u, const std::vector<Point>& path, Point at) {
        // A fatal assertion, because the loop indexes both paths by the same i. It leaves just
        // this helper, so the calling test carries on after a failure here.
        ASSERT_EQ(u.path.size(), path.size());
        for (std::size_t i = 0; i < path.size(); ++i) {
            EXPECT_DOUBLE_EQ(u.path[i].x, path[i].x) << "point " << i;
            EXPECT_DOUBLE_EQ(u.path[i].y, path[i].y) << "point " << i;
        }
        // The start is its own check because a unit does not begin exactly on path[0]: it stands a
        // small random offset away from it.
        EXPECT_NEAR(u.at.x, at.x, 1e-12);
        EXPECT_NEAR(u.at.y, at.y, 1e-12);
    }
};

// --- group sizes ----------------------------------------------------------------------------

struct GroupCase {
    std::string name;
    bool opponent;
    double warriors;
    std::size_t sent;
    double kept;
};

// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of the raw bytes of the struct. The other case structs below have one for the same
// reason.
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class DispatchGroupSize : public DispatchTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(DispatchGroupSize, SendsItsShareAtOnceAndLeadsWithTheFirst) {
    const GroupCase& c = GetParam();
    auto source =
        addBase("base1", "ground", c.warriors, 50, c.opponent ? "enemy1" : "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    route(source, target, {marker(250, 100)});

    if (c.opponent) {
        ep->attackGround(source, target);
    } else {
        // The player's dispatch is handed its path, while the opponent's finds a route in the
        // source's list by itself. Both therefore need the route laid above.
        ep->addWarriors(source, target, source->routeList[0].path);
    }

    const auto& units = c.opponent ? ep->opponentUnits : ep->playerUnits;
    // The other side's list has to stay empty, which catches a unit filed under the wrong owner.
    EXPECT_TRUE((c.opponent ? ep->playerUnits : ep->opponentUnits).empty());
    ASSERT_EQ(units.size(), c.sent);
    // The warriors leave the base's count at the moment of dispatch, although none of the units
    // has appeared yet.
    EXPECT_DOUBLE_EQ(source->warriorCount, c.kept);
    for (std::size_t i = 0; i < units.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(units[i].released);
        EXPECT_EQ(units[i].leader, i == 0);
        EXPECT_EQ(units[i].target, target);
        // Waypoint 0 is the source itself, so a new unit heads for index 1, here the marker
        // between the bases.
        EXPECT_EQ(units[i].waypoint, 1);
        EXPECT_FALSE(units[i].fromAir);
        EXPECT_EQ(units[i].owner, c.opponent ? OwnerId::Enemy1 : OwnerId::Us);
        const Clip* look = ep->unitLook(units[i]);
        ASSERT_NE(look, nullptr);
        // The look already hangs in the episode at dispatch and is merely invisible, so releasing
        // a unit only has to show it.
        EXPECT_EQ(look->parent(), ep.get());
        EXPECT_FALSE(look->visible);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, DispatchGroupSize,
                         ::testing::Values(GroupCase{"player_10_sends_5", false, 10, 5, 5},
                                           GroupCase{"player_9_sends_4", false, 9, 4, 5},
                                           GroupCase{"player_2_sends_1", false, 2, 1, 1},
                                           GroupCase{"player_1_5_sends_1", false, 1.5, 1, 0.5},
                                           GroupCase{"opponent_8_sends_7", true, 8, 7, 1},
                                           GroupCase{"opponent_7_5_sends_7", true, 7.5, 7, 0.5},
                                           GroupCase{"opponent_1_sends_none", true, 1, 0, 1}),
                         [](const auto& row) { return row.param.name; });

TEST_F(DispatchTest, AirGroupsHaveNoLeader) {
    auto source = addBase("base1", "air", 7, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    // Air groups fly straight from base to base, so the path is empty and no route is laid. Half
    // of 7 is 3.5, which makes three units.
    ep->addWarriors(source, target, {});
    ASSERT_EQ(ep->playerUnits.size(), 3u);
    for (const Unit& u : ep->playerUnits) {
        EXPECT_FALSE(u.leader);
        EXPECT_TRUE(u.fromAir);
    }
}

// --- unit clips -----------------------------------------------------------------------------

struct ClipCase {
    std::string name;
    std::string who;
    std::string type;
    std::string leader;   // the first unit's clip
    std::string regular;  // the second unit's clip
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchUnitClip : public DispatchTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(DispatchUnitClip, ChosenByOwnerTypeAndRole) {
    const ClipCase& c = GetParam();
    // Five warriors give at least two units on either side, the player sending 2 and the opponent
    // 4, so there is both a first and a regular unit to compare.
    auto source = addBase("base1", c.type, 5, 50, c.who, 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    // Laid for every row because the player's branch reads routeList[0], even for an air base;
    // without a route that index would be out of range.
    route(source, target);
    if (c.who == "us") {
        ep->addWarriors(source, target, source->routeList[0].path);
    } else if (c.type == "air") {
        ep->attackAir(source, target);
    } else {
        ep->attackGround(source, target);
    }
    const auto& units = c.who == "us" ? ep->playerUnits : ep->opponentUnits;
    ASSERT_GE(units.size(), 2u);
    EXPECT_EQ(ep->unitLook(units[0])->art, c.leader);
    EXPECT_EQ(ep->unitLook(units[1])->art, c.regular);
}

// Ground rows expect a separate clip for the leader. Air rows name the same clip twice, since air
// groups have no leader.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchUnitClip,
    ::testing::Values(
        ClipCase{"player_ground", "us", "ground", "KelvornLeader1", "Kelvorn1"},
        ClipCase{"player_air", "us", "air", "KelvornFly1", "KelvornFly1"},
        ClipCase{"green_ground", "enemy1", "ground", "KelvornGreenLeader", "KelvornGreen"},
        ClipCase{"green_air", "enemy1", "air", "KelvornFlyGreen", "KelvornFlyGreen"},
        ClipCase{"blue_ground", "enemy2", "ground", "KelvornBlueLeader", "KelvornBlue"},
        ClipCase{"blue_air", "enemy2", "air", "KelvornFlyBlue", "KelvornFlyBlue"}),
    [](const auto& row) { return row.param.name; });

// --- opponent routes ------------------------------------------------------------------------

TEST_F(DispatchTest, OpponentTakesTheLastRouteToTheTarget) {
    auto source = addBase("base1", "ground", 3, 50, "enemy1", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    auto other = addBase("base3", "ground", 3, 50, "neutral", 0, 100, 400);
    route(source, target, {marker(250, 0)});
    route(source, target, {marker(250, 300)});
    // The last route in the list leads to another base, so simply taking the final entry would
    // fail. The routes must first be narrowed to the target, and the last of those goes through
    // (250, 300).
    route(source, other, {marker(100, 250)});
    rng.script({0.5});  // no spread

    ep->attackGround(source, target);

    ASSERT_EQ(ep->opponentUnits.size(), 2u);
    const auto& path = ep->opponentUnits[0].path;
    ASSERT_EQ(path.size(), 3u);
    EXPECT_DOUBLE_EQ(path[1].x, 250);
    EXPECT_DOUBLE_EQ(path[1].y, 300);
}

TEST_F(DispatchTest, OpponentWithoutARouteToTheTargetSendsNothing) {
    auto source = addBase("base1", "ground", 8, 50, "enemy1", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    auto other = addBase("base3", "ground", 3, 50, "neutral", 0, 100, 400);
    route(source, other);

    ep->attackGround(source, target);

    EXPECT_TRUE(ep->opponentUnits.empty());
    // A dispatch that finds no route must not cost the base any warriors.
    EXPECT_DOUBLE_EQ(source->warriorCount, 8);
}

// --- release --------------------------------------------------------------------------------

TEST_F(DispatchTest, UnitsAppearOneFifthOfASecondApart) {
    auto source = addBase("base1", "ground", 10, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    route(source, target);
    ep->addWarriors(source, target, source->routeList[0].path);
    ASSERT_EQ(ep->playerUnits.size(), 5u);

    // Zero means not seen yet, so each entry keeps the first frame on which its unit was released.
    // Reading units by index works here only while none of them arrives and leaves the list.
    std::vector<int> appeared(5, 0);
    for (int frame = 1; frame <= 40; ++frame) {
        tick();
        for (std::size_t i = 0; i < 5; ++i) {
            if (appeared[i] == 0 && ep->playerUnits[i].released) appeared[i] = frame;
        }
    }
    // One fifth of a second is 6 frames, so unit i appears on frame 6 * (i + 1). The first unit
    // waits its turn too and does not appear on the frame of dispatch.
    EXPECT_EQ(appeared, (std::vector<int>{6, 12, 18, 24, 30}));
}

TEST_F(DispatchTest, OpponentUnitsKeepTheirReleaseHandle) {
    auto source = addBase("base1", "air", 3, 50, "enemy2", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "us", 0.01, 400, 100);
    ep->attackAir(source, target);
    ASSERT_EQ(ep->opponentUnits.size(), 2u);
    const Unit& second = ep->opponentUnits[1];
    // The second unit is due on frame 12. Pausing after 6 frames leaves 6 to go, the 30 paused
    // frames must not count, and 6 more after resuming release it. Once it has fired the handle is
    // no longer active.
    ScheduleHandle release = ep->opponentRelease(second);
    ASSERT_TRUE(release.active());

    tick(6);
    release.pause();
    tick(30);
    EXPECT_FALSE(second.released);
    release.resume();
    tick(6);
    EXPECT_TRUE(second.released);
    EXPECT_TRUE(ep->unitLook(second)->visible);
    EXPECT_FALSE(release.active());
}

TEST_F(DispatchTest, ReleaseDrawsWhereTheWalkingCycleStarts) {
    auto source = addBase("base1", "ground", 2, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    route(source, target);
    // The single unit takes four draws for its spread at dispatch, all equal so that they cancel
    // out. The fifth value is left for the release. Moving that draw to the dispatch would change
    // the order in which several units use the random numbers.
    rng.script({0.5, 0.5, 0.5, 0.5, 0.55});
    ep->addWarriors(source, target, source->routeList[0].path);
    EXPECT_EQ(rng.draws(), 4u);
    tick(6);
    EXPECT_EQ(rng.draws(), 5u);
    ASSERT_TRUE(ep->playerUnits[0].released);
    EXPECT_DOUBLE_EQ(ep->playerUnits[0].cycleDraw, 0.55);
}

TEST_F(DispatchTest, TheLookStartsItsWalkingCycleAtTheDrawnFrame) {
    auto look = Clip::make("unit", "", 8);
    auto cycle = Clip::make("anim", "", 10);
    // Stopped first, so that isPlaying below proves that startCycle set it going. The cycle is a
    // child of the look, which is what startCycle is given.
    cycle->stop();
    look->addChild(cycle);

    UnitLooks::startCycle(*look, 0.55);

    // 0.55 of ten frames is 5.5, which falls within the sixth frame.
    EXPECT_EQ(cycle->currentFrame(), 6);
    EXPECT_TRUE(cycle->isPlaying());
}

// A level that is not drawn makes no looks; one picture asked of it makes them where the units
// stand, the appeared ones showing.
TEST_F(DispatchTest, AnUndrawnLevelMakesLooksOnlyForAPicture) {
    // Has to be off before the dispatch, since looks are otherwise made along with the units.
    runtime.keepPositionsForDrawing = false;
    auto source = addBase("base1", "ground", 10, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 700, 100);
    route(source, target);
    ep->addWarriors(source, target, source->routeList[0].path);
    // Eight frames lie between the first release on frame 6 and the second on frame 12, so the
    // picture is taken with one unit showing and four hidden.
    tick(8);
    ASSERT_EQ(ep->playerUnits.size(), 5u);
    for (const Unit& u : ep->playerUnits) EXPECT_EQ(ep->unitLook(u), nullptr);

    runtime.beforePicture.run();  // what a headless screenshot runs first

    for (const Unit& u : ep->playerUnits) {
        const Clip* look = ep->unitLook(u);
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->parent(), ep.get());
        EXPECT_EQ(look->visible, u.released);
        EXPECT_DOUBLE_EQ(look->x, u.at.x);
        EXPECT_DOUBLE_EQ(look->y, u.at.y);
    }
    EXPECT_TRUE(ep->playerUnits[0].released);
    EXPECT_FALSE(ep->playerUnits[4].released);
}

// --- spreads --------------------------------------------------------------------------------

// a = 0.9, b = 0.4, c = 0.2, d = 0.7: s = (a - b) * 3 = 1.5 and t = (c - d) * 3 = -1.5.
TEST_F(DispatchTest, GroundSpreadShiftsTheRouteAlongTheDiagonal) {
    auto source = addBase("base1", "ground", 2, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 300, 100);
    route(source, target, {marker(200, 100)});
    rng.script({0.9, 0.4, 0.2, 0.7});

    ep->addWarriors(source, target, source->routeList[0].path);

    ASSERT_EQ(ep->playerUnits.size(), 1u);
    const Unit& u = ep->playerUnits[0];
    EXPECT_EQ(rng.draws(), 4u);
    // All three points move by (9, 9), so the route keeps its shape. The unit then starts a
    // further (s, t) from its first point: 109 + 1.5 = 110.5 and 109 - 1.5 = 107.5.
    expectWalk(u, {{109, 109}, {209, 109}, {309, 109}}, {110.5, 107.5});
}

TEST_F(DispatchTest, PlayerAirSpreadCrossesItsPairAtTheTarget) {
    auto source = addBase("base1", "air", 2, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 300);
    rng.script({0.9, 0.4, 0.2, 0.7});

    ep->addWarriors(source, target, {});

    ASSERT_EQ(ep->playerUnits.size(), 1u);
    const Unit& u = ep->playerUnits[0];
    EXPECT_EQ(rng.draws(), 4u);
    // The same draws give s = 1.5 and t = -1.5. The start moves by (7.5, -7.5) and the target by
    // (-7.5, 7.5), so the signs swap between the ends. The unit begins (s, t) off the shifted
    // start, at 107.5 + 1.5 = 109 and 92.5 - 1.5 = 91.
    expectWalk(u, {{107.5, 92.5}, {392.5, 307.5}}, {109, 91});
}

// The group's pair first, then a fresh pair for each end; the unit starts off by the last pair.
TEST_F(DispatchTest, OpponentAirSpreadDrawsAFreshPairForEachEnd) {
    auto source = addBase("base1", "air", 2, 50, "enemy1", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "us", 0.01, 400, 300);
    rng.script({0.9, 0.4, 0.2, 0.7, 0.6, 0.1, 0.5, 0.5, 0.3, 0.8, 0.9, 0.1});

    ep->attackAir(source, target);

    ASSERT_EQ(ep->opponentUnits.size(), 1u);
    const Unit& u = ep->opponentUnits[0];
    // Three sets of four draws. The last set gives (0.3 - 0.8) * 3 = -1.5 and (0.9 - 0.1) * 3 =
    // 2.4, which is the offset from the shifted start: 127 - 1.5 = 125.5 and 127 + 2.4 = 129.4.
    EXPECT_EQ(rng.draws(), 12u);
    // The start's pair draws r = 1.5, the target's r = -1.5.
    expectWalk(u, {{127, 127}, {373, 273}}, {125.5, 129.4});
}

// --- speeds and movement --------------------------------------------------------------------

struct SpeedCase {
    std::string name;
    std::string who;
    std::string type;
    double speedKoef;
    double perFrame;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchSpeed : public DispatchTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(DispatchSpeed, MovesItsSpeedEveryFrame) {
    const SpeedCase& c = GetParam();
    // Set before the dispatch because a unit's speed is fixed when it is made, as the check right
    // after the dispatch shows.
    shell->unitSpeedKoef = c.speedKoef;
    auto source = addBase("base1", c.type, 2, 50, c.who, 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 700, 100);
    route(source, target);
    if (c.who == "us") {
        ep->addWarriors(source, target, source->routeList[0].path);
    } else if (c.type == "air") {
        ep->attackAir(source, target);
    } else {
        ep->attackGround(source, target);
    }
    auto& units = c.who == "us" ? ep->playerUnits : ep->opponentUnits;
    // With two warriors both rules send exactly one, the player half and the opponent all but one.
    ASSERT_EQ(units.size(), 1u);
    const Unit& u = units[0];
    EXPECT_DOUBLE_EQ(u.speed, c.perFrame);
    tick(6);
    ASSERT_TRUE(u.released);

    // A copy, as u.at changes in the step below. The target is far away, so this step cannot reach
    // a waypoint, which would leave the unit in place.
    const Point from = u.at;
    if (c.who == "us") {
        ep->movePlayerUnits();
    } else {
        ep->moveOpponentUnits();
    }
    // Measured along the actual direction, because the random spread can tilt the walk off the
    // horizontal.
    EXPECT_NEAR(std::hypot(u.at.x - from.x, u.at.y - from.y), c.perFrame, 1e-9);
}

// The coefficient scales the player's speed, 4 * 1.25 = 5. Opponents keep 4 on the ground and 6 in
// the air whatever its value.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchSpeed,
    ::testing::Values(SpeedCase{"player_ground", "us", "ground", 1, 4},
                      SpeedCase{"player_ground_upgraded", "us", "ground", 1.25, 5},
                      SpeedCase{"player_air", "us", "air", 1, 7},
                      SpeedCase{"opponent_ground_ignores_upgrade", "enemy1", "ground", 1.25, 4},
                      SpeedCase{"opponent_air_ignores_upgrade", "enemy2", "air", 1.25, 6}),
    [](const auto& row) { return row.param.name; });

struct WaypointCase {
    std::string name;
    double distance;
    bool reached;
};

void PrintTo(const WaypointCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchWaypoint : public DispatchTest, public ::testing::WithParamInterface<WaypointCase> {};

TEST_P(DispatchWaypoint, ReachedWithinTwentyPixels) {
    const WaypointCase& c = GetParam();
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 400, 100);
    // The third point lies straight below the unit, so reaching the second one must turn it from
    // right to down in the same step.
    const auto id =
        marching(100, 100, {{100, 100}, {100 + c.distance, 100}, {100, 400}}, 4, target);

    ep->movePlayerUnits();

    const Unit& u = player(id);
    if (c.reached) {
        EXPECT_EQ(u.waypoint, 2);
        EXPECT_DOUBLE_EQ(u.at.x, 100);      // the step that reaches a waypoint does not move
        EXPECT_EQ(u.heading, march::Down);  // heading down towards the next one
        EXPECT_EQ(ep->unitLook(u)->currentFrame(), 2);
    } else {
        EXPECT_EQ(u.waypoint, 1);
        // At 20.5 the waypoint is still out of reach, so the unit takes its full step of 4 from
        // 100 and its look moves with it.
        EXPECT_DOUBLE_EQ(u.at.x, 104);
        EXPECT_DOUBLE_EQ(ep->unitLook(u)->x, 104);
    }
}

// The limit is inclusive: exactly 20 counts as reached.
INSTANTIATE_TEST_SUITE_P(Table, DispatchWaypoint,
                         ::testing::Values(WaypointCase{"at_19", 19, true},
                                           WaypointCase{"at_exactly_20", 20, true},
                                           WaypointCase{"at_20_5", 20.5, false}),
                         [](const auto& row) { return row.param.name; });

TEST_F(DispatchTest, HiddenUnitsStandStill) {
    auto source = addBase("base1", "ground", 10, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 700, 100);
    route(source, target);
    ep->addWarriors(source, target, source->routeList[0].path);
    // Six frames release the first unit alone; the other four are still hidden while the steps
    // below run.
    tick(6);
    std::vector<Point> before;
    for (const Unit& u : ep->playerUnits) before.push_back(u.at);

    for (int i = 0; i < 3; ++i) ep->movePlayerUnits();

    // Three steps of 4 make 12. The bound is slightly lower because the unscripted spread can
    // slant the path and shorten its horizontal part.
    EXPECT_GT(ep->playerUnits[0].at.x, before[0].x + 11);
    for (std::size_t i = 1; i < ep->playerUnits.size(); ++i) {
        EXPECT_DOUBLE_EQ(ep->playerUnits[i].at.x, before[i].x);
        EXPECT_DOUBLE_EQ(ep->playerUnits[i].at.y, before[i].y);
    }
}

// Arrivals take units out of the list in the middle of the pass; every other unit still moves.
TEST_F(DispatchTest, ArrivalsDoNotMakeTheStepSkipOthers) {
    auto target = addBase("base2", "ground", 5, 50, "neutral", 0, 400, 100);
    const auto first = marching(400, 100, {{0, 0}, {400, 100}}, 4, target);
    marching(410, 100, {{0, 0}, {400, 100}}, 4, target);
    // 300 pixels out and placed after two units that arrive, so a pass that advanced its index
    // after a removal could miss it.
    const auto third = marching(100, 100, {{0, 0}, {400, 100}}, 4, target);
    const auto fourth = marching(395, 100, {{0, 0}, {400, 100}}, 4, target);
    // Owning pointers, taken before the step: the units and their looks leave the episode during
    // it, and the checks below still need the clips.
    const ClipPtr firstLook = ep->unitLook(player(first))->weak_from_this().lock();
    const ClipPtr fourthLook = ep->unitLook(player(fourth))->weak_from_this().lock();

    ep->movePlayerUnits();

    ASSERT_EQ(ep->playerUnits.size(), 1u);
    EXPECT_EQ(ep->playerUnits[0].id, third);
    EXPECT_DOUBLE_EQ(ep->playerUnits[0].at.x, 104);
    // Three units arrive and each takes one of the five neutral warriors, leaving 2.
    EXPECT_DOUBLE_EQ(target->warriorCount, 2);
    EXPECT_EQ(firstLook->parent(), nullptr);
    EXPECT_EQ(fourthLook->parent(), nullptr);
}

TEST_F(DispatchTest, PlayerAndOpponentUnitsPassEachOther) {
    auto left = addBase("base1", "ground", 2, 50, "us", 0.01, 100, 100);
    auto right = addBase("base2", "ground", 2, 50, "enemy1", 0.01, 300, 100);
    route(left, right);
    route(right, left);
    // Equal draws cancel the spread, so both units walk the same line in opposite directions and
    // have to meet.
    rng.script({0.5});
    ep->addWarriors(left, right, left->routeList[0].path);
    ep->attackGround(right, left);
    tick(6);
    const ClipPtr mine = ep->unitLook(ep->playerUnits.at(0))->weak_from_this().lock();
    const ClipPtr theirs = ep->unitLook(ep->opponentUnits.at(0))->weak_from_this().lock();

    // With 200 pixels to go, steps of 4 and arrival at 20, each walk needs about 45 steps. The
    // limit of 100 keeps the test from hanging if a unit never arrives.
    for (int i = 0; i < 100 && !(ep->playerUnits.empty() && ep->opponentUnits.empty()); ++i) {
        ep->movePlayerUnits();
        ep->moveOpponentUnits();
    }

    // Both walked the whole way and arrived; each is its group's leader and only shows a shield.
    EXPECT_TRUE(ep->playerUnits.empty());
    EXPECT_TRUE(ep->opponentUnits.empty());
    EXPECT_EQ(mine->parent(), nullptr);
    EXPECT_EQ(theirs->parent(), nullptr);
    EXPECT_EQ(left->ownerCode, "us");
    EXPECT_EQ(right->ownerCode, "enemy1");
    // Each base began with 2 and sent 1. The arriving leader takes nothing, unlike the plain units
    // in the arrivals test above, so the count stays at 1.
    EXPECT_DOUBLE_EQ(left->warriorCount, 1);
    EXPECT_DOUBLE_EQ(right->warriorCount, 1);
}

// --- headings -------------------------------------------------------------------------------

struct HeadingCase {
    std::string name;
    double dx;  // waypoint x minus unit x
    double dy;  // unit y minus waypoint y: positive when the waypoint lies higher
    int frame;
};

void PrintTo(const HeadingCase& c, std::ostream* os) {
    *os << c.name;
}

class DispatchGroundHeading : public DispatchTest,
                              public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(DispatchGroundHeading, FollowsTheTable) {
    const HeadingCase& c = GetParam();
    // Screen y grows downwards while the table counts up as positive, so dy is subtracted to place
    // the waypoint.
    auto w = walkAt(100, 100, {{0, 0}, {100 + c.dx, 100 - c.dy}});
    w.faceGround();
    EXPECT_EQ(w.heading, c.frame);
}

// Frames run clockwise from 1, down-right, through 2 down, 4 left and 6 up to 8 right. The bounds
// of 30 belong to the inner bands: dx = 31 is far, dx = 30 near. In the near columns level
// movement splits by side and sign: dx = 30, dy = 0 gives 7, dy = -1 gives 1, and dx = -30 turns
// from 4 at dy = 30 to 3 at dy = -30.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchGroundHeading,
    ::testing::Values(
        HeadingCase{"far_right_far_up", 31, 31, 7}, HeadingCase{"far_right_level", 31, 30, 8},
        HeadingCase{"far_right_slightly_down", 31, -30, 8},
        HeadingCase{"far_right_far_down", 31, -31, 1}, HeadingCase{"near_right_far_up", 30, 31, 6},
        HeadingCase{"near_right_level", 30, 0, 7}, HeadingCase{"same_point", 0, 0, 7},
        HeadingCase{"near_right_slightly_down", 0, -1, 1},
        HeadingCase{"near_right_far_down", 0, -31, 2}, HeadingCase{"near_left_far_up", -1, 31, 6},
        HeadingCase{"near_left_level", -30, 30, 4},
        HeadingCase{"near_left_slightly_down", -30, -30, 3},
        HeadingCase{"near_left_far_down", -1, -31, 2}, HeadingCase{"far_left_far_up", -31, 31, 5},
        HeadingCase{"far_left_level", -31, 0, 4}, HeadingCase{"far_left_slightly_down", -31, -1, 4},
        HeadingCase{"far_left_far_down", -31, -31, 3}),
    [](const auto& row) { return row.param.name; });

class DispatchAirHeading : public DispatchTest,
                           public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(DispatchAirHeading, FollowsTheSlopes) {
    const HeadingCase& c = GetParam();
    auto w = walkAt(100, 100, {{0, 0}, {100 + c.dx, 100 - c.dy}});
    w.faceAir();
    EXPECT_EQ(w.heading, c.frame);
}

// The slope dy / dx picks the frame within the right or left half. 20 / 50 = 0.4 counts as flat,
// 10 / 20 = 0.5 is already diagonal, and 30 / 10 = 3 is steep. dx = 0 is handled with the left
// half, where a large positive slope means down; that is why straight up yields 2, and why the
// undefined slope ends on that half's down-left frame, 3.
INSTANTIATE_TEST_SUITE_P(
    Table, DispatchAirHeading,
    ::testing::Values(
        HeadingCase{"right_flat", 50, 0, 8}, HeadingCase{"right_shallow", 50, 20, 8},
        HeadingCase{"right_slope_two_is_diagonal", 20, 10, 7},
        HeadingCase{"right_up_diagonal", 10, 10, 7}, HeadingCase{"right_down_diagonal", 10, -10, 1},
        HeadingCase{"right_steep_up", 10, 30, 6}, HeadingCase{"right_steep_down", 10, -30, 2},
        HeadingCase{"left_flat", -50, 0, 4}, HeadingCase{"left_shallow", -50, -20, 4},
        HeadingCase{"left_slope_two_is_diagonal", -20, -10, 3},
        HeadingCase{"left_up_diagonal", -10, 10, 5}, HeadingCase{"left_down_diagonal", -10, -10, 3},
        HeadingCase{"left_steep_up", -10, 30, 6}, HeadingCase{"left_steep_down", -10, -30, 2},
        // dx = 0 divides by zero: up gives +inf and so frame 2, down -inf and 6.
        HeadingCase{"straight_up", 0, 30, 2}, HeadingCase{"straight_down", 0, -30, 6},
        // 0 / 0 fails every comparison.
        HeadingCase{"same_point", 0, 0, 3}),
    [](const auto& row) { return row.param.name; });

TEST_F(DispatchTest, NewUnitsFaceTheirFirstWaypoint) {
    auto source = addBase("base1", "ground", 2, 50, "us", 0.01, 100, 300);
    auto target = addBase("base2", "ground", 3, 50, "neutral", 0, 100, 100);
    route(source, target);
    // Without spread the target stays exactly above the source, dx = 0 and dy = 200. The ground
    // rule gives 6 for that, whereas the air rule would give 2, so this also shows which rule a
    // new ground unit uses.
    rng.script({0.5});
    ep->addWarriors(source, target, source->routeList[0].path);
    ASSERT_EQ(ep->playerUnits.size(), 1u);
    const Unit& u = ep->playerUnits[0];
    EXPECT_EQ(u.heading, march::Up);
    // The unit clip may be plain (one frame) or have its eight headings: the heading asked for
    // is frame 6 (up), clamped to what the clip has.
    const Clip* look = ep->unitLook(u);
    EXPECT_EQ(look->currentFrame(), std::min(6, look->totalFrames()));
}

}  // namespace
}  // namespace kelvorn::testing
