// Episode lifecycle: construction from the game state, start, the frame, pause and resume, stop,
// the level banner, activators and the hover effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "abilities/interf.h"
#include "battle_fixture.h"
#include "episode_test_hud.h"

namespace kelvorn {
namespace {

using testing::BattleFixture;

// Drives an Episode frame by frame and checks its state at moments worked out in advance. The
// fixtures derive from BattleFixture, which supplies ep, shell and the ticking. Durations in
// seconds become whole frames at 30 a second, and tests compare warrior counts, clip properties
// and pending calls before and after a stretch of ticks. Shell values such as selectedLevel are
// set before the call that reads them. Tests without a HUD see pause and resume take effect at
// once, while those with one must also tick through the window's closing.
constexpr double Frame = 1.0 / 30;

// Adding 0.5 before the cast rounds to the nearest frame, because a product such as 0.2 * 30 may
// land just under the whole number. For example, 0.5 s gives 15.5, cut to 15 frames. It suits
// durations of zero or more only.
int framesFor(double seconds) {
    return static_cast<int>(seconds / Frame + 0.5);
}

// --- construction and the game state -------------------------------------------------------------

class LifecycleConstruction : public BattleFixture {};

// The shell is filled before the second episode is built, since these values are read in the
// constructor. The expected prices are 0.9 times 100, 150, 200 and 250, and the expected cooldowns
// are 0.8 times 450, 750, 1050 and 1200, so swapping the two coefficients would fail every price
// and cooldown check.
TEST_F(LifecycleConstruction, TakesAbilityValuesFromTheGameStateAndStartsHidden) {
    shell->moneyKoef = 30;
    shell->bombDamage = 7;
    shell->addPopulation = 5;
    shell->reinfAmount = 8;
    shell->bonusMoneyKoef = 0.9;
    shell->bonusTimeKoef = 0.8;
    auto fresh = std::make_shared<Episode>(services, EpisodeLinks{shell.get()});
    EXPECT_FALSE(fresh->visible);
    EXPECT_EQ(fresh->moneyIncrement, 30);
    EXPECT_EQ(fresh->bombDamage, 7);
    EXPECT_EQ(fresh->boomWarriors, 5);
    EXPECT_EQ(fresh->reinforcementsAmount, 8);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Catapult].price, 90);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Boom].price, 135);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Bomber].price, 180);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Reinforcements].price, 225);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Catapult].cooldownMax, 360);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Boom].cooldownMax, 600);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Bomber].cooldownMax, 840);
    EXPECT_DOUBLE_EQ(fresh->abilities[AbilityKind::Reinforcements].cooldownMax, 960);
    EXPECT_TRUE(fresh->saveStore);
}

// Here ep was built before the shell changes, so a getter that returned a value cached at
// construction would fail.
TEST_F(LifecycleConstruction, GettersReadTheGameStateWhenCalled) {
    shell->increaseRateKoef = 1.3;
    shell->unitSpeedKoef = 1.15;
    shell->addMaxWarriorAmount = 4;
    shell->selectedLevel = 9;
    EXPECT_EQ(ep->upgradeGrowthFactor(), 1.3);
    EXPECT_EQ(ep->upgradeUnitSpeedFactor(), 1.15);
    EXPECT_EQ(ep->upgradeExtraCap(), 4);
    EXPECT_EQ(ep->levelIndex(), 9u);
}

TEST_F(LifecycleConstruction, WithoutAShellUsesNewGameValues) {
    // A value unlike the new-game one shows that an episode built without links does not reach
    // this shell by some other way. The expected values are the first entries of the upgrade
    // tables.
    shell->moneyKoef = 60;
    auto bare = std::make_shared<Episode>(services);
    EXPECT_EQ(bare->moneyIncrement, UpgradeValues3[0]);
    EXPECT_EQ(bare->upgradeGrowthFactor(), UpgradeValues1[0]);
    EXPECT_EQ(bare->upgradeCooldownFactor(), UpgradeValues91[0]);
    EXPECT_EQ(bare->levelIndex(), 0u);
    EXPECT_FALSE(bare->saveStore);
}

