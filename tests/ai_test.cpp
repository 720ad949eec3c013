// The opponents: both ladders rung by rung, one acting base per turn, and the turn timer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace kelvorn::testing {
namespace {

// Numbers the bases itself because the episode's map is keyed by name: a second base of the same
// name would replace the first instead of standing beside it. Registration order matters too,
// since the opponents' turn visits the bases in that order.
class AITest : public BattleFixture {
protected:
    std::string nextName() { return "base" + std::to_string(++bases_); }

    // Which base every opponent unit marches to; null when there are none or they disagree.
    BasePtr commonTarget() const {
        BasePtr target;
        for (const auto& u : ep->opponentUnits) {
            if (target && u.target != target) return nullptr;
            target = u.target;
        }
        return target;
    }

private:
    int bases_ = 0;
};

struct Candidate {
    std::string who;
    std::string type;
    double count;
};

// One opponent base facing a list of candidates. The warriors and the cap belong to the opponent
// base; the candidates all get a cap of 50. The ratio of the first two decides the later rungs: 10
// of 12 is past half the cap, while 10 of 20 is exactly half and does not count as past it.
struct LadderCase {
    std::string name;
    double warriors;
    double cap;
    std::vector<Candidate> candidates;
    int target;  // index of the candidate that gets the force, -1 for none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in its
// messages, where it would otherwise dump the bytes of the struct.
void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << c.name;
}

// Sets up an opponent base of the given type and its candidates, makes one turn and checks who
// received the force.
class AILadder : public AITest, public ::testing::WithParamInterface<LadderCase> {
protected:
    void run(const std::string& sourceType) {
        const LadderCase& c = GetParam();
        auto source = addBase(nextName(), sourceType, c.warriors, c.cap, "enemy1", 0.01, 400, 300);
        std::vector<BasePtr> candidates;
        for (std::size_t i = 0; i < c.candidates.size(); ++i) {
            const Candidate& k = c.candidates[i];
            // Neutral candidates are given no increment, the others the usual 0.01. The x
            // positions step by 60, so the bases stand at 100, 160, 220 and so on.
            auto b = addBase(nextName(), k.type, k.count, 50, k.who, k.who == "neutral" ? 0 : 0.01,
                             100 + 60 * static_cast<double>(i), 100);
            // A ground base reaches only what its routes lead to, so each candidate gets a route,
            // added in table order; that order decides between two equal matches. An air source
            // gets no routes and must still find its target.
            if (sourceType == "ground") route(source, b, {marker(300, 200)});
            candidates.push_back(b);
        }

        // The turn is called directly and not through the timer. No frame passes, so no growth
        // disturbs the exact counts compared below.
        const bool acted = ep->opponentsTurn();

        if (c.target < 0) {
            EXPECT_TRUE(ep->opponentUnits.empty());
            EXPECT_DOUBLE_EQ(source->warriorCount, c.warriors);
            EXPECT_FALSE(acted);
            return;
        }
        // The force is the count less one, rounded up: 10 warriors send 9 and keep 1, and 6 send
        // 5. A fractional 5.5 would send 5 and keep 0.5, so less than one warrior can stay behind.
        const auto sent = static_cast<std::size_t>(std::ceil(c.warriors - 1));
        EXPECT_EQ(ep->opponentUnits.size(), sent);
        EXPECT_EQ(commonTarget(), candidates.at(static_cast<std::size_t>(c.target)));
        EXPECT_DOUBLE_EQ(source->warriorCount, c.warriors - static_cast<double>(sent));
        EXPECT_TRUE(acted);
    }
};

class AIGroundLadder : public AILadder {};

TEST_P(AIGroundLadder, PicksTheFirstRungThatMatches) {
    run("ground");
}

// On the first rung a source of 10 goes for a player base of 7 but not for one of 8. With a cap of
// 12 the same 10 are past half the cap, and the third rung attacks the 8 after all. A source of 5
// with a cap of 20 satisfies neither and waits. In the last two rows the only candidate is empty,
// so nothing but its owner can keep it from being chosen.
INSTANTIATE_TEST_SUITE_P(
    Table, AIGroundLadder,
    ::testing::Values(
        LadderCase{"rung1_player_base_7_against_10", 10, 20, {{"us", "ground", 7}}, 0},
        LadderCase{"rung1_fails_at_8_and_half_cap_not_passed", 10, 20, {{"us", "ground", 8}}, -1},
        LadderCase{"rung3_past_half_cap_attacks_8_anyway", 10, 12, {{"us", "ground", 8}}, 0},
        LadderCase{"weak_base_beside_stronger_waits",
                   5,
                   20,
                   {{"us", "ground", 8}, {"neutral", "ground", 9}},
                   -1},
        LadderCase{"rung1_player_before_weaker_neutral",
                   10,
                   20,
                   {{"neutral", "ground", 1}, {"us", "ground", 7}},
                   1},
        LadderCase{"rung2_neutral_when_no_player_base_is_weak",
                   10,
                   30,
                   {{"us", "ground", 9}, {"neutral", "ground", 5}},
                   1},
        LadderCase{"rung3_player_before_rung4_neutral",
                   10,
                   12,
                   {{"neutral", "ground", 9}, {"us", "ground", 9}},
                   1},
        LadderCase{"rung4_neutral_worn_down", 10, 12, {{"neutral", "ground", 30}}, 0},
        LadderCase{"first_match_in_route_order_gets_the_force",
                   10,
                   40,
                   {{"us", "ground", 2}, {"us", "ground", 3}},
                   0},
        LadderCase{"never_the_other_opponent", 10, 12, {{"enemy2", "ground", 0}}, -1},
        LadderCase{"never_its_own_bases", 10, 12, {{"enemy1", "ground", 0}}, -1}),
    [](const auto& row) { return row.param.name; });

// A fixture of its own, so that this table is instantiated for the air ladder alone; the ground
// rows expect other margins and rungs.
class AIAirLadder : public AILadder {};

TEST_P(AIAirLadder, PicksTheFirstRungThatMatches) {
    run("air");
}

// The type of the target matters on the first two rungs only. A source of 6 takes a player air
// base of 4 on rung one, but one of 5 has to wait for rung three, after any neutral air base.
// Rungs five and six need the source past half its cap, as 10 of 12 is, and then even a base of 20
// is attacked.
INSTANTIATE_TEST_SUITE_P(
    Table, AIAirLadder,
    ::testing::Values(
        LadderCase{"rung1_player_air_4_against_6", 6, 20, {{"us", "air", 4}}, 0},
        LadderCase{"rung1_needs_a_margin_then_rung3_takes_it",
                   6,
                   20,
                   {{"us", "air", 5}, {"neutral", "ground", 3}},
                   0},
        LadderCase{"rung2_neutral_air_before_any_ground",
                   6,
                   20,
                   {{"us", "ground", 3}, {"us", "air", 5}, {"neutral", "air", 5}},
                   2},
        LadderCase{"rung3_player_any_type_before_neutral",
                   6,
                   20,
                   {{"neutral", "ground", 1}, {"us", "ground", 5}},
                   1},
        LadderCase{
            "rung4_neutral_any_type", 6, 20, {{"us", "ground", 7}, {"neutral", "ground", 5}}, 1},
        LadderCase{"rung5_wears_down_a_player_base",
                   10,
                   12,
                   {{"neutral", "ground", 20}, {"us", "ground", 20}},
                   1},
        LadderCase{"rung6_wears_down_a_neutral_base", 10, 12, {{"neutral", "ground", 20}}, 0},
        LadderCase{"weak_base_waits", 5, 20, {{"us", "ground", 20}}, -1},
        LadderCase{"never_opponents", 10, 12, {{"enemy2", "air", 0}, {"enemy1", "air", 0}}, -1}),
    [](const auto& row) { return row.param.name; });

// --- one acting base per turn ---------------------------------------------------------------

struct Source {
    std::string who;
    std::string type;
    double warriors;
    bool brokenRoute = false;  // its route ends at a marker, not at a base
};

struct TurnCase {
    std::string name;
    std::vector<Source> sources;
    // One flag for each source, in the same order; the test indexes both lists together, so they
    // must be equally long.
    std::vector<bool> acted;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class AIOneBasePerTurn : public AITest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(AIOneBasePerTurn, OnlyTheFirstAbleBaseActs) {
    const TurnCase& c = GetParam();
    // Three warriors are few enough for a source of 10 to attack on its first rung. A source of 4
    // with the cap of 20 has too small a lead and is not past half its cap, so it cannot act.
    auto player = addBase(nextName(), "ground", 3, 50, "us", 0.01, 100, 100);
    std::vector<BasePtr> sources;
    for (std::size_t i = 0; i < c.sources.size(); ++i) {
        const Source& s = c.sources[i];
        auto b = addBase(nextName(), s.type, s.warriors, 20, s.who, 0.01,
                         300 + 100 * static_cast<double>(i), 300);
        if (s.brokenRoute) {
            // The route carries the player base's name, yet its path stops at a marker. The base
            // must be passed over, which shows that the last clip decides where a route leads and
            // not the name.
            Route r;
            r.name = player->baseName;
            r.path = {b->sceneClip, marker(200, 200)};
            b->routeList.push_back(r);
        } else {
            route(b, player);
        }
        sources.push_back(b);
    }

    ep->opponentsTurn();

    for (std::size_t i = 0; i < sources.size(); ++i) {
        // Any change of the count means that the base sent a force. The exact comparison works
        // because no frame runs between the setup and this check.
        EXPECT_EQ(sources[i]->warriorCount != c.sources[i].warriors, c.acted[i]) << "source " << i;
    }
    // The units only set out during the turn; none has arrived yet to strike the player's base.
    EXPECT_DOUBLE_EQ(player->warriorCount, 3);
}

// Both opponents share a single turn, and the order of registration decides who gets it, whatever
// the owner or type. In the third row the second opponent's air base comes first and uses up the
// turn.
INSTANTIATE_TEST_SUITE_P(
    Table, AIOneBasePerTurn,
    ::testing::Values(
        TurnCase{"both_able_only_the_first_acts",
                 {{"enemy1", "ground", 10}, {"enemy2", "ground", 10}},
                 {true, false}},
        TurnCase{"first_unable_so_the_second_acts",
                 {{"enemy1", "ground", 4}, {"enemy2", "ground", 10}},
                 {false, true}},
        TurnCase{"an_air_base_first_acts_alone",
                 {{"enemy2", "air", 10}, {"enemy1", "ground", 10}},
                 {true, false}},
        TurnCase{"a_route_to_no_base_is_passed_over",
                 {{"enemy1", "ground", 10, true}, {"enemy2", "ground", 10}},
                 {false, true}},
        TurnCase{"neutral_and_player_bases_never_act",
                 {{"neutral", "ground", 10}, {"us", "ground", 10}, {"enemy1", "ground", 10}},
                 {false, false, true}}),
    [](const auto& row) { return row.param.name; });

TEST_F(AITest, ARouteEndsAtTheLastBaseWithItsLastClip) {
    auto source = addBase(nextName(), "ground", 10, 50, "enemy1", 0.01, 300, 300);
    auto first = addBase(nextName(), "ground", 3, 50, "us", 0.01, 100, 100);
    // A second record with the same clip, put straight into the map so that registration does not
    // touch the clip again. The route's last clip now matches two bases, at places 1 and 2, and
    // the later one must win.
    auto twin = std::make_shared<LocalBase>();
    twin->baseName = "twin";
    twin->sceneClip = first->sceneClip;
    ep->baseMap.insert(twin);
    route(source, first);
    Route toMarker;
    toMarker.name = first->baseName;
    toMarker.path = {source->sceneClip, marker(50, 50)};
    source->routeList.push_back(toMarker);
    Route endless;
    endless.name = first->baseName;
    endless.path = {source->sceneClip, nullptr};
    source->routeList.push_back(endless);
    source->routeList.push_back(Route{first->baseName, {}});

    std::vector<BasePtr> records;
    // The call fills the records in visiting order, and the route ends are indexes into that list:
    // the source is 0, the first base 1 and the twin 2.
    const auto view = ep->opponentsView(records);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2], twin);
    const auto& ends = view[0].routeEnds;
    ASSERT_EQ(ends.size(), 4u);
    EXPECT_EQ(ends[0], std::optional<std::size_t>(2));  // the twin, visited last
    EXPECT_EQ(ends[1], std::nullopt);                   // a marker is no base
    EXPECT_EQ(ends[2], std::nullopt);                   // nor is a missing clip
    EXPECT_EQ(ends[3], std::nullopt);                   // nor is an empty route
}

