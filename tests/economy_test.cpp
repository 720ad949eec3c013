// Money and the shared ability rules: values in force, income and mines, the counter, the
// cooldown display with its price tags, hiding on the early levels, arming, refusing, cancelling
// and applying.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ability_fixture.h"

namespace kelvorn {
namespace {

using testing::Ability;
using testing::AbilityFixture;
using testing::AllAbilities;

// Adds nothing to AbilityFixture. It is the common base of the suites below, so plain cases and
// parameter tables, which also mix in WithParamInterface, share helpers such as startLevel,
// charge, press and cues.
class EconomyTest : public AbilityFixture {};

// --- values in force ----------------------------------------------------------------------------

struct ValuesRow {
    const char* name;
    // Counted from 0, so 4 is the fifth level and 5 the sixth. The rows sit on both sides of that
    // step because the rules change there: below 5 the cooldown maximums are 1e7 and the prices
    // are doubled.
    unsigned level;
    double timeFactor, priceFactor;
    double catapultMax, boomMax, bomberMax, reinforcementsMax;
    double catapultPrice, boomPrice, bomberPrice, reinforcementsPrice;
    bool mouse;
};

class EconomyValues : public EconomyTest, public ::testing::WithParamInterface<ValuesRow> {};

// The factors and upgrade amounts go into the shell first and the episode is built afterwards, so
// the checks show what setupUpgrades carries over from the shell into a level.
TEST_P(EconomyValues, StartOfLevelPutsCooldownsAndPricesInForce) {
    const ValuesRow& row = GetParam();
    shell->selectedLevel = row.level;
    shell->bonusTimeKoef = row.timeFactor;
    shell->bonusMoneyKoef = row.priceFactor;
    shell->bombDamage = 7;
    shell->addPopulation = 4;
    shell->reinfAmount = 8;
    shell->moneyKoef = 30;
    // A new episode is used instead of the fixture's ep, and the level is not started, so no tick
    // can move a counter before the checks.
    auto fresh = std::make_shared<Episode>(services, EpisodeLinks{shell.get()});
    // A count that is neither 0 nor a maximum, so that keeping it (levels 0 to 4) can be told
    // apart from restarting it (level 5 on).
    fresh->abilities[AbilityKind::Catapult].cooldown = 12;
    fresh->setupUpgrades();
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Catapult].cooldownMax, row.catapultMax);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Boom].cooldownMax, row.boomMax);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Bomber].cooldownMax, row.bomberMax);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Reinforcements].cooldownMax,
                     row.reinforcementsMax);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Catapult].price, row.catapultPrice);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Boom].price, row.boomPrice);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Bomber].price, row.bomberPrice);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Reinforcements].price, row.reinforcementsPrice);
    // The tutorial levels keep counting from where the counters are; the others restart.
    EXPECT_EQ(fresh->abilities[AbilityKind::Catapult].cooldown, row.level < 5 ? 12 : 0);
    EXPECT_EQ(fresh->basePressesOn, row.mouse);
    EXPECT_EQ(fresh->bombDamage, 7);
    EXPECT_EQ(fresh->boomWarriors, 4);
    EXPECT_EQ(fresh->reinforcementsAmount, 8);
    EXPECT_EQ(fresh->moneyIncrement, 30);
}

// The expected values are the level's base values times the factors. With ShopFactors the catapult
// gets 450 * 0.95 = 427.5 ticks and costs 50 * 0.75 = 37.5. On the fifth level only the price
// follows its factor, 100 * 0.9 = 90; the maximum stays 1e7 although the time factor is 0.8.
INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyValues,
    ::testing::Values(ValuesRow{"FirstLevelLocksEverything", 0, 1, 1, 1e7, 1e7, 1e7, 1e7, 100, 150,
                                200, 250, false},
                      ValuesRow{"FifthLevelKeepsConstructionPrices", 4, 0.8, 0.9, 1e7, 1e7, 1e7,
                                1e7, 90, 135, 180, 225, false},
                      ValuesRow{"SixthLevelNormalValues", 5, 1, 1, 450, 750, 1050, 1200, 50, 75,
                                100, 125, true},
                      ValuesRow{"ShopFactors", 12, 0.95, 0.75, 427.5, 712.5, 997.5, 1140, 37.5,
                                56.25, 75, 93.75, true}),
    [](const ::testing::TestParamInfo<ValuesRow>& p) { return std::string(p.param.name); });

