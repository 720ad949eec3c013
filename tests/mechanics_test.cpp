// Level mechanics and decorations: level 5's apple and ant, the mines' money animation and its
// placement, level 11's water glitter and the scenes' holder clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/library.h"
#include "battlefield/game_level.h"
#include "battlefield/level_scene.h"
#include "battlefield/scene1_4.h"
#include "console/console.h"
#include "console/json.h"
#include "levels/decorations.h"
#include "levels/level_def.h"
#include "platform/runtime.h"
#include "shell/game.h"
#include "shell/main_class.h"

namespace kelvorn {
namespace {

// Steps scenes and clips forward frame by frame and checks what they show: animation frames,
// positions, stacking order, pointer hits and money. The lower-level tests put a scene or clip on
// a Runtime's stage, move time with tick() and read the clips directly, with clicks going through
// the stage's hit testing. The in-game tests send text commands to a Console around a whole Game
// and then look at the live scene. Time is counted in frames, so expected durations depend on the
// rate below. A level 5 scene has had one tick before a test body runs, and its props ignore
// clicks until levelStarted is set.
constexpr int FramesPerSecond = 30;
// Rounds to the nearest frame instead of truncating, because a value such as 24.8 has no exact
// binary form and its product with 30 could fall just under 744.
int framesFor(double seconds) {
    return static_cast<int>(std::lround(seconds * FramesPerSecond));
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Level 5's scene on a stage of its own, with the shell's game state and no host or HUD. The
// first tick has run its set-up script; `action` is left to each test.
class Level5 : public ::testing::Test {
protected:
    // The level is selected in the shell before the scene is built. The closing tick runs the
    // set-up script, which the tests rely on for the registered props and the stored start
    // routine.
    void SetUp() override {
        shell = std::make_shared<MainClass>(services);
        shell->selectedLevel = 5;
        scene =
            std::make_shared<Scene1_4>(services, levelCatalogue()[5], EpisodeLinks{shell.get()});
        runtime.stage->addChild(scene);
        tick();
    }

    // Stops the game while the scene is still on the stage, then detaches it, both before the
    // runtime and services are destroyed with the fixture.
    void TearDown() override {
        scene->stopGame();
        runtime.stage->removeChild(scene.get());
    }

    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime.tick();
    }

    // A press and release at the clip's registration point, through the stage's hit testing.
    void click(const Clip& clip) {
        // The registration point is the clip's own (0, 0), so the press follows the clip wherever
        // it has moved to.
        const Point p = clip.localToGlobal({0, 0});
        // The press must land on this very clip, so a click that a test expects to be ignored is
        // known to have reached it. On failure the assertion leaves this helper before the
        // release.
        ASSERT_EQ(runtime.stage->pointerDown(p.x, p.y), &clip) << "something covers " << clip.name;
        runtime.stage->pointerUp(p.x, p.y);
    }

    Point pos(const Clip& clip) const { return {clip.x, clip.y}; }

    // What the start routine does for the props (the scene shown, clicks let through), without
    // the opponents' turns that could end the level while a test watches the ant for a minute.
    void startWithoutOpponents() {
        // Both flags matter: with the scene shown but levelStarted still false, the apple and ant
        // ignore clicks, as IgnoreClicksUntilTheStartRoutineSetsAction checks.
        scene->visible = true;
        scene->levelStarted = true;
    }

    Log log{false};
    RecordingSound sound;
    Runtime runtime;
    MemoryStoreProvider stores;
    RecordingTracker tracker;
    // A fixed seed makes each run draw the same random sequence.
    SeededRandom random{1};
    // Built from the members above, so it has to be declared after them: members are initialised
    // in declaration order.
    Services services{runtime, sound, stores, tracker, random, log};
    // Declared before the scene, which is given a plain pointer to it; members are destroyed in
    // reverse order, so the fixture lets go of the scene first.
    std::shared_ptr<MainClass> shell;
    std::shared_ptr<Scene1_4> scene;
};

// --- the apple -----------------------------------------------------------------------------------

class AppleTest : public Level5 {
protected:
    void SetUp() override {
        Level5::SetUp();
        startWithoutOpponents();
    }
    Clip& apple() const { return *scene->apple; }

