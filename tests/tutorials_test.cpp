// The tutorials of levels 0 to 4 played through the console as a new player plays them: wait for
// the window, press OK, do what the text asks. Along the way: what a step refuses (presses during
// the waits, releases on the wrong base, drags during the ability tutorials), the amounts that
// the ability tutorials fix, the normal values once a tutorial ends, a restart during a tutorial
// and the end of level 0.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "art/library.h"
#include "art/tutorial_clips.h"
#include "battle_fixture.h"
#include "battle_screen.h"

namespace kelvorn {
namespace {

using testing::BattleFixture;
using testing::BattleScreen;

constexpr int Fps = 30;

class TutorialPlay : public BattleScreen {
protected:
    // Enters tutorial level `index` from the battle screen, after the given `set` lines.
    void start(unsigned index, const std::vector<std::string>& sets = {}) {
        run("set maxLevel 4");
        run("set selectedLevel " + std::to_string(index));
        for (const std::string& line : sets) run("set " + line);
        run("goto game");
        run("tick");
        ASSERT_NE(scene(), nullptr);
        ASSERT_TRUE(scene()->updateSubscribed());
        startFrame_ = frame();
    }

    int frame() { return static_cast<int>(run("state").get("frame")->asNumber()); }
    int sinceStart() { return frame() - startFrame_; }

    Episode& ep() { return *scene(); }
    bool windowUp() {
        Episode* s = scene();
        if (s == nullptr || !s->tutorialClip) return false;
        const Clip* wind = s->tutorialClip->getChildByName("wind");
        return wind != nullptr && wind->visible;
    }
    bool shown(const char* part) {
        Episode* s = scene();
        const Clip* c =
            s != nullptr && s->tutorialClip ? s->tutorialClip->getChildByName(part) : nullptr;
        return c != nullptr && c->visible;
    }
    // Waits for the next tutorial window, at most `capSeconds`.
    void waitForWindow(int capSeconds = 8) {
        ASSERT_TRUE(tickUntil([this] { return windowUp(); }, capSeconds * Fps))
            << "no tutorial window within " << capSeconds << " s";
    }
    void ok() {
        run("click tut.wind.okBtn");
        EXPECT_FALSE(windowUp());
    }
    // Waits until base input is on again (the pause between two steps).
    void waitForInput(int capSeconds = 5) {
        ASSERT_TRUE(tickUntil([this] { return ep().basePressesOn; }, capSeconds * Fps));
    }
    // Waits until `name` is the player's with warriors to send, as a player waits for the
    // marching group to take it.
    void waitUntilReady(const char* name, int capSeconds = 20) {
        ASSERT_TRUE(tickUntil(
            [this, name] {
                const BasePtr b = ep().getBaseByName(name);
                return b && b->ownerCode == owner::Us && b->warriorCount > 2 && !ep().commandOpen();
            },
            capSeconds * Fps))
            << name << " never became ready";
    }
    BasePtr base(const char* name) { return ep().getBaseByName(name); }
    std::size_t ourUnits() { return ep().playerUnits.size(); }
    const Json ability(const char* name) { return *battle().get("abilities")->get(name); }
    bool charged(const char* name) { return ability(name).get("charged")->asBool(); }

    // A press on a base during a wait starts nothing.
    void pressDoesNothing(const char* name) {
        run(std::string("press ") + name);
        EXPECT_FALSE(ep().commandOpen()) << "a press on " << name << " opened a command";
        run(std::string("release ") + name);
    }

