// The automated player through the console, as it plays the game: the tutorial levels from a new
// game, a restart after a lost play, the shop between levels and the idle player that never
// sends. The whole campaign is the "campaign" test of the kelvorn binary (not in the default run).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bot/bot.h"
#include "console/console.h"
#include "console/json.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

constexpr int Fps = 30;

GameConfig newGame() {
    GameConfig config;
    config.seed = 3;
    config.skipIntro = false;  // from the preloader, as the game starts
    config.logToStderr = false;
    return config;
}

class BotPlay : public ::testing::Test {
protected:
    Game game{newGame()};
    Console console{game};

    Json run(std::string_view line) {
        const auto reply = Json::parse(console.execute(line));
        EXPECT_TRUE(reply && reply->get("ok") && reply->get("ok")->asBool()) << line;
        return reply ? *reply : Json::object();
    }
    Json state() { return run("state"); }
    std::string screen() { return state().get("screen")->asString(); }
    const Json* battle() {
        last_ = state();
        const Json* g = last_.get("game");
        return g != nullptr && g->isObject() ? g : nullptr;
    }
    // Steps the bot and lets its frames pass until `done` holds or `cap` frames have gone by.
    template <class Pred>
    bool stepUntil(Bot& bot, Pred done, int cap) {
        for (int spent = 0; spent < cap;) {
            if (done()) return true;
            const int wait = bot.step();
            game.tick(static_cast<std::uint64_t>(wait));
            spent += wait;
        }
        return done();
    }

private:
    Json last_;
};

TEST_F(BotPlay, WinsTheTutorialLevelsInOrderFromANewGame) {
    BotOptions options;
    options.firstLevel = 0;
    options.lastLevel = 4;
    options.maxAttempts = 1;
    Bot bot(console, options);
    std::vector<unsigned> ended;
    bot.onReport([&ended](const BotLevelReport& r) { ended.push_back(r.level); });

    EXPECT_TRUE(bot.run(12 * 60 * Fps)) << "the tutorial levels were not all won in 12 minutes";
    EXPECT_TRUE(bot.finished());
    EXPECT_EQ(ended, (std::vector<unsigned>{0, 1, 2, 3, 4}));
    for (const BotLevelReport& r : bot.reports()) {
        EXPECT_TRUE(r.won) << "level " << r.level;
        EXPECT_EQ(r.attempts, 1) << "level " << r.level;
        EXPECT_GT(r.ticks, 0u) << "level " << r.level;
    }
    // Each frontier win opened the next level.
    EXPECT_EQ(state().get("maxLevel")->asNumber(), 5);
}

TEST_F(BotPlay, StartsALostLevelAgainAndCountsThePlays) {
    BotOptions options;
    options.firstLevel = 5;
    options.lastLevel = 5;
    Bot bot(console, options);
    ASSERT_TRUE(stepUntil(
        bot, [this] { return battle() != nullptr && !battle()->get("bases")->asArray().empty(); },
        60 * Fps));
    // Every base of the player is lost at once: the lose window comes.
    for (const Json& b : battle()->get("bases")->asArray()) {
        if (b.get("owner")->asString() == "us") {
            run("set base." + b.get("name")->asString() + ".owner enemy1");
        }
    }
    ASSERT_TRUE(stepUntil(
        bot,
        [this] {
            const Json* g = battle();
            return g != nullptr && g->get("windows")->get("lose")->asBool();
        },
        10 * Fps));
    EXPECT_FALSE(bot.finished());

    EXPECT_TRUE(bot.run(10 * 60 * Fps));
    ASSERT_EQ(bot.reports().size(), 1u);
    EXPECT_TRUE(bot.reports()[0].won);
    EXPECT_EQ(bot.reports()[0].attempts, 2);
    EXPECT_EQ(state().get("maxLevel")->asNumber(), 6);
}

