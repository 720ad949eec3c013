// The opponents' clock seen through the console, as a player meets it: whenever the player
// pauses, and whether the level starts the timer at once or its tutorial starts it at the end,
// exactly one chain of turns runs, with the level's own period. `opponentTurns` counts the turns
// and `nextOpponentTurn` the frames to the pending one.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "battle_screen.h"

namespace kelvorn {
namespace {

using testing::BattleScreen;

constexpr int Fps = 30;

class OpponentClock : public BattleScreen {
protected:
    // The clock as the snapshot shows it.
    struct Reading {
        double turns = 0;
        std::optional<int> next;  // frames to the pending turn; none when no turn is pending
    };

    void start(unsigned level) {
        run("set maxLevel " + std::to_string(level));
        run("set selectedLevel " + std::to_string(level));
        run("goto game");
        run("tick");
        ASSERT_FALSE(battle().isNull()) << "level " << level << " did not start";
    }

    Reading clock() {
        const Json g = battle();
        Reading r;
        if (g.isNull()) {
            ADD_FAILURE() << "the battle is over";
            r.turns = -1;
            return r;
        }
        r.turns = g.get("opponentTurns")->asNumber();
        const Json* next = g.get("nextOpponentTurn");
        if (!next->isNull()) r.next = static_cast<int>(next->asNumber());
        return r;
    }

    bool paused() { return flag(battle(), "paused"); }
    bool inTutorial() { return flag(battle(), "isTut"); }
    bool pauseWindowShown() {
        const Json g = battle();
        return !g.isNull() && flag(*g.get("windows"), "pause");
    }
    static bool flag(const Json& object, const char* name) {
        const Json* v = object.isNull() ? nullptr : object.get(name);
        return v != nullptr && v->asBool();
    }

    void tick(int frames) { run("tick " + std::to_string(frames)); }

    // Runs console lines until `done` holds, one frame at a time, at most `cap` frames.
    template <class Pred>
    bool framesUntil(Pred done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            tick(1);
        }
        return done();
    }

    // The pause toggle as the player uses it (the P key), then until the pause window has gone
    // and the level runs again (or a tutorial window that opened meanwhile holds it).
    void resume() {
        run("key 80");
        ASSERT_TRUE(framesUntil(
            [this] { return !pauseWindowShown() && (!paused() || tutorialWindowUp()); }, 2 * Fps))
            << "the level did not resume";
    }

    bool tutorialWindowUp() {
        const auto reply = Json::parse(console.execute("tree tut.wind"));
        if (!reply || !reply->get("ok")->asBool()) return false;
        return reply->get("tree")->get("visible")->asBool();
    }

    // Until the tutorial window is up, and the pause window it closes has gone (its panel would
    // take the click meant for OK), then OK.
    void waitForTutorialWindow() {
        ASSERT_TRUE(
            framesUntil([this] { return tutorialWindowUp() && !pauseWindowShown(); }, 8 * Fps))
            << "no tutorial window within 8 s";
        run("click tut.wind.okBtn");
    }

    // Watches the clock frame by frame for `turns` turns: `nextOpponentTurn` counts down by one
    // each frame, every turn comes exactly when it reaches its last frame, one turn at a time,
    // and the next one is then `period` frames away. A second chain shows as a turn that comes
    // while the pending one is not yet due.
    void watchOneChain(int period, int turns) {
        Reading before = clock();
        ASSERT_TRUE(before.next) << "no opponent turn is pending";
        int seen = 0;
        const int cap = *before.next + period * turns;
        for (int f = 0; f < cap && seen < turns; ++f) {
            tick(1);
            const Reading now = clock();
            ASSERT_TRUE(now.next) << "the opponents' chain ended, frame " << f;
            if (now.turns != before.turns) {
                ASSERT_EQ(now.turns, before.turns + 1) << "two turns in one frame";
                ASSERT_EQ(*before.next, 1) << "a turn came " << *before.next - 1
                                           << " frames before the pending one was due";
                ASSERT_EQ(*now.next, period);
                ++seen;
            } else {
                ASSERT_EQ(*now.next, *before.next - 1) << "frame " << f;
            }
            before = now;
        }
        EXPECT_EQ(seen, turns);
        EXPECT_FALSE(battle().get("windows")->get("lose")->asBool());
        EXPECT_FALSE(battle().get("windows")->get("win")->asBool());
    }