    // Tutorials 1, 2 and 3 of level 0, up to the window of tutorial 8.
    void playLevel0FirstThree() {
        // Tutorial 1: the window 2 s after the start; until then presses do nothing.
        run("tick 30");
        pressDoesNothing("base1");
        waitForWindow();
        EXPECT_NEAR(sinceStart(), 2 * Fps, 2);
        Json g = battle();
        EXPECT_TRUE(g.get("isTut")->asBool());
        EXPECT_EQ(g.get("tutStep")->asNumber(), 1);
        EXPECT_FALSE(g.get("mouseAviable")->asBool());
        pressDoesNothing("base1");
        ok();
        EXPECT_TRUE(shown("arr1"));
        EXPECT_TRUE(shown("bg"));
        EXPECT_FALSE(shown("arr2"));
        // The arrows stand over the bases of the map.
        const Clip* arr2 = ep().tutorialClip->getChildByName("arr2");
        EXPECT_DOUBLE_EQ(arr2->x, base("base2")->x());
        EXPECT_LT(arr2->y, base("base2")->y());

        run("press base1");
        EXPECT_FALSE(shown("arr1"));
        EXPECT_TRUE(shown("arr2"));
        run("move base2");
        run("tick");
        run("release base2");
        EXPECT_EQ(ourUnits(), 4u);  // half of 7, rounded up
        EXPECT_EQ(ep().tutorialClip, nullptr);
        EXPECT_FALSE(ep().tutorialMode);
        EXPECT_EQ(ep().tutorialNumber, 2);
        EXPECT_FALSE(ep().basePressesOn);

        // Tutorial 2, 4 s later: from the new base to base6.
        const int sent = frame();
        pressDoesNothing("base1");
        waitForWindow();
        EXPECT_NEAR(frame() - sent, 4 * Fps, 2);
        ok();
        EXPECT_TRUE(shown("bg"));
        EXPECT_TRUE(shown("arr1"));
        waitUntilReady("base2");
        run("drag base2 base6");
        EXPECT_EQ(ep().tutorialNumber, 3);
        EXPECT_EQ(ep().tutorialClip, nullptr);

        // Tutorial 3: three sends, 3 s apart, the third to the air base.
        const int second = frame();
        waitForWindow();
        EXPECT_NEAR(frame() - second, 3 * Fps, 2);
        ok();
        EXPECT_EQ(battle().get("secondaryTutStep")->asNumber(), 1);
        EXPECT_TRUE(shown("bg1"));
        EXPECT_TRUE(shown("arr1_1"));
        run("drag base1 base2");
        EXPECT_EQ(ep().tutorialStepIndex, 2u);
        EXPECT_FALSE(shown("bg1"));
        EXPECT_FALSE(ep().basePressesOn);
        run("tick 45");
        pressDoesNothing("base6");
        waitForInput();
        EXPECT_TRUE(shown("bg2"));
        EXPECT_TRUE(shown("arr2_1"));
        waitUntilReady("base6");
        run("drag base6 base2");
        EXPECT_EQ(ep().tutorialStepIndex, 3u);
        waitForInput();
        EXPECT_TRUE(shown("bg"));
        EXPECT_TRUE(shown("arr1"));
        waitUntilReady("base2");
        // A release on another destination of base2 sends nothing and keeps the step.
        const double before = base("base2")->warriorCount;
        const std::size_t marching = ourUnits();
        run("drag base2 base6");
        EXPECT_EQ(ourUnits(), marching);
        EXPECT_DOUBLE_EQ(base("base2")->warriorCount, before);
        EXPECT_EQ(ep().tutorialStepIndex, 3u);
        EXPECT_TRUE(ep().tutorialMode);
        run("drag base2 base4");
        EXPECT_EQ(ep().tutorialNumber, 8);
        EXPECT_EQ(ep().tutorialClip, nullptr);
    }