// --- start and the frame -------------------------------------------------------------------------

class LifecycleTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        shell->selectedLevel = 5;
    }

    // The HUD sits on the stage itself and not under the episode, so it is taken off separately.
    // It is null in tests that never called withHud. This runs after the base teardown and
    // therefore relies on runtime.stage still being there.
    void TearDown() override {
        BattleFixture::TearDown();
        if (hud) runtime.stage->removeChild(hud.get());
    }

    // A running level that neither side can win at once: one base each, far apart.
    void startBattle() {
        own = addBase("base1", "ground", 10, 50, "us", 0.05, 100, 300);
        enemy = addBase("base2", "ground", 10, 50, "enemy1", 0.05, 700, 300);
        ep->startScene();
    }

    // Call this before pausing in any test that looks at the pause window; without a HUD,
    // pauseGame toggles the freeze directly.
    void withHud() {
        hud = testing::makeTestHud(*runtime.stage);
        ep->setHud(hud);
    }

    // Finds the banner by its art name among the direct children and gives null once it has been
    // removed. The pointer is borrowed from the child list, so one kept from an earlier call must
    // not be used after the banner has gone.
    Clip* banner() const {
        for (const auto& child : ep->children()) {
            if (child->art == "LevelInfo") return child.get();
        }
        return nullptr;
    }

    // Needs withHud first, as hud is null until then. makeTestHud sees to it that a pause window
    // exists.
    Clip& pauseWnd() const { return *hud->pauseWnd(); }

    void click(Point p) {
        runtime.stage->pointerDown(p.x, p.y);
        runtime.stage->pointerUp(p.x, p.y);
    }

    BasePtr own, enemy;
    std::shared_ptr<MainInterface> hud;
};

TEST_F(LifecycleTest, StartShowsTheSceneSubscribesTheFrameAndShowsTheBanner) {
    startBattle();
    EXPECT_TRUE(ep->visible);
    EXPECT_TRUE(ep->updateSubscribed());
    Clip* info = banner();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->x, 400);
    EXPECT_EQ(info->y, 300);
    // The text is checked only when the banner's art has such a clip. The level index counts from
    // 0, so selectedLevel 5 is shown as 6.
    if (Clip* text = info->find("lvl.lvl")) {
        EXPECT_EQ(text->text, "6");
    }
    EXPECT_EQ(info->scaleX, 1.5);
    EXPECT_EQ(info->alpha, 0);
    tick(framesFor(0.5));
    EXPECT_NEAR(info->scaleX, 1, 1e-9);
    EXPECT_NEAR(info->alpha, 1, 1e-9);
    tick(framesFor(1.5));
    EXPECT_NEAR(info->scaleX, 1, 1e-9);  // held for 1.5 s
    // The banner's life is 0.5 s of appearing, 1.5 s of holding and 0.5 s of leaving. With the
    // spare frame that makes 15 + 45 + 16 = 76 frames, after which it must be off the child list.
    tick(framesFor(0.5) + 1);
    EXPECT_EQ(banner(), nullptr);
    // The frame runs: the bases have grown.
    EXPECT_GT(own->warriorCount, 10);
}

