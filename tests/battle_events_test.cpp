// What a level reports: the events of a send, of the blows and the capture its units strike, of
// money earned, spent and given back, and the census of who holds what. The golden transcripts
// (golden_test.cpp) play every recorded session with the battle screen listening, so reporting
// is shown there to change no reply; here the events themselves are checked.
#include <gtest/gtest.h>

#include <type_traits>
#include <variant>

#include "battle_fixture.h"
#include "rules/battle_events.h"

namespace kelvorn {
namespace {

class BattleEvents : public testing::BattleFixture {
protected:
    RecordingEventSink heard;

    void SetUp() override {
        shell = std::make_shared<MainClass>(services);
        EpisodeLinks links{shell.get()};
        links.events = &heard;
        ep = std::make_shared<Episode>(services, links);
        runtime.stage->addChild(ep);
    }

    template <class T>
    std::vector<T> heardOf() const {
        return heard.of<T>();
    }

    // Every arrival of the player's units at once, in the order they were sent.
    void arriveAll() {
        while (!ep->playerUnits.empty()) ep->removePlayerUnit(0);
    }
};

TEST_F(BattleEvents, ASendNamesItsOwnerBasesAndUnits) {
    const BasePtr home = addBase("base1", "ground", 11, 20, "us", 0.01, 100, 300);
    const BasePtr rival = addBase("base2", "ground", 9, 20, "enemy1", 0.01, 500, 300);
    const BasePtr air = addBase("base3", "air", 4, 20, "enemy2", 0.01, 300, 100);
    route(home, rival);
    route(rival, home);
    ep->addWarriors(home, rival, home->routeList[0].path);
    ep->attackGround(rival, home);
    ep->attackAir(air, home);
    // A base of one warrior sends nobody, and nothing is reported for it.
    const BasePtr lone = addBase("base4", "ground", 1, 20, "us", 0.01, 100, 500);
    ep->addWarriors(lone, rival, {});

    const auto sent = heardOf<battle::Sent>();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].owner, OwnerId::Us);
    EXPECT_EQ(sent[0].from, "base1");
    EXPECT_EQ(sent[0].to, "base2");
    EXPECT_EQ(sent[0].count, 5);  // half of all but one
    EXPECT_EQ(sent[1].owner, OwnerId::Enemy1);
    EXPECT_EQ(sent[1].count, 8);  // all but one
    EXPECT_EQ(sent[2].owner, OwnerId::Enemy2);
    EXPECT_EQ(sent[2].from, "base3");
    EXPECT_EQ(sent[2].count, 3);
    EXPECT_EQ(ep->playerUnits.size(), 5u);
    EXPECT_EQ(ep->opponentUnits.size(), 11u);
}

TEST_F(BattleEvents, BlowsTheirLossesAndTheCaptureComeInTheOrderTheyHappen) {
    const BasePtr home = addBase("base1", "ground", 11, 20, "us", 0.01, 100, 300);
    const BasePtr target = addBase("base2", "ground", 2, 20, "neutral", 0.01, 500, 300);
    route(home, target);
    ep->addWarriors(home, target, home->routeList[0].path);
    heard.events.clear();
    arriveAll();

    // The leader's blow is held by the shield; three more take the base from 2 below zero; the
    // unit whose blow took it holds it, and the last one joins it.
    std::vector<std::string> seen;
    for (const BattleEvent& e : heard.events) {
        std::visit(
            [&seen](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, battle::Struck>) {
                    seen.push_back("struck " + v.base + " " + std::to_string(v.taken));
                } else if constexpr (std::is_same_v<T, battle::UnitLost>) {
                    seen.push_back(std::string("lost ") + std::string(ownerIdName(v.owner)));
                } else if constexpr (std::is_same_v<T, battle::Captured>) {
                    seen.push_back("captured " + v.base + " " + std::string(ownerIdName(v.from)) +
                                   ">" + std::string(ownerIdName(v.to)));
                } else if constexpr (std::is_same_v<T, battle::Cue>) {
                    seen.push_back(v.name);
                } else {
                    seen.push_back("other");
                }
            },
            e);
    }
    // Each blow sounds as it lands, and the capture as the base changes hands.
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "sndHit", "struck base2 0.000000", "lost us", "sndHit", "struck base2 1.000000",
                  "lost us", "sndHit", "struck base2 1.000000", "lost us", "sndHit",
                  "struck base2 1.000000", "captured base2 neutral>us", "captureSnd"}));
    EXPECT_EQ(target->ownerCode, "us");
    EXPECT_DOUBLE_EQ(target->warriorCount, 3);  // -(-1) + 1, and the last unit joined
}