    // Clicks, then lets the animation it started run out (the apple floats again).
    void clickAndSettle() {
        // Frame 1 is the floating state. A shake takes 11 frames and a leave 15, so 40 ticks are
        // ample for either, and the check after the loop catches an animation that never ends.
        click(apple());
        for (int i = 0; i < 40 && apple().currentFrame() != 1; ++i) tick();
        ASSERT_EQ(apple().currentFrame(), 1);
    }
};

// apple1Count is the number of shakes left before a click makes the apple leave. It starts at 1
// here, so the second click moves it; at later spots it starts at 2.
TEST_F(AppleTest, StartsFloatingAtItsLayoutPlaceWhichIsTheFirstSpot) {
    EXPECT_EQ(scene->apple1Count, 1);
    EXPECT_EQ(scene->indexApple1, 0);
    ASSERT_EQ(scene->apple1Coord.size(), 4u);
    EXPECT_EQ(apple().currentFrame(), 1);
    EXPECT_EQ(pos(apple()).x, 372);
    EXPECT_EQ(pos(apple()).y, 163);
    EXPECT_TRUE(apple().buttonMode);
    EXPECT_EQ(scene->getChildByName("apple"), &apple());
}

// Clicks until the position changes and compares the number of clicks with the table. The fourth
// move returns to the layout place at (372, 163), and the fifth shows that the cycle goes on with
// three clicks, not the two of the very first visit.
TEST_F(AppleTest, LeavesOnTheSecondClickAtTheFirstSpotAndOnTheThirdLaterOnThrough0) {
    struct Move {
        int clicks;
        Point spot;
    };
    const std::vector<Move> moves{
        {2, {144, 124}}, {3, {105, 276}}, {3, {30, 85}}, {3, {372, 163}}, {3, {144, 124}}};
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const Point before = pos(apple());
        int clicks = 0;
        // The limit of six clicks ends the loop if the apple never moves; the count check below
        // then reports it.
        while (pos(apple()).x == before.x && pos(apple()).y == before.y && clicks < 6) {
            clickAndSettle();
            ++clicks;
        }
        EXPECT_EQ(clicks, moves[m].clicks) << "move " << m + 1;
        EXPECT_EQ(pos(apple()).x, moves[m].spot.x) << "move " << m + 1;
        EXPECT_EQ(pos(apple()).y, moves[m].spot.y) << "move " << m + 1;
        // The index wraps over the four spots: after the fourth move (m = 3) it is 4 % 4 = 0, and
        // after the fifth it is 1.
        EXPECT_EQ(scene->indexApple1, static_cast<int>((m + 1) % 4));
    }
}

TEST_F(AppleTest, ShakesForElevenFramesAndAnotherClickDoesNotRestartTheShake) {
    clickAndSettle();
    clickAndSettle();  // now at spot 1, two shakes to go
    // This click starts the shake and takes the count from 2 to 1; the one made five ticks later
    // takes it to 0 without touching the running animation.
    click(apple());
    EXPECT_EQ(apple().currentFrame(), 2);
    ASSERT_NE(apple().getChildByName("shake"), nullptr);
    tick(5);
    click(apple());  // still shaking: the count drops, the shake runs on
    EXPECT_EQ(scene->apple1Count, 0);
    tick(5);
    // Ten ticks have passed since the first click, so this is the last frame of the shake. The
    // next tick must return the apple to frame 1 and remove the shake child.
    EXPECT_EQ(apple().currentFrame(), 2);
    tick();
    EXPECT_EQ(apple().currentFrame(), 1) << "eleven frames after the first click";
    EXPECT_EQ(apple().getChildByName("shake"), nullptr);
    EXPECT_EQ(pos(apple()).x, 144);
}

// The first click uses up the single shake, so the second starts the leave on frame 3. A click
// seven frames in swaps it for a shake and sets the count back to 1, so it takes one more full
// shake before a click can start a leave again.
TEST_F(AppleTest, AClickWhileItLeavesKeepsItAtItsSpotWithOneMoreShakeBeforeTheNextLeave) {
    clickAndSettle();
    click(apple());
    ASSERT_EQ(apple().currentFrame(), 3);
    tick(7);
    click(apple());
    EXPECT_EQ(apple().currentFrame(), 2);
    EXPECT_EQ(apple().getChildByName("leave"), nullptr);
    EXPECT_EQ(scene->apple1Count, 1);
    // Forty ticks outlast both the shake and what remained of the leave, so a cancelled move that
    // was still pending would show up in the position.
    tick(40);
    EXPECT_EQ(apple().currentFrame(), 1);
    EXPECT_EQ(pos(apple()).x, 372);
    EXPECT_EQ(pos(apple()).y, 163);
    EXPECT_EQ(scene->indexApple1, 0);

    clickAndSettle();  // the one more shake
    EXPECT_EQ(pos(apple()).x, 372);
    click(apple());
    EXPECT_EQ(apple().currentFrame(), 3);
    // The position changes at the end of the leave: after 14 ticks the apple is still at x 372,
    // and the fifteenth puts it at 144 and back on frame 1.
    tick(14);
    EXPECT_EQ(pos(apple()).x, 372) << "the leave lasts fifteen frames";
    tick();
    EXPECT_EQ(pos(apple()).x, 144);
    EXPECT_EQ(apple().currentFrame(), 1);
}

// --- the ant -------------------------------------------------------------------------------------

class AntTest : public Level5 {
protected:
    void SetUp() override {
        Level5::SetUp();
        startWithoutOpponents();
    }
    Clip& ant() const { return *scene->ant; }
    // Ticks until the first swim has ended (the ant is back at its restart point).
    void finishFirstSwim() {
        // The limit is 780 frames, one second more than a full 25-second swim, so it also suffices
        // when a test has already used part of the swim.
        for (int i = 0; i < framesFor(26) && !atRestart(); ++i) tick();
        ASSERT_TRUE(atRestart());
    }
    bool atRestart() const {
        // Exact comparison works because the ant is placed on this point between swims and not
        // merely brought near it.
        return ant().x == decor::AntRestart.x && ant().y == decor::AntRestart.y;
    }
};

// The ticks here add up to 745, just short of the 750 frames of a 25-second swim, so the ant must
// be close to its end point but not yet reset.
TEST_F(AntTest, FirstSwimStartsAtOnceFromItsLayoutPlaceAndTakes25Seconds) {
    const Point start = decor::AntStart;
    tick();
    EXPECT_GT(distance(pos(ant()), start), 0) << "already swimming";
    tick(framesFor(24.8));
    EXPECT_FALSE(atRestart());
    EXPECT_LT(distance(pos(ant()), {850, 321}), 20);
    finishFirstSwim();
    EXPECT_EQ(ant().currentFrame(), 1);
}

// Checks the wait from both sides: after 447 of its 450 frames the ant is still there, and within
// ten more ticks it has left. The swim is then recorded one position per frame and compared with
// the swim points.
TEST_F(AntTest, LaterSwimsWait15SecondsAtTheRestartPointThenPassEverySwimPoint) {
    finishFirstSwim();
    tick(framesFor(14.9));
    EXPECT_TRUE(atRestart()) << "waits 15 s";
    // Sample the next swim: it passes the five points in order and ends on the last.
    std::vector<Point> path;
    for (int i = 0; i < 10 && atRestart(); ++i) tick();
    EXPECT_FALSE(atRestart()) << "sets out after 15 s";
    for (int i = 0; i < framesFor(25.3) && !atRestart(); ++i) {
        // Recorded before the tick, so the first position away from the restart point is included
        // and the restart point itself is not.
        path.push_back(pos(ant()));
        tick();
    }
    ASSERT_TRUE(atRestart()) << "the second swim ended and the third waits";
    std::size_t last = 0;
    // For each swim point this finds the closest recorded position. A tolerance of 2 is needed
    // because the ant can pass a point between two frames, and the index of the closest sample
    // must not go down from one point to the next.
    for (const Point& p : decor::AntSwimPoints) {
        std::size_t nearest = 0;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (distance(path[i], p) < distance(path[nearest], p)) nearest = i;
        }
        EXPECT_LT(distance(path[nearest], p), 2.0) << p.x << "," << p.y;
        EXPECT_GE(nearest, last) << "points in order";
        last = nearest;
    }
    // More than 744 samples means the swim was not cut short.
    EXPECT_GT(path.size(), static_cast<std::size_t>(framesFor(24.8)));
}