TEST_F(BotPlay, BuysTheUpgradesItPrefersWhileTheyAreAffordable) {
    run("set maxLevel 5");
    run("set currentExp 100");
    run("goto shop");
    BotOptions options;
    options.firstLevel = 5;
    options.lastLevel = 5;
    Bot bot(console, options);
    ASSERT_TRUE(stepUntil(
        bot, [this] { return screen() != "shop"; }, 60 * Fps));
    EXPECT_EQ(screen(), "sl");
    // It paid for what it bought, growth came first, and it left nothing it could still afford.
    const Json s = state();
    const double left = s.get("currentExp")->asNumber();
    const std::array<const UpgradeTable*, 9> prices{
        &UpgradePrices1, &UpgradePrices2, &UpgradePrices3, &UpgradePrices4, &UpgradePrices5,
        &UpgradePrices6, &UpgradePrices7, &UpgradePrices8, &UpgradePrices9};
    double paid = 0;
    for (std::size_t i = 0; i < prices.size(); ++i) {
        const int level = static_cast<int>(s.get("upgrades")->asArray()[i].asNumber());
        for (int l = 1; l < level; ++l) paid += (*prices[i])[static_cast<std::size_t>(l - 1)];
        if (level < TopUpgradeLevel) {
            EXPECT_GT((*prices[i])[static_cast<std::size_t>(level - 1)], left)
                << "upgrade " << i + 1;
        }
    }
    EXPECT_GT(paid, 0);
    EXPECT_EQ(left, 100 - paid);
    EXPECT_EQ(s.get("upgrades")->asArray()[0].asNumber(), 2) << "growth first";
}

TEST_F(BotPlay, TheIdlePlayerNeverSends) {
    BotOptions options;
    options.firstLevel = 9;  // all air bases: the opponent sends early and often
    options.lastLevel = 9;
    options.idle = true;
    Bot bot(console, options);
    ASSERT_TRUE(stepUntil(
        bot, [this] { return battle() != nullptr; }, 60 * Fps));
    bool opponentSent = false;
    for (int i = 0; i < 40; ++i) {
        stepUntil(
            bot, [] { return false; }, Fps);
        const Json* g = battle();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->get("units")->get("us")->asNumber(), 0);
        EXPECT_FALSE(g->get("abilities")->get("catapult")->get("armed")->asBool());
        if (g->get("units")->get("enemy")->asNumber() > 0) opponentSent = true;
    }
    EXPECT_TRUE(opponentSent);
}

// Reading the screen through `state` and `tree` lines or reading the values those replies are
// written from: the same commands with the same replies, level for level (a tutorial with its
// window and ability, the shop, two battles).
TEST(BotReading, GivesTheSameGameThroughTheConsoleAsFromTheValuesBehindIt) {
    const auto play = [](bool throughConsole) {
        Game game(newGame());
        Console console(game);
        std::vector<std::string> said;
        BotOptions options;
        options.firstLevel = 4;
        options.lastLevel = 6;
        options.readThroughConsole = throughConsole;
        options.transcript = [&said](const std::string& line, const std::string& reply) {
            if (line == "state" || line.starts_with("tree")) return;  // the queries themselves
            said.push_back(line + " -> " + reply);
        };
        Bot bot(console, options);
        const bool won = bot.run(std::uint64_t{3} * 6 * 60 * Fps);
        said.push_back(console.execute("state"));
        return std::make_pair(won, said);
    };
    const auto [wonThrough, through] = play(true);
    const auto [wonDirect, direct] = play(false);
    EXPECT_TRUE(wonThrough);
    EXPECT_TRUE(wonDirect);
    ASSERT_GT(through.size(), 100u);
    ASSERT_EQ(through.size(), direct.size());
    for (std::size_t i = 0; i < through.size(); ++i) {
        ASSERT_EQ(through[i], direct[i]) << "line " << i;
    }
}

}  // namespace
}  // namespace kelvorn
