// The level host: the registry, the start of the selected level and its page view, the loaded
// handshake, the way out to the shell's screens, and what it does with a level that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "abilities/exp_window.h"
#include "battle_screen.h"
#include "levels/level_def.h"
#include "shell/screens.h"

namespace kelvorn {
namespace {

using testing::BattleScreen;

// The battle screen of a whole game, for the cases that need no table.
class HostScreen : public BattleScreen {};

// --- start ---------------------------------------------------------------------------------------

struct StartCase {
    const char* name;
    // Zero-based place in the catalogue, used unchanged as the host's selectedLevel and in the
    // page label.
    unsigned index;
};

class HostStart : public BattleScreen, public ::testing::WithParamInterface<StartCase> {};

// Checks before game.tick() see the scene as the host attached it, those after it see the scene
// built by its first frame, so moving the tick would make one half fail.
TEST_P(HostStart, StartsTheSelectedLevelAboveNothingAndBelowTheHud) {
    const unsigned index = GetParam().index;
    // Reading pages() empties what has been recorded so far, so the comparison further down sees
    // this start alone. The sound and log readers are used the same way in the tests below.
    pages();
    game.main->selectedLevel = index;
    game.main->gotoScreen("game");

    GameLevel* h = host();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(game.main->screen(), h);
    // The registry: the 25 levels in index order, each named after its index.
    const auto& catalogue = levelCatalogue();
    ASSERT_EQ(h->arrayScenes.size(), 25u);
    EXPECT_EQ(h->getTotalLevel(), 25u);
    for (std::size_t i = 0; i < h->arrayScenes.size(); ++i) {
        EXPECT_EQ(h->arrayScenes[i].nam, "level" + std::to_string(i));
        EXPECT_EQ(h->arrayScenes[i].type, "first");
        EXPECT_EQ(h->arrayScenes[i].money, catalogue[i].money) << i;
    }

    // The scene of the selected record, with its money, not yet built nor started.
    auto* scene = dynamic_cast<LevelScene*>(h->currentScen.get());
    // The cast gives null for a scene of another class, and the ASSERT then ends the test before
    // def() is called through the pointer.
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->def().index, static_cast<int>(index));
    EXPECT_EQ(h->selectedLevel, index);
    EXPECT_EQ(scene->money, catalogue[index].money);
    EXPECT_TRUE(scene->baseMap.empty());
    EXPECT_FALSE(scene->onInit);
    EXPECT_EQ(pages(), std::vector<std::string>{"/level\u2116" + std::to_string(index)});

    // The containers: the level one at minus half the stage inside the centred one, which is the
    // host's topmost child; the HUD lies above the level.
    ASSERT_TRUE(h->gameContainer && h->allContainer);
    EXPECT_EQ(h->children().back(), h->gameContainer);
    // The two offsets cancel out: a level point at (100, 50) lies at (-300, -250) in gameContainer
    // and at (100, 50) again in the host. Changing one container's position without the other
    // would shift the whole level.
    EXPECT_EQ(h->gameContainer->x, 400);
    EXPECT_EQ(h->gameContainer->y, 300);
    EXPECT_EQ(h->allContainer->x, -400);
    EXPECT_EQ(h->allContainer->y, -300);
    EXPECT_EQ(scene->parent(), h->allContainer.get());
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->parent(), h->gameContainer.get());
    EXPECT_GT(h->gameContainer->childIndex(hud()),
              h->gameContainer->childIndex(h->allContainer.get()));
    // The HUD sits at the origin of gameContainer, the middle of the 800 x 600 stage, so its
    // coordinates run from the centre and not from the top left corner as the level's do.
    EXPECT_EQ(hud()->x, 0);
    EXPECT_EQ(hud()->y, 0);

    // Its first frame builds it and its start routine runs.
    game.tick();
    EXPECT_EQ(scene->baseMap.size(), catalogue[index].bases.size());
    EXPECT_TRUE(scene->updateSubscribed());
    EXPECT_TRUE(scene->visible);
}

// The rows take both ends of the catalogue, 0 and 24, and two indexes between. The lambda turns
// the row's name into the test's suffix, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, HostStart,
                         ::testing::Values(StartCase{"First", 0}, StartCase{"Fourth", 3},
                                           StartCase{"Sixth", 5}, StartCase{"Last", 24}),
                         [](const ::testing::TestParamInfo<StartCase>& row) {
                             return std::string(row.param.name);
                         });

