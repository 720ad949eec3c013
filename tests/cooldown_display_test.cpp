// What an ability button says while it charges: its `cooldownText` counts the seconds left down
// to its last second and hides once the button is charged (and while a tutorial keeps it
// locked); a click the button refuses shakes it besides the error cue.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ability_fixture.h"

namespace kelvorn::testing {
namespace {

class CooldownDisplay : public AbilityFixture, public ::testing::WithParamInterface<Ability> {
protected:
    Clip* text(Ability a) const { return button(a)->getChildByName("cooldownText"); }
};

TEST_P(CooldownDisplay, TheSecondsLeftCountDownToHiddenWhenCharged) {
    const Ability a = GetParam();
    startLevel();
    ASSERT_NE(text(a), nullptr);
    EXPECT_TRUE(text(a)->text.has_value()) << "a text field";
    EXPECT_FALSE(text(a)->mouseEnabled);
    tick();
    const double full = max(a);
    ASSERT_TRUE(text(a)->visible);
    EXPECT_EQ(text(a)->text.value_or(""),
              std::to_string(static_cast<long long>(std::ceil((full - 1) / 30))));
    // Count down through the whole cooldown, one tick at a time: never up, never below 1.
    long long last = std::stoll(*text(a)->text);
    int ticks = 1;
    while (!showsCharged(a) && ticks < 5000) {
        tick();
        ++ticks;
        if (showsCharged(a)) break;
        ASSERT_TRUE(text(a)->visible) << "tick " << ticks;
        const long long now = std::stoll(*text(a)->text);
        EXPECT_LE(now, last);
        EXPECT_GE(now, 1);
        last = now;
    }
    EXPECT_EQ(last, 1) << "its last second shows 1";
    EXPECT_TRUE(showsCharged(a));
    EXPECT_FALSE(text(a)->visible) << "hidden once charged";

    // Armed and then applied or cancelled, it stays hidden while the button is charged, and
    // shows again from the whole cooldown once the ability is used.
    arm(a);
    tick();
    EXPECT_FALSE(text(a)->visible);
    press(a);  // cancel
    EXPECT_FALSE(text(a)->visible);
    cur(a) = 0;
    tick();
    EXPECT_TRUE(text(a)->visible);
}

TEST_P(CooldownDisplay, ALockedButtonShowsNoCount) {
    const Ability a = GetParam();
    startLevel();
    max(a) = Episode::LockedMaxTime;  // as on the tutorial levels
    cur(a) = 0;
    tick();
    EXPECT_FALSE(showsCharged(a));
    EXPECT_FALSE(text(a)->visible);
}

TEST_P(CooldownDisplay, ARefusedClickShakesTheButtonBesidesTheCue) {
    const Ability a = GetParam();
    startLevel();
    tick();
    cues();
    ep->money = 10000;
    press(a);  // not charged yet
    EXPECT_FALSE(armed(a));
    EXPECT_EQ(count(cues(), "errorSnd"), 1);
    Clip* b = button(a);
    const double x = b->x, y = b->y;
    double turned = 0;
    for (int i = 0; i < 12; ++i) {
        tick();
        turned = std::max(turned, std::abs(b->rotation));
        EXPECT_DOUBLE_EQ(b->x, x) << "it shakes in place";
        EXPECT_DOUBLE_EQ(b->y, y);
    }
    EXPECT_GT(turned, 3) << "the shake shows";
    EXPECT_DOUBLE_EQ(b->rotation, 0) << "upright again";
    EXPECT_EQ(b->getChildByName("shake"), nullptr);

    // Too little money refuses too, and shakes the same way.
    charge(a);
    ep->money = 0;
    press(a);
    tick();
    EXPECT_NE(b->rotation, 0);
    tick(12);
    EXPECT_DOUBLE_EQ(b->rotation, 0);
}

INSTANTIATE_TEST_SUITE_P(Abilities, CooldownDisplay, ::testing::ValuesIn(AllAbilities),
                         [](const ::testing::TestParamInfo<Ability>& row) {
                             return abilityName(row.param);
                         });

}  // namespace
}  // namespace kelvorn::testing