// Leaves one of each kind of unfinished work behind before stopping: a delayed call, an opponent
// turn, units waiting for release and a half-given command. Each would show in the checks if
// stopGame missed it.
TEST_F(LifecycleTest, StopGameLeavesNothingThatFiresLater) {
    startBattle();
    bool fired = false;
    ep->tweens().delayedCall(1, [&] { fired = true; });
    ep->startOpponentTimer(1);
    auto target = addBase("base3", "ground", 1, 10, "neutral", 0, 300, 300);
    route(own, target);
    // No tick runs between this and stopGame, so the units are still waiting for their release
    // when the episode stops.
    ep->addWarriors(own, target, own->routeList[0].path);
    ASSERT_FALSE(ep->playerUnits.empty());
    ep->visible = true;
    // The press lands on the position of the player's base and has no matching release, which is
    // what keeps the command open.
    runtime.stage->pointerDown(100, 300);  // a command is open
    ASSERT_TRUE(ep->commandOpen());

    ep->stopGame();
    EXPECT_EQ(ep->tweens().activeCount(), 0u);
    EXPECT_FALSE(ep->updateSubscribed());
    EXPECT_FALSE(ep->commandOpen());
    EXPECT_FALSE(ep->dragArrow);
    EXPECT_FALSE(ep->hasListener(ev::MouseUp));

    const double enemyBefore = enemy->warriorCount;
    const double ownBefore = own->warriorCount;
    // Five seconds is well past the one-second delays set above, so anything still scheduled would
    // have run by now.
    tick(framesFor(5));
    EXPECT_FALSE(fired);
    EXPECT_EQ(enemy->warriorCount, enemyBefore);  // no opponent turn, no growth
    EXPECT_EQ(own->warriorCount, ownBefore);
    for (const Unit& unit : ep->playerUnits) EXPECT_FALSE(unit.released);  // never released
}

TEST_F(LifecycleTest, PauseWithoutHudFreezesGrowthAndToggleResumes) {
    startBattle();
    tick(3);
    ep->pauseGame();
    EXPECT_TRUE(ep->levelPaused);
    const double ownBefore = own->warriorCount;
    const double enemyBefore = enemy->warriorCount;
    tick(30);
    EXPECT_EQ(own->warriorCount, ownBefore);
    EXPECT_EQ(enemy->warriorCount, enemyBefore);
    ep->pauseGame();
    EXPECT_FALSE(ep->levelPaused);
    // One frame is enough because the warrior count is fractional and grows a little in every
    // frame that runs.
    tick(1);
    EXPECT_GT(own->warriorCount, ownBefore);
}

// Pauses with the two sides in different states: the player's first unit is already walking, while
// the opponent's units are created but not yet released. This covers both movement and delayed
// appearance.
TEST_F(LifecycleTest, PauseKeepsUnitsWhereTheyAreAndHoldsOpponentAppearances) {
    startBattle();
    auto target = addBase("base3", "ground", 1, 10, "neutral", 0, 400, 300);
    route(own, target, {marker(250, 300)});
    route(enemy, target, {marker(550, 300)});
    ep->addWarriors(own, target, own->routeList[0].path);
    tick(framesFor(0.5));
    // Ordered right before the pause, with no tick between, so that none of these units has
    // appeared yet. The half second before it was for the player's unit to set out.
    ep->attackGround(enemy, target);
    ASSERT_FALSE(ep->opponentUnits.empty());
    // Indexes the list anew and returns a copy at each call, so the checks read the unit's current
    // state and hold no reference into the list while frames run.
    const auto mover = [this] { return ep->playerUnits[0]; };
    ASSERT_TRUE(mover().released);
    ASSERT_TRUE(ep->unitLook(mover())->visible);

    ep->pauseGame();
    const Point at = mover().at;
    tick(framesFor(2));
    EXPECT_EQ(mover().at.x, at.x);
    EXPECT_EQ(mover().at.y, at.y);
    for (const Unit& unit : ep->opponentUnits) {
        EXPECT_FALSE(unit.released);
        EXPECT_FALSE(ep->unitLook(unit)->visible);
    }

    ep->pauseGame();
    tick(2);
    EXPECT_NE(mover().at.x, at.x);
    EXPECT_EQ(ep->unitLook(mover())->x, mover().at.x);  // the look follows
    // Allows 0.2 s for each waiting unit plus a spare frame; five units, for instance, give 30 + 1
    // = 31 frames. A fixed wait would break if the number sent changed.
    tick(framesFor(0.2 * static_cast<double>(ep->opponentUnits.size())) + 1);
    for (const Unit& unit : ep->opponentUnits) {
        EXPECT_TRUE(unit.released);
        EXPECT_TRUE(ep->unitLook(unit)->visible);
    }
}

