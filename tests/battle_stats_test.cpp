// The story of a battle: the collector's totals from events, and the console's `stats` of a
// battle played by a script (its shape, each second's sample against what `state` showed then,
// the totals against the sends made, and the end), refused where no level is played; the Stats
// panel of the result windows, filled from the same numbers.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "abilities/interf.h"
#include "battle_screen.h"
#include "rules/battle_stats.h"
#include "rules/level_records.h"
#include "rules/stats_series.h"

namespace kelvorn {
namespace {

using testing::BattleScreen;

battle::Census censusAt(std::uint64_t frame, double us, int usBases) {
    battle::Census c;
    c.frame = frame;
    c.warriors[indexOf(OwnerId::Us)] = us;
    c.bases[indexOf(OwnerId::Us)] = usBases;
    return c;
}

TEST(BattleStats, TotalsComeFromTheEvents) {
    BattleStats stats;
    stats.report(battle::Sent{OwnerId::Us, "base1", "base2", 5});
    stats.report(battle::Sent{OwnerId::Enemy2, "base7", "base2", 3});
    stats.report(battle::Sent{OwnerId::Us, "base3", "base2", 2});
    for (int i = 0; i < 4; ++i) stats.report(battle::UnitLost{OwnerId::Us});
    stats.report(battle::Captured{"base2", OwnerId::Neutral, OwnerId::Us});
    stats.report(battle::Captured{"base2", OwnerId::Us, OwnerId::Enemy2});
    stats.report(battle::AbilityUsed{AbilityId::Bomber});
    stats.report(battle::AbilityUsed{AbilityId::Bomber});
    stats.report(battle::MoneyEarned{2.5});
    stats.report(battle::MoneyEarned{0.5});
    stats.report(battle::MoneySpent{50});
    stats.report(battle::MoneySpent{75});
    stats.report(battle::MoneySpent{-75});  // an arming taken back
    stats.report(battle::Struck{"base2", 1});

    EXPECT_EQ(stats.owner(OwnerId::Us).sent, 7);
    EXPECT_EQ(stats.owner(OwnerId::Us).lost, 4);
    EXPECT_EQ(stats.owner(OwnerId::Us).captures, 1);
    EXPECT_EQ(stats.owner(OwnerId::Enemy2).sent, 3);
    EXPECT_EQ(stats.owner(OwnerId::Enemy2).captures, 1);
    EXPECT_EQ(stats.owner(OwnerId::Enemy1).sent, 0);
    EXPECT_EQ(stats.uses(AbilityId::Bomber), 2);
    EXPECT_EQ(stats.uses(AbilityId::Catapult), 0);
    EXPECT_DOUBLE_EQ(stats.moneyEarned(), 3);
    EXPECT_DOUBLE_EQ(stats.moneySpent(), 50);
    EXPECT_EQ(stats.outcome(), BattleStats::Outcome::None);
}

TEST(BattleStats, SamplesEverySecondAndOnceMoreAtTheEnd) {
    BattleStats stats;
    stats.report(censusAt(0, 10, 1));
    stats.report(battle::Frame{1});
    stats.report(censusAt(30, 12, 1));
    stats.report(battle::Frame{45});
    stats.report(censusAt(45, 20, 2));
    stats.report(battle::Won{45});
    // What happens behind the result window is no part of the story.
    stats.report(battle::MoneyEarned{7});
    stats.report(battle::Frame{46});
    stats.report(censusAt(60, 30, 3));
    EXPECT_DOUBLE_EQ(stats.moneyEarned(), 0);
    EXPECT_EQ(stats.seconds(), (std::vector<double>{0, 1, 1.5}));
    EXPECT_EQ(stats.owner(OwnerId::Us).warriors, (std::vector<double>{10, 12, 20}));
    EXPECT_EQ(stats.owner(OwnerId::Us).bases, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(stats.owner(OwnerId::Enemy1).warriors, (std::vector<double>{0, 0, 0}));
    EXPECT_EQ(stats.frames(), 45u);
    EXPECT_EQ(stats.outcome(), BattleStats::Outcome::Won);

    // An end on a whole second: its census stands in for that second's, not beside it.
    BattleStats whole;
    whole.report(censusAt(0, 10, 1));
    whole.report(censusAt(30, 12, 1));
    whole.report(censusAt(30, 13, 2));
    whole.report(battle::Lost{30});
    EXPECT_EQ(whole.seconds(), (std::vector<double>{0, 1}));
    EXPECT_EQ(whole.owner(OwnerId::Us).warriors, (std::vector<double>{10, 13}));
    EXPECT_EQ(whole.outcome(), BattleStats::Outcome::Lost);
}

TEST(StatsSeries, ReadsBackWhatItWroteAndThinsLongBattles) {
    StatsSeries s;
    for (int i = 0; i < 3; ++i) {
        s.seconds.push_back(i);
        s.values[indexOf(OwnerId::Us)].push_back(10.5 + i);
        s.values[indexOf(OwnerId::Enemy1)].push_back(3 - i);
    }
    const auto back = parseSeries(seriesText(s));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->seconds, s.seconds);
    EXPECT_EQ(back->values[indexOf(OwnerId::Us)], s.values[indexOf(OwnerId::Us)]);
    EXPECT_EQ(back->values[indexOf(OwnerId::Neutral)], (std::vector<double>{0, 0, 0}));

    StatsSeries longer;
    for (int i = 0; i <= 3000; ++i) {
        longer.seconds.push_back(i);
        for (auto& row : longer.values) row.push_back(i % 7);
    }
    const auto thinned = parseSeries(seriesText(longer));
    ASSERT_TRUE(thinned);
    EXPECT_EQ(thinned->seconds.size(), MaxSeriesPoints);
    EXPECT_EQ(thinned->seconds.front(), 0);
    EXPECT_EQ(thinned->seconds.back(), 3000);

    EXPECT_FALSE(parseSeries("s 0 1\nus 4"));        // rows of different lengths
    EXPECT_FALSE(parseSeries("s 0 1\nnobody 4 5"));  // no such owner
    EXPECT_FALSE(parseSeries("us 4 5"));             // no times
    EXPECT_FALSE(parseSeries("s 0 x"));
}

// Level 5 (the sixth) as a script plays it: two of the player's bases send to the neutral
// base3, which then, reinforced, takes the strong neutral base5 and sends on to the rival's
// bases; the rival answers on its own timer. The frames are capped.
class StatsOfAScriptedBattle : public BattleScreen {
protected:
    void SetUp() override {
        run("set maxLevel 24");
        run("set selectedLevel 5");
        run("goto game");
    }

