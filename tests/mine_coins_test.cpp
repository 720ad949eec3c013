// The mine coins' clock on its own: what each frame of its loop pays.
#include <gtest/gtest.h>

#include <vector>

#include "rules/mine_coins.h"

namespace kelvorn {
namespace {

using Pay = MineCoinClock::Pay;

TEST(MineCoinClock, StartsWithMoneyThenPaysIncomeTwiceALoopNeverStartingAgain) {
    MineCoinClock clock;
    EXPECT_FALSE(clock.started());
    EXPECT_EQ(clock.step(), Pay::StartingMoney);
    EXPECT_EQ(clock.frame(), 1);
    std::vector<int> incomeSteps;
    for (int t = 2; t <= 106 + 3 * 74; ++t) {
        const Pay pay = clock.step();
        ASSERT_NE(pay, Pay::StartingMoney) << "step " << t;
        EXPECT_NE(clock.frame(), 1) << "step " << t;
        EXPECT_LT(clock.frame(), MineCoinClock::Frames) << "step " << t;
        if (pay == Pay::TickOfIncome) incomeSteps.push_back(t);
    }
    EXPECT_EQ(incomeSteps, (std::vector<int>{33, 67, 107, 141, 181, 215, 255, 289}));
}

}  // namespace
}  // namespace kelvorn
