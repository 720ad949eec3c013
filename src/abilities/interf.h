// The heads-up display over a level: the menu button, the four ability buttons with their price
// tags, the money counter and the pause, win and lose windows. `Interf` wires it; every control
// forwards to the running level or to the host's navigation.
#pragma once

#include <memory>

#include "battlefield/entity.h"
#include "platform/display.h"

namespace kelvorn {

class GameLevel;

// The HUD clip, built by the art library as "MainInterface".
class MainInterface final : public GameEntity {
public:
    using GameEntity::GameEntity;
    Clip* money() const { return getChildByName("money"); }
    Clip* moneyIcon() const { return getChildByName("moneyIcon"); }
    Clip* moneyMinusMC() const { return getChildByName("moneyMinusMC"); }
    Clip* useCatapultBtn() const { return getChildByName("useCatapultBtn"); }
    Clip* useDemoBangBtn() const { return getChildByName("useDemoBangBtn"); }
    Clip* useBirdBtn() const { return getChildByName("useBirdBtn"); }
    Clip* moreTroops() const { return getChildByName("moreTroops"); }
    Clip* menuBtn() const { return getChildByName("menuBtn"); }
    Clip* pauseWnd() const { return getChildByName("pauseWnd"); }
    Clip* winWindow() const { return getChildByName("winWindow"); }
    Clip* loseWindow() const { return getChildByName("loseWindow"); }
};

// Static controller of the HUD; never instantiated.
class Interf {
public:
    Interf() = delete;

    // The HUD of the battle screen (the most recently created one).
    static std::shared_ptr<MainInterface> interf;

    // Creates the HUD on the host's `gameContainer`, hides the windows, wires the controls and
    // listens for the pause keys.
    static void ceateInterface(GameLevel& host);
    // The battle screen is going: stop listening for keys and let go of the HUD (only when
    // `hud` is the current one, or always when null).
    static void detach(const MainInterface* hud = nullptr);

    // Click handlers of the controls.
    static void letsLaunchAnts();
    static void makeLoveNotWar();
    static void Bird_Bird_over();
    static void callForReinforcements();
    static void pauseGame();
    static void onRestart();
    static void gotoSL();
    static void gotoNextLevel();
    static void gotoShop();
    static void gotoCover();
    static void keyDown(int keyCode);
    // The hover effect of the HUD's buttons.
    static void overMouse(Clip& button);
    static void outMouse(Clip& button);
};

}  // namespace kelvorn