// Nests one clip inside another under a unit's look, so a pause or resume that handled only the
// look or its direct children would fail on the inner clip.
TEST_F(LifecycleTest, ResumePlaysUnitAnimationsAtEveryDepth) {
    startBattle();
    auto target = addBase("base3", "ground", 1, 10, "neutral", 0, 400, 300);
    route(own, target);
    ep->addWarriors(own, target, own->routeList[0].path);
    Clip* unit = ep->unitLook(ep->playerUnits[0]);
    ASSERT_NE(unit, nullptr);
    auto deep = Clip::make("deep", "", 4);
    auto middle = Clip::make("middle", "", 4);
    middle->addChild(deep);
    unit->addChild(middle);
    ep->pauseGame();
    EXPECT_FALSE(deep->isPlaying());
    ep->pauseGame();
    EXPECT_TRUE(middle->isPlaying());
    EXPECT_TRUE(deep->isPlaying());
}

// The level is the zero-based index, so 2 means the third level. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct ResumeRow {
    const char* name;
    unsigned level;
    bool timerStarted;  // the level started the opponents' timer before the pause
    bool timerRuns;     // a turn is pending after the resume
};

class LifecycleResumeTimer : public LifecycleTest,
                             public ::testing::WithParamInterface<ResumeRow> {};

TEST_P(LifecycleResumeTimer, RestartsAStartedOpponentTimerExceptInTheFirstTwoLevels) {
    shell->selectedLevel = GetParam().level;
    startBattle();
    ep->basePressesOn = true;
    if (GetParam().timerStarted) {
        // Started, and ended by a turn that came due while the game stood still: whatever is
        // pending after the resume, the resume started it.
        ep->startOpponentTimer(8);
        // The flag is set directly because going through pauseGame would include a resume, which
        // may itself start the timer again. With the flag up, the turn comes due after 240 frames
        // and schedules no successor, leaving the call inactive as asserted below.
        ep->levelPaused = true;
        tick(framesFor(8));
        ep->levelPaused = false;
        ASSERT_FALSE(ep->opponentTurnCall.active());
    }
    ep->pauseGame();
    ep->pauseGame();
    EXPECT_FALSE(ep->levelPaused);
    EXPECT_EQ(ep->opponentTurnCall.active(), GetParam().timerRuns);
}

// Levels 0 and 1 end without a pending turn even though their timer had been started. From level 2
// on, the outcome follows whether it had been started before the pause.
INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleResumeTimer,
    ::testing::Values(ResumeRow{"FirstLevel", 0, true, false},
                      ResumeRow{"SecondLevel", 1, true, false},
                      // The tutorial levels start their timer when the tutorial ends.
                      ResumeRow{"ThirdLevelBeforeItsTimer", 2, false, false},
                      ResumeRow{"ThirdLevel", 2, true, true},
                      ResumeRow{"LaterLevelBeforeItsTimer", 12, false, false},
                      ResumeRow{"LaterLevel", 12, true, true}),
    [](const ::testing::TestParamInfo<ResumeRow>& p) { return std::string(p.param.name); });