// --- the turn timer -------------------------------------------------------------------------

// The timer makes each turn over its own episode.
class AITimer : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        player = addBase("base1", "ground", 3, 50, "us", 0.01, 100, 100);
        opponent = addBase("base2", "ground", 10, 50, "enemy1", 0.01, 400, 100);
        route(opponent, player);
    }

    // Turns made so far: each one sends 9 from the refilled opponent base.
    std::size_t turns() {
        const std::size_t n = ep->opponentUnits.size() / 9;
        // The refill makes the next turn possible: after sending, the base has too few warriors
        // left to act again. The result is therefore right only when this is called between one
        // turn and the next.
        opponent->warriorCount = 10;
        return n;
    }

    BasePtr player, opponent;
};

TEST_F(AITimer, FirstTurnComesOnePeriodAfterTheStart) {
    ep->startOpponentTimer(2);
    tick(59);
    EXPECT_EQ(turns(), 0u);
    tick(1);
    EXPECT_EQ(turns(), 1u);
    tick(59);
    EXPECT_EQ(turns(), 1u);
    tick(1);
    EXPECT_EQ(turns(), 2u);
}

// The frames, at 30 a second: the first start would be due at frame 90, and the restart at frame
// 30 moves the turn to frame 120. The 8 passed to the restart is ignored because the period is
// already fixed at 3.
TEST_F(AITimer, TheFirstStartFixesThePeriodAndALaterStartReplacesThePendingTurn) {
    ep->startOpponentTimer(3);
    tick(30);
    ep->startOpponentTimer(8);  // as a resume does: the level's period applies again
    EXPECT_DOUBLE_EQ(ep->opponentPeriod, 3);
    tick(60);
    EXPECT_EQ(turns(), 0u) << "the turn of the first start still came, at 3 s";
    tick(30);
    EXPECT_EQ(turns(), 1u);  // 3 s after the later start
    // One chain from here on: one turn every 3 s.
    tick(89);
    // The episode's own counter is read from here on, since it counts a turn even when the base
    // was not refilled and sends nobody.
    EXPECT_EQ(ep->opponentTurnsTaken(), 1u);
    tick(1);
    EXPECT_EQ(ep->opponentTurnsTaken(), 2u);
    tick(90);
    EXPECT_EQ(ep->opponentTurnsTaken(), 3u);
}

