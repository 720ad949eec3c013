// One arrival's arithmetic over plain numbers: joins, strikes, the leader's shield, the half
// blow across types, and the capture of a base struck below zero.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "rules/arrival.h"

namespace kelvorn::combat {
namespace {

using Kind = Arrival::Kind;

// What goes in and everything that must come out. The count after the capture repeats the count
// after the blow when the base keeps its owner, and no row has the unit both lost and capturing.
struct ArrivalRow {
    std::string name;
    Arriving arriving;
    Kind kind;
    double taken;
    double afterBlow;
    bool unitLost;
    bool captured;
    double afterCapture;
};

void PrintTo(const ArrivalRow& r, std::ostream* os) {
    *os << r.name;
}

// Runs every row through a single call. The function works on plain values, so no episode, stage
// or clip is needed.
class ArrivalCases : public ::testing::TestWithParam<ArrivalRow> {};

TEST_P(ArrivalCases, GiveTheCountTheOwnerChangeAndWhatHappened) {
    const ArrivalRow& r = GetParam();
    const Arrival a = resolveArrival(r.arriving);
    EXPECT_EQ(a.kind, r.kind);
    EXPECT_DOUBLE_EQ(a.taken, r.taken);
    EXPECT_DOUBLE_EQ(a.afterBlow, r.afterBlow);
    EXPECT_EQ(a.unitLost, r.unitLost);
    EXPECT_EQ(a.captured, r.captured);
    EXPECT_DOUBLE_EQ(a.afterCapture, r.afterCapture);
}

// The inputs are the base's count, whether it is the unit's own side, whether the types match, and
// whether a leader defends it. A join adds 1, so -1.5 becomes -0.5, which is still below zero and
// changes hands with 1.5. A strike takes 1, or 0.5 across types: 0.25 becomes -0.25, and the new
// owner starts with 1.25. Exactly zero is not below zero, so a base of 1 struck once stays with
// its owner and the unit is lost.
INSTANTIATE_TEST_SUITE_P(
    Arrivals, ArrivalCases,
    ::testing::Values(
        ArrivalRow{"JoinsItsOwnBase", {5, true, true, false}, Kind::Joined, 0, 6, false, false, 6},
        ArrivalRow{"ALeaderJoinsLikeAnyOther",
                   {5, true, false, true},
                   Kind::Joined,
                   0,
                   6,
                   false,
                   false,
                   6},
        ArrivalRow{"JoinBelowMinusOneStillChangesHands",
                   {-1.5, true, true, false},
                   Kind::Joined,
                   0,
                   -0.5,
                   false,
                   true,
                   1.5},
        ArrivalRow{
            "StrikesOneOfTheSameType", {5, false, true, false}, Kind::Struck, 1, 4, true, false, 4},
        ArrivalRow{"StrikesHalfAcrossTypes",
                   {5, false, false, false},
                   Kind::Struck,
                   0.5,
                   4.5,
                   true,
                   false,
                   4.5},
        ArrivalRow{"StrikeToExactlyZeroKeepsTheBase",
                   {1, false, true, false},
                   Kind::Struck,
                   1,
                   0,
                   true,
                   false,
                   0},
        ArrivalRow{"StrikeBelowZeroTakesTheBase",
                   {0, false, true, false},
                   Kind::Struck,
                   1,
                   -1,
                   false,
                   true,
                   2},
        ArrivalRow{"HalfBlowBelowZeroTakesTheBase",
                   {0.25, false, false, false},
                   Kind::Struck,
                   0.5,
                   -0.25,
                   false,
                   true,
                   1.25},
        ArrivalRow{"TheShieldStopsALeadersBlow",
                   {0, false, true, true},
                   Kind::Shielded,
                   0,
                   0,
                   true,
                   false,
                   0},
        ArrivalRow{"AShieldedBaseAlreadyBelowZeroChangesHands",
                   {-0.5, false, true, true},
                   Kind::Shielded,
                   0,
                   -0.5,
                   false,
                   true,
                   1.5}),
    [](const ::testing::TestParamInfo<ArrivalRow>& p) { return p.param.name; });

// The result is one minus the count, which must be negative here: -7.25 gives 7.25 of excess plus
// the unit itself, 8.25.
TEST(WarriorsAfterCapture, TheExcessOfTheBlowPlusTheUnitThatTookIt) {
    EXPECT_DOUBLE_EQ(warriorsAfterCapture(-1), 2);
    EXPECT_DOUBLE_EQ(warriorsAfterCapture(-0.5), 1.5);
    EXPECT_DOUBLE_EQ(warriorsAfterCapture(-7.25), 8.25);
}

// A count that is not a number neither loses the unit nor changes hands, as the comparisons of
// the strike have it.
TEST(ArrivalCases, ANaNCountNeitherLosesTheUnitNorChangesHands) {
    // Every ordered comparison with NaN is false. The two flags must therefore come from two
    // separate comparisons; if one were simply the opposite of the other, one of them would be
    // true here.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Arrival a = resolveArrival({nan, false, true, false});
    EXPECT_TRUE(std::isnan(a.afterBlow));
    EXPECT_FALSE(a.unitLost);
    EXPECT_FALSE(a.captured);
}

}  // namespace
}  // namespace kelvorn::combat