// --- the loaded handshake ------------------------------------------------------------------------

// A scene that only counts its start routine and remembers the money it started with.
class ProbeScene final : public Episode {
public:
    using Episode::Episode;
    int inits = 0;
    // Starts at -1 so that it can't be mistaken for the registered 123 if the start routine did
    // not run.
    double moneyAtInit = -1;
};

class HostHandshake : public BattleScreen {
protected:
    // Registers a probe behind the 25 levels of the catalogue and switches the host to it. Those
    // levels hold indexes 0 to 24, so the new record becomes number 25, the index given to
    // closeScene. No frame runs in here, which leaves each test to decide when the probe signals.
    void SetUp() override {
        game.main->selectedLevel = 0;
        game.main->gotoScreen("game");
        // The factory keeps a second reference to each scene it makes, so the tests can still
        // reach a probe after the host has let it go. The last argument is the money the scene
        // must hold when it starts.
        host()->registerScene(
            [this](Services& s, EpisodeLinks links) {
                auto made1 = std::make_shared<ProbeScene>(s, links);
                made.push_back(made1);
                return made1;
            },
            "probe", "first", 123);
        // Before the first frame, so the level scene never started.
        host()->closeScene(25);
        // The factory has already run when closeScene returns; the switch does not wait for a
        // frame.
        ASSERT_EQ(made.size(), 1u);
        probe = made.front();
        // The lambda is stored inside the probe itself, so it holds a raw pointer: a shared_ptr
        // here would make the probe own itself and it would never be freed.
        probe->onInit = [p = probe.get()] {
            ++p->inits;
            p->moneyAtInit = p->money;
        };
    }
    // Probes in the order the factory built them; the size tells how often the host asked for one.
    std::vector<std::shared_ptr<ProbeScene>> made;
    std::shared_ptr<ProbeScene> probe;
};

TEST_F(HostHandshake, OnInitRunsOnceAndOnlyAfterSceneLoaded) {
    EXPECT_EQ(host()->currentScen, probe);
    EXPECT_EQ(host()->selectedLevel, 25u);
    ASSERT_EQ(host()->allContainer->numChildren(), 1);
    EXPECT_EQ(host()->allContainer->children().front(), probe);
    // Three frames pass with onInit set and the scene attached, which shows that time alone does
    // not start it.
    game.tick(3);
    EXPECT_EQ(probe->inits, 0) << "no start before the signal";

    probe->emit("SceneLoaded");
    EXPECT_EQ(probe->inits, 1);
    EXPECT_EQ(probe->moneyAtInit, 123) << "the registry's money is in place before the start";
    probe->emit("SceneLoaded");
    EXPECT_EQ(probe->inits, 1) << "a second signal does nothing";
}

// Level 0 has a record in the registry, yet passing 0 is no switch to it: the probe stays current,
// selected and attached, and the factory is not asked again.
TEST_F(HostHandshake, CloseSceneZeroChangesNothing) {
    host()->closeScene(0);
    EXPECT_EQ(host()->currentScen, probe);
    EXPECT_EQ(host()->selectedLevel, 25u);
    ASSERT_EQ(host()->allContainer->numChildren(), 1);
    EXPECT_EQ(host()->allContainer->children().front(), probe);
    EXPECT_EQ(made.size(), 1u);
}

// Closing with the same index builds a second probe and detaches the first, which lives on only
// through the fixture's references. The first still has its onInit, so a count of 0 shows that the
// host ignored the signal, not that there was nothing to call.
TEST_F(HostHandshake, ASignalFromAReplacedSceneStartsNothing) {
    host()->closeScene(25);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(probe->parent(), nullptr);
    probe->emit("SceneLoaded");
    EXPECT_EQ(probe->inits, 0);
}

// --- level scenes built from their records -------------------------------------------------------

class HostSceneBuild : public BattleScreen {
protected:
    // A scene of `def` on the stage, with its "SceneLoaded" signals counted.
    std::shared_ptr<Episode> place(const LevelDef& def) {
        // Builds the scene straight from the record, with no host around it, so a test can see the
        // building apart from the handshake.
        auto scene = makeLevelScene(game.services, def, EpisodeLinks{game.main.get()});
        // Listening starts before the scene joins the stage, so a signal sent too early would be
        // counted as well.
        scene->on("SceneLoaded", [this](Event&) { ++loaded; });
        game.runtime.stage->addChild(scene);
        return scene;
    }
    // Signals from scenes made by place(); it must stay 0 until the first frame and end at 1 for a
    // good record.
    int loaded = 0;
};