    // Tutorial 8 up to its last flight, which `beforeLast` may prepare.
    template <class F>
    void playTutorial8(F beforeLast) {
        waitForWindow();
        ok();
        EXPECT_EQ(ep().tutorialStepIndex, 1u);
        EXPECT_TRUE(shown("bg"));
        waitUntilReady("base4");
        // The air base reaches every base, but the step asks for the opponent's nest.
        run("drag base4 base3");
        EXPECT_EQ(ep().tutorialStepIndex, 1u);
        run("press base4");
        EXPECT_TRUE(shown("arr2"));
        run("release base4");
        run("drag base4 base5");
        EXPECT_EQ(ep().tutorialStepIndex, 2u);
        waitForInput();
        EXPECT_TRUE(shown("bg1"));
        EXPECT_TRUE(shown("arr1_1"));
        waitUntilReady("base2");
        run("drag base2 base4");
        EXPECT_EQ(ep().tutorialStepIndex, 3u);
        waitForInput();
        EXPECT_TRUE(shown("bg2"));
        waitUntilReady("base4");
        beforeLast();
        run("drag base4 base3");
        EXPECT_EQ(ep().tutorialClip, nullptr);
        EXPECT_FALSE(ep().tutorialMode);
        EXPECT_FALSE(ep().basePressesOn);
    }

    bool won() { return battle().get("windows")->get("win")->asBool(); }

