// The level outcome: the win and loss tests of every frame, the end of a level with its award of
// experience, the progress keys, the page views and the result windows.
#include <algorithm>
#include <cstddef>

#include "abilities/exp_counter.h"
#include "abilities/interf.h"
#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "rules/tracking.h"
#include "rules/upgrade_tables.h"
#include "widgets/game_shell.h"

namespace kelvorn {

namespace {

// Shares of a level's experience for a win of an earlier level and for a loss.
constexpr double ReplayShare = 15;
constexpr double LossShare = 30;
// Result windows: the curtain's shade, the panel's rest and start positions, and the timings.
constexpr double CurtainAlpha = 0.4;
constexpr double PanelRestY = -200;
constexpr double WinPanelStartY = -530;
constexpr double LosePanelStartY = -700;
constexpr double WindowTime = 0.6;
constexpr double PanelDelay = 0.1;

unsigned selectedLevel(const GameShell* state) {
    return state != nullptr ? state->progress().selectedLevel : 0;
}

// The panel of a result window, and its count-up when it has one.
Clip* panelOf(Clip* window) {
    return window ? window->getChildByName("onlyWnd") : nullptr;
}

void startCountUp(Clip* window, double amount) {
    if (auto* counter = dynamic_cast<ExpCounter*>(panelOf(window))) counter->setExp(amount);
}

}  // namespace

unsigned Episode::frontierLevel() const {
    if (replaying_) return replayFrontier_;
    return gameState() != nullptr ? gameState()->progress().maxLevel : 0;
}

void Episode::winLevel() {
    events().report(census());
    events().report(battle::Won{framesPlayed()});
    noteEnd(LevelResult::Won);
    stopGame();
    playSnd("winSnd");
    stopUnitsAndBuildings();
    saveLevel(true);
    trackPageview(Tracking::levelPath(Tracking::PAGEVIEW_LEVEL_COMPLETED, levelIndex()));
    levelPaused = true;

    const unsigned total =
        host() != nullptr ? host()->getTotalLevel() : static_cast<unsigned>(LevelCount);
    if (frontierLevel() >= total && selectedLevel(gameState()) + 1 == total) {
        // The last level is won: the final screen instead of the win window. Stopping again
        // also ends the count-up that the award started.
        stopGame();
        playSnd("finalSnd");
        if (GameLevel* screen = host()) screen->gotoFin();
        trackPageview(Tracking::PAGEVIEW_GAME_COMPLETED);
        return;
    }

    MainInterface* ui = hud();
    Clip* window = ui ? ui->winWindow() : nullptr;
    if (!window) return;
    window->visible = true;
    ClipPtr curtain = window->childPtr("curtain");
    ClipPtr panel = window->childPtr("onlyWnd");
    if (curtain) curtain->alpha = 0;
    if (panel) panel->y = WinPanelStartY;
    checkAttentionSymbol();
    if (curtain) tweens().to(curtain, WindowTime, {{Prop::Alpha, CurtainAlpha}});
    if (panel) {
        tweens().to(panel, WindowTime, {{Prop::Y, PanelRestY}}, {Ease::BackOut, PanelDelay, {}});
    }
}

void Episode::loseLevel() {
    events().report(census());
    events().report(battle::Lost{framesPlayed()});
    noteEnd(LevelResult::Lost);
    playSnd("loseSnd");
    stopGame();
    stopUnitsAndBuildings();
    levelPaused = true;
    saveLevel(false);
    trackPageview(Tracking::levelPath(Tracking::PAGEVIEW_LEVEL_FAILED, levelIndex()));

    MainInterface* ui = hud();
    Clip* window = ui ? ui->loseWindow() : nullptr;
    if (!window) return;
    window->visible = true;
    ClipPtr curtain = window->childPtr("curtain");
    ClipPtr panel = window->childPtr("onlyWnd");
    if (curtain) curtain->alpha = 0;
    if (panel) panel->y = LosePanelStartY;
    if (curtain) tweens().to(curtain, WindowTime, {{Prop::Alpha, CurtainAlpha}});
    if (panel) {
        tweens().to(panel, WindowTime, {{Prop::Y, PanelRestY}}, {Ease::BackOut, PanelDelay, {}});
    }
}

void Episode::saveLevel(bool win) {
    const unsigned index = levelIndex();
    // A missing or short table awards nothing rather than failing the end of the level.
    const double full = index < experienceTable.size() ? experienceTable[index] : 0;
    MainInterface* ui = hud();

    double award = 0;
    // A replay awards nothing and saves nothing: it counts the award up as the play did.
    GameShell* shell = replaying_ ? nullptr : gameState();
    GameProgress* state = shell != nullptr ? &shell->progress() : nullptr;
    if (win && index == frontierLevel()) {
        if (replaying_) ++replayFrontier_;
        if (state) {
            state->maxLevel += 1;
            state->recordProgress();
        }
        award = full;
    } else if (win) {
        award = full / ReplayShare;
    } else {
        award = full / LossShare;
    }
    if (state) state->currentExp += award;
    if (ui) startCountUp(win ? ui->winWindow() : ui->loseWindow(), award);
    // The whole save, the experience just won with it: a player who quits from the level select
    // keeps it, and a commit that failed before is carried by this one.
    if (shell) shell->saveGame();
}

void Episode::checkAttentionSymbol() {
    MainInterface* ui = hud();
    Clip* window = ui ? ui->winWindow() : nullptr;
    Clip* attention = window ? window->find("onlyWnd.shopBtn.attention") : nullptr;
    if (!attention) return;
    GameShell* shell = gameState();
    GameProgress* state = shell != nullptr ? &shell->progress() : nullptr;
    bool affordable = false;
    if (state) {
        for (int k = 1; k <= 9 && !affordable; ++k) {
            const UpgradeTable& prices = state->costUpg(k);
            // An upgrade at its top level compares with the last entry, as the shop shows it.
            const int level = std::clamp(state->upgrade(k), 1, static_cast<int>(prices.size()));
            affordable = state->currentExp > prices[static_cast<std::size_t>(level - 1)];
        }
    }
    attention->visible = affordable;
}

void Episode::additionalStopGame() {
    stopGame();
    stopUnitsAndBuildings();
    saveLevel(true);
    levelPaused = true;
    if (GameLevel* screen = host()) screen->gotoSL();
}

void Episode::stopUnitsAndBuildings() {
    holdOpponentReleases(true);
    opponentLooks_.stopAll();
    playerLooks_.stopAll();
}

}  // namespace kelvorn
