// What the player sees of a blow and a capture: the struck hill squashes for a few frames and is
// whole again, the warriors it lost float over it and add up while blows come fast, a captured
// hill gets its new owner's colour swept over it. None of it changes a count, takes the pointer
// or draws on the game's random numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_fixture.h"

namespace kelvorn::testing {
namespace {

class ImpactTest : public BattleFixture {
protected:
    void strike(const BasePtr& target, bool leader = false, const std::string& type = "ground") {
        unitOn(target, "enemy1", type, leader);
        ep->removeOpponentUnit(ep->opponentUnits.size() - 1);
    }

    std::vector<Clip*> numbers() const {
        std::vector<Clip*> out;
        for (const auto& c : ep->children()) {
            if (c->name == "hitNumber") out.push_back(c.get());
        }
        return out;
    }
};

TEST_F(ImpactTest, AStruckHillSquashesForAFewFramesAndIsWholeAgain) {
    auto base = addBase("base1", "ground", 10, 50, "us", 0.02, 300, 200);
    strike(base);
    tick();
    EXPECT_GT(base->sceneClip->scaleX, 1.0);
    EXPECT_LT(base->sceneClip->scaleY, 1.0);
    tick(12);
    EXPECT_DOUBLE_EQ(base->sceneClip->scaleX, 1.0);
    EXPECT_DOUBLE_EQ(base->sceneClip->scaleY, 1.0);
    EXPECT_EQ(base->sceneClip->getChildByName("hillHit"), nullptr) << "the squash takes itself off";
    // The anthill picture itself is left to the highlights.
    EXPECT_DOUBLE_EQ(base->art()->scaleX, 1.0);
}

TEST_F(ImpactTest, TheLossFloatsOverTheHillAndBlowsInQuickSuccessionAddUp) {
    auto base = addBase("base1", "ground", 10, 50, "us", 0, 300, 200);
    strike(base);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(numbers()[0]->text.value_or(""), "\u22121");
    EXPECT_FALSE(numbers()[0]->mouseEnabled);
    const double startY = numbers()[0]->y;
    EXPECT_LT(startY, base->y()) << "above the hill";
    tick(4);
    EXPECT_LT(numbers()[0]->y, startY) << "it rises";
    strike(base, false, "air");  // an air unit's blow on a ground base takes half
    ASSERT_EQ(numbers().size(), 1u) << "a quick second blow adds to the same number";
    EXPECT_EQ(numbers()[0]->text.value_or(""), "\u22121.5");
    tick(40);
    EXPECT_TRUE(numbers().empty()) << "it floats off and is gone";
    strike(base);
    ASSERT_EQ(numbers().size(), 1u);
    EXPECT_EQ(numbers()[0]->text.value_or(""), "\u22121") << "a later blow starts a new count";
    EXPECT_DOUBLE_EQ(base->warriorCount, 10 - 1 - 0.5 - 1);
}

TEST_F(ImpactTest, AShieldedBlowShakesTheHillButFloatsNoNumber) {
    auto base = addBase("base1", "ground", 10, 50, "us", 0.02, 300, 200);
    strike(base, /*leader=*/true);
    EXPECT_NE(base->sceneClip->getChildByName("hillHit"), nullptr);
    EXPECT_TRUE(numbers().empty());
    EXPECT_DOUBLE_EQ(base->warriorCount, 10);
}

TEST_F(ImpactTest, ACaptureSweepsTheNewOwnersColourOverTheHill) {
    auto base = addBase("base1", "ground", 0, 50, "neutral", 0, 300, 200);
    strike(base);
    ASSERT_EQ(base->ownerCode, "enemy1");
    const Clip* sweep = base->sceneClip->getChildByName("captureSweep");
    ASSERT_NE(sweep, nullptr);
    EXPECT_EQ(sweep->art, "CaptureSweep:enemy1");
    EXPECT_EQ(base->sceneClip->childIndex(sweep), base->sceneClip->childIndex(base->art()) + 1)
        << "right over the hill's picture";
    EXPECT_FALSE(sweep->mouseEnabled);
    tick(25);
    EXPECT_EQ(base->sceneClip->getChildByName("captureSweep"), nullptr);
}

TEST_F(ImpactTest, TheLooksDrawNoRandomNumbers) {
    // Each arrival draws the hit burst's four numbers, and nothing more for the looks.
    auto base = addBase("base1", "ground", 3, 50, "neutral", 0, 300, 200);
    const std::size_t before = rng.draws();
    strike(base);
    strike(base);
    tick(3);
    strike(base);
    strike(base);  // captures
    EXPECT_EQ(rng.draws() - before, 4u * 4u);
}

}  // namespace
}  // namespace kelvorn::testing