TEST_F(LifecycleTest, ResumeAfterAShortPauseKeepsASingleOpponentChain) {
    // An opponent base that attacks on its first turn, beside a weak player base.
    own = addBase("base1", "ground", 2, 50, "us", 0, 100, 300);
    // The zero after the owner keeps this base from growing, so a count of exactly 10 means that
    // no attack has left it.
    enemy = addBase("base2", "ground", 10, 50, "enemy1", 0, 300, 300);
    route(enemy, own);
    ep->startScene();
    ep->startOpponentTimer(3);
    tick(framesFor(1));
    ep->pauseGame();
    tick(framesFor(0.5));
    ep->pauseGame();  // resumed at 1.5 s: the next turn comes at 4.5 s, not at 3 s
    // The ticks so far add up to 30 + 15 + 48 = 93 frames, or 3.1 s, just past the old due time.
    // The next 45 bring the total to 138 frames, or 4.6 s, just past the new one, when the attack
    // takes the count from 10 to 1.
    tick(framesFor(1.6));
    EXPECT_EQ(enemy->warriorCount, 10) << "the turn pending before the pause still ran";
    tick(framesFor(1.5));
    EXPECT_EQ(enemy->warriorCount, 1);
}

TEST_F(LifecycleTest, PauseWindowOpensWithTheLevelNumberAndClosesOnTheCurtainOnly) {
    withHud();
    startBattle();
    ep->pauseGame();
    ASSERT_TRUE(pauseWnd().visible);
    EXPECT_EQ(pauseWnd().find("onlyWnd.lvl.lvl")->text, "6");
    EXPECT_EQ(pauseWnd().getChildByName("curtain")->alpha, 0);
    // The opening takes 0.8 s and goes on although the level is paused, so the window's motion
    // does not depend on the frozen battle.
    tick(framesFor(0.8));
    EXPECT_NEAR(pauseWnd().getChildByName("curtain")->alpha, 0.4, 1e-9);
    EXPECT_NEAR(pauseWnd().getChildByName("onlyWnd")->y, -200, 1e-9);

    Clip* panel = pauseWnd().getChildByName("onlyWnd");
    Clip* curtain = pauseWnd().getChildByName("curtain");
    // The click points are searched for only now that the panel has come to rest, since a point
    // found during the slide could miss it later. Any clip inside the panel counts as the panel,
    // while the curtain must itself be the top clip.
    auto onPanel = testing::pointWhere(*runtime.stage,
                                       [&](Clip* hit) { return testing::isInside(hit, panel); });
    auto onCurtain = testing::pointWhere(*runtime.stage, [&](Clip* hit) { return hit == curtain; });
    // Both results are optional and are dereferenced below, so the test stops here if either
    // search found nothing.
    ASSERT_TRUE(onPanel && onCurtain);

    const double frozen = own->warriorCount;
    click(*onPanel);
    tick(framesFor(1));
    EXPECT_TRUE(ep->levelPaused);
    EXPECT_TRUE(pauseWnd().visible);
    EXPECT_EQ(own->warriorCount, frozen);

    click(*onCurtain);
    EXPECT_TRUE(ep->levelPaused);  // until the panel has left
    tick(framesFor(0.5) + 1);
    EXPECT_FALSE(ep->levelPaused);
    EXPECT_FALSE(pauseWnd().visible);
    tick(1);
    EXPECT_GT(own->warriorCount, frozen);
}

// The second call comes 3 frames into the opening, so closing must also work from a half-open
// window. The level stays paused until the closing has run its half second.
TEST_F(LifecycleTest, TogglingTwiceRunsTheCloseAndResumes) {
    withHud();
    startBattle();
    ep->pauseGame();
    tick(3);
    ep->pauseGame();
    EXPECT_TRUE(ep->levelPaused);
    tick(framesFor(0.5) + 1);
    EXPECT_FALSE(ep->levelPaused);
    EXPECT_FALSE(pauseWnd().visible);
    // The closed window no longer answers clicks: pausing again works as the first time.
    ep->pauseGame();
    EXPECT_TRUE(ep->levelPaused);
    EXPECT_TRUE(pauseWnd().visible);
}

// In tutorial mode the same toggle opens and closes the window but leaves levelPaused down
// throughout, and the bases keep growing behind it.
TEST_F(LifecycleTest, TutorialToggleShowsTheWindowWithoutFreezing) {
    withHud();
    startBattle();
    ep->tutorialMode = true;
    ep->pauseGame();
    EXPECT_TRUE(pauseWnd().visible);
    EXPECT_FALSE(ep->levelPaused);
    const double before = own->warriorCount;
    tick(3);
    EXPECT_GT(own->warriorCount, before);
    ep->pauseGame();
    tick(framesFor(0.5) + 1);
    EXPECT_FALSE(pauseWnd().visible);
    EXPECT_FALSE(ep->levelPaused);
}

