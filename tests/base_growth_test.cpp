// A base's growth per frame and the sides' beaten test, over plain numbers.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "rules/base_growth.h"
#include "rules/level_outcome.h"

namespace kelvorn {
namespace {

using growth::Side;

struct GrowthRow {
    std::string name;
    growth::Growing base;
    double growthFactor;
    double after;
};

void PrintTo(const GrowthRow& r, std::ostream* os) {
    *os << r.name;
}

class BaseGrowth : public ::testing::TestWithParam<GrowthRow> {};

TEST_P(BaseGrowth, OneFrame) {
    const GrowthRow& r = GetParam();
    // Bit for bit: the replies of the console print counts in full precision.
    EXPECT_EQ(growth::grownWarriors(r.base, r.growthFactor), r.after);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, BaseGrowth,
    ::testing::Values(
        GrowthRow{"PlayerGrowsByIncrementTimesFactor", {10, 50, 0.25, Side::Player}, 2, 10.5},
        GrowthRow{"OpponentGrowsSlower", {10, 50, 0.25, Side::Opponent}, 2, 10 + 0.25 * 2 * 0.9},
        GrowthRow{"NeutralNeverGrows", {10, 50, 0.25, Side::Nobody}, 2, 10},
        GrowthRow{"AtTheCapStops", {50, 50, 0.25, Side::Player}, 1, 50},
        GrowthRow{"AboveTheCapStaysAbove", {60, 50, 0.25, Side::Opponent}, 1, 60},
        // The last step below the cap may pass it: the count is not clamped.
        GrowthRow{"JustBelowTheCapOvershoots", {49.9, 50, 0.25, Side::Player}, 1, 49.9 + 0.25},
        GrowthRow{"AMineDoesNotGrow", {3, 50, 0, Side::Player}, 1.5, 3},
        GrowthRow{"BelowZeroGrowsBackUp", {-0.5, 50, 0.25, Side::Player}, 1, -0.25}),
    [](const ::testing::TestParamInfo<GrowthRow>& p) { return p.param.name; });

// The factors multiply in the order the level always had: increment, level factor, the
// opponents' share; a different order rounds differently.
TEST(BaseGrowthOrder, FactorsMultiplyLeftToRight) {
    const double increment = 0.1, factor = 1.3;
    const double expected = 7.0 + increment * factor * growth::OpponentGrowthFactor;
    EXPECT_EQ(growth::grownWarriors({7.0, 50, increment, Side::Opponent}, factor), expected);
}

TEST(SideBeaten, NoBaseAndAtMostOneUnitInFlight) {
    struct Row {
        bool anyBase;
        std::size_t units;
        bool beaten;
    };
    for (const Row& r : {Row{false, 0, true}, Row{false, 1, true}, Row{false, 2, false},
                         Row{true, 0, false}, Row{true, 5, false}}) {
        EXPECT_EQ(outcome::sideBeaten(r.anyBase, r.units), r.beaten) << r.anyBase << " " << r.units;
    }
}

}  // namespace
}  // namespace kelvorn
