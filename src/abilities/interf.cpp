#include "abilities/interf.h"

#include "abilities/hud_settings.h"

#include <functional>
#include <memory>

#include "art/library.h"
#include "battlefield/game_level.h"
#include "shell/hover_effect.h"
#include "shell/main_class.h"
#include "shell/mute_button.h"

namespace kelvorn {

std::shared_ptr<MainInterface> Interf::interf;

namespace {

constexpr int KeyEscape = 27;
constexpr int KeyP = 80;
constexpr int KeyR = 82;

// The stage listener that routes the pause keys to the HUD. The host gives the keyboard focus to
// the stage, so the HUD listens there, and only one HUD listens at a time.
Stage* keyStage = nullptr;
ListenerId keyListener = 0;

Episode* currentLevel() {
    return GameLevel::inst != nullptr ? GameLevel::inst->currentScen.get() : nullptr;
}

Tweener* tweener() {
    return MainClass::inst != nullptr ? &MainClass::inst->services().runtime.tweens : nullptr;
}

void wireClick(Clip* control, std::function<void()> action) {
    if (control == nullptr) return;
    control->buttonMode = true;
    control->on(ev::Click, [action = std::move(action)](Event&) { action(); });
}

void wireHover(Clip* control) {
    if (control == nullptr) return;
    control->on(ev::MouseOver, [control](Event&) { Interf::overMouse(*control); });
    control->on(ev::MouseOut, [control](Event&) { Interf::outMouse(*control); });
}

// A window control: a click that runs `action`, with the hover effect.
void wireButton(Clip* window, std::string_view path, std::function<void()> action) {
    if (window == nullptr) return;
    Clip* control = window->find(path);
    wireHover(control);
    if (action) wireClick(control, std::move(action));
}

void releaseKeys() {
    if (keyStage != nullptr && keyListener != 0) keyStage->off(keyListener);
    keyStage = nullptr;
    keyListener = 0;
}

}  // namespace

void Interf::ceateInterface(GameLevel& host) {
    releaseKeys();
    interf = art::create<MainInterface>("MainInterface");
    interf->name = "hud";
    interf->x = 0;
    interf->y = 0;
    host.gameContainer->addChild(interf);

    MainInterface& hud = *interf;
    for (Clip* window : {hud.pauseWnd(), hud.winWindow(), hud.loseWindow()}) {
        if (window != nullptr) window->visible = false;
    }

    wireClick(hud.useCatapultBtn(), [] { letsLaunchAnts(); });
    wireClick(hud.useDemoBangBtn(), [] { makeLoveNotWar(); });
    wireClick(hud.useBirdBtn(), [] { Bird_Bird_over(); });
    wireClick(hud.moreTroops(), [] { callForReinforcements(); });
    wireClick(hud.menuBtn(), [] { pauseGame(); });
    wireHover(hud.menuBtn());
    wireMuteButton(host.shell(), hud.getChildByName("muteBtn"));

    Clip* pause = hud.pauseWnd();
    wireButton(pause, "onlyWnd.continueBtn", [] { pauseGame(); });
    wireButton(pause, "onlyWnd.restartBtn", [] { onRestart(); });
    wireButton(pause, "onlyWnd.slBtn", [] { gotoSL(); });
    // "onlyWnd.morGamesBtn" is a link button: its click and hover effect come with it.
    wireHudSettings(host, hud);

    Clip* win = hud.winWindow();
    wireButton(win, "onlyWnd.restartBtn", [] { onRestart(); });
    wireButton(win, "onlyWnd.slBtn", [] { gotoSL(); });
    wireButton(win, "onlyWnd.nextLevelBtn", [] { gotoNextLevel(); });
    wireButton(win, "onlyWnd.shopBtn", [] { gotoShop(); });

    Clip* lose = hud.loseWindow();
    wireButton(lose, "onlyWnd.restartBtn", [] { onRestart(); });
    wireButton(lose, "onlyWnd.slBtn", [] { gotoSL(); });
    wireButton(lose, "onlyWnd.mmBtn", [] { gotoCover(); });

    if (Stage* s = host.stage()) {
        keyStage = s;
        std::weak_ptr<MainInterface> weakHud = interf;
        keyListener = s->on(ev::KeyDown, [weakHud](Event& e) {
            // A HUD that has left the stage (or is gone) takes no more keys.
            const auto listening = weakHud.lock();
            if (!listening || listening->stage() == nullptr) {
                releaseKeys();
                return;
            }
            // The pause keys serve a level in play; once it has ended (won, lost, left) the
            // result window is up and there is nothing to pause.
            Episode* level = currentLevel();
            if (level == nullptr || !level->updateSubscribed()) return;
            // R asks before the level restarts.
            if (e.keyCode == KeyR) {
                askRestart();
                return;
            }
            keyDown(e.keyCode);
        });
    }
}

void Interf::detach(const MainInterface* hud) {
    if (hud != nullptr && interf.get() != hud) return;
    releaseKeys();
    interf.reset();
}

void Interf::letsLaunchAnts() {
    if (Episode* level = currentLevel()) level->prepareForLaunch();
}

void Interf::makeLoveNotWar() {
    if (Episode* level = currentLevel()) level->makeLoveNotWar();
}

void Interf::Bird_Bird_over() {
    if (Episode* level = currentLevel()) level->Bird_Bird_over();
}

void Interf::callForReinforcements() {
    if (Episode* level = currentLevel()) level->callForReinforcements();
}

void Interf::pauseGame() {
    if (GameLevel::inst == nullptr) return;
    GameLevel::inst->playSnd("clickSnd");
    // What lay over the pause window goes with it.
    if (interf) dismissPauseOverlays(*interf);
    if (Episode* level = currentLevel()) level->pauseGame();
}

namespace {

// Every way out of a running level stops it first, so nothing of it runs on while the shell
// changes screen.
void leave(bool clickCue, void (GameLevel::*navigate)()) {
    GameLevel* host = GameLevel::inst;
    if (host == nullptr) return;
    if (clickCue) host->playSnd("clickSnd");
    if (Episode* level = currentLevel()) level->stopGame();
    (host->*navigate)();
}

}  // namespace

void Interf::onRestart() {
    leave(true, &GameLevel::onRestart);
}
void Interf::gotoSL() {
    leave(true, &GameLevel::gotoSL);
}
void Interf::gotoNextLevel() {
    leave(false, &GameLevel::gotoNextLevel);
}
void Interf::gotoShop() {
    leave(true, &GameLevel::gotoShop);
}
void Interf::gotoCover() {
    leave(true, &GameLevel::gotoCover);
}

void Interf::keyDown(int keyCode) {
    if (keyCode == KeyEscape || keyCode == KeyP) pauseGame();
}

void Interf::overMouse(Clip& button) {
    if (Tweener* t = tweener()) hoverOver(*t, button);
}

void Interf::outMouse(Clip& button) {
    if (Tweener* t = tweener()) hoverOut(*t, button);
}

}  // namespace kelvorn
