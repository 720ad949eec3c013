// The nine easings at their key points, against values worked out from the equations by hand.
#include "platform/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kelvorn {
namespace {

struct EaseCase {
    const char* name;
    Ease ease;
    std::array<double, 5> expected;  // at t = 0, 0.25, 0.5, 0.75, 1
};

constexpr std::array<double, 5> Points{0, 0.25, 0.5, 0.75, 1};

class EasingTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTable, MatchesTheEquationAtKeyPoints) {
    const EaseCase& c = GetParam();
    for (std::size_t i = 0; i < Points.size(); ++i) {
        EXPECT_NEAR(applyEase(c.ease, Points[i]), c.expected[i], 1e-12) << "t = " << Points[i];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Easing, EasingTable,
    ::testing::Values(
        EaseCase{"Linear", Ease::Linear, {0, 0.25, 0.5, 0.75, 1}},
        EaseCase{"QuadIn", Ease::QuadIn, {0, 0.0625, 0.25, 0.5625, 1}},
        EaseCase{"QuadOut", Ease::QuadOut, {0, 0.4375, 0.75, 0.9375, 1}},
        EaseCase{"QuadInOut", Ease::QuadInOut, {0, 0.125, 0.5, 0.875, 1}},
        // Back dips below 0 before it starts (in) or overshoots 1 before it settles (out).
        EaseCase{"BackIn", Ease::BackIn, {0, -0.0641365625, -0.0876975, 0.1825903125, 1}},
        EaseCase{"BackOut", Ease::BackOut, {0, 0.8174096875, 1.0876975, 1.0641365625, 1}},
        EaseCase{"CircIn",
                 Ease::CircIn,
                 {0, 0.031754163448145745, 0.1339745962155614, 0.3385621722338523, 1}},
        EaseCase{"CircOut",
                 Ease::CircOut,
                 {0, 0.6614378277661477, 0.8660254037844386, 0.9682458365518543, 1}},
        // Circular out over the first half, in over the second: quick at both ends.
        EaseCase{
            "CircOutIn", Ease::CircOutIn, {0, 0.4330127018922193, 0.5, 0.5669872981077807, 1}}),
    [](const ::testing::TestParamInfo<EaseCase>& row) { return std::string(row.param.name); });

// The polynomial easings are usable in constant expressions.
static_assert(easing::quadOut(0.5) == 0.75);
static_assert(easing::quadInOut(0.25) == 0.125);

}  // namespace
}  // namespace kelvorn
