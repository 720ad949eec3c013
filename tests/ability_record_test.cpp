// The ability record on its own: when a cooldown counts as charged (whole frames against a
// cooldown that the shop's factor may make fractional), the normal values of the sixth level on,
// and the console names of the four kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "rules/ability.h"

namespace kelvorn {
namespace {

struct ChargeCase {
    const char* name;
    double baseCooldown;
    double factor;
    double chargedAt;  // the first whole frame count that is charged
};

class AbilityCharge : public ::testing::TestWithParam<ChargeCase> {};

TEST_P(AbilityCharge, ChargedFromTheFirstWholeFrameAtOrPastTheCooldown) {
    const ChargeCase& c = GetParam();
    AbilityState a;
    a.baseCooldownMax = c.baseCooldown;
    a.setCooldownFactor(c.factor);
    int frames = 0;
    while (!a.charged() && frames < 5000) {
        a.countFrame();
        ++frames;
    }
    EXPECT_EQ(frames, c.chargedAt);
    EXPECT_EQ(a.cooldown, c.chargedAt);
    // Charged, the count stands still.
    a.countFrame();
    EXPECT_EQ(a.cooldown, c.chargedAt);
    // Used, it starts again from nothing and is not charged.
    a.restart();
    EXPECT_FALSE(a.charged());
}

INSTANTIATE_TEST_SUITE_P(Cooldowns, AbilityCharge,
                         ::testing::Values(ChargeCase{"WholeCatapult", 450, 1, 450},
                                           ChargeCase{"FractionalCatapult", 450, 0.95, 428},
                                           ChargeCase{"ShortCatapult", 450, 0.75, 338},
                                           ChargeCase{"FractionalBoom", 750, 0.85, 638},
                                           ChargeCase{"Reinforcements", 1200, 0.9, 1080}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(AbilityRecord, ACooldownOfNothingIsChargedAtOnce) {
    AbilityState a;
    EXPECT_TRUE(a.charged());
    a.cooldownMax = 1;
    EXPECT_FALSE(a.charged());
}

TEST(AbilityRecord, NormalValuesApplyTheShopFactorsToTheTerms) {
    Abilities all;
    all[AbilityKind::Bomber].cooldown = 77;
    all[AbilityKind::Bomber].putNormalValues(termsOf(AbilityKind::Bomber), 0.8, 0.75);
    EXPECT_DOUBLE_EQ(all[AbilityKind::Bomber].cooldownMax, 1050 * 0.8);
    EXPECT_DOUBLE_EQ(all[AbilityKind::Bomber].price, 75);
    EXPECT_EQ(all[AbilityKind::Bomber].cooldown, 0);
    // Each record starts from its own base cooldown; the others are untouched.
    EXPECT_DOUBLE_EQ(all[AbilityKind::Catapult].baseCooldownMax, 450);
    EXPECT_DOUBLE_EQ(all[AbilityKind::Reinforcements].baseCooldownMax, 1200);
    EXPECT_DOUBLE_EQ(all[AbilityKind::Catapult].cooldownMax, 0);
}

TEST(AbilityRecord, EveryKindGoesByItsConsoleName) {
    for (AbilityKind kind : AllAbilityKinds) {
        EXPECT_EQ(abilityNamed(abilityConsoleName(kind)), kind);
    }
    EXPECT_EQ(abilityConsoleName(AbilityKind::Boom), "boom");
    EXPECT_EQ(abilityNamed("reinforcements"), AbilityKind::Reinforcements);
    EXPECT_EQ(abilityNamed("Catapult"), std::nullopt);
    EXPECT_EQ(abilityNamed(""), std::nullopt);
}

}  // namespace
}  // namespace kelvorn