struct AntClickRow {
    // Becomes the suffix of the generated test name, so it has to be unique and made of characters
    // allowed in an identifier.
    const char* name;
    int secondClickAfter;  // frames after the first click
};

class AntExtraClick : public AntTest, public ::testing::WithParamInterface<AntClickRow> {};

// Hits the ant once, then clicks again at the row's frame. The hit must still reach frame 3 after
// 46 ticks, and the ant must stay there until the swim ends and resets it to frame 1.
TEST_P(AntExtraClick, ChangesNothingWhileHitOrOut) {
    tick(30);
    click(ant());
    ASSERT_EQ(ant().currentFrame(), 2);
    int outAt = 0;
    for (int t = 1; t <= 120; ++t) {
        tick();
        // The click comes after the tick, so in the row with 46 the ant has just switched to frame
        // 3 when it is clicked.
        if (t == GetParam().secondClickAfter) {
            const int frameBefore = ant().currentFrame();
            click(ant());
            EXPECT_EQ(ant().currentFrame(), frameBefore);
        }
        if (outAt == 0 && ant().currentFrame() == 3) outAt = t;
        if (outAt != 0) {
            EXPECT_EQ(ant().currentFrame(), 3) << "out until the swim ends";
        }
    }
    EXPECT_EQ(outAt, 46) << "the hit runs 46 frames, whatever the second click";
    finishFirstSwim();
    EXPECT_EQ(ant().currentFrame(), 1) << "whole again for the next swim";
}