// --- income -------------------------------------------------------------------------------------

struct MineRow {
    const char* name;
    int ownMines;
    int enemyMines;
    // One own mine makes 610 steps and pays on steps 31, 92 and so on up to 580, which is 10
    // payments; the next would be step 641. Two own mines make 1220 steps on the shared counter
    // and pay on 31 up to 1190, which is 20.
    int payments;  // in 610 ticks
};

class EconomyMines : public EconomyTest, public ::testing::WithParamInterface<MineRow> {};

// Own mines each step the one counter, minePause, once a tick, while opponents' mines neither step
// it nor pay. The payment is the full moneyIncrement whatever the number of mines; more mines only
// bring it sooner.
TEST_P(EconomyMines, MinesShareOneCounterSoEachOwnMineSpeedsThePayments) {
    const MineRow& row = GetParam();
    startLevel();
    for (int i = 0; i < row.ownMines; ++i) {
        addBase("mine" + std::to_string(i), "ground", 0, 50, "us", 0, 200 + 60 * i, 500);
    }
    for (int i = 0; i < row.enemyMines; ++i) {
        addBase("enemyMine" + std::to_string(i), "ground", 0, 50, "enemy1", 0, 500, 500);
    }
    ep->money = 0;
    constexpr int Ticks = 610;
    tick(Ticks);
    // The first payment on the 31st mine step, then one on every 61st.
    const double income = ep->moneyIncrement;
    // The second term is the passive income, a thousandth of moneyIncrement per tick, which runs
    // with or without mines. The tolerance absorbs the rounding of 610 small additions.
    EXPECT_NEAR(ep->money, row.payments * income + Ticks * income / 1000, 1e-9);
    if (row.ownMines == 0) {
        // The counter still has its starting value, so an opponent's mine does not even use up
        // steps of it.
        EXPECT_EQ(ep->minePause, 30);
    }
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyMines,
                         ::testing::Values(MineRow{"NoMine", 0, 0, 0},
                                           MineRow{"OneOwnMine", 1, 0, 10},
                                           MineRow{"TwoOwnMinesPayTwiceAsOften", 2, 0, 20},
                                           MineRow{"OpponentMinePaysNothing", 0, 1, 0},
                                           MineRow{"OwnAndOpponentMine", 1, 1, 10}),
                         [](const ::testing::TestParamInfo<MineRow>& p) {
                             return std::string(p.param.name);
                         });

// The coins beside the mines pay on their own clock from the level's start: 1 each at once, then
// a tick of income each on frames 33 and 67 of their loop, paused or over, until the level
// leaves the stage. An income of 1000 makes a tick of income exactly 1.
TEST_F(EconomyTest, MineCoinsPayOnTheirOwnClockPausedOrOverWhileOnTheStage) {
    // Set before startLevel, since the coins' first payment falls within the level's start and is
    // checked before any tick has run.
    ep->setMineCoins(2);
    startLevel();
    EXPECT_EQ(ep->money, 2) << "their first frame is the level's first";
    ep->moneyIncrement = 1000;
    tick(31);  // frame 32: the passive income alone
    EXPECT_EQ(ep->money, 2 + 31);
    tick();  // frame 33
    // 2 from the start, 32 ticks of passive income at 1 each, and 1 from each of the two coins, 36
    // in all. From here on the money changes only through the coins, 2 at a time.
    EXPECT_EQ(ep->money, 2 + 32 + 2);

    ep->levelPaused = true;  // the income stops, the coins go on
    tick(33);
    EXPECT_EQ(ep->money, 36);
    tick();  // frame 67
    EXPECT_EQ(ep->money, 38);

    ep->stopGame();
    // Frame 67 plus 39 ticks is the last frame, 106. The loop therefore runs over frames 33 to
    // 106, and frames 1 to 32 are played only once; going back to frame 1 would pay at the wrong
    // time.
    tick(39);  // frame 106
    EXPECT_EQ(ep->money, 38);
    tick();  // the loop's end goes back to frame 33, which pays at once
    EXPECT_EQ(ep->mineCoinClock().frame(), 33);
    EXPECT_EQ(ep->money, 40);

    // The test still holds ep, so the episode outlives its removal and its money can be read after
    // the 200 ticks.
    runtime.stage->removeChild(ep.get());
    tick(200);
    EXPECT_EQ(ep->money, 40) << "off the stage the clock stands";
}

