#include "shell/shortcut_keys.h"

#include "abilities/interf.h"
#include "art/library.h"
#include "battlefield/game_level.h"
#include "shell/main_class.h"
#include "widgets/screen_controls.h"

namespace kelvorn {

namespace {

constexpr const char* KeysWindowName = "keysWnd";

// Where the shortcuts window goes: the HUD in the battle, else the screen itself; and where
// the stage's top-left corner lies in it.
Clip* overlayParent(MainClass& shell, Point& corner) {
    corner = {0, 0};
    if (GameLevel* battle = shownBattle(shell); battle != nullptr && battle->hud() != nullptr) {
        corner = {-Stage::Width / 2, -Stage::Height / 2};
        return battle->hud();
    }
    return shell.screen();
}

Clip* openShortcuts(MainClass& shell) {
    Point corner;
    Clip* parent = overlayParent(shell, corner);
    return parent != nullptr ? parent->getChildByName(KeysWindowName) : nullptr;
}

void closeShortcuts(MainClass& shell) {
    if (Clip* window = openShortcuts(shell)) {
        shell.playSnd("clickSnd");
        window->removeFromParent();
    }
}

}  // namespace

void showShortcuts(MainClass& shell) {
    if (openShortcuts(shell) != nullptr) return;
    // A level in play waits behind the list, as behind the pause window.
    if (GameLevel* battle = shownBattle(shell)) {
        Episode* level = battle->currentScen.get();
        MainInterface* hud = battle->hud();
        Clip* pause = hud != nullptr ? hud->pauseWnd() : nullptr;
        if (level != nullptr && level->updateSubscribed() && pause != nullptr && !pause->visible) {
            battle->hudControls().togglePause();
        }
    }
    Point corner;
    Clip* parent = overlayParent(shell, corner);
    if (parent == nullptr) return;
    shell.playSnd("clickSnd");
    ClipPtr window = art::create(std::string("window_keys"));
    window->name = KeysWindowName;
    MainClass* s = &shell;
    // A click anywhere on it takes it away.
    window->on(ev::Click, [s](Event&) { closeShortcuts(*s); });
    if (Clip* ok = window->getChildByName("closeBtn")) controls::hover(shell, ok);
    art::placed(*parent, window, corner.x, corner.y);
}

void installShortcutKeys(const std::shared_ptr<MainClass>& shell, Stage& stage) {
    std::weak_ptr<MainClass> weak = shell;
    stage.on(ev::KeyDown, [weak](Event& e) {
        const std::shared_ptr<MainClass> s = weak.lock();
        if (!s) return;
        if (openShortcuts(*s) != nullptr) {
            // The key only takes the list away: the listeners after this one see no key.
            closeShortcuts(*s);
            e.keyCode = 0;
            return;
        }
        if (e.keyCode == KeyM) {
            s->setMuted(!s->muted());
        } else if (e.keyCode == KeyF1 || e.keyCode == KeyQuestion) {
            showShortcuts(*s);
        }
    });
}

}  // namespace kelvorn