TEST_F(HostSceneBuild, LaysOutTheMapAndDeclaresEveryBaseWithItsRoutesOnItsFirstFrame) {
    const LevelDef& def = levelCatalogue()[0];  // air bases, mines and ground bases
    auto scene = place(def);

    ASSERT_GT(scene->numChildren(), 0);
    // The ground has to be the first child, below the markers and bases, and it leaves the mouse
    // alone.
    const Clip& ground = *scene->children().front();
    EXPECT_EQ(ground.name, "ground");
    EXPECT_TRUE(ground.art.starts_with("LevelGround")) << ground.art;
    EXPECT_FALSE(ground.mouseEnabled);
    EXPECT_EQ(ground.boundsW, 800);
    EXPECT_EQ(ground.boundsH, 600);
    // Markers are hidden clips that only lend their positions; the routes checked further down run
    // through these same clips.
    for (const NamedPoint& m : def.markerPositions) {
        const Clip* marker = scene->getChildByName(m.name);
        ASSERT_NE(marker, nullptr) << m.name;
        EXPECT_FALSE(marker->visible);
        EXPECT_EQ(marker->x, m.pos.x);
        EXPECT_EQ(marker->y, m.pos.y);
    }
    for (const BaseDef& b : def.bases) {
        const Clip* clip = scene->getChildByName(b.name);
        ASSERT_NE(clip, nullptr) << b.name;
        // The type is tested first, so an air base gets "BaseAir" whatever its increment. Among
        // the others an increment of 0 means a mine, and a base that grows gets "BaseGround".
        const char* art = b.type == "air"    ? "BaseAir"
                          : b.increment == 0 ? "BaseMine"
                                             : "BaseGround";
        EXPECT_EQ(clip->art, art) << b.name;
        EXPECT_EQ(clip->x, positionOf(def, b.name).x);
        EXPECT_EQ(clip->y, positionOf(def, b.name).y);
    }
    EXPECT_TRUE(scene->baseMap.empty()) << "nothing is declared inside construction";
    EXPECT_EQ(loaded, 0);

    game.tick();
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(scene->baseMap.size(), def.bases.size());
    for (std::size_t i = 0; i < def.bases.size(); ++i) {
        const BaseDef& b = def.bases[i];
        const Base& base = *scene->baseMap.list()[i];
        EXPECT_EQ(base.baseName, b.name) << "declaration order";
        // Compares addresses: the declared base must adopt the clip laid out during construction,
        // not make one of its own.
        EXPECT_EQ(base.sceneClip.get(), scene->getChildByName(b.name));
        ASSERT_EQ(base.routeList.size(), b.routes.size()) << b.name;
        for (std::size_t r = 0; r < b.routes.size(); ++r) {
            const Route& route = base.routeList[r];
            EXPECT_EQ(route.name, b.routes[r].target);
            // A path is the base's own clip, then the markers in the record's order, then the
            // target's clip. A route with two markers therefore has four points.
            std::vector<const Clip*> expected{scene->getChildByName(b.name)};
            for (const auto& m : b.routes[r].markers) expected.push_back(scene->getChildByName(m));
            expected.push_back(scene->getChildByName(b.routes[r].target));
            // The path holds owning pointers, so they are unwrapped to raw ones and the two lists
            // compare by identity, point by point.
            std::vector<const Clip*> actual;
            for (const auto& c : route.path) actual.push_back(c.get());
            EXPECT_EQ(actual, expected) << b.name << " to " << route.name;
        }
    }
    // The first frame also leaves onInit set for whoever handles the signal to call; HostStart
    // finds it still empty before that frame.
    ASSERT_TRUE(scene->onInit);
    game.tick(3);
    EXPECT_EQ(loaded, 1) << "the set-up runs once";
}

TEST_F(HostSceneBuild, ABrokenRecordLeavesTheLevelUnbuilt) {
    // A copy, so clearing a name leaves the shared catalogue intact for other tests, and static,
    // so it outlives the scene built from it.
    static LevelDef broken = levelCatalogue()[5];
    // One nameless base out of the whole record is enough to hold back both the signal and onInit,
    // so the level can't start half built.
    broken.bases[2].name.clear();
    game.log.take();
    auto scene = place(broken);
    game.tick(2);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(scene->onInit);
    const auto lines = game.log.take();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("[Base] : <Base> : Wrong name.") != std::string::npos;
    }));
}