// The three rows cover a click during the hit (20), on the very frame it ends (46) and 34 frames
// later (80).
INSTANTIATE_TEST_SUITE_P(Table, AntExtraClick,
                         ::testing::Values(AntClickRow{"WhileHit", 20},
                                           AntClickRow{"WhenOutAtOnce", 46},
                                           AntClickRow{"WhileOut", 80}),
                         [](const ::testing::TestParamInfo<AntClickRow>& row) {
                             return std::string(row.param.name);
                         });

// The swim does not depend on the level's pause: ten frames after pauseGame() the ant must have
// moved more than 5 units.
TEST_F(AntTest, KeepsSwimmingWhileTheGameIsPaused) {
    tick(10);
    scene->pauseGame();
    ASSERT_TRUE(scene->levelPaused);
    const Point before = pos(ant());
    tick(10);
    EXPECT_GT(distance(pos(ant()), before), 5);
}

// --- clicks only count once the level has started
// -------------------------------------------------

class AppleAndAntTest : public Level5 {};

// The scene is made visible so that the clicks reach the props; the unchanged frames and count
// then show that it is the props that ignore them. Running the stored start routine is enough to
// make the same clicks work.
TEST_F(AppleAndAntTest, IgnoreClicksUntilTheStartRoutineSetsAction) {
    scene->visible = true;  // shown, but not started
    ASSERT_FALSE(scene->levelStarted);
    click(*scene->apple);
    click(*scene->ant);
    EXPECT_EQ(scene->apple->currentFrame(), 1);
    EXPECT_EQ(scene->apple1Count, 1);
    EXPECT_EQ(scene->ant->currentFrame(), 1);

    ASSERT_TRUE(scene->onInit) << "the set-up script ran and stored the start routine";
    scene->onInit();
    click(*scene->apple);
    click(*scene->ant);
    EXPECT_EQ(scene->apple->currentFrame(), 2);
    EXPECT_EQ(scene->ant->currentFrame(), 2);
}

// A higher child index lies on top, so where a prop and a base overlap, the base is the one drawn
// over it.
TEST_F(AppleAndAntTest, AreRegisteredByTheSetUpScriptAndLieBelowTheBases) {
    EXPECT_EQ(scene->activatorMap.count("apple"), 1u);
    EXPECT_EQ(scene->activatorMap.count("ant"), 1u);
    EXPECT_EQ(scene->baseMap.size(), 9u);
    const int antLayer = scene->childIndex(scene->ant.get());
    const int appleLayer = scene->childIndex(scene->apple.get());
    for (const BasePtr& base : scene->baseMap) {
        EXPECT_GT(scene->childIndex(base->sceneClip.get()), antLayer) << base->baseName;
        EXPECT_GT(scene->childIndex(base->sceneClip.get()), appleLayer) << base->baseName;
    }
}

