// The heads-up display over a level: the menu button, the four ability buttons with their price
// tags, the money counter and the pause, win and lose windows. The battle screen's HudControls
// wire it; every control forwards to the running level or to the screen's navigation.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "battlefield/entity.h"
#include "platform/display.h"
#include "rules/ability.h"

namespace kelvorn {

class Episode;
class GameLevel;

// The HUD clip, built by the art library as "MainInterface". Its parts are looked up by name
// once and remembered while its children stay the same (the frame update asks for them every
// frame).
class MainInterface final : public GameEntity {
public:
    using GameEntity::GameEntity;
    Clip* money() const { return money_.in(this); }
    Clip* moneyIcon() const { return moneyIcon_.in(this); }
    Clip* moneyMinusMC() const { return moneyMinus_.in(this); }
    Clip* useCatapultBtn() const { return catapult_.in(this); }
    Clip* useDemoBangBtn() const { return boom_.in(this); }
    Clip* useBirdBtn() const { return bird_.in(this); }
    Clip* moreTroops() const { return troops_.in(this); }
    // The button of an ability, of the four above.
    Clip* abilityButton(AbilityKind kind) const {
        switch (kind) {
            case AbilityKind::Catapult:
                return useCatapultBtn();
            case AbilityKind::Boom:
                return useDemoBangBtn();
            case AbilityKind::Bomber:
                return useBirdBtn();
            case AbilityKind::Reinforcements:
                break;
        }
        return moreTroops();
    }
    Clip* menuBtn() const { return menu_.in(this); }
    Clip* pauseWnd() const { return pause_.in(this); }
    Clip* winWindow() const { return win_.in(this); }
    Clip* loseWindow() const { return lose_.in(this); }
    // The money counter's text `money`.
    Clip* moneyText() const { return moneyText_.in(money()); }
    // The price tag `price` of an ability button and its text `money`; `slot` (0 to 3) keeps
    // one remembered look-up per button.
    Clip* priceTagOf(const Clip* button, std::size_t slot) const {
        return priceTags_.at(slot).in(button);
    }
    Clip* priceTextOf(const Clip* tag, std::size_t slot) const {
        return priceTexts_.at(slot).in(tag);
    }

private:
    mutable ChildLookup money_{"money"}, moneyIcon_{"moneyIcon"}, moneyMinus_{"moneyMinusMC"};
    mutable ChildLookup catapult_{"useCatapultBtn"}, boom_{"useDemoBangBtn"}, bird_{"useBirdBtn"},
        troops_{"moreTroops"};
    mutable ChildLookup menu_{"menuBtn"}, pause_{"pauseWnd"}, win_{"winWindow"},
        lose_{"loseWindow"};
    mutable ChildLookup moneyText_{"money"};
    mutable std::array<ChildLookup, 4> priceTags_{ChildLookup{"price"}, ChildLookup{"price"},
                                                  ChildLookup{"price"}, ChildLookup{"price"}};
    mutable std::array<ChildLookup, 4> priceTexts_{ChildLookup{"money"}, ChildLookup{"money"},
                                                   ChildLookup{"money"}, ChildLookup{"money"}};
};

// The controller of one battle screen's HUD, owned by that screen: it builds the HUD, wires
// every control to the screen's running level or to its navigation, and listens for the pause
// keys while the HUD is shown.
class HudControls {
public:
    explicit HudControls(GameLevel& host);
    ~HudControls();
    HudControls(const HudControls&) = delete;
    HudControls& operator=(const HudControls&) = delete;

    // The HUD of the battle screen, or null before it is built and once it is let go.
    MainInterface* hud() const { return hud_.get(); }

    // Creates the HUD on the host's `gameContainer`, hides the windows, wires the controls and
    // listens for the pause keys.
    void build();
    // The battle screen is going: stop listening for keys and let go of the HUD.
    void detach();

    // The pause toggle of the menu button and the pause keys, with its click cue.
    void togglePause();
    // R (hud_settings.cpp): a level in play is paused as by the pause key (when it is not
    // already) and the question `restartAsk` comes up over the pause window; "Restart" restarts
    // the level as the pause panel's restart button does, "Keep playing" takes the question away
    // and leaves the pause window up.
    void askRestart();

private:
    // What the controls do, on the host's running level or through its navigation.
    Episode* currentLevel() const;
    // Every way out of a running level stops it first, so nothing of it runs on while the shell
    // changes screen.
    void leave(bool clickCue, void (GameLevel::*navigate)());
    void keyDown(int keyCode);
    void releaseKeys();
    // The pause panel's `settingsBtn` with the HUD's settings window `settingsWnd`, and the
    // answers of the restart question (hud_settings.cpp).
    void wireSettings(MainInterface& hud);

    // Wiring: a click runs `action` on these controls while the host lives (a HUD kept beyond its
    // screen does nothing); the hover effect of a control; a window's control with both.
    void wireClick(Clip* control, std::function<void(HudControls&)> action);
    void wireHover(Clip* control);
    void wireButton(Clip* window, std::string_view path, std::function<void(HudControls&)> action);

    GameLevel& host_;
    std::shared_ptr<MainInterface> hud_;
    // The stage listener that routes the pause keys to the HUD: the host gives the keyboard
    // focus to the stage, so the HUD listens there.
    std::weak_ptr<Clip> keyStage_;
    ListenerId keyListener_ = 0;
};

}  // namespace kelvorn