// Records the tutorial starts of a start routine, and whether the level had started by then.
class TutorialRecorder final : public LevelScene {
public:
    using LevelScene::LevelScene;
    // Replaces the real tutorial and notes levelStarted at the moment of the call; that flag is
    // how the test tells which step came first.
    void startLevelTutorial(int n) override { calls.push_back({n, levelStarted}); }
    // Each entry is the tutorial's number and whether levelStarted was already true.
    std::vector<std::pair<int, bool>> calls;
};

TEST_F(HostSceneBuild, TheStartRoutineRunsItsStepsInOrder) {
    // Level 1 sets `action` before its tutorial, level 3 after it; level 6 starts the opponents.
    auto one = std::make_shared<TutorialRecorder>(game.services, levelCatalogue()[1]);
    // The routine is called directly, with neither stage nor handshake, so the entries come from
    // its own steps alone.
    one->runStartRoutine();
    EXPECT_EQ(one->calls, (std::vector<std::pair<int, bool>>{{4, true}}));
    auto three = std::make_shared<TutorialRecorder>(game.services, levelCatalogue()[3]);
    three->runStartRoutine();
    // The flag is false here, unlike level 1, because the tutorial call precedes the step that
    // starts the level; the next check shows that step still came.
    EXPECT_EQ(three->calls, (std::vector<std::pair<int, bool>>{{9, false}}));
    EXPECT_TRUE(three->levelStarted);
    auto six = std::make_shared<TutorialRecorder>(game.services, levelCatalogue()[6]);
    six->runStartRoutine();
    EXPECT_TRUE(six->calls.empty());
    EXPECT_TRUE(six->levelStarted);
    // Level 6 has no tutorial call; its opponents are set going instead, with their period stored
    // and the turn call already pending.
    EXPECT_EQ(six->opponentPeriod, 8);
    EXPECT_TRUE(six->opponentTurnCall.active());
    EXPECT_TRUE(six->updateSubscribed()) << "startScene comes first";
    six->stopGame();  // every level's pending calls end with it
}

// --- game state through the host -----------------------------------------------------------------

TEST_F(HostScreen, GameStateGoesToTheShell) {
    enterLevel(5);
    // Set after the level is entered and still seen by the getter, so the host reads the shell's
    // value when asked.
    game.main->maxLevel = 7;
    EXPECT_EQ(host()->getSelectedLevel(), 5u);
    EXPECT_EQ(host()->getMaxLevel(), 7u);
    // Returns the raised value and stores it in the shell: 7 becomes 8 in both places.
    EXPECT_EQ(host()->setNextMaxLevel(), 8u);
    EXPECT_EQ(game.main->maxLevel, 8u);
    host()->setNextSelectedLevel();
    EXPECT_EQ(game.main->selectedLevel, 6u);
    game.main->currentExp = 10;
    // The amount is added to what the shell holds: 10 and two thirds, kept as a double.
    host()->setNewExp(20.0 / 30);
    EXPECT_EQ(game.main->currentExp, 10 + 20.0 / 30) << "a fraction, unrounded";
    sounds();
    host()->playSnd("winSnd");
    EXPECT_EQ(sounds(), std::vector<std::string>{"winSnd"});
}

// --- navigation ----------------------------------------------------------------------------------

struct NavCase {
    const char* name;
    // Pointer to a host method without arguments, so one test body can drive all six ways out.
    void (GameLevel::*op)();
    const char* screen;
    unsigned selectedAfter;  // from level 5
};

class HostNavigation : public BattleScreen, public ::testing::WithParamInterface<NavCase> {};