// --- the mine animation --------------------------------------------------------------------------

// The animation on a plain episode that never runs its own frame update: it only shows the coins.
class MineAnimTest : public ::testing::Test {
protected:
    void SetUp() override {
        level = std::make_shared<Episode>(services);
        // Not zero, so that any income paid by the animation would show up in the level's money.
        level->moneyIncrement = 10;
        runtime.stage->addChild(level);
        anim = art::create("anim_mine_increment");
        level->addChild(anim);
    }

    Log log{false};
    RecordingSound sound;
    Runtime runtime;
    MemoryStoreProvider stores;
    RecordingTracker tracker;
    SeededRandom random{1};
    Services services{runtime, sound, stores, tracker, random, log};
    std::shared_ptr<Episode> level;
    ClipPtr anim;
};

// On tick t the clip is on frame t up to 106. Tick 107 reaches the last frame and jumps to 33 at
// once, which leaves a loop of 74 frames (33 to 106) and starts at 107, 181 and 255. The run ends
// at tick 328, one before the next start.
TEST_F(MineAnimTest, LoopsFromItsLastFrameToFrame33NeverPassingFrame1AndPaysNothing) {
    runtime.tick();
    ASSERT_EQ(anim->totalFrames(), 107);
    std::vector<int> loopStarts;
    for (int t = 2; t <= 106 + 3 * 74; ++t) {
        runtime.tick();
        EXPECT_NE(anim->currentFrame(), 1) << "tick " << t;
        if (anim->currentFrame() == 33) loopStarts.push_back(t);
    }
    EXPECT_EQ(loopStarts, (std::vector<int>{33, 107, 181, 255}));
    // The coins are a look: the level pays for them on its own clock (economy_test.cpp).
    EXPECT_EQ(level->money, 0);
}

// The point tested is the clip's own position, and the stage must still find nothing there.
TEST_F(MineAnimTest, TakesNoPointer) {
    anim->x = 200;
    anim->y = 200;
    EXPECT_EQ(runtime.stage->hitTest({200, 200}), nullptr);
}

// Where the level art puts the animation: beside every mine from level 5 on, none on the tutorial
// levels, each inside the stage.
class MineAnimPlacement : public ::testing::TestWithParam<int> {
protected:
    Log log{false};
    RecordingSound sound;
    Runtime runtime;
    MemoryStoreProvider stores;
    RecordingTracker tracker;
    SeededRandom random{1};
    Services services{runtime, sound, stores, tracker, random, log};
};

// A base with an increment of 0 counts as a mine. Its animation is looked up by the name mineAnim_
// followed by the base's name, and must be within 60 units of the base.
TEST_P(MineAnimPlacement, BesideEveryMineFromLevel5On) {
    const LevelDef& def = levelCatalogue()[static_cast<std::size_t>(GetParam())];
    auto scene = makeLevelScene(services, def);
    int mines = 0;
    for (const BaseDef& b : def.bases) {
        if (b.increment != 0) continue;
        ++mines;
        const Clip* anim = scene->getChildByName("mineAnim_" + b.name);
        if (def.index < 5) {
            EXPECT_EQ(anim, nullptr) << b.name;
            continue;
        }
        ASSERT_NE(anim, nullptr) << b.name;
        EXPECT_EQ(anim->art, "anim_mine_increment");
        EXPECT_LT(distance({anim->x, anim->y}, positionOf(def, b.name)), 60) << b.name;
        EXPECT_GT(anim->x, 0);
        EXPECT_LT(anim->x, 800);
        EXPECT_GT(anim->y, 0);
        EXPECT_LT(anim->y, 600);
    }
    int anims = 0;
    // Counts by art, not by name, so an extra animation that belongs to no mine also fails the
    // test.
    for (const auto& child : scene->children()) anims += child->art == "anim_mine_increment";
    EXPECT_EQ(anims, def.index < 5 ? 0 : mines);
}