// Without a call to setMineCoins the clock is never started, rather than running with zero coins.
TEST_F(EconomyTest, ALevelWithoutMineCoinsKeepsNoCoinClock) {
    startLevel();
    tick(40);
    EXPECT_FALSE(ep->mineCoinClock().started());
}

TEST_F(EconomyTest, FirstMinePaymentComesOnTheThirtyFirstStep) {
    startLevel();
    addBase("mine", "ground", 0, 50, "us", 0, 300, 500);
    ep->money = 0;
    tick(30);
    // Only passive income so far: with an income of 10 that is 30 * 0.01 = 0.3, well short of a
    // payment.
    EXPECT_LT(ep->money, 1);
    tick();
    EXPECT_GT(ep->money, ep->moneyIncrement);
    // minePause counts down from 30 at the start, pays on the step that finds it used up and goes
    // back to 60. That is why the first payment takes 31 steps and the later ones 61.
    EXPECT_EQ(ep->minePause, 60);
}

// The counter runs one tick behind the money and cuts off the fraction: 99.995 shows as 99, not
// 100, and the 100.005 reached in that same tick shows as 100 only on the next. Pausing stops the
// income and the cooldown counts together.
TEST_F(EconomyTest, CounterShowsMoneyTruncatedAndNothingIsEarnedWhilePaused) {
    startLevel();
    ep->money = 99.995;
    tick();  // the counter is written before this tick's income
    EXPECT_EQ(hud->money()->getChildByName("money")->text, "99");
    EXPECT_NEAR(ep->money, 100.005, 1e-9);
    tick();
    EXPECT_EQ(hud->money()->getChildByName("money")->text, "100");

    ep->pauseGame();
    const double before = ep->money;
    const double count = ep->abilities[AbilityKind::Catapult].cooldown;
    tick(30);
    EXPECT_EQ(ep->money, before);
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].cooldown, count);
}

// --- cooldown display ---------------------------------------------------------------------------

TEST_F(EconomyTest, FractionalCooldownChargesAtTheFirstWholeCountAboveIt) {
    // Makes the catapult's maximum 450 * 0.95 = 427.5, which a count in whole ticks can never
    // equal. A test for equality would leave the button uncharged for good; 427 is still below and
    // 428 is the first count past it.
    shell->bonusTimeKoef = 0.95;
    startLevel();
    ASSERT_DOUBLE_EQ(ep->abilities[AbilityKind::Catapult].cooldownMax, 427.5);
    tick(427);
    EXPECT_FALSE(showsCharged(Ability::Catapult));
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].cooldown, 427);
    tick();
    EXPECT_TRUE(showsCharged(Ability::Catapult));
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].cooldown, 428);
    tick(50);
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].cooldown,
              428);  // the count stops once it has passed the maximum
}

