#include "abilities/hud_settings.h"

#include "abilities/interf.h"
#include "battlefield/game_level.h"
#include "shell/main_class.h"
#include "shell/settings_window.h"

namespace kelvorn {

namespace {

Clip* restartQuestion(MainInterface& hud) {
    Clip* pause = hud.pauseWnd();
    return pause != nullptr ? pause->getChildByName("restartAsk") : nullptr;
}

void wireAnswer(Clip* button, std::function<void()> action) {
    if (button == nullptr) return;
    button->buttonMode = true;
    button->on(ev::MouseOver, [button](Event&) { Interf::overMouse(*button); });
    button->on(ev::MouseOut, [button](Event&) { Interf::outMouse(*button); });
    button->on(ev::Click, [action = std::move(action)](Event&) { action(); });
}

}  // namespace

void wireHudSettings(GameLevel& host, MainInterface& hud) {
    MainClass& shell = host.shell();
    Clip* settings = hud.getChildByName("settingsWnd");
    wireSettingsWindow(shell, settings);
    if (Clip* pause = hud.pauseWnd()) {
        wireSettingsButton(shell, pause->find("onlyWnd.settingsBtn"), settings);
    }

    if (Clip* ask = restartQuestion(hud)) {
        ask->visible = false;
        wireAnswer(ask->getChildByName("yesBtn"), [] { Interf::onRestart(); });
        wireAnswer(ask->getChildByName("noBtn"), [ask] {
            if (GameLevel::inst != nullptr) GameLevel::inst->playSnd("clickSnd");
            ask->visible = false;
        });
    }
}

void askRestart() {
    GameLevel* host = GameLevel::inst;
    MainInterface* hud = Interf::interf.get();
    Episode* level = host != nullptr ? host->currentScen.get() : nullptr;
    if (hud == nullptr || level == nullptr || !level->updateSubscribed()) return;
    Clip* ask = restartQuestion(*hud);
    if (ask == nullptr || ask->visible) return;
    Clip* pause = hud->pauseWnd();
    if (pause != nullptr && !pause->visible) Interf::pauseGame();
    ask->visible = true;
}

void dismissPauseOverlays(MainInterface& hud) {
    if (Clip* ask = restartQuestion(hud)) ask->visible = false;
    if (Clip* settings = hud.getChildByName("settingsWnd")) settings->visible = false;
}

}  // namespace kelvorn