    int startFrame_ = 0;
};

// --- level 0 ------------------------------------------------------------------------------------

TEST_F(TutorialPlay, LevelZeroTeachesSendingGatheringAndFlying) {
    start(0);
    playLevel0FirstThree();
    playTutorial8([] {});
    // The level ends by the last attack, or the player is given the bases back to finish it.
    ASSERT_TRUE(tickUntil([this] { return ep().basePressesOn || won(); }, 60 * Fps));
    // The player finishes the level with the air base, as the last step taught.
    for (int attack = 0; attack < 10 && !won(); ++attack) {
        waitUntilReady("base4", 60);
        run("drag base4 base3");
        tickUntil([this] { return won() || ep().playerUnits.empty(); }, 20 * Fps);
    }
    EXPECT_TRUE(won());
}

TEST_F(TutorialPlay, LevelZeroStaysFinishableWhenTheLastAttackFallsShort) {
    start(0);
    playLevel0FirstThree();
    playTutorial8([this] { run("set base.base3.warriors 30"); });
    // Base input stays off while the attack flies, and comes back once it has landed.
    run("tick 15");
    EXPECT_FALSE(ep().basePressesOn);
    ASSERT_TRUE(tickUntil([this] { return ep().basePressesOn; }, 30 * Fps));
    EXPECT_TRUE(ep().playerUnits.empty());
    EXPECT_FALSE(won());
    EXPECT_EQ(base("base3")->ownerCode, owner::Enemy1);

    // Now the player finishes the level by hand.
    run("set base.base3.warriors 0");
    run("set base.base5.warriors 0");
    run("set base.base5.owner us");
    waitUntilReady("base4");
    run("drag base4 base3");
    EXPECT_GT(ourUnits(), 0u);
    EXPECT_TRUE(tickUntil([this] { return won(); }, 30 * Fps));
}

// --- level 1 ------------------------------------------------------------------------------------

TEST_F(TutorialPlay, LevelOneTeachesMinesAndTheCatapult) {
    // A cheaper, faster catapult from the shop: prices and cooldowns follow its factors.
    start(1, {"upgrade9 3"});
    const double factor = 0.9;
    run("tick 60");
    pressDoesNothing("base1");
    waitForWindow();
    EXPECT_NEAR(sinceStart(), 3 * Fps, 2);
    EXPECT_EQ(ep().tutorialNumber, 4);
    ok();
    EXPECT_TRUE(shown("bg"));
    // Another destination of base1 is refused; the mine is taken.
    run("drag base1 base2");
    EXPECT_EQ(ourUnits(), 0u);
    EXPECT_EQ(ep().tutorialNumber, 4);
    run("drag base1 base5");
    EXPECT_GT(ourUnits(), 0u);
    EXPECT_EQ(ep().tutorialNumber, 5);
    EXPECT_EQ(ep().tutorialClip, nullptr);

    // Tutorial 5, 5 s later, opens the catapult at its normal cooldown.
    const int sent = frame();
    waitForWindow();
    EXPECT_NEAR(frame() - sent, 5 * Fps, 2);
    EXPECT_DOUBLE_EQ(ability("catapult").get("max")->asNumber(), 450 * factor);
    EXPECT_DOUBLE_EQ(ability("catapult").get("price")->asNumber(), 100 * factor);
    ok();
    EXPECT_TRUE(shown("bg1"));
    ASSERT_TRUE(tickUntil([this] { return charged("catapult"); }, 20 * Fps));
    run("click hud.useCatapultBtn");
    ASSERT_TRUE(ep().abilities[AbilityKind::Catapult].armed);
    EXPECT_FALSE(shown("bg1"));
    EXPECT_TRUE(shown("bg2"));

    // A throw anywhere but base6 does nothing and leaves the catapult armed.
    waitUntilReady("base1");
    const double inBase1 = base("base1")->warriorCount;
    run("drag base1 base3");
    EXPECT_TRUE(ep().abilities[AbilityKind::Catapult].armed);
    EXPECT_TRUE(ep().tutorialMode);
    EXPECT_NEAR(base("base1")->warriorCount, inBase1, 0.1);
    // Nor from the mine onto base6.
    run("set base.base5.warriors 5");
    run("drag base5 base6");
    EXPECT_TRUE(ep().abilities[AbilityKind::Catapult].armed);
    EXPECT_DOUBLE_EQ(base("base5")->warriorCount, 5);

    // Cancelled, the catapult can be armed again.
    run("click hud.useCatapultBtn");
    EXPECT_FALSE(ep().abilities[AbilityKind::Catapult].armed);
    EXPECT_TRUE(shown("bg1"));
    run("tick 5");
    EXPECT_TRUE(charged("catapult"));
    run("click hud.useCatapultBtn");
    ASSERT_TRUE(ep().abilities[AbilityKind::Catapult].armed);

    run("drag base1 base6");
    EXPECT_FALSE(ep().abilities[AbilityKind::Catapult].armed);
    EXPECT_FALSE(ep().tutorialMode);
    EXPECT_EQ(ep().tutorialClip, nullptr);
    EXPECT_TRUE(ep().basePressesOn);
    const Json catapult = ability("catapult");
    EXPECT_DOUBLE_EQ(catapult.get("price")->asNumber(), 50 * factor);
    EXPECT_DOUBLE_EQ(catapult.get("max")->asNumber(), 450 * factor);
    // Charged again 405 ticks after the throw, not before.
    run("tick 404");
    EXPECT_FALSE(charged("catapult"));
    run("tick 1");
    EXPECT_TRUE(charged("catapult"));
    // The thrown ants took base6.
    EXPECT_EQ(base("base6")->ownerCode, owner::Us);
}

// --- level 2 ------------------------------------------------------------------------------------

TEST_F(TutorialPlay, LevelTwoTeachesThePopulationBoom) {
    start(2);
    EXPECT_TRUE(ep().tutorialMode);
    run("tick 45");
    pressDoesNothing("base2");
    // The scripted attack at 3 s: base4 and base7 send all but one warrior each at base2.
    ASSERT_TRUE(tickUntil([this] { return !ep().opponentUnits.empty(); }, 3 * Fps));
    EXPECT_NEAR(sinceStart(), 3 * Fps, 2);
    EXPECT_EQ(ep().opponentUnits.size(), 4u);
    waitForWindow();
    EXPECT_NEAR(sinceStart(), 4 * Fps, 2);
    EXPECT_TRUE(battle().get("paused")->asBool());
    EXPECT_TRUE(charged("boom"));
    EXPECT_FALSE(charged("catapult"));

    // Frozen: no growth, no marching, no unit appears.
    std::vector<double> xs;
    for (const Unit& u : ep().opponentUnits) xs.push_back(u.at.x);
    const bool anyHidden = !ep().opponentUnits.back().released;
    const double inBase1 = base("base1")->warriorCount;
    run("tick 60");
    EXPECT_DOUBLE_EQ(base("base1")->warriorCount, inBase1);
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(ep().opponentUnits[i].at.x, xs[i]);
    EXPECT_EQ(!ep().opponentUnits.back().released, anyHidden);

    ok();
    EXPECT_TRUE(shown("bg1"));
    // A drag sends nothing in this tutorial.
    run("set base.base2.warriors 6");
    run("drag base2 base4");
    EXPECT_EQ(ourUnits(), 0u);
    EXPECT_DOUBLE_EQ(base("base2")->warriorCount, 6);

    const double money = ep().money;
    run("click hud.useDemoBangBtn");
    ASSERT_TRUE(ep().abilities[AbilityKind::Boom].armed);
    EXPECT_DOUBLE_EQ(ep().money, money - 150);
    EXPECT_TRUE(shown("bg2"));
    // Cancelled and armed again.
    run("click hud.useDemoBangBtn");
    EXPECT_FALSE(ep().abilities[AbilityKind::Boom].armed);
    EXPECT_DOUBLE_EQ(ep().money, money);
    run("click hud.useDemoBangBtn");
    ASSERT_TRUE(ep().abilities[AbilityKind::Boom].armed);

    // Another own base does nothing; base2 gets boomWarriors + 4.
    run("set base.base1.warriors 2");
    run("press base1");
    run("release base1");
    EXPECT_DOUBLE_EQ(base("base1")->warriorCount, 2);
    EXPECT_TRUE(ep().abilities[AbilityKind::Boom].armed);
    run("press base2");
    run("release base2");
    EXPECT_DOUBLE_EQ(base("base2")->warriorCount, 6 + ep().boomWarriors + 4);
    EXPECT_FALSE(ep().abilities[AbilityKind::Boom].armed);

    // The end: the level runs again with its opponents every 25 s and the normal values.
    const Json g = battle();
    EXPECT_FALSE(g.get("isTut")->asBool());
    EXPECT_FALSE(g.get("paused")->asBool());
    EXPECT_EQ(ep().tutorialClip, nullptr);
    EXPECT_DOUBLE_EQ(ep().opponentPeriod, 25);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Catapult].price, 50);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Catapult].cooldownMax, 450);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Catapult].cooldown, 0);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Boom].price, 75);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Boom].cooldownMax, 750);
    run("tick 30");
    bool moved = false;
    for (std::size_t i = 0; i < xs.size() && i < ep().opponentUnits.size(); ++i) {
        moved = moved || ep().opponentUnits[i].at.x != xs[i];
    }
    EXPECT_TRUE(moved || ep().opponentUnits.size() < xs.size());
}