TEST_F(EconomyTest, ButtonsShowTheShareOfTheirCooldownInTheirFrames) {
    startLevel();
    tick(225);  // half the catapult's 450, a fifth of the reinforcements' 1200 (less a tick)
    Clip* catapult = button(Ability::Catapult);
    // The frame is the count's share of the maximum, rounded down by integer division. Both
    // buttons have the same count of 225, so their frames differ through their maximums, 450 and
    // 1200, and their own numbers of frames.
    EXPECT_EQ(catapult->currentFrame(), 225 * catapult->totalFrames() / 450);
    Clip* reinf = button(Ability::Reinforcements);
    EXPECT_EQ(reinf->currentFrame(), 225 * reinf->totalFrames() / 1200);
    // A maximum lowered below the count, as a tutorial does, shows the last frame.
    ep->abilities[AbilityKind::Boom].cooldownMax = 10;
    tick();
    EXPECT_TRUE(showsCharged(Ability::Boom));
    // A fresh count shows the first frame, not a frame 0.
    ep->abilities[AbilityKind::Bomber].cooldown = 0;
    ep->abilities[AbilityKind::Bomber].cooldownMax = 1e7;
    tick();
    EXPECT_EQ(button(Ability::Bomber)->currentFrame(), 1);
}

TEST_F(EconomyTest, PriceTagsShowThePriceTruncatedAndWhetherItIsAffordable) {
    shell->bonusMoneyKoef = 0.95;
    startLevel();
    // Without income the money stays exactly at the values set below, so the comparison at equal
    // money is not disturbed by the tick that redraws the tags.
    ep->moneyIncrement = 0;
    ep->money = 95;  // the catapult costs 47.5, the bird bomber 95
    tick();
    Clip* catapultTag = button(Ability::Catapult)->getChildByName("price");
    Clip* bomberTag = button(Ability::Bomber)->getChildByName("price");
    EXPECT_EQ(catapultTag->getChildByName("money")->text, "47");
    // Frame 1 of a tag means affordable and frame 2 too expensive. The comparison uses the full
    // price, not the shown one: at 47 the catapult tag still reads 47, but its price is 47.5 and
    // it turns to frame 2.
    EXPECT_EQ(catapultTag->currentFrame(), 1);
    EXPECT_EQ(bomberTag->getChildByName("money")->text, "95");
    EXPECT_EQ(bomberTag->currentFrame(), 2);  // equal money is too little
    ep->money = 95.01;
    tick();
    EXPECT_EQ(bomberTag->currentFrame(), 1);
    ep->money = 47;
    tick();
    EXPECT_EQ(catapultTag->currentFrame(), 2);
}

// --- arming and refusing ------------------------------------------------------------------------

struct ArmRow {
    const char* name;
    double moneyOverPrice;  // money = price + this
    bool charged;
    bool arms;
    // The two warnings are independent: the counter flashes when the money is below the price, the
    // button when it is not charged. With both causes both flash, and with exactly equal money the
    // press is refused by sound alone.
    bool counterFlashes;
    bool buttonFlashes;
};

class EconomyArming : public EconomyTest,
                      public ::testing::WithParamInterface<std::tuple<Ability, ArmRow>> {};

