#include "abilities/interf.h"

#include <functional>
#include <memory>

#include "abilities/exp_window.h"
#include "abilities/hud_settings.h"
#include "abilities/stats_panel.h"
#include "art/library.h"
#include "battlefield/game_level.h"
#include "widgets/game_shell.h"
#include "widgets/hover_effect.h"
#include "widgets/mute_button.h"

namespace kelvorn {

namespace {

constexpr int KeyEscape = 27;
constexpr int KeyP = 80;
constexpr int KeyR = 82;
// 1, 2 and 3 (on the main keys or the keypad) choose the game speed x1, x2 and x4.
constexpr int Key1 = 49, Key3 = 51;
constexpr int KeyPad1 = 97, KeyPad3 = 99;

}  // namespace

HudControls::HudControls(GameLevel& host) : host_(host) {}

HudControls::~HudControls() {
    releaseKeys();
}

Episode* HudControls::currentLevel() const {
    return host_.currentScen.get();
}

void HudControls::wireClick(Clip* control, std::function<void(HudControls&)> action) {
    if (control == nullptr) return;
    control->buttonMode = true;
    // The controls live on with the HUD's clips, which may outlast the screen.
    std::weak_ptr<Clip> screen = host_.weak_from_this();
    control->on(ev::Click, [this, screen, action = std::move(action)](Event&) {
        if (!screen.expired()) action(*this);
    });
}

void HudControls::wireHover(Clip* control) {
    if (control == nullptr) return;
    std::weak_ptr<Clip> screen = host_.weak_from_this();
    control->on(ev::MouseOver, [this, screen, control](Event&) {
        if (!screen.expired()) hoverOver(host_.services().runtime.tweens, *control);
    });
    control->on(ev::MouseOut, [this, screen, control](Event&) {
        if (!screen.expired()) hoverOut(host_.services().runtime.tweens, *control);
    });
}

void HudControls::wireButton(Clip* window, std::string_view path,
                             std::function<void(HudControls&)> action) {
    if (window == nullptr) return;
    Clip* control = window->find(path);
    wireHover(control);
    if (action) wireClick(control, std::move(action));
}

void HudControls::releaseKeys() {
    if (auto stage = keyStage_.lock(); stage && keyListener_ != 0) stage->off(keyListener_);
    keyStage_.reset();
    keyListener_ = 0;
}

void HudControls::build() {
    releaseKeys();
    hud_ = art::create<MainInterface>("MainInterface");
    hud_->name = "hud";
    hud_->x = 0;
    hud_->y = 0;
    host_.gameContainer->addChild(hud_);

    MainInterface& hud = *hud_;
    for (Clip* window : {hud.pauseWnd(), hud.winWindow(), hud.loseWindow()}) {
        if (window != nullptr) window->visible = false;
    }
    // The result windows count the award up on this screen's clock.
    for (Clip* window : {hud.winWindow(), hud.loseWindow()}) {
        Clip* panel = window != nullptr ? window->getChildByName("onlyWnd") : nullptr;
        if (auto* counter = dynamic_cast<ExpWindow*>(panel)) counter->services = &host_.services();
    }

    const auto abilityButton = [](AbilityId ability) {
        return [ability](HudControls& controls) {
            if (Episode* level = controls.currentLevel()) level->pressAbilityButton(ability);
        };
    };
    wireClick(hud.useCatapultBtn(), abilityButton(AbilityId::Catapult));
    wireClick(hud.useDemoBangBtn(), abilityButton(AbilityId::Boom));
    wireClick(hud.useBirdBtn(), abilityButton(AbilityId::Bomber));
    wireClick(hud.moreTroops(), abilityButton(AbilityId::Reinforcements));
    wireClick(hud.menuBtn(), &HudControls::togglePause);
    wireHover(hud.menuBtn());
    wireMuteButton(host_.shell(), hud.getChildByName("muteBtn"));
    wireClick(hud.getChildByName("speedBtn"), [](HudControls& controls) {
        if (!controls.host_.speedChangeable()) return;
        controls.host_.playSnd("clickSnd");
        controls.host_.cycleSpeed();
    });
    wireHover(hud.getChildByName("speedBtn"));

    const auto leaving = [](bool clickCue, void (GameLevel::*navigate)()) {
        return [clickCue, navigate](HudControls& controls) { controls.leave(clickCue, navigate); };
    };
    const auto restart = leaving(true, &GameLevel::onRestart);
    const auto levelSelect = leaving(true, &GameLevel::gotoSL);

    Clip* pause = hud.pauseWnd();
    wireButton(pause, "onlyWnd.continueBtn", &HudControls::togglePause);
    wireButton(pause, "onlyWnd.restartBtn", restart);
    wireButton(pause, "onlyWnd.slBtn", levelSelect);
    // "onlyWnd.morGamesBtn" is a link button: its click and hover effect come with it.
    wireSettings(hud);

    Clip* win = hud.winWindow();
    wireButton(win, "onlyWnd.restartBtn", restart);
    wireButton(win, "onlyWnd.slBtn", levelSelect);
    wireButton(win, "onlyWnd.nextLevelBtn", leaving(false, &GameLevel::gotoNextLevel));
    wireButton(win, "onlyWnd.shopBtn", leaving(true, &GameLevel::gotoShop));

    const auto replay = [](HudControls& controls) {
        controls.host_.playSnd("clickSnd");
        controls.host_.replayLevelJustEnded();
    };
    wireButton(win, "onlyWnd.replayBtn", replay);

    Clip* lose = hud.loseWindow();
    wireButton(lose, "onlyWnd.restartBtn", restart);
    wireButton(lose, "onlyWnd.slBtn", levelSelect);
    wireButton(lose, "onlyWnd.mmBtn", leaving(true, &GameLevel::gotoCover));
    wireButton(lose, "onlyWnd.replayBtn", replay);

    // The story of the battle, from either result window.
    if (Clip* stats = hud.getChildByName("statsPanel")) {
        stats->visible = false;
        const auto openStats = [stats](HudControls& controls) {
            controls.host_.playSnd("clickSnd");
            fillStatsPanel(*stats, controls.host_.stats(), controls.host_.selectedLevel + 1);
            stats->visible = true;
        };
        wireButton(win, "onlyWnd.statsBtn", openStats);
        wireButton(lose, "onlyWnd.statsBtn", openStats);
        wireButton(stats, "closeBtn", [stats](HudControls& controls) {
            controls.host_.playSnd("clickSnd");
            stats->visible = false;
        });
    }

    if (Stage* s = host_.stage()) {
        keyStage_ = s->weak_from_this();
        std::weak_ptr<MainInterface> weakHud = hud_;
        std::weak_ptr<Clip> screen = host_.weak_from_this();
        keyListener_ = s->on(ev::KeyDown, [this, weakHud, screen](Event& e) {
            // A HUD that has left the stage (or is gone) takes no more keys.
            const auto listening = weakHud.lock();
            if (screen.expired() || !listening || listening->stage() == nullptr) {
                if (!screen.expired()) releaseKeys();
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

void HudControls::detach() {
    releaseKeys();
    hud_.reset();
}

void HudControls::togglePause() {
    host_.playSnd("clickSnd");
    // What lay over the pause window goes with it.
    if (hud_) dismissPauseOverlays(*hud_);
    Episode* level = currentLevel();
    if (level == nullptr) return;
    if (level->replaying()) {
        // A replay's own pauses are the recorded player's; the viewer's toggle holds the play.
        host_.toggleReplayHold();
        return;
    }
    level->apply(level->pauseShown() ? Command::resume() : Command::pause());
}

void HudControls::leave(bool clickCue, void (GameLevel::*navigate)()) {
    if (clickCue) host_.playSnd("clickSnd");
    if (Episode* level = currentLevel()) {
        const bool inPlay = level->updateSubscribed();
        if (level->replaying()) {
            // While a replay plays, its restart plays it again; once its level has ended the
            // result window's buttons lead on as after a play of the level.
            if (inPlay && navigate == &GameLevel::onRestart) host_.replayAgain();
            level->stopGame();
        } else {
            // Leaving a level in play is the player's last command in it; a level that has
            // ended just stops.
            const Command command =
                navigate == &GameLevel::onRestart ? Command::restart() : Command::leave();
            if (!inPlay || !level->apply(command)) level->stopGame();
        }
    }
    (host_.*navigate)();
}

void HudControls::keyDown(int keyCode) {
    if (keyCode == KeyEscape || keyCode == KeyP) togglePause();
    const bool main = keyCode >= Key1 && keyCode <= Key3;
    if (main || (keyCode >= KeyPad1 && keyCode <= KeyPad3)) {
        const int n = keyCode - (main ? Key1 : KeyPad1);
        host_.setSpeed(1 << n);
    }
}

}  // namespace kelvorn
