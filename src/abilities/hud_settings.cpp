/*
 * Ties the settings window and the restart question into the HUD's pause flow. wireSettings runs
 * while HudControls::build sets up a new HUD and leaves the question hidden; askRestart shows it
 * later, and its buttons either restart the level or hide it again. togglePause calls
 * dismissPauseOverlays first, so neither overlay outlasts a pause change.
 */
#include "abilities/hud_settings.h"

#include <functional>

#include "abilities/interf.h"
#include "battlefield/game_level.h"
#include "widgets/game_shell.h"
#include "widgets/settings_window.h"

namespace kelvorn {

namespace {

Clip* restartQuestion(MainInterface& hud) {
    Clip* pause = hud.pauseWnd();
    return pause != nullptr ? pause->getChildByName("restartAsk") : nullptr;
}

}  // namespace

void HudControls::wireSettings(MainInterface& hud) {
    GameShell& shell = host_.shell();
    Clip* settings = hud.getChildByName("settingsWnd");
    wireSettingsWindow(shell, settings);
    if (Clip* pause = hud.pauseWnd()) {
        wireSettingsButton(shell, pause->find("onlyWnd.settingsBtn"), settings);
    }

    if (Clip* ask = restartQuestion(hud)) {
        ask->visible = false;
        // wireHover and wireClick both skip a null control, so a question lacking one button still
        // gets the other wired.
        const auto answer = [this](Clip* button, std::function<void(HudControls&)> action) {
            wireHover(button);
            wireClick(button, std::move(action));
        };
        answer(ask->getChildByName("yesBtn"),
               [](HudControls& controls) { controls.leave(true, &GameLevel::onRestart); });
        answer(ask->getChildByName("noBtn"), [ask](HudControls& controls) {
            controls.host_.playSnd("clickSnd");
            ask->visible = false;
        });
    }
}

void HudControls::askRestart() {
    MainInterface* hud = hud_.get();
    Episode* level = currentLevel();
    if (hud == nullptr || level == nullptr || !level->updateSubscribed()) return;
    Clip* ask = restartQuestion(*hud);
    if (ask == nullptr || ask->visible) return;
    Clip* pause = hud->pauseWnd();
    // Pausing must come before the question is shown: togglePause hides the overlays, so in the
    // other order the question would vanish at once.
    if (pause != nullptr && !pause->visible) togglePause();
    ask->visible = true;
}

void dismissPauseOverlays(MainInterface& hud) {
    if (Clip* ask = restartQuestion(hud)) ask->visible = false;
    if (Clip* settings = hud.getChildByName("settingsWnd")) settings->visible = false;
}

}  // namespace kelvorn