// Runs each of the four abilities through all five rows, 20 cases. The price is taken at the
// moment of arming, not when the ability is used, so an armed row keeps only what it had over the
// price.
TEST_P(EconomyArming, ArmsOnlyWhenChargedAndRicherThanThePrice) {
    const auto [ability, row] = GetParam();
    shell->bonusMoneyKoef = 0.95;  // fractional prices: 47.5, 71.25, 95, 118.75
    startLevel();
    if (row.charged) charge(ability);
    ASSERT_EQ(showsCharged(ability), row.charged);
    const double count = cur(ability);
    const double p = price(ability);
    ep->money = p + row.moneyOverPrice;
    // Reading the cues also empties the list. This call throws away what the preparation played,
    // so the check below sees the press alone.
    cues();

    press(ability);

    EXPECT_EQ(armed(ability), row.arms);
    // Checked before the next tick, so no income is mixed into the amount left.
    EXPECT_NEAR(ep->money, row.arms ? row.moneyOverPrice : p + row.moneyOverPrice, 1e-9);
    EXPECT_EQ(cues(), std::vector<std::string>{row.arms ? "clickSnd" : "errorSnd"});
    EXPECT_EQ(cur(ability), count);  // arming never touches the cooldown
    tick(LightFrames);
    EXPECT_EQ(hud->money()->tint.amount > 0 || hud->money()->glow.alpha > 0, row.counterFlashes);
    Clip* b = button(ability);
    // The colour has to be part of the test, because an armed button glows too, in armedGlowColor,
    // and glow strength alone would not tell a warning from arming.
    const bool redGlow = b->glow.color == 0xFF0000u && b->glow.alpha > 0;
    EXPECT_EQ(redGlow, row.buttonFlashes);
    EXPECT_EQ(b->tint.amount, 0);  // the button's warning has no tint
    if (row.arms) {
        EXPECT_EQ(b->glow.color, ep->armedGlowColor);
        EXPECT_NEAR(b->glow.alpha, 1, 1e-9);
        EXPECT_NEAR(b->glow.blurX, ep->armedGlowBlur, 1e-9);
        EXPECT_NEAR(b->glow.strength, ep->armedGlowStrength, 1e-9);
    }
    // The warnings are taken back again.
    tick(12);
    EXPECT_NEAR(hud->money()->glow.alpha, 0, 1e-9);
    EXPECT_NEAR(hud->money()->tint.amount, 0, 1e-9);
    // Only a refused button must have lost its glow by now; an armed one is not checked here, as
    // its glow is not a warning.
    if (!row.arms) {
        EXPECT_NEAR(b->glow.alpha, 0, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyArming,
    ::testing::Combine(
        ::testing::ValuesIn(AllAbilities),
        ::testing::Values(ArmRow{"ChargedAndRicher", 0.01, true, true, false, false},
                          ArmRow{"EqualMoneyRefusedWithoutFlash", 0, true, false, false, false},
                          ArmRow{"TooPoor", -0.01, true, false, true, false},
                          ArmRow{"NotCharged", 100, false, false, false, true},
                          ArmRow{"PoorAndNotCharged", -10, false, false, true, true})),
    [](const ::testing::TestParamInfo<std::tuple<Ability, ArmRow>>& p) {
        return testing::abilityName(std::get<0>(p.param)) + std::get<1>(p.param).name;
    });

struct LightRow {
    Ability ability;
    // Which bases light up as candidates: the player's own for catapult and boom, the others for
    // the bomber, and both for reinforcements. Neutral bases follow enemyLit.
    bool ownLit, enemyLit;
};

class EconomyLighting : public EconomyTest, public ::testing::WithParamInterface<LightRow> {};

TEST_P(EconomyLighting, ArmingLightsTheCandidatesAndCancellingRestoresEverything) {
    const LightRow& row = GetParam();
    startLevel();
    // A third owner besides the player and the opponent, needed to show that neutral bases count
    // as targets like the enemy's.
    auto neutral = addBase("base3", "air", 4, 50, "neutral", 0.01, 400, 100);
    charge(row.ability);
    const double count = cur(row.ability);
    // Stops the income so that the money after cancelling can be compared exactly: the price was
    // taken by the first press and the second gives all of it back, leaving 1000 again.
    ep->moneyIncrement = 0;
    ep->money = 1000;
    cues();
    press(row.ability);
    tick(LightFrames);
    EXPECT_EQ(lit(*own), row.ownLit);
    EXPECT_EQ(lit(*enemy), row.enemyLit);
    EXPECT_EQ(lit(*neutral), row.enemyLit);
    // The mouse-over listener comes and goes with the light. One left behind after cancelling
    // would make a base react although nothing is armed, hence the check over the whole baseMap
    // below.
    EXPECT_EQ(own->art()->hasListener(ev::MouseOver), row.ownLit);

    press(row.ability);  // the second press cancels
    EXPECT_FALSE(armed(row.ability));
    EXPECT_EQ(ep->money, 1000);
    EXPECT_EQ(cues(), (std::vector<std::string>{"clickSnd", "clickSnd"}));
    tick(LightFrames);
    for (const auto& base : ep->baseMap) {
        EXPECT_FALSE(lit(*base)) << base->baseName;
        EXPECT_FALSE(base->art()->hasListener(ev::MouseOver)) << base->baseName;
    }
    EXPECT_NEAR(button(row.ability)->glow.alpha, 0, 1e-9);
    EXPECT_TRUE(showsCharged(row.ability));
    EXPECT_EQ(cur(row.ability), count);  // never reset
    press(row.ability);                  // and it can be armed again at once
    EXPECT_TRUE(armed(row.ability));
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyLighting,
                         ::testing::Values(LightRow{Ability::Catapult, true, false},
                                           LightRow{Ability::Boom, true, false},
                                           LightRow{Ability::Bomber, false, true},
                                           LightRow{Ability::Reinforcements, true, true}),
                         [](const ::testing::TestParamInfo<LightRow>& p) {
                             return testing::abilityName(p.param.ability);
                         });

TEST_F(EconomyTest, CatapultAloneShowsItsPriceFloatingUp) {
    shell->bonusMoneyKoef = 0.95;
    startLevel();
    Clip* minus = hud->moneyMinusMC();
    const double restY = minus->y;
    // The other three are armed first, while the floating price is still at rest, so a wrong start
    // would show as a changed alpha or position.
    for (Ability a : {Ability::Boom, Ability::Bomber, Ability::Reinforcements}) {
        arm(a);
        EXPECT_EQ(minus->alpha, 0) << testing::abilityName(a);
        EXPECT_EQ(minus->y, restY);
    }
    arm(Ability::Catapult);
    // The fraction is kept here, unlike on the price tags, which cut the same 47.5 down to 47.
    EXPECT_EQ(minus->getChildByName("moneyMinus")->text, "-47.5");
    EXPECT_EQ(minus->y, hud->money()->y);
    EXPECT_EQ(minus->alpha, 1);
    tick(29);  // nearly a second: risen most of the way, not yet fading
    EXPECT_LT(minus->y, hud->money()->y - 15);
    EXPECT_EQ(minus->alpha, 1);
    tick();
    // 46 ticks in all: the label has risen its full 30 pixels after that time and has faded out,
    // with the fade beginning only after the 29 ticks checked above.
    tick(16);
    EXPECT_NEAR(minus->y, hud->money()->y - 30, 1e-9);
    EXPECT_NEAR(minus->alpha, 0, 1e-9);
}

TEST_F(EconomyTest, ApplyingRestartsTheCooldownFromTheFirstFrame) {
    startLevel();
    arm(Ability::Catapult);
    ep->throwAnts(own, enemy);
    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].cooldown, 0);
    tick();
    EXPECT_EQ(button(Ability::Catapult)->currentFrame(), 1);
    // One tick already ran, so the count is 449 of 450 and the button must still refuse.
    tick(448);
    EXPECT_FALSE(showsCharged(Ability::Catapult));
    // More than enough money, so the refusal that follows can only come from the cooldown.
    ep->money = 1000;
    cues();
    ep->armOrCancelCatapult();
    EXPECT_EQ(cues(), std::vector<std::string>{"errorSnd"});
    tick();
    EXPECT_TRUE(showsCharged(Ability::Catapult));  // 450 ticks after the throw
}