TEST_P(HostNavigation, AsksTheShellForItsScreenWithTheLevelStopped) {
    enterLevel(5);
    game.tick(30);
    // Weak pointers watch the old host and scene without keeping them alive; a shared one would
    // make the expiry checks at the end fail.
    std::weak_ptr<Clip> oldHost = host()->weak_from_this();
    std::weak_ptr<Clip> oldScene = host()->currentScen;
    // Records whether the old level was still running when the shell built the next screen.
    std::vector<bool> runningWhenBuilt;
    // Wraps the normal factory to look at the old level at the very moment the shell asks for the
    // next screen. Checking after the operation would not show whether the stop came before or
    // after the change.
    game.main->setScreenFactory([&](MainClass& shell, std::string_view label) {
        auto scene = std::dynamic_pointer_cast<Episode>(oldScene.lock());
        // A scene already destroyed counts as not running, so either way of ending it early
        // passes.
        runningWhenBuilt.push_back(scene && scene->updateSubscribed());
        return makeScreen(shell, label);
    });
    pages();

    (host()->*GetParam().op)();

    EXPECT_EQ(game.main->screenName(), GetParam().screen);
    EXPECT_EQ(game.main->selectedLevel, GetParam().selectedAfter);
    ASSERT_FALSE(runningWhenBuilt.empty());
    EXPECT_FALSE(runningWhenBuilt.front()) << "the level must stop before the screen changes";
    if (std::string_view(GetParam().screen) == "game") {
        // A fresh host and scene for the selected level.
        ASSERT_NE(host(), nullptr);
        EXPECT_NE(host(), oldHost.lock().get());
        EXPECT_EQ(host()->selectedLevel, GetParam().selectedAfter);
        EXPECT_EQ(pages(), std::vector<std::string>{"/level\u2116" +
                                                    std::to_string(GetParam().selectedAfter)});
    }
    // The old battle screen goes once the frame is over.
    game.tick();
    EXPECT_TRUE(oldHost.expired());
    EXPECT_TRUE(oldScene.expired());
}

// Only NextLevel moves the selection, from 5 to 6; the other five leave it alone. Restart and
// NextLevel both end on "game" and so also take the branch that expects a fresh host.
INSTANTIATE_TEST_SUITE_P(
    Table, HostNavigation,
    ::testing::Values(NavCase{"Cover", &GameLevel::gotoCover, "cover", 5},
                      NavCase{"Restart", &GameLevel::onRestart, "game", 5},
                      NavCase{"NextLevel", &GameLevel::gotoNextLevel, "game", 6},
                      NavCase{"LevelSelect", &GameLevel::gotoSL, "sl", 5},
                      NavCase{"Shop", &GameLevel::gotoShop, "shop", 5},
                      NavCase{"Final", &GameLevel::gotoFin, "final", 5}),
    [](const ::testing::TestParamInfo<NavCase>& row) { return std::string(row.param.name); });

// --- restart from the pause window ---------------------------------------------------------------

TEST_F(HostScreen, RestartFromThePauseWindowLeavesNothingOfTheOldLevelRunning) {
    enterLevel(5);
    // A big group on its way out: its units come one every 0.2 s for three seconds.
    run("set base.base2.warriors 31");
    run("drag base2 base3");
    // A shared pointer on purpose: the old scene has to outlive the restart so its units and bases
    // can be watched for changes.
    std::shared_ptr<Episode> old = host()->currentScen;
    // 31 warriors send 15 units, half of them rounded down. All 15 are listed at once, and
    // released tells which have come out.
    ASSERT_EQ(old->playerUnits.size(), 15u);
    run("key 27");
    game.tick(25);  // the pause window's panel comes in
    ASSERT_TRUE(battle().get("windows")->get("pause")->asBool());
    sounds();
    run("click hud.pauseWnd.onlyWnd.restartBtn");
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"});
    ASSERT_NE(host()->currentScen, old);

    auto shown = [&old] {
        return std::count_if(old->playerUnits.begin(), old->playerUnits.end(),
                             [](const Unit& u) { return u.released; });
    };
    const auto shownAtRestart = shown();
    // Guards the test itself: had all 15 been out already, an unchanged count later would prove
    // nothing.
    ASSERT_LT(shownAtRestart, 15) << "some units were still to come";
    // Sampled after the restart, so any later difference would be growth in a level that should
    // have stopped.
    const double base8 = old->getBaseByName("base8")->warriorCount;
    game.tick(30 * 20);  // past two opponent turns of the old level
    EXPECT_EQ(shown(), shownAtRestart) << "no release of the old level came";
    EXPECT_TRUE(old->opponentUnits.empty()) << "no opponent turn of the old level came";
    EXPECT_EQ(old->getBaseByName("base8")->warriorCount, base8) << "the old level does not grow";
    EXPECT_FALSE(old->updateSubscribed());
    // The new level runs on its own.
    EXPECT_TRUE(scene()->updateSubscribed());
    EXPECT_EQ(battle().get("level")->asNumber(), 5);
}