// --- level 3 ------------------------------------------------------------------------------------

TEST_F(TutorialPlay, LevelThreeTeachesTheBirdBomberWithABombOfSix) {
    // The shop's strongest bomb: the tutorial's bomb still kills exactly 6.
    start(3, {"upgrade7 6"});
    ASSERT_DOUBLE_EQ(ep().bombDamage, 12);
    run("tick 30");
    pressDoesNothing("base1");
    waitForWindow();
    EXPECT_NEAR(sinceStart(), 3 * Fps, 2);
    EXPECT_TRUE(battle().get("paused")->asBool());
    EXPECT_TRUE(charged("bomber"));
    ok();
    EXPECT_TRUE(shown("bg1"));

    // A drag sends nothing in this tutorial.
    run("drag base1 base3");
    EXPECT_EQ(ourUnits(), 0u);

    run("click hud.useBirdBtn");
    ASSERT_TRUE(ep().abilities[AbilityKind::Bomber].armed);
    EXPECT_TRUE(shown("bg2"));
    // A press on an own base cancels; the bird can be armed again.
    run("press base1");
    run("release base1");
    EXPECT_FALSE(ep().abilities[AbilityKind::Bomber].armed);
    EXPECT_TRUE(shown("bg1"));
    run("click hud.useBirdBtn");
    ASSERT_TRUE(ep().abilities[AbilityKind::Bomber].armed);
    // Another hostile base is not the one the tutorial points at.
    run("press base5");
    run("release base5");
    EXPECT_TRUE(ep().abilities[AbilityKind::Bomber].armed);

    run("set base.base3.warriors 20");
    run("press base3");
    run("release base3");
    EXPECT_FALSE(ep().abilities[AbilityKind::Bomber].armed);
    EXPECT_TRUE(ep().tutorialMode);
    ASSERT_TRUE(tickUntil([this] { return !ep().tutorialMode; }, 3 * Fps));
    EXPECT_DOUBLE_EQ(base("base3")->warriorCount, 14);
    EXPECT_FALSE(ep().levelPaused);
    EXPECT_DOUBLE_EQ(ep().opponentPeriod, 25);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Bomber].price, 100);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Bomber].cooldownMax, 1050);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Boom].cooldownMax, 750);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Catapult].cooldownMax, 450);
}