// Charged is the level's count, not the button's frame: right after a use the button still
// shows its last frame until the next tick redraws it, and a press in between is refused.
class EconomyReuse : public EconomyTest, public ::testing::WithParamInterface<Ability> {
protected:
    // Uses the armed ability the way a level would: the catapult needs a source and a target, the
    // boom takes a press on the own base1, and the bomber and reinforcements a press on the
    // enemy's base2.
    void apply(Ability a) {
        switch (a) {
            case Ability::Catapult:
                ep->throwAnts(own, enemy);
                break;
            case Ability::Boom:
                ep->onDownBase("base1");
                break;
            case Ability::Bomber:
            case Ability::Reinforcements:
                ep->onDownBase("base2");
                break;
        }
    }
};

TEST_P(EconomyReuse, AnAbilityJustUsedIsNotChargedBeforeItsButtonIsRedrawn) {
    const Ability a = GetParam();
    startLevel();
    arm(a);
    apply(a);
    ASSERT_FALSE(armed(a));
    ASSERT_EQ(cur(a), 0);
    ASSERT_TRUE(showsCharged(a)) << "not redrawn yet";
    // The rule reads the count, which is 0, while the button's frame still says charged. If arming
    // went by the frame, the ability could be used twice within one tick.
    EXPECT_FALSE(ep->abilities[a].charged());
    const double money = ep->money;
    cues();
    press(a);
    EXPECT_FALSE(armed(a));
    EXPECT_EQ(ep->money, money);
    EXPECT_EQ(count(cues(), "errorSnd"), 1);
    tick();
    EXPECT_FALSE(showsCharged(a));
}