// Range leaves out its upper end, so this covers indexes 0 to 24.
INSTANTIATE_TEST_SUITE_P(EveryLevel, MineAnimPlacement, ::testing::Range(0, 25),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Level" + std::to_string(row.param);
                         });

// Level 5 in a whole game, driven through the console.
class Level5InGame : public ::testing::Test {
protected:
    static GameConfig quiet() {
        GameConfig config;
        config.skipIntro = true;
        config.logToStderr = false;
        return config;
    }
    // Returns an empty object when the reply can't be parsed, so callers can pass the result to
    // ok(), which reads a missing field as false.
    Json run(std::string_view line) {
        auto reply = Json::parse(console.execute(line));
        EXPECT_TRUE(reply && reply->isObject()) << line;
        return reply ? *reply : Json::object();
    }
    static bool ok(const Json& reply) {
        const Json* v = reply.get("ok");
        return v && v->isBool() && v->asBool();
    }
    // Looks up the scene anew on each call and returns null when no battle is shown. The pointer
    // does not own the scene, so it must not be kept once the level may have been replaced.
    Episode* level() const {
        GameLevel* host = shownBattle(*game.main);
        return host != nullptr ? host->currentScen.get() : nullptr;
    }

    void startLevel5() {
        ASSERT_TRUE(ok(run("set maxLevel 5")));
        ASSERT_TRUE(ok(run("set selectedLevel 5")));
        ASSERT_TRUE(ok(run("goto game")));
        ASSERT_NE(level(), nullptr);
    }

    // Declared before the console, which is built on it and is destroyed first.
    Game game{quiet()};
    Console console{game};
};

class AppleInGame : public Level5InGame {};
class MineAnimInGame : public Level5InGame {};

// Plays the apple's first move through console commands: one tick to start the level, a click and
// 11 ticks for the shake, then a click and 15 ticks for the leave, ending at the second spot (144,
// 124).
TEST_F(AppleInGame, Level5IsItsOwnSceneClassAndItsAppleAnswersTheConsole) {
    startLevel5();
    auto* scene = dynamic_cast<Scene1_4*>(level());
    ASSERT_NE(scene, nullptr) << "level 5 is a Scene1_4";
    run("tick 1");
    EXPECT_TRUE(scene->levelStarted);
    EXPECT_TRUE(ok(run("click level.apple")));
    run("tick 11");
    EXPECT_TRUE(ok(run("click level.apple")));
    run("tick 15");
    EXPECT_EQ(scene->apple->x, 144);
    EXPECT_EQ(scene->apple->y, 124);
}

TEST_F(MineAnimInGame, Level5StartsWithOneMoneyMoreFromItsMine) {
    startLevel5();
    const double start = level()->money;
    EXPECT_EQ(start, 200);
    run("tick 1");
    EXPECT_DOUBLE_EQ(level()->money, start + 1) << "the animation's first frame, before any income";
}

// The loop is 74 frames long and pays twice in each pass, at frames 33 and 67. The 148 ticks after
// the pause are two passes: payments fall at ticks 67, 107, 141 and 181, each a thousandth of
// moneyIncrement.
TEST_F(MineAnimInGame, PaysOnItsOwnTimelineWhileTheLevelIsPaused) {
    startLevel5();
    run("tick 40");  // past the animation's first payment at frame 33
    level()->pauseGame();
    ASSERT_TRUE(level()->levelPaused);
    const double paused = level()->money;
    run("tick 148");  // two loops of the animation: four ticks of income
    EXPECT_NEAR(level()->money - paused, 4 * level()->moneyIncrement / 1000, 1e-9);
}

// --- decorations ---------------------------------------------------------------------------------

