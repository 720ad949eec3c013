// The battle of the rules on its own: plain bases that know nothing of clips, the frame's rules,
// the opponents' timer and the outcome, with the level's part played by a few counters.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/random.h"
#include "rules/battle.h"

namespace kelvorn {
namespace {

struct PlainBase : BaseState {
    struct Route {
        std::string to;
        std::vector<Point> points;
        const PlainBase* end = nullptr;
    };
    Point at;
    std::vector<Route> routes;
    double x() const { return at.x; }
    double y() const { return at.y; }
    std::size_t routeCount() const { return routes.size(); }
    std::string_view routeName(std::size_t i) const { return routes[i].to; }
    std::vector<Point> routePoints(std::size_t i) const { return routes[i].points; }
    bool routeEndsAt(std::size_t i, const PlainBase& other) const {
        return routes[i].end == &other;
    }
};
using PlainPtr = std::shared_ptr<PlainBase>;

// The level's part: it counts what the battle hands it.
class PlainBattle : public Battle<PlainPtr> {
public:
    using Battle::Battle;
    int won = 0, lost = 0, marched = 0;
    std::vector<std::string> heard;
    std::vector<std::uint64_t> appeared;

protected:
    void cueHeard(std::string_view cue) const override {
        const_cast<PlainBattle*>(this)->heard.emplace_back(cue);
    }
    void unitAppeared(const UnitType& unit, bool) override { appeared.push_back(unit.id); }
    void columnMarched(bool) override { ++marched; }
    void levelWon() override { ++won; }
    void levelLost() override { ++lost; }
};

class BattleModel : public testing::Test {
protected:
    PlainPtr addBase(std::string name, std::string owner, double warriors, Point at,
                     double increment = 0) {
        auto base = std::make_shared<PlainBase>();
        base->baseName = std::move(name);
        base->type = std::string(basetype::Ground);
        base->ownerCode = std::move(owner);
        base->warriorCount = warriors;
        base->warriorCap = 100;
        base->increment = increment;
        base->at = at;
        battle.baseMap.insert(base);
        return base;
    }
    // Plays whole frames until `done` holds, at most `cap` of them; the frames played.
    template <class Done>
    int playUntil(Done done, int cap) {
        int frames = 0;
        while (!done() && frames < cap) {
            battle.advanceFrame();
            ++frames;
        }
        return frames;
    }
    template <class E>
    std::vector<E> eventsOf() const {
        return sink.of<E>();
    }

    SeededRandom random{7};
    RecordingEventSink sink;
    PlainBattle battle{random, &sink};
};

TEST_F(BattleModel, AGroupWalksItsRouteStrikesAndTakesTheBase) {
    auto home = addBase("base1", "us", 21, {100, 100});
    auto hill = addBase("base2", "neutral", 3, {400, 100});
    addBase("base3", "enemy1", 5, {700, 500});  // an opponent holds out: the level goes on
    battle.sendGroup(home, hill, {{100, 100}, {250, 100}, {400, 100}}, false);
    EXPECT_DOUBLE_EQ(home->warriorCount, 11);
    ASSERT_EQ(battle.playerUnits.size(), 10u);

    const int frames = playUntil([&] { return battle.playerUnits.empty(); }, 900);
    EXPECT_LT(frames, 900);
    // Ten units appeared a release apart; the leader's blow was shielded, three struck, the
    // fifth took the hill, the others joined it.
    ASSERT_EQ(battle.appeared.size(), 10u);
    EXPECT_EQ(hill->ownerCode, "us");
    EXPECT_DOUBLE_EQ(hill->warriorCount, 2 + 5);
    const auto sent = eventsOf<battle::Sent>();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].count, 10);
    const auto struck = eventsOf<battle::Struck>();
    ASSERT_EQ(struck.size(), 5u);
    EXPECT_DOUBLE_EQ(struck[0].taken, 0);
    EXPECT_DOUBLE_EQ(struck[1].taken, 1);
    const auto captured = eventsOf<battle::Captured>();
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].base, "base2");
    EXPECT_EQ(captured[0].to, OwnerId::Us);
    EXPECT_EQ(battle.heard.front(), "sndHit");
    EXPECT_EQ(std::count(battle.heard.begin(), battle.heard.end(), "captureSnd"), 1);
    EXPECT_EQ(battle.won + battle.lost, 0);
    EXPECT_EQ(battle.marched, 2 * frames);
}

