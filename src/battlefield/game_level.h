// The battle screen's host: registers the levels, builds the selected level's scene and the HUD
// above it, and is the one way from the running level back to the shell.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "abilities/interf.h"
#include "battlefield/episode.h"
#include "platform/display.h"
#include "platform/services.h"
#include "rules/battle_events.h"
#include "rules/battle_stats.h"
#include "rules/replay.h"

namespace kelvorn {

class GameShell;

// How to make a scene: with the seam pieces and what the level reaches outside itself.
using SceneMaker = std::function<std::shared_ptr<Episode>(Services&, EpisodeLinks)>;

// A registry entry: how to make the scene, its name, its type and the player's starting money.
struct SceneRecord {
    SceneMaker scene;
    std::string nam;
    std::string type;
    double money = 0;
};

class GameLevel : public Clip {
public:
    GameLevel(Services& services, GameShell& shell);
    ~GameLevel() override;

    ClipPtr gameContainer;
    ClipPtr allContainer;
    std::shared_ptr<Episode> currentScen;
    unsigned selectedLevel = 0;
    std::vector<SceneRecord> arrayScenes;

    void init();
    void registerScene(SceneMaker scene, std::string nam, std::string type, double money);
    void startGame();
    void initScene(unsigned index);
    void preOnInit(Event& event);
    void closeScene(unsigned index = 1);

    void gotoCover();
    void onRestart();
    void gotoNextLevel();
    void gotoSL();
    void gotoShop();
    void gotoFin();

    unsigned getSelectedLevel() const;
    void setNextSelectedLevel();
    unsigned getMaxLevel() const;
    unsigned setNextMaxLevel();
    unsigned getTotalLevel() const;
    void setNewExp(double amount);
    void playSnd(std::string_view cue);

    GameShell& shell() const { return shell_; }
    Services& services() const { return services_; }
    // The HUD above the level, or null before the level is built and once the screen has left.
    MainInterface* hud() const { return hudControls_.hud(); }
    HudControls& hudControls() { return hudControls_; }

    // --- the story of the battle -----------------------------------------------------------------
    // What the running level has reported so far (a new one for each level started).
    const BattleStats& stats() const { return stats_; }

    // --- game speed ------------------------------------------------------------------------------
    // The window runs this many ticks per tick time (1, 2 or 4); the rules keep their fixed tick,
    // so a level plays out the same at every speed. Every level starts at 1, and the tutorial
    // levels stay there.
    int speed() const { return speed_; }
    // Whether the speed may be changed now: a level is in play (paused or not) and teaches
    // nothing.
    bool speedChangeable() const;
    // Sets the speed (1, 2 or 4) and shows it on `hud.speedBtn`; false (and nothing changed) for
    // any other value or when the speed may not be changed now.
    bool setSpeed(int speed);
    // The speed button: 1, 2, 4, then 1 again.
    void cycleSpeed();
    static bool validSpeed(int speed) { return speed == 1 || speed == 2 || speed == 4; }
    // The tutorial levels (0 to 4) have no speed control.
    static constexpr unsigned TutorialLevels = 5;
    // --- replays (game_level_replay.cpp) -------------------------------------------------------
    // Whether this screen plays a replay rather than a new play of its level.
    bool playingReplay() const { return playing_.has_value(); }
    // How the level ended (also the replayed one): its result and frames, once it has.
    std::optional<LevelResult> levelResult() const;
    std::uint64_t levelFrames() const;
    // The viewer's pause of a replay: the whole game holds (no frame runs) and the pause window
    // shows; again, and it goes on. The recorded pauses are the replay's own.
    void toggleReplayHold();
    bool replayHeld() const { return replayHeld_; }
    // Hands in the replay's commands due by now, up to its leave; true when the recorded player
    // leaves the level now (the leave not yet handed in). The slot between frames does it, the
    // leave too; a reader that wants the level as it was left calls it first.
    bool feedReplayUntilLeave();
    // The result windows' replay button: the play that just ended (or the replay just shown)
    // played again on a new battle screen; false when there is none to play.
    bool replayLevelJustEnded();
    // The replay being played is played again by the next battle screen (its restart).
    void replayAgain();

protected:
    void onAddedToStage() override;

private:
    // Asks the shell for a screen; this host outlives the call until the next frame.
    void leaveFor(std::string_view label);

    // Replays: what initScene does for a new play (recorded) and for a replay (fed).
    void beginRecording(unsigned index);
    void beginReplay(Replay replay);
    void feedReplay();
    void endOfScreen();
    void restoreAfterReplay();

    Services& services_;
    GameShell& shell_;
    // The level's events reach the stats, and its outcome the records and the speed.
    class LevelEvents final : public BattleEventSink {
    public:
        explicit LevelEvents(GameLevel& host) : host_(host) {}
        void report(const BattleEvent& event) override;

    private:
        GameLevel& host_;
    };
    // Shows the speed on `hud.speedBtn` (hidden where the speed cannot change).
    void showSpeed();

    // The play's commands as the level takes them (a replay's too: it tells when it ended).
    std::unique_ptr<ReplayRecorder> recorder_;
    std::optional<Replay> playing_;
    std::size_t nextCommand_ = 0;
    TickId feeder_ = 0;
    bool replayHeld_ = false;
    struct PauseLook {
        bool visible = false;
        double curtainAlpha = 0;
        double panelY = 0;
    };
    PauseLook pauseLookBeforeHold_;
    // The player's upgrades, put back when the screen of a replay (played with its own) goes.
    std::optional<std::array<int, 9>> upgradesBeforeReplay_;
    bool initialised_ = false;
    ListenerId loadedListener_ = 0;
    HudControls hudControls_{*this};
    BattleStats stats_;
    LevelEvents events_{*this};
    int speed_ = 1;
};

// The game speed the window runs at: the battle screen's, or 1 outside a battle.
int gameSpeed(const GameShell& shell);

// The battle screen the shell shows, or null while it shows another screen.
GameLevel* shownBattle(const GameShell& shell);

}  // namespace kelvorn