    // A short pause in the middle of a period, then the check that the one chain goes on one
    // full period after the resume.
    void pauseMidPeriodThenWatch(int period) {
        tick(period / 3);
        run("key 80");
        tick(Fps / 2);
        resume();
        const Reading r = clock();
        ASSERT_TRUE(r.next);
        EXPECT_EQ(*r.next, period) << "the next turn comes one full period after the resume";
        watchOneChain(period, 2);
    }
};

// --- the tutorial levels: the timer starts when the tutorial ends --------------------------------

struct TutorialRow {
    const char* name;
    unsigned level;
    int pauseAt;      // frames after the start
    int resumeAfter;  // frames of pause; 0: left paused, and the tutorial window closes it
    int period;       // seconds between turns once the tutorial has ended
};

void PrintTo(const TutorialRow& row, std::ostream* os) {
    *os << row.name;
}

class OpponentClockTutorial : public OpponentClock,
                              public ::testing::WithParamInterface<TutorialRow> {
protected:
    // Plays the level's tutorial from its window to its end, as the player is asked to.
    void playTutorial(unsigned level) {
        waitForTutorialWindow();
        switch (level) {
            case 2:
                run("click hud.useDemoBangBtn");
                run("press base2");
                run("release base2");
                break;
            case 3:
                run("click hud.useBirdBtn");
                run("press base3");
                run("release base3");
                // The bomb falls a moment later; the tutorial ends with it.
                ASSERT_TRUE(framesUntil([this] { return !inTutorial(); }, 5 * Fps));
                break;
            case 4:
                run("click hud.moreTroops");
                run("press base7");
                run("release base7");
                break;
            default:
                FAIL() << "level " << level << " has no ability tutorial";
        }
        ASSERT_FALSE(inTutorial()) << "the tutorial did not end";
        ASSERT_FALSE(paused());
    }

    // The player's bases get more warriors than the opponents can ever strike down, so that the
    // level runs on while the clock is watched (an idle player loses level 3).
    void holdThePlayersBases() {
        const Json g = battle();
        for (const Json& b : g.get("bases")->asArray()) {
            if (b.get("owner")->asString() == "us") {
                run("set base." + b.get("name")->asString() + ".warriors 5000");
            }
        }
    }
};

TEST_P(OpponentClockTutorial, AnEarlyPauseStartsNoTimerAndTheTutorialStartsOneChain) {
    const TutorialRow& row = GetParam();
    start(row.level);
    tick(row.pauseAt);
    run("key 80");
    if (row.resumeAfter > 0) {
        tick(row.resumeAfter);
        resume();
        // The level has not started its opponents yet: the resume starts nothing either.
        const Reading r = clock();
        EXPECT_FALSE(r.next) << "the resume started the opponents' timer, " << *r.next
                             << " frames to the first turn";
        EXPECT_EQ(r.turns, 0);
    }

    playTutorial(row.level);
    const int period = row.period * Fps;
    const Reading atEnd = clock();
    EXPECT_EQ(atEnd.turns, 0) << "opponent turns before the tutorial ended";
    ASSERT_TRUE(atEnd.next) << "the tutorial's end started no timer";
    EXPECT_EQ(*atEnd.next, period) << "the first turn comes one period after the tutorial";
    holdThePlayersBases();

    watchOneChain(period, 2);
    EXPECT_EQ(clock().turns, 2);
    pauseMidPeriodThenWatch(period);
    EXPECT_EQ(clock().turns, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OpponentClockTutorial,
    ::testing::Values(
        // Levels 3 and 4: the tutorial leaves the level running until its window; a real pause.
        TutorialRow{"LevelThreePausedAtTheStart", 3, 15, 15, 25},
        TutorialRow{"LevelThreePausedJustBeforeItsWindow", 3, 45, 20, 25},
        // The pause window is still closing when the tutorial window opens.
        TutorialRow{"LevelThreeResumedAsItsWindowOpens", 3, 60, 20, 25},
        TutorialRow{"LevelThreeLeftPausedUntilItsWindow", 3, 15, 0, 25},
        TutorialRow{"LevelFourPausedAtTheStart", 4, 15, 15, 12},
        TutorialRow{"LevelFourLeftPausedUntilTheAttack", 4, 15, 0, 12},
        // Between the scripted attack and the window the toggle only shows the pause window.
        TutorialRow{"LevelFourPausedBetweenTheAttackAndItsWindow", 4, 75, 15, 12},
        // Level 2's tutorial runs from the start: the toggle only shows the pause window.
        TutorialRow{"LevelTwoPausedAtTheStart", 2, 15, 15, 25}),
    [](const ::testing::TestParamInfo<TutorialRow>& row) { return std::string(row.param.name); });

// --- levels 0 and 1: the opponents never act -----------------------------------------------------

class OpponentClockIdle : public OpponentClock, public ::testing::WithParamInterface<unsigned> {};

TEST_P(OpponentClockIdle, APauseAndResumeStartNoTimer) {
    start(GetParam());
    tick(15);
    run("key 80");
    tick(15);
    resume();
    for (int second = 0; second < 10; ++second) {
        const Reading r = clock();
        EXPECT_FALSE(r.next) << "a turn is pending after " << second << " s";
        EXPECT_EQ(r.turns, 0);
        tick(Fps);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, OpponentClockIdle, ::testing::Values(0u, 1u),
                         [](const ::testing::TestParamInfo<unsigned>& row) {
                             return "Level" + std::to_string(row.param);
                         });

// --- the levels that start their timer at once ---------------------------------------------------

struct TimedRow {
    const char* name;
    unsigned level;
    double period;  // the level's seconds between turns
};

void PrintTo(const TimedRow& row, std::ostream* os) {
    *os << row.name;
}

class OpponentClockTimed : public OpponentClock, public ::testing::WithParamInterface<TimedRow> {};

TEST_P(OpponentClockTimed, AnEarlyPauseKeepsTheLevelsPeriodAndOneChain) {
    const TimedRow& row = GetParam();
    const int period = static_cast<int>(row.period * Fps);
    start(row.level);
    const Reading first = clock();
    ASSERT_TRUE(first.next);
    EXPECT_EQ(*first.next, period);

    tick(15);
    run("key 80");
    tick(15);
    resume();
    const Reading r = clock();
    ASSERT_TRUE(r.next);
    EXPECT_EQ(*r.next, period) << "the resume keeps the level's period, not 5 s";
    watchOneChain(period, 3);

    // A restart is a new level: its turns count from none.
    run("goto restart");
    run("tick");
    const Reading again = clock();
    EXPECT_EQ(again.turns, 0);
    ASSERT_TRUE(again.next);
    EXPECT_EQ(*again.next, period);
}

INSTANTIATE_TEST_SUITE_P(Table, OpponentClockTimed,
                         ::testing::Values(TimedRow{"LevelFiveEightSeconds", 5, 8},
                                           TimedRow{"LevelNineFiveAndAHalfSeconds", 9, 5.5},
                                           TimedRow{"LevelFourteenFifteenSeconds", 14, 15},
                                           // The first turn comes due during the pause and ends the
                                           // chain; the resume starts it again.
                                           TimedRow{"LevelTwentyTwoEverySecond", 22, 1}),
                         [](const ::testing::TestParamInfo<TimedRow>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace kelvorn
