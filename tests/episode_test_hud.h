// A HUD for episode tests: the library's "MainInterface" placed like the battle screen places it
// (origin at the stage centre), with a stand-in pause window when the library has none yet.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "abilities/interf.h"
#include "art/library.h"
#include "platform/display.h"

namespace kelvorn::testing {

inline std::shared_ptr<MainInterface> makeTestHud(Stage& stage) {
    auto hud = art::create<MainInterface>("MainInterface");
    hud->x = Stage::Width / 2;
    hud->y = Stage::Height / 2;
    Clip* wnd = hud->pauseWnd();
    const bool complete = wnd != nullptr && wnd->getChildByName("curtain") != nullptr &&
                          wnd->find("onlyWnd.lvl.lvl") != nullptr;
    if (!complete) {
        if (wnd != nullptr) wnd->removeFromParent();
        auto pause = Clip::make("pauseWnd");
        auto curtain = Clip::make("curtain");
        curtain->hitArea = HitShape::rect(-400, -300, 800, 600);
        pause->addChild(curtain);
        auto panel = Clip::make("onlyWnd");
        panel->y = -200;
        panel->hitArea = HitShape::rect(-150, 0, 300, 250);
        auto lvl = Clip::make("lvl");
        lvl->addChild(art::textField("lvl", "", 0, 0, 40, 20));
        panel->addChild(lvl);
        pause->addChild(panel);
        hud->addChild(pause);
    }
    for (Clip* w : {hud->pauseWnd(), hud->winWindow(), hud->loseWindow()}) {
        if (w != nullptr) w->visible = false;
    }
    stage.addChild(hud);
    return hud;
}

inline bool isInside(const Clip* clip, const Clip* ancestor) {
    for (const Clip* c = clip; c != nullptr; c = c->parent()) {
        if (c == ancestor) return true;
    }
    return false;
}

// A stage point whose top clip satisfies `pred`, searched on a 10-pixel grid.
inline std::optional<Point> pointWhere(Stage& stage, const std::function<bool(Clip*)>& pred) {
    for (double y = 5; y < Stage::Height; y += 10) {
        for (double x = 5; x < Stage::Width; x += 10) {
            if (Clip* hit = stage.hitTest({x, y}); hit != nullptr && pred(hit)) return Point{x, y};
        }
    }
    return std::nullopt;
}

}  // namespace kelvorn::testing