INSTANTIATE_TEST_SUITE_P(Economy, EconomyReuse, ::testing::ValuesIn(AllAbilities),
                         [](const ::testing::TestParamInfo<Ability>& p) {
                             return testing::abilityName(p.param);
                         });

TEST_F(EconomyTest, TutorialLevelButtonsNeverChargeAndRefuse) {
    shell->selectedLevel = 2;
    startLevel();
    ep->money = 10000;
    // Longer than the longest normal cooldown of 1200 ticks, so normal maximums would have charged
    // all four buttons. Here they are 1e7 and the money is ample, leaving the cooldown as the only
    // reason to refuse.
    tick(1300);
    for (Ability a : AllAbilities) {
        EXPECT_FALSE(showsCharged(a)) << testing::abilityName(a);
        press(a);
        EXPECT_FALSE(armed(a));
    }
    EXPECT_EQ(count(cues(), "errorSnd"), 4);
}

// --- several armed abilities --------------------------------------------------------------------

TEST_F(EconomyTest, ArmedAbilitiesTakeBasePressesBirdReinforcementsBoomCatapult) {
    startLevel();
    chargeAll();
    ep->money = 10000;
    for (Ability a : AllAbilities) press(a);
    for (Ability a : AllAbilities) ASSERT_TRUE(armed(a));
    const double before = enemy->warriorCount;
    const double ownBefore = own->warriorCount;

    ep->onDownBase("base2");  // the bird goes first
    EXPECT_FALSE(ep->abilities[AbilityKind::Bomber].armed);
    EXPECT_TRUE(ep->abilities[AbilityKind::Reinforcements].armed);
    ASSERT_EQ(clipsOf("BirdBomb").size(), 1u);

    ep->onDownBase("base2");  // then the reinforcements
    EXPECT_FALSE(ep->abilities[AbilityKind::Reinforcements].armed);
    EXPECT_FALSE(clipsOf("Reinforcments").empty());

    ep->onDownBase("base1");  // then the boom, on an own base
    EXPECT_FALSE(ep->abilities[AbilityKind::Boom].armed);
    EXPECT_TRUE(ep->abilities[AbilityKind::Catapult].armed);
    EXPECT_DOUBLE_EQ(own->warriorCount, ownBefore + ep->boomWarriors + 1);

    // Last, the catapult throws from an own ground base.
    runtime.stage->pointerDown(own->x(), own->y());
    runtime.stage->pointerMove(enemy->x(), enemy->y());
    runtime.stage->pointerUp(enemy->x(), enemy->y());
    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);
    EXPECT_FALSE(clipsOf("KelvornJump1").empty());
    EXPECT_EQ(enemy->warriorCount, before);  // nothing has landed yet
}

