// What the battle and the widgets it shares with the menus reach of the application around them:
// the game state that outlives a level, the player's settings, the seam pieces, the save, the
// sound cues, the hover effect, page tracking, the best times, the replays and the way to
// another screen. The shell (MainClass) is the one implementation; the view layer sees only this.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/display.h"
#include "platform/services.h"
#include "platform/store.h"
#include "rules/game_progress.h"
#include "rules/replay_shelf.h"
#include "rules/settings.h"

namespace kelvorn {

class GameShell {
public:
    virtual ~GameShell() = default;

    // The progress, the experience and the upgrades.
    virtual GameProgress& progress() = 0;
    virtual const GameProgress& progress() const = 0;
    virtual Settings& settings() = 0;
    virtual const Settings& settings() const = 0;
    virtual Services& services() const = 0;

    // The save store: one object for the shell's whole life.
    virtual std::shared_ptr<Store> openStore() = 0;
    // Writes the whole game state and commits it; false when the disk refused.
    virtual bool saveGame() = 0;
    // A level won after `frames` frames of play: a new best time goes to the records store.
    virtual void recordWin(unsigned level, std::uint64_t frames) = 0;
    // The play just ended, the replays folder and the replay the battle screen plays next.
    virtual ReplayShelf& replays() = 0;

    virtual void playSnd(std::string_view cue) = 0;
    // The hover effect of a button (null: nothing).
    virtual void onOverEffect(Clip* target) = 0;
    virtual void trackPageview(std::string_view path) = 0;
    // Whether every cue is silenced; setting it keeps the choice for the next run.
    virtual bool muted() const = 0;
    virtual void setMuted(bool muted) = 0;

    // Go to a screen by label ("cover", "sl", "shop", "game", "restart" or "final").
    virtual void gotoScreen(std::string_view label) = 0;
    // The screen shown now, or null.
    virtual Clip* screen() const = 0;
    // The event a screen gets just before the shell discards it.
    static constexpr std::string_view ScreenLeavingEvent = "screenLeaving";
};

}  // namespace kelvorn
