// The opponents' ladder over plain base records: which base sends to which, in which order, and
// what the sends leave at the source.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/opponent_turn.h"

namespace kelvorn::opponents {
namespace {

constexpr auto Us = OwnerId::Us;
constexpr auto Neutral = OwnerId::Neutral;
constexpr auto Enemy1 = OwnerId::Enemy1;
constexpr auto Enemy2 = OwnerId::Enemy2;
constexpr auto Ground = BaseKind::Ground;
constexpr auto Air = BaseKind::Air;

// Routes start empty and are added by `routes` once the list is complete. An owner of std::nullopt
// is a base that belongs to nobody.
BaseView base(std::string name, std::optional<OwnerId> owner, BaseKind kind, double warriors,
              double cap = 50) {
    BaseView b;
    b.name = std::move(name);
    b.owner = owner;
    b.kind = kind;
    b.warriors = warriors;
    b.cap = cap;
    return b;
}

// Routes from `from` to each listed base, named after it.
void routes(std::vector<BaseView>& bases, std::size_t from, const std::vector<std::size_t>& to) {
    // A name and its end share one index in two parallel lists, so both are appended together.
    // Each `t` must already be an index into `bases`, since the name is read from that entry.
    for (std::size_t t : to) {
        bases[from].routeNames.push_back(bases[t].name);
        bases[from].routeEnds.emplace_back(t);
    }
}

// The number that leaves is the count minus one, with any fraction rounded up and never below
// zero: 5.5 sends five and keeps 0.5, 2.25 sends two and keeps 0.25. Counts of one or less send
// nobody and come back unchanged.
TEST(WarriorsLeftAfterSend, OneUnitLeavesPerWarriorAboveTheLastHalvesRoundedUp) {
    struct Row {
        double warriors, left;
    };
    for (const Row& r : std::vector<Row>{
             {10, 1}, {1, 1}, {0.5, 0.5}, {0, 0}, {-3, -3}, {5.5, 0.5}, {2.25, 0.25}, {1.5, 0.5}}) {
        EXPECT_DOUBLE_EQ(warriorsLeftAfterSend(r.warriors), r.left) << r.warriors;
    }
}

// One position seen from a single opponent base. Indices in `sentTo` are one higher than positions
// in `targets`, because the source takes entry 0: {2} means the second target.
struct LadderRow {
    std::string name;
    BaseKind sourceKind;
    double warriors;
    double cap;
    std::vector<BaseView> targets;    // the source is entry 0, these follow
    std::vector<std::size_t> sentTo;  // indices into the whole list, in order of sending
};

void PrintTo(const LadderRow& r, std::ostream* os) {
    *os << r.name;
}

class OpponentLadder : public ::testing::TestWithParam<LadderRow> {};

TEST_P(OpponentLadder, SendsToTheTargetsItsRungAccepts) {
    const LadderRow& r = GetParam();
    std::vector<BaseView> bases{base("src", Enemy1, r.sourceKind, r.warriors, r.cap)};
    std::vector<std::size_t> all;
    for (const BaseView& t : r.targets) {
        all.push_back(bases.size());
        bases.push_back(t);
    }
    // A ground base picks among its route ends, so routes are laid to all targets in list order,
    // which also fixes the order of sending. An air source gets none: its rows show that it picks
    // from the base list itself.
    if (r.sourceKind == Ground) routes(bases, 0, all);

    const Turn turn = decideTurn(bases);

    std::vector<std::size_t> sentTo;
    for (const Send& s : turn.sends) {
        EXPECT_EQ(s.from, 0u);
        EXPECT_EQ(s.air, r.sourceKind == Air);
        sentTo.push_back(s.to);
    }
    EXPECT_EQ(sentTo, r.sentTo);
    EXPECT_EQ(turn.actor.has_value(), !r.sentTo.empty());
}

// Ground needs a margin of more than two: 10 against 7 passes, 10 against 8 does not. With a cap
// of 50 the strong rung begins above 25 + 2, so 27 sends nothing and 27.5 does. That rung is not
// tested again with the count left: 30 warriors drop to 1 after the first send, yet the second
// player base is still a target. For air, 10 against an air base of 9 misses the first rung but
// passes the later one for a weaker player base.
INSTANTIATE_TEST_SUITE_P(
    Rungs, OpponentLadder,
    ::testing::Values(
        LadderRow{
            "GroundOutnumbersPlayerByMoreThanTwo", Ground, 10, 50, {base("a", Us, Ground, 7)}, {1}},
        LadderRow{"GroundByExactlyTwoIsNotEnough", Ground, 10, 50, {base("a", Us, Ground, 8)}, {}},
        LadderRow{"GroundPrefersPlayerOverEarlierNeutral",
                  Ground,
                  10,
                  50,
                  {base("n", Neutral, Ground, 1), base("a", Us, Ground, 2)},
                  {2}},
        LadderRow{"GroundTakesNeutralWhenNoPlayerIsWeak",
                  Ground,
                  10,
                  50,
                  {base("a", Us, Ground, 9), base("n", Neutral, Ground, 3)},
                  {2}},
        // After the first send one warrior is left: the second player base no longer qualifies.
        LadderRow{"GroundSecondTargetTestedWithTheCountLeft",
                  Ground,
                  10,
                  50,
                  {base("a", Us, Ground, 1), base("b", Us, Ground, 1)},
                  {1}},
        // A base past half its cap wears down every player base of the rung, in route order.
        LadderRow{
            "GroundStrongWearsDownEveryPlayerBase",
            Ground,
            30,
            50,
            {base("a", Us, Ground, 40), base("n", Neutral, Ground, 29), base("b", Us, Ground, 45)},
            {1, 3}},
        LadderRow{"GroundStrongOnlyPastHalfTheCapPlusTwo",
                  Ground,
                  27,
                  50,
                  {base("a", Us, Ground, 40)},
                  {}},
        LadderRow{
            "GroundJustPastHalfTheCapPlusTwo", Ground, 27.5, 50, {base("a", Us, Ground, 40)}, {1}},
        LadderRow{"GroundIgnoresOtherOpponents",
                  Ground,
                  10,
                  50,
                  {base("e", Enemy2, Ground, 0), base("x", std::nullopt, Ground, 0)},
                  {}},
        LadderRow{"AirTakesPlayerAirBaseOutnumberedByMoreThanOne",
                  Air,
                  10,
                  50,
                  {base("g", Us, Ground, 1), base("a", Us, Air, 8)},
                  {2}},
        LadderRow{"AirPlayerAirBaseByExactlyOneFallsToLaterRung",
                  Air,
                  10,
                  50,
                  {base("a", Us, Air, 9)},
                  {1}},
        LadderRow{"AirNeutralAirBaseBeforeAnyPlayerGroundBase",
                  Air,
                  10,
                  50,
                  {base("g", Us, Ground, 1), base("n", Neutral, Air, 9)},
                  {2}},
        LadderRow{"AirAnyPlayerBaseBeforeAnyNeutralBase",
                  Air,
                  10,
                  50,
                  {base("n", Neutral, Ground, 1), base("g", Us, Ground, 9)},
                  {2}},
        LadderRow{"AirNothingWeakerAndNotStrong",
                  Air,
                  10,
                  50,
                  {base("g", Us, Ground, 10), base("n", Neutral, Ground, 12)},
                  {}},
        LadderRow{"AirStrongWearsDownPlayerBases",
                  Air,
                  30,
                  50,
                  {base("g", Us, Ground, 40), base("h", Us, Air, 41)},
                  {1, 2}}),
    [](const ::testing::TestParamInfo<LadderRow>& p) { return p.param.name; });

// The weak base is asked first, but 2 against 1 is a margin of only one, so the turn passes on to
// entry 2, where 20 against 1 qualifies. Entry 3 would qualify too and gets no send.
TEST(OpponentTurn, FirstActingBaseEndsTheTurnAndOthersWait) {
    std::vector<BaseView> bases{base("p", Us, Ground, 1), base("weak", Enemy1, Ground, 2),
                                base("strong", Enemy2, Ground, 20),
                                base("late", Enemy1, Ground, 20)};
    routes(bases, 1, {0});
    routes(bases, 2, {0});
    routes(bases, 3, {0});
    const Turn turn = decideTurn(bases);
    EXPECT_EQ(turn.actor, 2u);
    EXPECT_EQ(turn.sends, (std::vector<Send>{{2, 0, false}}));
}

TEST(OpponentTurn, NoOpponentBasesNoTurn) {
    const Turn turn = decideTurn({base("p", Us, Ground, 1), base("n", Neutral, Air, 0)});
    EXPECT_FALSE(turn.actor);
    EXPECT_TRUE(turn.sends.empty());
}

TEST(OpponentTurn, ARouteEndingNowhereIsSkipped) {
    std::vector<BaseView> bases{base("src", Enemy1, Ground, 10), base("a", Us, Ground, 1)};
    bases[0].routeNames = {"gone", "a"};
    // The empty end keeps its slot so that "a" still pairs with index 1; the ladder has to pass
    // over it before it looks up a base.
    bases[0].routeEnds = {std::nullopt, 1};
    EXPECT_EQ(decideTurn(bases).sends, (std::vector<Send>{{0, 1, false}}));
}

// A rung that picks a destination no route is named after takes the turn without a send.
TEST(OpponentTurn, ARungWithoutANamedRouteActsWithoutSending) {
    std::vector<BaseView> bases{base("src", Enemy1, Ground, 10), base("a", Us, Ground, 1),
                                base("late", Enemy2, Ground, 10)};
    // Filled by hand because `routes` would name the route "a". The rung chooses through
    // `routeEnds` and finds base 1 with a margin of 9, but the send looks for a route with that
    // base's name, and "elsewhere" does not match.
    bases[0].routeNames = {"elsewhere"};
    bases[0].routeEnds = {1};
    // The later base has a proper route and enough margin, so it would send if the turn were
    // passed on; the empty list of sends shows that it was not.
    routes(bases, 2, {1});
    const Turn turn = decideTurn(bases);
    EXPECT_EQ(turn.actor, 0u);
    EXPECT_TRUE(turn.sends.empty());
}

}  // namespace
}  // namespace kelvorn::opponents