// --- activators ----------------------------------------------------------------------------------

class LifecycleActivators : public BattleFixture {
protected:
    // The episode is made visible by hand instead of through startScene, which leaves levelStarted
    // for each test to set. The area's 40 by 40 hit shape, moved by 20, spans 20 to 60 on both
    // axes within the episode, so the click at 30, 30 falls inside.
    void SetUp() override {
        BattleFixture::SetUp();
        ep->visible = true;
        area = Clip::make("apple");
        area->hitArea = HitShape::rect(0, 0, 40, 40);
        area->x = 20;
        area->y = 20;
        ep->addChild(area);
    }

    void clickArea() {
        runtime.stage->pointerDown(30, 30);
        runtime.stage->pointerUp(30, 30);
    }

    // The action keeps a reference to the caller's counter, so the counter must live as long as
    // clicks can still reach the area. Leaving out the mode passes options whose mode is unset,
    // which is not the same as passing no options.
    ActivatorOptions counting(int& clicks, std::optional<std::string> mode = std::nullopt) {
        ActivatorOptions o;
        o.mode = std::move(mode);
        o.type = "prop";
        o.onClick = [&clicks] { ++clicks; };
        return o;
    }

    ClipPtr area;
};

TEST_F(LifecycleActivators, ClicksRunTheActionOnlyOnceTheLevelHasStarted) {
    int clicks = 0;
    ep->addNewActivator("apple", area, counting(clicks));
    EXPECT_TRUE(area->buttonMode);
    EXPECT_FALSE(area->tabEnabled);
    clickArea();
    EXPECT_EQ(clicks, 0);
    ep->levelStarted = true;
    clickArea();
    clickArea();
    EXPECT_EQ(clicks, 2);  // the mode is kept as data only: "once" clicks every time
}

// Default options carry an empty action, and calling an empty std::function throws, so the
// activator has to check for it first. The second call passes no options at all and gets the mode
// "once".
TEST_F(LifecycleActivators, WithoutAnActionClicksAreIgnored) {
    ep->addNewActivator("apple", area, ActivatorOptions{});
    ep->levelStarted = true;
    EXPECT_NO_THROW(clickArea());
    ep->addNewActivator("ant", Clip::make("ant"));
    EXPECT_EQ(ep->activatorMap.at("ant")->mode, "once");
}

TEST_F(LifecycleActivators, RemovedActivatorIsDisabledAndGone) {
    int clicks = 0;
    // With the level already started, a count of 0 at the end can only come from the removal and
    // not from the check on levelStarted.
    ep->levelStarted = true;
    ep->addNewActivator("apple", area, counting(clicks));
    ep->removeActivator("apple");
    EXPECT_FALSE(area->buttonMode);
    EXPECT_EQ(ep->activatorMap.count("apple"), 0u);
    clickArea();
    EXPECT_EQ(clicks, 0);
}