TEST_F(BattleModel, TheOpponentsPlayOnePeriodApartAndAPauseEndsTheChain) {
    auto home = addBase("base1", "us", 2, {100, 100});
    auto rival = addBase("base2", "enemy1", 10, {400, 100});
    rival->routes.push_back({"base1", {{400, 100}, {250, 300}, {100, 100}}, home.get()});
    battle.startOpponentTimer(2);
    playUntil([] { return false; }, 60);
    // The first turn sends all but one of the rival's warriors along its route.
    EXPECT_EQ(battle.opponentTurnsTaken(), 1u);
    ASSERT_EQ(battle.opponentUnits.size(), 9u);
    EXPECT_EQ(battle.opponentUnits[0].path.size(), 3u);
    EXPECT_EQ(battle.opponentUnits[0].target, home);
    playUntil([] { return false; }, 60 * 2);
    EXPECT_EQ(battle.opponentTurnsTaken(), 3u);
    EXPECT_EQ(battle.framesToNextOpponentTurn(), 60u);

    // A turn that comes due in a pause ends the chain; the restart begins a new one, a whole
    // period on, and the period stays the first one.
    battle.levelPaused = true;
    playUntil([] { return false; }, 90);
    EXPECT_EQ(battle.opponentTurnsTaken(), 3u);
    EXPECT_FALSE(battle.framesToNextOpponentTurn().has_value());
    battle.levelPaused = false;
    battle.startOpponentTimer(5);
    EXPECT_EQ(battle.framesToNextOpponentTurn(), 60u);
    playUntil([] { return false; }, 60);
    EXPECT_EQ(battle.opponentTurnsTaken(), 4u);
}

TEST_F(BattleModel, ASideWithNoBaseAndAtMostOneUnitOnTheMarchIsBeaten) {
    auto home = addBase("base1", "us", 10, {100, 100});
    auto rival = addBase("base2", "enemy1", 2, {400, 100});
    battle.step();
    EXPECT_EQ(battle.won + battle.lost, 0);
    rival->ownerCode = "neutral";
    battle.step();
    EXPECT_EQ(battle.won, 1);
    home->ownerCode = "neutral";
    battle.step();
    EXPECT_EQ(battle.lost, 1);
    // The census counts each owner's warriors and bases, before the frame.
    const auto census = eventsOf<battle::Census>();
    ASSERT_FALSE(census.empty());
    EXPECT_DOUBLE_EQ(census[0].warriors[indexOf(OwnerId::Us)], 10);
    EXPECT_EQ(census[0].bases[indexOf(OwnerId::Enemy1)], 1u);
}

TEST_F(BattleModel, AMineOfThePlayerPaysOnceItsCounterRunsDownAndTheIncomeEveryFrame) {
    addBase("mine", "us", 0, {100, 100});
    addBase("base2", "enemy1", 10, {400, 100}, 0.01);
    battle.moneyIncrement = 1000;
    battle.minePause = 0;
    battle.step();
    EXPECT_DOUBLE_EQ(battle.money, 1000 + 1);
    // The counter starts again at 60 and pays when it has run down.
    for (int frame = 0; frame < 60; ++frame) battle.step();
    EXPECT_DOUBLE_EQ(battle.money, 1000 + 61);
    battle.step();
    EXPECT_DOUBLE_EQ(battle.money, 2 * 1000 + 62);
}

TEST_F(BattleModel, ThrownAntsLandAndCarriersArriveWhenTheirFlightsEnd) {
    auto home = addBase("base1", "us", 8, {100, 100});
    auto rival = addBase("base2", "enemy1", 10, {400, 100});
    battle.catapult(home, rival);
    EXPECT_DOUBLE_EQ(home->warriorCount, 4);  // half thrown, one every fifth of a second
    // The k-th ant sets out after k * 6 frames and lands 60 frames later.
    std::vector<int> landings;
    for (int frame = 1; frame <= 100; ++frame) {
        const double before = rival->warriorCount;
        battle.schedule.step();
        if (rival->warriorCount < before) landings.push_back(frame);
    }
    EXPECT_EQ(landings, (std::vector<int>{66, 72, 78, 84}));

    battle.reinforcementsAmount = 3;
    battle.reinforce(home);
    int arrived = 0;
    for (int frame = 1; frame <= 100 && arrived < 3; ++frame) {
        const double before = home->warriorCount;
        battle.schedule.step();
        if (home->warriorCount > before) {
            ++arrived;
            EXPECT_EQ(frame, 60 + 9 * (arrived - 1)) << "carrier " << arrived;
        }
    }
    EXPECT_EQ(arrived, 3);
}

TEST_F(BattleModel, AnAbilityArmsWhenPaidAndChargedAndASecondPressRefunds) {
    AbilityState& boom = battle.abilities[AbilityKind::Boom];
    boom.price = 10;
    boom.cooldownMax = 5;
    boom.cooldown = 0;
    battle.money = 5;
    auto refused = battle.pressAbility(AbilityKind::Boom);
    EXPECT_EQ(refused.outcome, PlainBattle::Arming::Outcome::Refused);
    EXPECT_TRUE(refused.shortOfMoney);
    EXPECT_TRUE(refused.notCharged);

    battle.money = 15;
    boom.cooldown = 5;
    EXPECT_EQ(battle.pressAbility(AbilityKind::Boom).outcome, PlainBattle::Arming::Outcome::Armed);
    EXPECT_DOUBLE_EQ(battle.money, 5);
    EXPECT_TRUE(boom.armed);
    EXPECT_EQ(battle.pressAbility(AbilityKind::Boom).outcome,
              PlainBattle::Arming::Outcome::Cancelled);
    EXPECT_DOUBLE_EQ(battle.money, 15);
    EXPECT_EQ(battle.heard, (std::vector<std::string>{"errorSnd", "clickSnd", "clickSnd"}));
}

}  // namespace
}  // namespace kelvorn