// --- level 4 ------------------------------------------------------------------------------------

TEST_F(TutorialPlay, LevelFourTeachesReinforcementsOnTheAttacker) {
    start(4);
    run("tick 30");
    pressDoesNothing("base2");
    ASSERT_TRUE(tickUntil([this] { return !ep().opponentUnits.empty(); }, 3 * Fps));
    EXPECT_NEAR(sinceStart(), 2 * Fps, 2);
    EXPECT_EQ(ep().opponentUnits.size(), 10u);  // base7's 11 but one
    EXPECT_TRUE(ep().tutorialMode);
    waitForWindow();
    EXPECT_NEAR(sinceStart(), 4.5 * Fps, 2);
    EXPECT_TRUE(ep().levelPaused);
    ok();
    EXPECT_TRUE(charged("reinforcements"));

    run("drag base2 base1");
    EXPECT_EQ(ourUnits(), 0u);

    run("click hud.moreTroops");
    ASSERT_TRUE(ep().abilities[AbilityKind::Reinforcements].armed);
    EXPECT_TRUE(shown("bg2"));
    run("press base6");
    run("release base6");
    EXPECT_TRUE(ep().abilities[AbilityKind::Reinforcements].armed);
    run("press base7");
    run("release base7");
    EXPECT_FALSE(ep().abilities[AbilityKind::Reinforcements].armed);
    EXPECT_FALSE(ep().tutorialMode);
    EXPECT_FALSE(ep().levelPaused);
    EXPECT_DOUBLE_EQ(ep().reinforcementsAmount, 5);
    EXPECT_DOUBLE_EQ(ep().opponentPeriod, 12);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Catapult].price, 50);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Boom].price, 75);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Bomber].price, 100);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Reinforcements].price, 125);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Reinforcements].cooldownMax, 1200);
    EXPECT_DOUBLE_EQ(ep().abilities[AbilityKind::Reinforcements].cooldown, 0);
}

// --- pause and restart --------------------------------------------------------------------------

TEST_F(TutorialPlay, AWindowClosesThePlayersPause) {
    start(1);
    run("tick 30");
    run("key 27");
    run("tick 20");
    ASSERT_TRUE(ep().levelPaused);
    waitForWindow();
    EXPECT_FALSE(ep().levelPaused);
    run("tick 20");
    EXPECT_FALSE(battle().get("windows")->get("pause")->asBool());
    ok();
    // The level runs: the mine can be taken at once.
    run("drag base1 base5");
    EXPECT_EQ(ep().tutorialNumber, 5);
}