// --- the last level and past it ------------------------------------------------------------------

TEST_F(HostScreen, TheWinWindowCountsTheAwardUpOnTheScreensClock) {
    game.main->maxLevel = 6;
    enterLevel(6);
    // Read before the win, so the expected figure does not depend on anything the win changes.
    const double award = game.main->experienceTable[6];
    for (const BasePtr& base : scene()->baseMap) {
        // Handing each enemy base to the player through the console meets the win condition
        // without a fight; the next tick notices it.
        if (owner::isEnemy(base->ownerCode)) run("set base." + base->baseName + ".owner us");
    }
    game.tick();
    ASSERT_TRUE(hud()->winWindow()->visible);
    const Clip* text = hud()->find("winWindow.onlyWnd.expText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, "0") << "the count waits a second";
    // At 30 frames a second this is 75 frames or 2.5 seconds, enough for the one second of waiting
    // and the count itself.
    game.tick(30 * 5 / 2);
    // The window's own conversion gives the expected text, so the test follows its rounding.
    EXPECT_EQ(text->text, std::to_string(ExpWindow::shown(award)));
}

TEST_F(HostScreen, WinningTheLastLevelEndsOnTheFinalScreen) {
    // 24 is the last index, so the win raises maxLevel to 25, one past the catalogue, and the
    // final screen comes instead of a win window.
    game.main->maxLevel = 24;
    enterLevel(24);
    const std::weak_ptr<Clip> oldHost = host()->weak_from_this();
    const std::weak_ptr<Clip> oldHud = hud()->weak_from_this();
    pages();
    sounds();
    for (const BasePtr& base : scene()->baseMap) {
        if (owner::isEnemy(base->ownerCode)) run("set base." + base->baseName + ".owner us");
    }
    game.tick();  // the win test of this frame ends the game from inside the level's update
    EXPECT_EQ(game.main->screenName(), "final");
    EXPECT_EQ(game.main->maxLevel, 25u);
    // The two adjacent literals join into one label. The completed level is reported before the
    // completed game.
    EXPECT_EQ(pages(), (std::vector<std::string>{"/level_completed\u2116"
                                                 "24",
                                                 "/game_completed"}));
    const auto cues = sounds();
    EXPECT_EQ(cues, (std::vector<std::string>{"winSnd", "finalSnd"}));
    game.tick(10);
    EXPECT_TRUE(oldHost.expired());
    EXPECT_TRUE(oldHud.expired());
    EXPECT_TRUE(battle().isNull());
}

TEST_F(HostScreen, AskedForALevelPastTheLastShowsTheFinalScreen) {
    game.log.take();
    pages();
    // Valid indexes end at 24, so 25 is the first with no level behind it.
    game.main->selectedLevel = 25;
    std::weak_ptr<Clip> oldHost;
    game.main->setScreenFactory([&oldHost](MainClass& shell, std::string_view label) {
        ClipPtr screen = makeScreen(shell, label);
        // The host is still built, since the shell knows only the label "game"; it then gives way
        // to the final screen inside the same gotoScreen call, and this pointer is how the test
        // finds it.
        if (label == "game") oldHost = screen;
        return screen;
    });
    game.main->gotoScreen("game");
    ASSERT_FALSE(oldHost.expired()) << "kept until the next frame";
    EXPECT_EQ(game.main->screenName(), "final");
    EXPECT_TRUE(pages().empty()) << "no level was started";
    const auto lines = game.log.take();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("no level 25") != std::string::npos;
    }));
    game.tick(5);
    EXPECT_TRUE(oldHost.expired());
    EXPECT_TRUE(battle().isNull());
}

TEST_F(HostScreen, LeftByTheShellMidLevelStopsIt) {
    enterLevel(6);
    std::weak_ptr<Clip> oldScene = host()->currentScen;
    const std::weak_ptr<Clip> oldHost = host()->weak_from_this();
    run("goto cover");
    // Both are gone as soon as the command returns, with no tick in the test between, whichever
    // screen the shell leaves for.
    EXPECT_TRUE(oldScene.expired());
    EXPECT_TRUE(oldHost.expired());
    // Nothing of the old level is left to run.
    game.tick(30 * 20);
    EXPECT_EQ(game.main->screenName(), "cover");
}

}  // namespace
}  // namespace kelvorn