TEST_F(AITimer, CountsTurnsAndTheFramesToThePendingOne) {
    EXPECT_FALSE(ep->framesToNextOpponentTurn());
    ep->startOpponentTimer(2);
    EXPECT_EQ(ep->framesToNextOpponentTurn(), 60u);
    tick(59);
    EXPECT_EQ(ep->framesToNextOpponentTurn(), 1u);
    EXPECT_EQ(ep->opponentTurnsTaken(), 0u);
    tick(1);
    EXPECT_EQ(ep->opponentTurnsTaken(), 1u);
    EXPECT_EQ(ep->framesToNextOpponentTurn(), 60u);
    // A turn in which no base acts is a turn all the same.
    opponent->warriorCount = 1;
    tick(60);
    EXPECT_EQ(ep->opponentTurnsTaken(), 2u);
    // A turn due during a pause is none, and ends the chain.
    ep->levelPaused = true;
    tick(60);
    EXPECT_EQ(ep->opponentTurnsTaken(), 2u);
    EXPECT_FALSE(ep->framesToNextOpponentTurn());
    // A period that is no whole number of frames: due on the first frame past it.
    ep->levelPaused = false;
    // Zero clears the fixed period, so the next start can set a new one. 5.51 s are 165.3 frames,
    // hence due on frame 166.
    ep->opponentPeriod = 0;
    ep->startOpponentTimer(5.51);
    EXPECT_EQ(ep->framesToNextOpponentTurn(), 166u);
    tick(165);
    EXPECT_EQ(ep->opponentTurnsTaken(), 2u);
    tick(1);
    EXPECT_EQ(ep->opponentTurnsTaken(), 3u);
}

// Lifting the pause does not bring the lost turn back: 90 frames, three periods, pass without one.
// Only a new start sets the chain going again.
TEST_F(AITimer, ATurnDueDuringAPauseEndsTheChain) {
    ep->startOpponentTimer(1);
    ep->levelPaused = true;
    tick(30);
    EXPECT_FALSE(ep->opponentTurnCall.active());
    ep->levelPaused = false;
    tick(90);
    EXPECT_EQ(turns(), 0u);

    ep->startOpponentTimer(1);
    tick(30);
    EXPECT_EQ(turns(), 1u);
}

}  // namespace
}  // namespace kelvorn::testing
