// Start, per-frame update, pause and resume, and stop of an episode; the level banner and the
// button hover effect.
#include <memory>
#include <string>

#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "widgets/hover_effect.h"

namespace kelvorn {

namespace {

// Places of the pause window's panel: off screen above while hidden, sliding in to its place.
constexpr double PanelShownY = -200;
constexpr double PanelEnterY = -530;
constexpr double PanelLeaveY = -700;
constexpr double CurtainShade = 0.4;

// Opens a window: the curtain fades in, the panel drops in from above with a little overshoot.
void openPauseWindow(Tweener& tweens, Clip& wnd, unsigned levelNumber) {
    wnd.visible = true;
    if (Clip* lvl = wnd.find("onlyWnd.lvl.lvl")) lvl->text = std::to_string(levelNumber);
    if (ClipPtr curtain = wnd.childPtr("curtain")) {
        curtain->alpha = 0;
        tweens.to(curtain, 0.6, {{Prop::Alpha, CurtainShade}});
    }
    if (ClipPtr panel = wnd.childPtr("onlyWnd")) {
        panel->y = PanelEnterY;
        TweenOptions slide;
        slide.ease = Ease::BackOut;
        slide.delay = 0.1;
        tweens.to(panel, 0.6, {{Prop::Y, PanelShownY}}, std::move(slide));
    }
}

// Closes a window: the curtain fades out and the panel leaves upwards; `done` runs when the panel
// is gone (at once when the window has no panel).
void closePauseWindow(Tweener& tweens, Clip& wnd, std::function<void()> done) {
    if (ClipPtr curtain = wnd.childPtr("curtain")) {
        TweenOptions fade;
        fade.delay = 0.1;
        tweens.to(curtain, 0.4, {{Prop::Alpha, 0}}, std::move(fade));
    }
    ClipPtr panel = wnd.childPtr("onlyWnd");
    if (!panel) {
        if (done) done();
        return;
    }
    TweenOptions leave;
    leave.ease = Ease::BackIn;
    leave.onComplete = std::move(done);
    tweens.to(panel, 0.4, {{Prop::Y, PanelLeaveY}}, std::move(leave));
}

}  // namespace

// --- start and stop ------------------------------------------------------------------------------

void Episode::startScene() {
    visible = true;
    setupUpgrades();
    if (updateId_ == 0) updateId_ = services_.runtime.ticker.subscribe([this] { update(); });
    startMineCoins();
    showLevel();
}

void Episode::startMineCoins() {
    if (mineCoins_ == 0 || mineCoinsId_ != 0) return;
    // The coins' first frame is the level's first frame on the stage, the one it starts on;
    // every later frame comes after the level's own update of that frame.
    if (stage() != nullptr) stepMineCoins();
    mineCoinsId_ = services_.runtime.ticker.subscribe([this] {
        if (stage() != nullptr) stepMineCoins();
    });
}

void Episode::stepMineCoins() {
    switch (mineCoinClock_.step()) {
        case MineCoinClock::Pay::Nothing:
            return;
        case MineCoinClock::Pay::StartingMoney:
            for (unsigned i = 0; i < mineCoins_; ++i) earnMoney(1);
            return;
        case MineCoinClock::Pay::TickOfIncome:
            for (unsigned i = 0; i < mineCoins_; ++i) addMoney();
            return;
    }
}

void Episode::stopGame() {
    tweens().killAll();
    schedule.clear();
    carrierLooks_.clear();
    if (updateId_ != 0) services_.runtime.ticker.unsubscribe(updateId_);
    updateId_ = 0;
    unsubscribeUp();
    // A command still open ends here: no arrow is left on the map and no light answers the
    // pointer any more.
    if (dragArrow) dragArrow->removeFromParent();
    dragArrow.reset();
    hideRouteFocus();
    for (const auto& base : baseMap) clearHover(*base);
    hoverListeners_.clear();
    // A stopped level cannot be resumed by a click on the pause window's curtain.
    if (forceUnpauseListener_ != 0) {
        if (MainInterface* h = hud()) {
            if (Clip* wnd = h->pauseWnd()) wnd->off(forceUnpauseListener_);
        }
        forceUnpauseListener_ = 0;
    }
}

bool Episode::updateSubscribed() const {
    return updateId_ != 0 && services_.runtime.ticker.subscribed(updateId_);
}

// --- the frame -----------------------------------------------------------------------------------

void Episode::update() {
    step();
}

// --- the level banner ----------------------------------------------------------------------------

void Episode::showLevel() {
    ClipPtr info = art::create("LevelInfo");
    info->x = DEFAULT_WIDTH / 2;
    info->y = DEFAULT_HEIGHT / 2;
    if (Clip* lvl = info->find("lvl.lvl")) lvl->text = std::to_string(levelIndex() + 1);
    info->scaleX = 1.5;
    info->scaleY = 1.5;
    info->alpha = 0;
    addChild(info);

    tweens().to(info, 0.5, {{Prop::ScaleX, 1}, {Prop::ScaleY, 1}, {Prop::Alpha, 1}});
    // Shown for 1.5 s once it has come in, then it grows away and is taken off the scene.
    TweenOptions out;
    out.delay = 0.5 + 1.5;
    out.onComplete = [weak = std::weak_ptr<Clip>(info)] {
        if (ClipPtr banner = weak.lock()) banner->removeFromParent();
    };
    tweens().to(info, 0.5, {{Prop::ScaleX, 5}, {Prop::ScaleY, 5}, {Prop::Alpha, 0}},
                std::move(out));
}

void Episode::stopAllChildren(Clip& clip) {
    clip.stopAllChildren();
}
void Episode::playAllChildren(Clip& clip) {
    clip.playAllChildren();
}

// --- pause and resume ----------------------------------------------------------------------------

void Episode::pauseGame() {
    MainInterface* h = hud();
    Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;

    if (tutorialMode) {
        // During a tutorial the toggle only shows or hides the window; the level runs on.
        if (wnd == nullptr) return;
        if (!wnd->visible) {
            if (forceUnpauseListener_ != 0) wnd->off(forceUnpauseListener_);
            forceUnpauseListener_ = wnd->on(ev::Click, [this](Event& e) { forceUnpause(e); });
            openPauseWindow(tweens(), *wnd, levelIndex() + 1);
        } else {
            if (forceUnpauseListener_ != 0) wnd->off(forceUnpauseListener_);
            forceUnpauseListener_ = 0;
            closePauseWindow(tweens(), *wnd, [weak = wnd->weak_from_this()] {
                if (ClipPtr w = weak.lock()) w->visible = false;
            });
        }
        return;
    }

    if (!levelPaused) {
        levelPaused = true;
        if (wnd != nullptr) {
            if (forceUnpauseListener_ != 0) wnd->off(forceUnpauseListener_);
            forceUnpauseListener_ = wnd->on(ev::Click, [this](Event& e) { forceUnpause(e); });
            openPauseWindow(tweens(), *wnd, levelIndex() + 1);
        }
        stopUnitsAndBuildings();
    } else {
        continueGame();
    }
}

void Episode::forceUnpause(Event& event) {
    // Only the shade around the panel resumes; clicks on the panel and its buttons do not.
    if (!event.target || event.target->name != "curtain") return;
    continueGame();
}

void Episode::continueGame() {
    MainInterface* h = hud();
    Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;
    if (wnd == nullptr) {
        removePause();
        return;
    }
    // Once the window is closing, its curtain resumes nothing more.
    if (forceUnpauseListener_ != 0) wnd->off(forceUnpauseListener_);
    forceUnpauseListener_ = 0;
    std::weak_ptr<Clip> self = weak_from_this();
    closePauseWindow(tweens(), *wnd, [this, self] {
        if (self.expired()) return;
        removePause();
    });
}

void Episode::removePause() {
    MainInterface* h = hud();
    Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;

    if (tutorialMode) {
        // A tutorial never froze the level through the pause; the closed window is only put out
        // of the way, so that its invisible curtain does not swallow the tutorial's presses.
        if (wnd != nullptr) wnd->visible = false;
        return;
    }

    if (wnd != nullptr) wnd->visible = false;
    levelPaused = false;

    const GameLevel* screen = host();
    const unsigned level = screen != nullptr ? screen->selectedLevel : levelIndex();
    // The opponents' timer runs again only where the level has started it: the tutorial levels
    // start theirs when their tutorial ends, with its own period. The restart replaces the turn
    // still pending after a short pause, so one chain runs from here on, one full period after
    // the resume.
    if (level != 0 && level != 1 && opponentTimerStarted()) startOpponentTimer(5);
    opponentLooks_.playAll();
    holdOpponentReleases(false);
    playerLooks_.playAll();
}

// --- hover effect --------------------------------------------------------------------------------

void Episode::overMouse(Clip& button) {
    hoverOver(tweens(), button);
}

void Episode::outMouse(Clip& button) {
    hoverOut(tweens(), button);
}

}  // namespace kelvorn