TEST_F(BattleEvents, MoneyEarnedSpentAndGivenBack) {
    ep->money = 500;
    ep->moneyIncrement = 2;
    ep->addMoney();
    ep->minePause = 0;
    ep->addMoneyFromMine();
    // Charged (no HUD: the count decides) and affordable: arming pays, cancelling pays back.
    ep->abilities[AbilityKind::Catapult].price = 50;
    ep->abilities[AbilityKind::Catapult].cooldown =
        ep->abilities[AbilityKind::Catapult].cooldownMax;
    ep->armOrCancelCatapult();
    ep->armOrCancelCatapult();

    const auto earned = heardOf<battle::MoneyEarned>();
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_DOUBLE_EQ(earned[0].amount, 0.002);
    EXPECT_DOUBLE_EQ(earned[1].amount, 2);
    const auto spent = heardOf<battle::MoneySpent>();
    ASSERT_EQ(spent.size(), 2u);
    EXPECT_DOUBLE_EQ(spent[0].amount, 50);
    EXPECT_DOUBLE_EQ(spent[1].amount, -50);
    EXPECT_DOUBLE_EQ(ep->money, 502.002);
}

TEST_F(BattleEvents, TheCensusCountsWarriorsInBasesAndOnTheMarch) {
    const BasePtr home = addBase("base1", "ground", 11, 20, "us", 0.01, 100, 300);
    const BasePtr rival = addBase("base2", "ground", 9, 20, "enemy1", 0.01, 500, 300);
    addBase("base3", "ground", 4.5, 20, "neutral", 0.01, 300, 100);
    addBase("base4", "ground", 2, 20, "enemy1", 0.01, 300, 500);
    route(home, rival);
    route(rival, home);
    const battle::Census before = ep->census();
    ep->addWarriors(home, rival, home->routeList[0].path);
    ep->attackGround(rival, home);
    const battle::Census after = ep->census();

    for (const battle::Census& c : {before, after}) {
        // A send moves warriors from a base onto the march: the totals stay.
        EXPECT_DOUBLE_EQ(c.warriors[indexOf(OwnerId::Us)], 11);
        EXPECT_DOUBLE_EQ(c.warriors[indexOf(OwnerId::Enemy1)], 11);
        EXPECT_DOUBLE_EQ(c.warriors[indexOf(OwnerId::Neutral)], 4.5);
        EXPECT_DOUBLE_EQ(c.warriors[indexOf(OwnerId::Enemy2)], 0);
        EXPECT_EQ(c.bases[indexOf(OwnerId::Us)], 1);
        EXPECT_EQ(c.bases[indexOf(OwnerId::Enemy1)], 2);
        EXPECT_EQ(c.bases[indexOf(OwnerId::Neutral)], 1);
        EXPECT_EQ(c.bases[indexOf(OwnerId::Enemy2)], 0);
    }
    EXPECT_DOUBLE_EQ(home->warriorCount, 6);
    EXPECT_DOUBLE_EQ(rival->warriorCount, 1);
}

TEST_F(BattleEvents, FramesOfPlayAndTheCensusOfEverySecond) {
    addBase("base1", "ground", 5, 20, "us", 0.01, 100, 300);
    addBase("base2", "ground", 5, 20, "enemy1", 0.01, 500, 300);
    ep->startScene();
    tick(31);
    ep->levelPaused = true;  // paused frames are no frames of play
    tick(10);
    ep->levelPaused = false;
    tick(30);

    const auto frames = heardOf<battle::Frame>();
    ASSERT_EQ(frames.size(), 61u);
    EXPECT_EQ(frames.back().frame, 61u);
    EXPECT_EQ(ep->framesPlayed(), 61u);
    const auto census = heardOf<battle::Census>();
    ASSERT_EQ(census.size(), 3u);
    EXPECT_EQ(census[0].frame, 0u);
    EXPECT_EQ(census[1].frame, 30u);
    EXPECT_EQ(census[2].frame, 60u);
    EXPECT_DOUBLE_EQ(census[0].warriors[indexOf(OwnerId::Us)], 5);
    EXPECT_GT(census[1].warriors[indexOf(OwnerId::Us)], 5);  // the base grew
}

TEST_F(BattleEvents, TheEndReportsTheLastCensusAndTheOutcomeAtItsFrame) {
    addBase("base1", "ground", 5, 20, "us", 0.01, 100, 300);
    const BasePtr rival = addBase("base2", "ground", 5, 20, "enemy1", 0.01, 500, 300);
    ep->startScene();
    tick(40);
    rival->ownerCode = "us";
    tick(5);

    const auto won = heardOf<battle::Won>();
    ASSERT_EQ(won.size(), 1u);
    EXPECT_EQ(won[0].frame, 41u);
    const auto census = heardOf<battle::Census>();
    ASSERT_FALSE(census.empty());
    EXPECT_EQ(census.back().frame, 41u);
    EXPECT_EQ(census.back().bases[indexOf(OwnerId::Us)], 2);
    EXPECT_TRUE(heardOf<battle::Lost>().empty());
}

TEST(OwnerIds, NamesReadBackAndUnknownOnesAreRefused) {
    for (const OwnerId who : {OwnerId::Us, OwnerId::Neutral, OwnerId::Enemy1, OwnerId::Enemy2}) {
        EXPECT_EQ(ownerIdFromName(ownerIdName(who)), who);
    }
    EXPECT_FALSE(ownerIdFromName("enemy3"));
    EXPECT_FALSE(ownerIdFromName(""));
    EXPECT_EQ(abilityIdName(AbilityId::Boom), "boom");
    EXPECT_EQ(abilityIdName(AbilityId::Reinforcements), "reinforcements");
}

}  // namespace
}  // namespace kelvorn