TEST_F(TutorialPlay, ARestartLeavesNoWindowOfTheOldPlay) {
    start(1);
    run("tick 60");  // the window is due 1 s from here
    run("key 27");
    run("tick 20");
    run("click hud.pauseWnd.onlyWnd.restartBtn");
    ASSERT_TRUE(
        tickUntil([this] { return scene() != nullptr && scene()->updateSubscribed(); }, 2 * Fps));
    startFrame_ = frame();
    run("tick 75");
    EXPECT_FALSE(windowUp());
    EXPECT_EQ(ep().tutorialClip, nullptr);
    waitForWindow();
    EXPECT_NEAR(sinceStart(), 3 * Fps, 3);

    // Leaving for the level select during the next wait leaves nothing to open either.
    ok();
    run("drag base1 base5");
    run("key 27");
    run("tick 20");
    run("click hud.pauseWnd.onlyWnd.slBtn");
    run("tick 300");
    EXPECT_EQ(run("state").get("screen")->asString(), "sl");
}

// --- no host, no HUD
// ------------------------------------------------------------------------------

class TutorialBare : public BattleFixture {};

TEST_F(TutorialBare, TheBomberTutorialRunsWithoutHostOrHudAndCanBeArmedAgain) {
    shell->selectedLevel = 3;
    addBase("base1", "ground", 5, 5, "us", 0.01, 130, 180);
    const BasePtr target = addBase("base3", "ground", 20, 30, "neutral", 0.015, 320, 300);
    addBase("base6", "ground", 1, 8, "enemy1", 0.01, 540, 280);  // the level is not won at once
    ep->startScene();
    ep->money = 500;
    ep->startTutorial(9);
    tick(3 * Fps + 1);
    ASSERT_NE(ep->tutorialClip, nullptr);
    EXPECT_TRUE(ep->levelPaused);
    ep->confirmTutorialWindow(9);
    EXPECT_TRUE(ep->basePressesOn);

    ep->armOrCancelBomber();
    ASSERT_TRUE(ep->abilities[AbilityKind::Bomber].armed);
    ep->armOrCancelBomber();  // cancelled: the bird is charged still
    ASSERT_FALSE(ep->abilities[AbilityKind::Bomber].armed);
    ep->armOrCancelBomber();
    ASSERT_TRUE(ep->abilities[AbilityKind::Bomber].armed);

    ep->onDownBase("base3");
    EXPECT_FALSE(ep->abilities[AbilityKind::Bomber].armed);
    for (int i = 0; i < 3 * Fps && ep->tutorialMode; ++i) tick();
    EXPECT_FALSE(ep->tutorialMode);
    EXPECT_DOUBLE_EQ(target->warriorCount, 14);
    EXPECT_FALSE(ep->levelPaused);
    EXPECT_DOUBLE_EQ(ep->abilities[AbilityKind::Bomber].cooldownMax, 1050);
}

// --- the clips ----------------------------------------------------------------------------------

TEST(TutorialClips, ShadesKeepTheirHolesAndLetThePointerThrough) {
    const std::vector<ShadeHole> holes{{110, 320, 58}, {380.4, 299.6, 58}};
    const auto back = art::decodeShadeHoles(art::encodeShadeHoles(holes));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_DOUBLE_EQ(back[1].x, 380);
    EXPECT_DOUBLE_EQ(back[1].y, 300);
    EXPECT_TRUE(art::decodeShadeHoles("1 2;x y z;3 4 5").size() == 1);

    auto layer = art::create<TutorialShade>("bg1_shadow_tut5");
    ASSERT_NE(layer->getChildByName("arrow"), nullptr);
    layer->init();
    EXPECT_FALSE(layer->mouseEnabled);
    EXPECT_FALSE(layer->getChildByName("arrow")->mouseEnabled);
    // Its hole lies on the catapult button of the HUD.
    const auto shadeHoles = art::decodeShadeHoles(*layer->getChildByName("shade")->text);
    ASSERT_EQ(shadeHoles.size(), 1u);
    const Point button = art::hudControlPoint("useCatapultBtn");
    EXPECT_DOUBLE_EQ(shadeHoles[0].x, std::round(button.x));
    EXPECT_DOUBLE_EQ(shadeHoles[0].y, std::round(button.y));
}

}  // namespace
}  // namespace kelvorn