    Json stats() { return run("stats"); }

    // Each owner's warriors and bases as `state` shows them now, summed as the census sums them.
    struct Seen {
        std::array<double, OwnerIds> warriors{};
        std::array<int, OwnerIds> bases{};
    };
    Seen seen() {
        Seen s;
        const Json g = battle();
        for (const Json& b : g.get("bases")->asArray()) {
            const auto who = ownerIdFromName(b.get("owner")->asString());
            const std::size_t i = indexOf(who.value_or(OwnerId::Neutral));
            s.warriors[i] += b.get("warriors")->asNumber();
            s.bases[i] += 1;
        }
        // Level 5 has one rival: every opponent unit is the first rival's.
        s.warriors[indexOf(OwnerId::Us)] += g.get("units")->get("us")->asNumber();
        s.warriors[indexOf(OwnerId::Enemy1)] += g.get("units")->get("enemy")->asNumber();
        return s;
    }

    // Ticks until the level has played `frame` frames (at most `cap` ticks).
    void playUntil(std::uint64_t frame, int cap = 4000) {
        ASSERT_TRUE(tickUntil([&] { return host()->stats().frames() >= frame; }, cap));
        ASSERT_EQ(host()->stats().frames(), frame);
    }
};

TEST_F(StatsOfAScriptedBattle, RepliesTheWholeShapeWithEveryOwnerAndAbility) {
    game.tick(2);
    const Json reply = stats();
    std::vector<std::string> keys;
    for (const auto& [key, value] : reply.asObject()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"ok", "seconds", "owners", "abilities", "money",
                                              "frames"}));
    std::vector<std::string> owners;
    for (const auto& [key, value] : reply.get("owners")->asObject()) {
        owners.push_back(key);
        std::vector<std::string> fields;
        for (const auto& [field, v] : value.asObject()) fields.push_back(field);
        EXPECT_EQ(fields,
                  (std::vector<std::string>{"warriors", "bases", "sent", "lost", "captures"}));
    }
    EXPECT_EQ(owners, (std::vector<std::string>{"us", "enemy1", "enemy2", "neutral"}));
    std::vector<std::string> abilities;
    for (const auto& [key, value] : reply.get("abilities")->asObject()) abilities.push_back(key);
    EXPECT_EQ(abilities,
              (std::vector<std::string>{"catapult", "boom", "bomber", "reinforcements"}));
    EXPECT_TRUE(reply.get("money")->get("earned")->isNumber());
    EXPECT_TRUE(reply.get("money")->get("spent")->isNumber());
    EXPECT_EQ(reply.get("seconds")->asArray().size(), 1u);  // the start
}

