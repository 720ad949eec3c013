// What the simulation benchmarks share: a quiet game, the level being played, a scripted player
// and a crowded battle on the heaviest level.
#pragma once

#include <memory>
#include <string>

#include "abilities/interf.h"
#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "console/console.h"
#include "shell/game.h"

namespace kelvorn::bench {

constexpr unsigned HeaviestLevel = 24;
// The scripted player acts every this many frames (half a second).
constexpr int PlayerPeriod = 15;

inline GameConfig quiet() {
    GameConfig c;
    c.seed = 5;
    c.skipIntro = true;
    c.logToStderr = false;
    return c;
}

inline Episode* level(const Game& game) {
    GameLevel* host = shownBattle(*game.main);
    return host != nullptr ? host->currentScen.get() : nullptr;
}

inline MainInterface* battleHud(const Game& game) {
    GameLevel* host = shownBattle(*game.main);
    return host != nullptr ? host->hud() : nullptr;
}

// A level being played by a simple player: every PlayerPeriod frames one of its bases, in turn,
// sends half its warriors to the next destination of its routes (any other base from an air
// base). When the level ends it starts again.
struct PlayedLevel {
    explicit PlayedLevel(unsigned index) : game(quiet()), console(game), index(index) {
        console.execute("set maxLevel 25");
        console.execute("set selectedLevel " + std::to_string(index));
        console.execute("goto game");
    }

    bool over() const {
        const Episode* e = level(game);
        MainInterface* hud = battleHud(game);
        const auto shown = [](const Clip* c) { return c != nullptr && c->visible; };
        return e == nullptr || !e->updateSubscribed() ||
               (hud != nullptr && (shown(hud->winWindow()) || shown(hud->loseWindow())));
    }

    void restartIfOver() {
        if (!over()) return;
        MainInterface* hud = battleHud(game);
        if (hud != nullptr && hud->winWindow() != nullptr && hud->winWindow()->visible) ++wins;
        console.execute("goto restart");
        ++restarts;
    }

    // One command of the player, if it has a base to send from.
    void act() {
        Episode* e = level(game);
        if (e == nullptr || e->baseMap.size() < 2) return;
        const auto& bases = e->baseMap.list();
        const std::size_t n = bases.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t i = (turn + k) % n;
            const Base& from = *bases[i];
            if (from.ownerCode != owner::Us || from.warriorCount < 2) continue;
            const std::string& to = !from.routeList.empty()
                                        ? from.routeList[turn % from.routeList.size()].name
                                        : bases[(i + 1 + turn % (n - 1)) % n]->baseName;
            console.execute("drag " + from.baseName + " " + to);
            ++commands;
            break;
        }
        ++turn;
    }

    Game game;
    Console console;
    unsigned index;
    std::size_t turn = 0;
    int commands = 0;
    int restarts = 0;
    int wins = 0;
};

// A crowded battle for the cost of one tick: level 24 with about 400 units on the move. The
// player's bases are refilled and send again whenever the crowd thins; the opponents play on.
struct BusyBattle {
    static constexpr std::size_t Crowd = 400;

    BusyBattle() : play(HeaviestLevel) {
        play.game.tick(30);
        while (units() < Crowd) top();
    }

    std::size_t units() const {
        const Episode* e = level(play.game);
        return e == nullptr ? 0 : e->playerUnits.size() + e->opponentUnits.size();
    }
    // Refills the player's bases and sends from each, then lets the frame run.
    void top() {
        for (const BasePtr& b : level(play.game)->baseMap) {
            if (b->ownerCode == owner::Us)
                play.console.execute("set base." + b->baseName + ".warriors 60");
        }
        for (std::size_t i = 0; i < level(play.game)->baseMap.size(); ++i) play.act();
        play.game.tick(1);
    }
    void keepBusy() {
        if (play.over()) {
            play.restartIfOver();
            play.game.tick(30);
        }
        if (units() < Crowd * 9 / 10) top();
    }

    PlayedLevel play;
};

}  // namespace kelvorn::bench