// Adding under a name already taken swaps the entry in the map but leaves the earlier area's click
// handling in place, so the first counter still rises. The second area is never put on the stage
// and cannot be hit.
TEST_F(LifecycleActivators, ReplacedActivatorStaysClickable) {
    int first = 0, second = 0;
    ep->levelStarted = true;
    ep->addNewActivator("apple", area, counting(first));
    auto other = Clip::make("apple2");
    ep->addNewActivator("apple", other, counting(second));
    ASSERT_EQ(ep->activatorMap.size(), 1u);
    EXPECT_EQ(ep->activatorMap.at("apple")->area, other);
    clickArea();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

struct ModeRow {
    const char* name;
    bool withOptions;
    std::optional<std::string> mode;
    const char* expected;
};

class LifecycleActivatorMode : public LifecycleActivators,
                               public ::testing::WithParamInterface<ModeRow> {};

// Builds the activator directly, without going through the episode's map. When the row has no
// options the optional stays empty, and the type then falls back to an empty string.
TEST_P(LifecycleActivatorMode, ParsesTheMode) {
    int clicks = 0;
    std::optional<ActivatorOptions> options;
    if (GetParam().withOptions) options = counting(clicks, GetParam().mode);
    Activator a("apple", area, options, ep.get());
    EXPECT_EQ(a.mode, GetParam().expected);
    EXPECT_EQ(a.type, GetParam().withOptions ? "prop" : "");
    EXPECT_EQ(a.episode, ep.get());
}

// The mode is "once" when there are no options or when the text matches exactly, case included.
// Everything else becomes "ever", including options that leave the mode unset.
INSTANTIATE_TEST_SUITE_P(
    Table, LifecycleActivatorMode,
    ::testing::Values(ModeRow{"NoOptions", false, std::nullopt, "once"},
                      ModeRow{"Once", true, std::string("once"), "once"},
                      ModeRow{"Ever", true, std::string("ever"), "ever"},
                      ModeRow{"OptionsWithoutMode", true, std::nullopt, "ever"},
                      ModeRow{"AnythingElse", true, std::string("ONCE"), "ever"}),
    [](const ::testing::TestParamInfo<ModeRow>& p) { return std::string(p.param.name); });

TEST_F(LifecycleActivators, ErrorsCarryTheirExactMessages) {
    // Turns an expected GameError into its text so that each case is one comparison. When nothing
    // is thrown, the marker text matches none of the messages and the check fails; other exception
    // types pass through and fail the test.
    auto message = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const GameError& e) {
            return std::string(e.what());
        }
        return std::string("<no error>");
    };
    EXPECT_EQ(message([&] { ep->addNewActivator("", area); }),
              "[Activator] : <Activator> : Wrong name.");
    EXPECT_EQ(message([&] { ep->addNewActivator("apple", nullptr); }),
              "[Activator] : <Activator> : Wrong area.");
    EXPECT_EQ(message([&] { ep->removeActivator(""); }),
              "[Episode] : <removeActivator> : Wrong name.");
    EXPECT_EQ(message([&] { ep->removeActivator("pear"); }),
              "[Episode] : <removeActivator> : Activator with such name not found.");
    // The rejected additions must leave no entry behind, so the arguments have to be checked
    // before the map keeps anything.
    EXPECT_TRUE(ep->activatorMap.empty());
}

// --- hover effect --------------------------------------------------------------------------------

TEST_F(LifecycleTest, HoverEffectSwellsSqueezesAndSettles) {
    auto button = Clip::make("okBtn");
    ep->addChild(button);
    ep->overMouse(*button);
    double maxX = 0, maxY = 0;
    // Samples each of the 18 frames because the swelling is passing: by the end both scales are
    // back at 1 and only the recorded peaks show that it happened. The axes are tracked apart, as
    // they need not peak in the same frame.
    for (int i = 0; i < framesFor(0.6); ++i) {
        tick(1);
        maxX = std::max(maxX, button->scaleX);
        maxY = std::max(maxY, button->scaleY);
    }
    EXPECT_GE(maxX, 1.15);
    EXPECT_GE(maxY, 1.15);
    EXPECT_NEAR(button->scaleX, 1, 1e-9);
    EXPECT_NEAR(button->scaleY, 1, 1e-9);

    // Starts from a scale away from rest, as if the pointer left in mid-effect, so the return to 1
    // within 6 frames is a real change.
    button->scaleX = 1.3;
    ep->outMouse(*button);
    tick(framesFor(0.2));
    EXPECT_NEAR(button->scaleX, 1, 1e-9);
}

}  // namespace
}  // namespace kelvorn