TEST_F(StatsOfAScriptedBattle, EachSecondsSampleIsWhatTheMapShowedAndTheTotalsAddUp) {
    // The orders, by the frames of play after which they are given. A `set` lies off the whole
    // seconds: the census is taken as the next frame starts, and would see it.
    const std::map<std::uint64_t, std::string> orders{{61, "drag base1 base3"},
                                                      {91, "drag base2 base3"},
                                                      {301, "drag base3 base5"},
                                                      {601, "drag base8 base3"},
                                                      {901, "set base.base3.warriors 120"},
                                                      {902, "drag base3 base5"},
                                                      {1301, "drag base5 base4"},
                                                      {1321, "drag base5 base6"}};
    constexpr std::uint64_t Last = 55 * CensusFrames;
    ASSERT_TRUE(tickUntil([&] { return scene() != nullptr && scene()->updateSubscribed(); }, 10));
    std::vector<Seen> expected;
    std::set<std::uint64_t> given;
    int sends = 0;
    for (int guard = 0; guard < 4000; ++guard) {
        const std::uint64_t f = host()->stats().frames();
        if (f % CensusFrames == 0 && expected.size() == f / CensusFrames)
            expected.push_back(seen());
        if (f >= Last) break;
        if (const auto it = orders.find(f); it != orders.end() && given.insert(f).second) {
            run(it->second);  // a drag lets one frame pass
            if (it->second.starts_with("drag")) ++sends;
            continue;
        }
        game.tick();
    }
    ASSERT_EQ(expected.size(), Last / CensusFrames + 1);
    game.tick(1);
    const Json reply = stats();
    const auto& seconds = reply.get("seconds")->asArray();
    ASSERT_EQ(seconds.size(), expected.size());
    for (std::size_t k = 0; k < seconds.size(); ++k) {
        SCOPED_TRACE("second " + std::to_string(k));
        EXPECT_EQ(seconds[k].asNumber(), static_cast<double>(k));
        for (const OwnerId who : {OwnerId::Us, OwnerId::Enemy1, OwnerId::Neutral}) {
            const Json& story = *reply.get("owners")->get(std::string(ownerIdName(who)));
            EXPECT_NEAR(story.get("warriors")->asArray()[k].asNumber(),
                        expected[k].warriors[indexOf(who)], 1e-9)
                << ownerIdName(who);
            EXPECT_EQ(story.get("bases")->asArray()[k].asNumber(), expected[k].bases[indexOf(who)])
                << ownerIdName(who);
        }
    }
    // The sends the player made each sent someone; the bases taken are the player's gains.
    const Json& us = *reply.get("owners")->get("us");
    EXPECT_GE(us.get("sent")->asNumber(), sends);
    EXPECT_GT(us.get("lost")->asNumber(), 0);
    EXPECT_GE(us.get("captures")->asNumber(), 2);  // base3 and base5
    EXPECT_GT(reply.get("money")->get("earned")->asNumber(), 0);
    EXPECT_EQ(reply.get("frames")->asNumber(), 55 * 30 + 1);
}