// The callback fires only if tutorialMode is on and tutorialNumber is the one that belongs to the
// ability just armed. The collected list must hold exactly one entry for each matching arming, so
// a stray call would show as an extra number.
TEST_F(EconomyTest, ArmedTutorialAbilityRunsItsTutorialStep) {
    startLevel();
    std::vector<int> steps;
    ep->onAbilityArmedForTutorial = [&](int tutorial) { steps.push_back(tutorial); };
    arm(Ability::Catapult);  // no tutorial running
    EXPECT_TRUE(steps.empty());
    ep->tutorialMode = true;
    const std::vector<std::pair<Ability, int>> expected{
        {Ability::Boom, 7}, {Ability::Bomber, 9}, {Ability::Reinforcements, 6}};
    for (const auto& [ability, tutorial] : expected) {
        // Picks a number that is certainly not this ability's own: 9 for the boom, whose number is
        // 7, and 7 for the other two, whose numbers are 9 and 6.
        ep->tutorialNumber = tutorial == 7 ? 9 : 7;  // another tutorial waits: no step
        arm(ability);
        press(ability);  // cancel
        ep->tutorialNumber = tutorial;
        charge(ability);
        press(ability);
        ASSERT_TRUE(armed(ability));
    }
    EXPECT_EQ(steps, (std::vector<int>{7, 9, 6}));
}

// --- hiding -------------------------------------------------------------------------------------

struct HideRow {
    const char* name;
    // 0 hides all four buttons and also the money counter with its icon; 1 to 4 hide one button in
    // the order of AllAbilities and leave the counter; the tested values outside that range change
    // nothing.
    int arg;
    std::array<bool, 4> hidden;  // catapult, boom, bomber, reinforcements
    bool counterHidden;
};

class EconomyHiding : public EconomyTest, public ::testing::WithParamInterface<HideRow> {};

TEST_P(EconomyHiding, HidesTheNamedControlsAndHiddenButtonsKeepCounting) {
    const HideRow& row = GetParam();
    startLevel();
    ep->hideAbilityButtons(row.arg);
    // The index ties the row to the buttons, so the order of HideRow::hidden has to match the
    // order of AllAbilities.
    for (std::size_t i = 0; i < AllAbilities.size(); ++i) {
        EXPECT_EQ(!button(AllAbilities[i])->visible, row.hidden[i]) << i;
    }
    EXPECT_EQ(!hud->money()->getChildByName("money")->visible, row.counterHidden);
    EXPECT_EQ(!hud->moneyIcon()->visible, row.counterHidden);
    tick(5);
    for (Ability a : AllAbilities) EXPECT_EQ(cur(a), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyHiding,
    ::testing::Values(HideRow{"All", 0, {true, true, true, true}, true},
                      HideRow{"Catapult", 1, {true, false, false, false}, false},
                      HideRow{"Boom", 2, {false, true, false, false}, false},
                      HideRow{"Bomber", 3, {false, false, true, false}, false},
                      HideRow{"Reinforcements", 4, {false, false, false, true}, false},
                      HideRow{"OtherValuesNothing", 5, {false, false, false, false}, false},
                      HideRow{"NegativeNothing", -1, {false, false, false, false}, false}),
    [](const ::testing::TestParamInfo<HideRow>& p) { return std::string(p.param.name); });

// The bases are placed by hand and startScene is called directly, because startLevel is not used
// here. The calls on the buttons and the counter must then work with no HUD to show anything on.
TEST_F(EconomyTest, WithoutAHudArmingFollowsTheCountAlone) {
    own = addBase("base1", "ground", 10, 50, "us", 0.01, 100, 300);
    enemy = addBase("base2", "ground", 10, 50, "enemy1", 0.01, 700, 300);
    ep->startScene();
    ep->money = 1000;
    // One short of the maximum: the first attempt is refused, and a single tick completes the
    // count and lets the second one arm.
    ep->abilities[AbilityKind::Catapult].cooldown =
        ep->abilities[AbilityKind::Catapult].cooldownMax - 1;
    ep->armOrCancelCatapult();
    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);
    tick();
    ep->armOrCancelCatapult();
    EXPECT_TRUE(ep->abilities[AbilityKind::Catapult].armed);
    ep->hideAbilityButtons();
    ep->updateMoney();
    ep->armOrCancelCatapult();
    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);
    // The cancelled catapult has given its price back, so what remains is the 1000 plus one tick
    // of passive income, 0.01.
    EXPECT_NEAR(ep->money, 1000.01, 1e-9);
}

}  // namespace
}  // namespace kelvorn
