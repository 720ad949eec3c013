// The game speed: x1, x2 and x4 from the console, the keys 1, 2, 3 and the HUD's speed button;
// every other value refused; none in the tutorial levels; each level starting at x1. The window's
// loop runs as many ticks per tick time as the speed says, so a level played at x4 on a clock of
// the test's own ends exactly as at x1, in a quarter of the tick times.
#include <gtest/gtest.h>

#include <string>

#include "battle_screen.h"
#include "bot/bot.h"

#ifdef KELVORN_HAS_DESKTOP
#include "desktop/tick_loop.h"
#endif

namespace kelvorn {
namespace {

using testing::BattleScreen;

class GameSpeed : public BattleScreen {
protected:
    void playLevel(unsigned index) {
        run("set maxLevel 24");
        enterLevel(index);
    }
    double speed() { return battle().get("speed")->asNumber(); }
    int buttonFrame() { return console.resolvePath("hud.speedBtn")->currentFrame(); }
};

TEST_F(GameSpeed, ALevelStartsAtX1AndTheConsoleSetsEachSpeed) {
    playLevel(5);
    EXPECT_EQ(speed(), 1);
    EXPECT_TRUE(console.resolvePath("hud.speedBtn")->visible);
    EXPECT_EQ(buttonFrame(), 1);
    for (const int n : {4, 2, 1, 4}) {
        const Json reply = run("speed " + std::to_string(n));
        EXPECT_EQ(reply.get("speed")->asNumber(), n);
        EXPECT_EQ(speed(), n);
        EXPECT_EQ(buttonFrame(), n == 4 ? 3 : n);
        EXPECT_EQ(gameSpeed(*game.main), n);
    }
    // Headless, the speed is only recorded: a tick is one frame at any speed.
    const double before = run("tick").get("frame")->asNumber();
    EXPECT_EQ(run("tick 10").get("frame")->asNumber(), before + 10);
    // The next level, and a restart, start at x1 again.
    run("goto restart");
    game.tick();
    EXPECT_EQ(speed(), 1);
    EXPECT_EQ(buttonFrame(), 1);
}

struct Refusal {
    const char* name;
    const char* line;
};

class SpeedRefusals : public GameSpeed, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SpeedRefusals, LeaveTheSpeedAsItWas) {
    playLevel(6);
    run("speed 2");
    refused(GetParam().line);
    EXPECT_EQ(speed(), 2);
    EXPECT_EQ(buttonFrame(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SpeedRefusals,
    ::testing::Values(Refusal{"Zero", "speed 0"}, Refusal{"Three", "speed 3"},
                      Refusal{"Eight", "speed 8"}, Refusal{"Negative", "speed -2"},
                      Refusal{"Fraction", "speed 2.0"}, Refusal{"LeadingZero", "speed 04"},
                      Refusal{"Signed", "speed +4"}, Refusal{"Word", "speed fast"},
                      Refusal{"Nothing", "speed"}, Refusal{"TwoValues", "speed 2 4"},
                      Refusal{"Huge", "speed 99999999999999999999"}),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

TEST_F(GameSpeed, TheTutorialLevelsHaveNone) {
    for (const unsigned level : {0u, 2u, 4u}) {
        SCOPED_TRACE("level " + std::to_string(level));
        playLevel(level);
        EXPECT_FALSE(console.resolvePath("hud.speedBtn")->visible);
        refused("speed 2");
        run("key 50");
        EXPECT_EQ(speed(), 1);
        EXPECT_EQ(gameSpeed(*game.main), 1);
    }
}

TEST_F(GameSpeed, NoneOutsideALevelNorOnceItHasEnded) {
    refused("speed 2");
    EXPECT_EQ(gameSpeed(*game.main), 1);
    playLevel(5);
    run("speed 4");
    for (const char* base : {"base4", "base6", "base7", "base9"}) {
        run(std::string("set base.") + base + ".owner us");
    }
    ASSERT_TRUE(tickUntil([&] { return hud()->winWindow()->visible; }, 10));
    // The result window comes in at x1, and stays there.
    EXPECT_EQ(speed(), 1);
    EXPECT_EQ(buttonFrame(), 1);
    refused("speed 4");
    run("key 51");
    EXPECT_EQ(speed(), 1);
}

TEST_F(GameSpeed, TheKeysChooseAndTheButtonCycles) {
    playLevel(7);
    run("key 51");  // 3
    EXPECT_EQ(speed(), 4);
    run("key 49");  // 1
    EXPECT_EQ(speed(), 1);
    run("key 98");  // 2 on the keypad
    EXPECT_EQ(speed(), 2);
    run("key 50");
    EXPECT_EQ(speed(), 2);
    for (const int next : {4, 1, 2, 4}) {
        const Json reply = run("click hud.speedBtn");
        EXPECT_EQ(reply.get("hit")->asString(), "root.game.gameContainer.hud.speedBtn");
        EXPECT_EQ(speed(), next);
        EXPECT_EQ(buttonFrame(), next == 4 ? 3 : next);
    }
    EXPECT_EQ(sounds().back(), "clickSnd");
    // While paused the speed may be chosen for the resume.
    run("key 80");
    game.tick(30);
    run("key 49");
    EXPECT_EQ(speed(), 1);
    EXPECT_TRUE(battle().get("paused")->asBool());
}

#ifdef KELVORN_HAS_DESKTOP

TEST(TickLoop, RunsSpeedTicksPerTickTimeAndDropsTimeBeyondTheCatchUp) {
    constexpr double T = 1.0 / 30;
    TickLoop loop(T, 4, 0);
    int ticks = 0;
    int speed = 1;
    const auto count = [&ticks] {
        ++ticks;
        return true;
    };
    const auto speedNow = [&speed] { return speed; };
    loop.run(T * 0.5, speedNow, count);
    EXPECT_EQ(ticks, 0);
    loop.run(T * 1.0, speedNow, count);
    EXPECT_EQ(ticks, 1);
    speed = 2;
    loop.run(T * 3.0, speedNow, count);  // two tick times at x2
    EXPECT_EQ(ticks, 5);
    speed = 4;
    loop.run(T * 103.0, speedNow, count);  // a stall: four tick times caught up, the rest dropped
    EXPECT_EQ(ticks, 5 + 16);
    EXPECT_NEAR(loop.behind(), 0, 1e-9);
    // A tick that says stop ends the run there, its tick time not counted as done.
    int left = 2;
    EXPECT_FALSE(loop.run(T * 104.0, speedNow, [&left] { return --left > 0; }));
    EXPECT_NEAR(loop.behind(), T, 1e-9);
}

// The automated player plays level 5 on the window's loop driven by a clock of the test's own,
// at a speed set once the level is in play; the play ends the same, frame for frame.
struct Play {
    std::string stats;
    std::string finalState;
    std::uint64_t tickTimes = 0;
    bool won = false;
};

Play playAt(int speed) {
    Game game(testing::battleConfig(3));
    Console console(game);
    BotOptions options;
    options.firstLevel = 5;
    options.lastLevel = 5;
    Bot bot(console, options);
    constexpr double T = 1.0 / FramesPerSecond;
    TickLoop loop(T, 4, 0);
    Play play;
    int wait = 1;
    bool done = false;
    const auto speedNow = [&game] { return gameSpeed(*game.main); };
    while (!done && play.tickTimes < 20'000) {
        ++play.tickTimes;
        loop.run(static_cast<double>(play.tickTimes) * T, speedNow, [&] {
            if (--wait <= 0) {
                wait = bot.finished() ? 0 : bot.step();
                if (wait <= 0) {
                    done = true;
                    return false;
                }
            }
            GameLevel* battle = shownBattle(*game.main);
            if (battle != nullptr && battle->speed() != speed && battle->speedChangeable()) {
                console.execute("speed " + std::to_string(speed));
            }
            // The end of the level, as the result window shows it.
            if (battle != nullptr && battle->hud() != nullptr &&
                battle->hud()->winWindow()->visible && play.stats.empty()) {
                play.stats = console.execute("stats");
                play.finalState = console.execute("state");
            }
            game.tick();
            return true;
        });
    }
    play.won = bot.allWon();
    return play;
}

TEST(GameSpeedInTheWindowsLoop, ALevelAtX4EndsAsAtX1InAQuarterOfTheTime) {
    const Play x1 = playAt(1);
    const Play x4 = playAt(4);
    ASSERT_TRUE(x1.won);
    ASSERT_FALSE(x1.stats.empty());
    EXPECT_EQ(x4.won, x1.won);
    EXPECT_EQ(x4.stats, x1.stats);
    EXPECT_EQ(x4.finalState, x1.finalState);
    // Most of the level ran four ticks a tick time; the menus before it and the result window
    // after it at one.
    EXPECT_LT(x4.tickTimes * 2, x1.tickTimes);
}

#endif

}  // namespace
}  // namespace kelvorn