TEST_F(StatsOfAScriptedBattle, TheEndIsTheLastSampleAndTheStoryStaysForTheResultWindow) {
    playUntil(100);
    for (const char* base : {"base4", "base6", "base7", "base9"}) {
        run(std::string("set base.") + base + ".owner us");
    }
    ASSERT_TRUE(tickUntil([&] { return hud()->winWindow()->visible; }, 10));
    const Json reply = stats();
    const auto& seconds = reply.get("seconds")->asArray();
    ASSERT_EQ(seconds.size(), 5u);  // 0 to 3, and the end
    EXPECT_DOUBLE_EQ(seconds.back().asNumber(), 101.0 / 30);
    EXPECT_EQ(reply.get("frames")->asNumber(), 101);
    EXPECT_EQ(reply.get("owners")->get("enemy1")->get("bases")->asArray().back().asNumber(), 0);
    // The story is the same however long the window stays up.
    game.tick(100);
    EXPECT_EQ(stats().dump(), reply.dump());

    // The panel shows it.
    run("click hud.winWindow.onlyWnd.statsBtn");
    Clip& panel = *console.resolvePath("hud.statsPanel");
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(*panel.getChildByName("result")->text, "Level 6: won in " + clockText(101));
    EXPECT_EQ(*panel.getChildByName("time")->text, "00:03");
    const auto drawn = parseSeries(*panel.getChildByName("graph")->text);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->seconds.size(), 5u);
    EXPECT_NEAR(drawn->values[indexOf(OwnerId::Us)].front(),
                reply.get("owners")->get("us")->get("warriors")->asArray()[0].asNumber(), 1e-4);
    EXPECT_EQ(
        *panel.getChildByName("usSent")->text,
        std::to_string(static_cast<int>(reply.get("owners")->get("us")->get("sent")->asNumber())));
    run("click hud.statsPanel.closeBtn");
    EXPECT_FALSE(panel.visible);
}

TEST_F(StatsOfAScriptedBattle, ALossOpensTheStoryFromTheLoseWindowToo) {
    playUntil(40);
    for (const char* base : {"base1", "base2", "base8"}) {
        run(std::string("set base.") + base + ".owner enemy1");
    }
    ASSERT_TRUE(tickUntil([&] { return hud()->loseWindow()->visible; }, 10));
    run("click hud.loseWindow.onlyWnd.statsBtn");
    Clip& panel = *console.resolvePath("hud.statsPanel");
    EXPECT_TRUE(panel.visible);
    EXPECT_EQ(*panel.getChildByName("result")->text, "Level 6: lost after 00:01");
}

TEST_F(StatsOfAScriptedBattle, IsRefusedWhereNoLevelIsPlayed) {
    run("goto sl");
    refused("stats");
    refused("stats now");
}

TEST_F(StatsOfAScriptedBattle, ARestartTellsANewStory) {
    playUntil(200);
    run("drag base1 base3");
    playUntil(260);
    EXPECT_GT(stats().get("owners")->get("us")->get("sent")->asNumber(), 0);
    run("goto restart");
    game.tick(2);
    const Json fresh = stats();
    EXPECT_EQ(fresh.get("owners")->get("us")->get("sent")->asNumber(), 0);
    EXPECT_EQ(fresh.get("seconds")->asArray().size(), 1u);
}

}  // namespace
}  // namespace kelvorn