TEST(DecorationsTest, WaterSparklesStartOutOfStepAndLoop) {
    Runtime runtime;
    auto glitter = art::create("L11_woter_glisti");
    runtime.stage->addChild(glitter);
    runtime.tick();
    std::vector<Clip*> sparkles;
    for (int i = 0; i < 8; ++i) {
        Clip* s = glitter->getChildByName("s" + std::to_string(i + 1));
        ASSERT_NE(s, nullptr);
        // The eighth sparkle starts on frame 35, so a shorter clip could not hold that start.
        ASSERT_GE(s->totalFrames(), 35);
        sparkles.push_back(s);
    }
    // Measures how far each sparkle is ahead of the first, modulo the loop length. In C++ the
    // remainder of a negative number is negative, so n is added before the second remainder: with
    // a loop of 40, frames 1 and 32 give -31, which becomes 9.
    auto phases = [&] {
        std::vector<int> out;
        const int n = sparkles[0]->totalFrames();
        for (Clip* s : sparkles)
            out.push_back(((s->currentFrame() - sparkles[0]->currentFrame()) % n + n) % n);
        return out;
    };
    // Started from frames 1, 10, 30, 4, 14, 25, 9 and 35: each one that far ahead of s1.
    const std::vector<int> expected{0, 9, 29, 3, 13, 24, 8, 34};
    EXPECT_EQ(phases(), expected);
    // Seven extra ticks after three full loops make the second check at a different place in the
    // loop from the first.
    for (int t = 0; t < 3 * sparkles[0]->totalFrames() + 7; ++t) runtime.tick();
    EXPECT_EQ(phases(), expected) << "they loop in step with themselves";
    for (Clip* s : sparkles) EXPECT_TRUE(s->isPlaying());
}

TEST(DecorationsTest, Level11HasItsGlitterOverTheLakeBelowTheBasesClearOfEveryBase) {
    Log log{false};
    RecordingSound sound;
    Runtime runtime;
    MemoryStoreProvider stores;
    RecordingTracker tracker;
    SeededRandom random{1};
    Services services{runtime, sound, stores, tracker, random, log};
    const LevelDef& def = levelCatalogue()[decor::WaterLevelIndex];
    auto scene = makeLevelScene(services, def);
    const Clip* glitter = nullptr;
    for (const auto& child : scene->children()) {
        if (child->art == "L11_woter_glisti") glitter = child.get();
    }
    ASSERT_NE(glitter, nullptr);
    const decor::Area& water = decor::Level11Water;
    EXPECT_EQ(glitter->x, water.x);
    EXPECT_EQ(glitter->y, water.y);
    for (const BaseDef& b : def.bases) {
        EXPECT_LT(scene->childIndex(glitter), scene->childIndex(scene->getChildByName(b.name)));
        const Point c = positionOf(def, b.name);
        // Clamping gives the point of the water rectangle nearest to the base's centre. If the
        // water ran from x 100 to 300, a centre at 340 would clamp to 300, a gap of 40. A centre
        // inside the water clamps to itself, giving distance 0 and a failure.
        const double nx = std::clamp(c.x, water.x, water.x + water.w);
        const double ny = std::clamp(c.y, water.y, water.y + water.h);
        EXPECT_GT(distance(c, {nx, ny}), BaseRadius) << b.name << " stands in the lake";
    }
    runtime.stage->addChild(scene);
    // A press 10 units inside the water's corner must not be taken by the glitter.
    EXPECT_NE(runtime.stage->hitTest({water.x + 10, water.y + 10}), glitter);
    // No other level has it.
    for (const LevelDef& other : levelCatalogue()) {
        if (other.index == decor::WaterLevelIndex) continue;
        auto s = makeLevelScene(services, other);
        for (const auto& child : s->children()) EXPECT_NE(child->art, "L11_woter_glisti");
    }
}

// Tries both ways to move the holder: gotoAndPlay(2) must leave it stopped on frame 1 at once,
// without a tick, and play() must have it back on frame 1 after the next tick.
TEST(DecorationsTest, ExportScenesAlwaysRestsOnItsFirstFrame) {
    Runtime runtime;
    auto holder = art::create("ExportScenes");
    runtime.stage->addChild(holder);
    ASSERT_EQ(holder->totalFrames(), 2);
    runtime.tick();
    EXPECT_EQ(holder->currentFrame(), 1);
    holder->gotoAndPlay(2);
    EXPECT_EQ(holder->currentFrame(), 1);
    EXPECT_FALSE(holder->isPlaying());
    holder->play();
    runtime.tick();
    EXPECT_EQ(holder->currentFrame(), 1);
}

}  // namespace
}  // namespace kelvorn
