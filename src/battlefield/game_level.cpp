#include "battlefield/game_level.h"

#include <string>
#include <variant>

#include "abilities/interf.h"
#include "battlefield/level_scene.h"
#include "levels/level_def.h"
#include "rules/tracking.h"
#include "widgets/game_shell.h"

namespace kelvorn {

namespace {
constexpr std::string_view SceneLoaded = "SceneLoaded";
}

GameLevel::GameLevel(Services& services, GameShell& shell)
    : Clip("game"), services_(services), shell_(shell) {
    gameContainer = Clip::make("gameContainer");
    gameContainer->x = Stage::Width / 2;
    gameContainer->y = Stage::Height / 2;
    addChild(gameContainer);
    on(GameShell::ScreenLeavingEvent, [this](Event&) { endOfScreen(); });
}

GameLevel::~GameLevel() {
    // (The upgrades a replay took are given back when the shell lets the screen go, while the
    // shell is whole: not here, where it may be going itself.)
    if (feeder_ != 0) services_.runtime.betweenFrames.unsubscribe(feeder_);
    if (currentScen) currentScen->setCommandObserver(nullptr);
    if (currentScen && loadedListener_ != 0) currentScen->off(loadedListener_);
    // Every way out through the HUD stops the level first; a screen change that came from
    // elsewhere (the console, a test) may not have. A level that still runs would leave its
    // delayed calls (opponent turns, unit releases) pointing at a scene that is gone.
    if (currentScen && currentScen->updateSubscribed()) currentScen->stopGame();
    // The HUD goes with the battle screen that made it.
    hudControls_.detach();
}

void GameLevel::onAddedToStage() {
    if (initialised_) return;
    init();
}

void GameLevel::init() {
    initialised_ = true;
    for (const LevelDef& def : levelCatalogue()) {
        registerScene(
            [&def](Services& s, EpisodeLinks links) { return makeLevelScene(s, def, links); },
            def.nam, def.type, def.money);
    }
    addChild(gameContainer);  // topmost child of the host
    allContainer = Clip::make("allContainer");
    allContainer->x = -Stage::Width / 2;
    allContainer->y = -Stage::Height / 2;
    gameContainer->addChild(allContainer);
    startGame();
    if (!currentScen) return;
    hudControls_.build();
    showSpeed();
    if (Stage* s = stage()) s->setFocus(s);
}

void GameLevel::registerScene(SceneMaker scene, std::string nam, std::string type, double money) {
    arrayScenes.push_back(SceneRecord{std::move(scene), std::move(nam), std::move(type), money});
}

void GameLevel::startGame() {
    std::optional<Replay> replay = shell_.replays().takeNext();
    if (replay) {
        // The replay's level is the one played now; its upgrades stand in the game state while
        // it plays.
        std::array<int, 9> upgrades{};
        for (int n = 1; n <= 9; ++n)
            upgrades[static_cast<std::size_t>(n - 1)] = shell_.progress().upgrade(n);
        upgradesBeforeReplay_ = upgrades;
        for (int n = 1; n <= 9; ++n) {
            shell_.progress().setUpgradeLevel(n, replay->upgrades[static_cast<std::size_t>(n - 1)]);
        }
        shell_.progress().selectedLevel = replay->level;
        playing_ = std::move(replay);
    }
    const unsigned index = shell_.progress().selectedLevel;
    // The host never starts a level that does not exist. Only the level select's next-level
    // button can ask for one, once every level is won, and that player belongs on the final
    // screen.
    if (index >= getTotalLevel()) {
        services_.log.line("[GameLevel] : startGame : no level " + std::to_string(index) +
                           ", showing the final screen.");
        gotoFin();
        return;
    }
    initScene(index);
    shell_.trackPageview(Tracking::levelPath(Tracking::PAGEVIEW_LEVEL, index));
}

void GameLevel::initScene(unsigned index) {
    if (index >= arrayScenes.size()) return;
    const SceneRecord& record = arrayScenes[index];
    // A replay puts back the random source as it was when its level was made; a new play keeps
    // it, to be played again.
    if (playing_) {
        if (!services_.random.setState(playing_->random)) {
            services_.log.warn("[GameLevel] : this game's random source cannot replay a play");
        }
    } else {
        beginRecording(index);
    }
    // The scene reads the game state of this screen's shell, and reaches back to this screen.
    stats_ = BattleStats{};
    speed_ = 1;
    EpisodeLinks links{&shell_, this};
    links.events = &events_;
    auto scene = record.scene(services_, links);
    if (recorder_) scene->setCommandObserver(recorder_.get());
    scene->money = record.money;
    allContainer->addChild(scene);
    currentScen = scene;
    selectedLevel = index;
    loadedListener_ = scene->on(SceneLoaded, [this](Event& e) { preOnInit(e); });
    if (playing_) beginReplay(*playing_);
}

void GameLevel::preOnInit(Event& event) {
    auto* scene = dynamic_cast<Episode*>(event.currentTarget);
    if (scene == nullptr || scene != currentScen.get() || loadedListener_ == 0) return;
    scene->off(loadedListener_);
    loadedListener_ = 0;
    if (scene->onInit) scene->onInit();
}

void GameLevel::closeScene(unsigned index) {
    if (index == 0) return;
    if (currentScen) {
        if (loadedListener_ != 0) currentScen->off(loadedListener_);
        loadedListener_ = 0;
        currentScen->removeFromParent();
        currentScen.reset();
    }
    initScene(index);
}

void GameLevel::leaveFor(std::string_view label) {
    // The HUD's buttons and the outcome stop the level before they leave; whatever else leaves a
    // level in play stops it here, so none of its delayed calls runs on into the next screen.
    if (currentScen && currentScen->updateSubscribed()) currentScen->stopGame();
    // The shell discards this screen at once, but the call may come from deep inside the level
    // (the win test of its frame update ends on the final screen) and the level's code runs on
    // after it returns. The host, and with it the scene and the HUD, is kept until the next
    // frame's tweens run, when nothing of the old level is on the call stack any more.
    if (ClipPtr self = weak_from_this().lock()) {
        services_.runtime.tweens.delayedCall(0, [self]() mutable { self.reset(); });
    }
    shell_.gotoScreen(label);
    // The HUD left the stage with this screen: it takes no more keys.
    if (MainInterface* h = hud(); h != nullptr && h->stage() == nullptr) hudControls_.detach();
}

void GameLevel::gotoCover() {
    leaveFor("cover");
}
void GameLevel::onRestart() {
    leaveFor("restart");
}
void GameLevel::gotoNextLevel() {
    setNextSelectedLevel();
    leaveFor("restart");
}
void GameLevel::gotoSL() {
    leaveFor("sl");
}
void GameLevel::gotoShop() {
    leaveFor("shop");
}
void GameLevel::gotoFin() {
    leaveFor("final");
}

unsigned GameLevel::getSelectedLevel() const {
    return shell_.progress().selectedLevel;
}
void GameLevel::setNextSelectedLevel() {
    shell_.progress().selectedLevel += 1;
}
unsigned GameLevel::getMaxLevel() const {
    return shell_.progress().maxLevel;
}
unsigned GameLevel::setNextMaxLevel() {
    shell_.progress().maxLevel += 1;
    return shell_.progress().maxLevel;
}
unsigned GameLevel::getTotalLevel() const {
    return arrayScenes.empty() ? static_cast<unsigned>(levelCatalogue().size())
                               : static_cast<unsigned>(arrayScenes.size());
}
void GameLevel::setNewExp(double amount) {
    shell_.progress().currentExp += amount;
}
void GameLevel::playSnd(std::string_view cue) {
    shell_.playSnd(cue);
}

void GameLevel::LevelEvents::report(const BattleEvent& event) {
    host_.stats_.report(event);
    // A replayed win is the recorded play's, not a new one: no best time from it.
    if (const auto* won = std::get_if<battle::Won>(&event); won != nullptr && !host_.playing_) {
        host_.shell_.recordWin(host_.selectedLevel, won->frame);
    }
    // The result window comes in at its own pace.
    if (std::holds_alternative<battle::Won>(event) || std::holds_alternative<battle::Lost>(event)) {
        host_.speed_ = 1;
        host_.showSpeed();
    }
}

bool GameLevel::speedChangeable() const {
    return currentScen && currentScen->updateSubscribed() && selectedLevel >= TutorialLevels;
}

bool GameLevel::setSpeed(int speed) {
    if (!validSpeed(speed) || !speedChangeable()) return false;
    speed_ = speed;
    showSpeed();
    return true;
}

void GameLevel::cycleSpeed() {
    setSpeed(speed_ == 1 ? 2 : speed_ == 2 ? 4 : 1);
}

void GameLevel::showSpeed() {
    MainInterface* h = hud();
    Clip* button = h != nullptr ? h->getChildByName("speedBtn") : nullptr;
    if (button == nullptr) return;
    button->visible = selectedLevel >= TutorialLevels;
    button->gotoAndStop(speed_ == 4 ? 3 : speed_ == 2 ? 2 : 1);
    // A replay says so on the HUD for as long as it is shown.
    if (Clip* mark = h->getChildByName("replayMark")) mark->visible = playingReplay();
}

int gameSpeed(const GameShell& shell) {
    const GameLevel* battle = shownBattle(shell);
    return battle != nullptr ? battle->speed() : 1;
}

GameLevel* shownBattle(const GameShell& shell) {
    return dynamic_cast<GameLevel*>(shell.screen());
}

}  // namespace kelvorn
