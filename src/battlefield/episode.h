// One running level: the battle of the rules (rules/battle.h: its bases, units, money, abilities,
// the opponents' timer, the frame's rules) shown on the stage, with the pointer state, the HUD,
// the abilities' looks and the tutorials' windows. Every level scene is an Episode; the battle's
// `step` runs on every frame of play, and the level shows what it reports through the battle's
// hooks. The members are implemented in one file per topic (lifecycle, bases, commands, dispatch,
// combat, outcome, economy, the abilities, tutorials).
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battlefield/activator.h"
#include "battlefield/base.h"
#include "battlefield/entity.h"
#include "battlefield/unit_looks.h"
#include "platform/display.h"
#include "platform/services.h"
#include "platform/store.h"
#include "platform/ticker.h"
#include "platform/tween.h"
#include "rules/ability.h"
#include "rules/battle.h"
#include "rules/battle_events.h"
#include "rules/commands.h"
#include "rules/mine_coins.h"

namespace kelvorn {

class GameLevel;
class GameShell;
class MainInterface;
struct TutorialScript;
struct TutorialStep;

// What a level reaches outside itself, handed to it when it is made.
struct EpisodeLinks {
    // The game state: the upgrades the level reads, the progress and the experience it writes,
    // and the save. It outlives the level. Null: the new-game values, and nothing is kept.
    GameShell* shell = nullptr;
    // The battle screen that shows the level (held by a shared pointer): its HUD and its ways to
    // the other screens. The level holds it weakly, so a level that outlives its screen finds
    // none. Null: the level stands alone (tests, tools).
    GameLevel* host = nullptr;
    // Where the level reports what happens in it (sends, strikes, captures, money, the census of
    // every second, the outcome). Null: nobody listens.
    BattleEventSink* events = nullptr;
};

class Episode : public Clip, public Battle<BasePtr> {
public:
    static constexpr double DEFAULT_WIDTH = 800;
    static constexpr double DEFAULT_HEIGHT = 600;

    static constexpr double ReleaseRadius = 50;        // a release this close to a base targets it
    static constexpr double LockedMaxTime = 10000000;  // a cooldown that never ends

    explicit Episode(Services& services, EpisodeLinks links = {});
    ~Episode() override;

    // --- lifecycle -----------------------------------------------------------------------------
    std::function<void()> onInit;  // the level's start routine, stored by its set-up script
    std::map<std::string, std::shared_ptr<Activator>, std::less<>> activatorMap;
    BasePtr selectedBase;
    BasePtr attackedBase;
    std::vector<ClipPtr> selectedPath;
    ClipPtr dragArrow;  // the drag arrow while a command is open
    Point pressPoint;
    double arrowAngle = 0;

    // The save store: the shell's one object; saveLevel saves the whole state through the shell.
    std::shared_ptr<Store> saveStore;

    // --- money and abilities -------------------------------------------------------------------
    ClipPtr bird;
    ClipPtr birdBomb;
    std::uint32_t armedGlowColor = 0xFFFFFF;
    double armedGlowBlur = 10;
    double armedGlowStrength = 3;
    int armedGlowQuality = 3;

    // --- tutorials -----------------------------------------------------------------------------
    ClipPtr tutorialClip;
    // Tutorial rules inside the base press and release, set by the running tutorial. The press
    // hook runs when a press starts an ordinary drag in tutorial mode (it switches the arrows);
    // the release rule says whether a release that hit a target is carried out (no rule: yes),
    // and the after-send hook moves the tutorial on once that send (or throw) is made.
    std::function<void(const BasePtr& pressed)> tutorialPressHook;
    std::function<bool(const BasePtr& source, const BasePtr& target)> tutorialReleaseRule;
    std::function<void(const BasePtr& source, const BasePtr& target)> tutorialAfterSend;
    bool tutorialReleaseAllowed(const BasePtr& source, const BasePtr& target) const;
    // Tutorial hooks of the abilities (each ability has its tutorial, abilityTutorialRunning);
    // a hook only runs while that tutorial is running.
    // The ability was armed while its tutorial waits for it: the tutorial's next step.
    std::function<void(int tutorial)> onAbilityArmedForTutorial;
    // Whether the running tutorial takes `target` for its ability (empty: only the base that the
    // tutorial names: "base2" for the boom, "base3" for the bird, "base7" for reinforcements).
    std::function<bool(int tutorial, const Base& target)> tutorialAcceptsTarget;
    // The ability of the running tutorial has been applied: the tutorial ends.
    std::function<void(int tutorial)> onAbilityAppliedForTutorial;
    // The ability armed for the running tutorial was cancelled: the tutorial goes back a step.
    std::function<void(int tutorial)> onAbilityCancelledForTutorial;

    // The nine tutorials of levels 0 to 4, run from their table (abilities/tutorial_script.cpp):
    // `startTutorial` starts tutorial `number` (1 to 9; the level scripts start the first of their
    // level, each tutorial its successor), `confirmTutorialWindow` is the OK button of its window,
    // `removeTutorialClip` takes the tutorial's clip off the level and ends tutorial mode.
    void startTutorial(int number);
    void confirmTutorialWindow(int number);
    void removeTutorialClip();
    // The cooldowns, counters and prices in force from the sixth level on, for the abilities named.
    void setNormalValues(const std::vector<AbilityKind>& kinds);

    // --- upgrade coefficients, read from the game state handed in, when called -------------
    double upgradeGrowthFactor() const;
    double upgradeUnitSpeedFactor() const;
    double upgradeExtraCap() const;
    double upgradeIncome() const;
    double upgradeCarriers() const;
    double upgradeBombDamage() const;
    double upgradeBoomWarriors() const;
    double upgradeCooldownFactor() const;
    double upgradePriceFactor() const;

    // --- start, frame update, pause, stop ------------------------------------------------------
    void startScene();
    void stopGame();
    void pauseGame();
    void update();
    void showLevel();
    // Stop, or play, every clip below `clip` at any depth (not `clip` itself).
    static void stopAllChildren(Clip& clip);
    static void playAllChildren(Clip& clip);
    bool updateSubscribed() const;

    // The hover effect of buttons (the tutorial windows' OK buttons use it).
    void overMouse(Clip& button);
    void outMouse(Clip& button);

    // --- activators ----------------------------------------------------------------------------
    void addNewActivator(std::string name, ClipPtr area,
                         std::optional<ActivatorOptions> options = std::nullopt);
    void addActivator(std::shared_ptr<Activator> activator);
    void removeActivator(std::string_view name);

    // --- bases ---------------------------------------------------------------------------------
    void addNewBase(ClipPtr area, std::string name, std::string type, double warriors,
                    double maxWarriors, std::string who, double increment,
                    std::vector<Route> routes);
    void addBase(BasePtr base);
    void removeBase(std::string_view name);
    BasePtr getBaseByName(std::string_view name) const;
    // Growth of one base for one frame (the battle's rule), and its count display.
    void growBase(Base& base);

    // --- player commands -----------------------------------------------------------------------
    void onDownBase(std::string_view name);
    void onUpBase(Event& event);
    void setBaseOver(Event& event);
    void setBaseOut(Event& event);
    // Euclidean distance, except 10000 when either x is 0.
    static double getDistance(Point a, Point b);
    void updateArrow();
    bool commandOpen() const { return upSubscribed_; }
    // Sending from several bases (the player's setting): while a drag from an own base is open,
    // the pointer passing over other own bases adds them, and the release sends from each of
    // them as a single drag from it would. Off in the tutorials and with the catapult armed.
    bool multiSendOn() const;
    const std::vector<BasePtr>& sweptBases() const { return sweptBases_; }
    // While a command from a ground base is open, the map dims but for the base's own trails and
    // the bases they reach (`routeFocus`, over the map); a release on a base that no trail of the
    // source reaches plays "errorSnd" and shows a short "no trail" mark there (`noTrailMark`).
    void showRouteFocus(const Base& source);
    void hideRouteFocus();
    void markNoTrail(const Base& source, Point pointer);

    // --- the player's acts as commands (episode_apply.cpp) ----------------------------------
    // The pointer handlers, the HUD's buttons and the tutorial windows turn input into commands
    // and hand them here; a replay hands in its own. The observer sees each one with the frame
    // it came at, then the level carries it out. While a replay plays, the player's own commands
    // are dropped: false.
    enum class CommandSource { Player, Replay };
    bool apply(const Command& command, CommandSource source = CommandSource::Player);
    // An ability's button: arms the ability, or takes the arming back when it is armed.
    void pressAbilityButton(AbilityId ability);
    bool abilityArmed(AbilityId ability) const;
    // Whether the pause shows: during a tutorial its window, else the level's pause.
    bool pauseShown() const;
    // Frames the game has run since the level was made, paused ones too: the frames its commands
    // come at (framesPlayed counts only the frames of play).
    std::uint64_t framesSinceMade() const;
    void setCommandObserver(CommandObserver* observer) { commandObserver_ = observer; }
    // A level that plays a replay takes only the replay's commands and changes nothing of the
    // game state: the outcome reads the frontier level the replayed play had (`frontier`)
    // instead of the shell's, and nothing is awarded nor saved.
    void playReplay(unsigned frontier);
    bool replaying() const { return replaying_; }

    // --- dispatch -------------------------------------------------------------------------------
    // The player's send along `path` (the route's clips: the own base, the markers, the
    // destination).
    void addWarriors(const BasePtr& source, const BasePtr& target,
                     const std::vector<ClipPtr>& path);
    // Whether the level is drawn. Only then does it make what is there for the eye alone: the
    // units' looks, the bursts, shields, squashes, numbers and sweeps of blows and captures, and
    // the abilities' flights (the random draws of those looks are made all the same).
    bool drawn() const;
    // The clip that shows a unit (made only while the level is drawn), or null.
    Clip* unitLook(const Unit& unit) const;
    // Brings the units' looks up to date, making those missing: a level that is not drawn, asked
    // for one picture.
    void showUnitsForPicture();

    // --- combat's looks --------------------------------------------------------------------------
    // The burst of a blow near (x, y), placed by four random draws.
    void addHitEffect(double x, double y);
    void addShieldEffect(Clip& baseClip);
    void addCaptureEffect(Clip& baseClip);
    // What the player sees of a blow and a capture (looks only; episode_impact.cpp): the struck
    // hill squashes and the warriors it lost (`taken`, 0 for a blow the shield held) float over
    // it; a captured hill gets its new owner's colour swept over it.
    void showStrike(Base& base, double taken);
    void showCaptureSweep(Base& base);

    // --- outcome -------------------------------------------------------------------------------
    void winLevel();
    void loseLevel();
    void saveLevel(bool win = true);
    void checkAttentionSymbol();
    void additionalStopGame();
    // Stops the units' animations and their pending appearance calls.
    void stopUnitsAndBuildings();

    // --- money and abilities -------------------------------------------------------------------
    void setupUpgrades();
    void armOrCancelCatapult();
    void armOrCancelBoom();
    void armOrCancelBomber();
    void armOrCancelReinforcements();
    // The coins over the mines (levels/level_decorations.h): `count` of them pay on one clock,
    // started with the level and running on every frame it is on the stage, paused or over.
    void setMineCoins(unsigned count) { mineCoins_ = count; }
    unsigned mineCoins() const { return mineCoins_; }
    const MineCoinClock& mineCoinClock() const { return mineCoinClock_; }
    void updateMoney();
    // Counts a frame of every cooldown and shows the buttons.
    void updateAbilityButtons();
    // Shows the buttons' cooldowns and the price tags.
    void showAbilityButtons();
    void hideAbilityButtons(int n = 0);
    void removeTintGlow(Clip& control);
    // The HUD button of an ability, or null without a HUD.
    Clip* abilityButton(AbilityKind kind) const;
    void throwAnts(const BasePtr& baseMain, const BasePtr& baseTarget);
    void applyBoom(const BasePtr& base);
    void addBoomEffect(Clip& baseClip);
    void sendBird(const BasePtr& trg);
    void sendReinforcements(const BasePtr& trg);
    // A carrier's look flies off by the spread the battle drew.
    void flyCarrierAway(const ClipPtr& rnf, Point spread);

    // --- services ------------------------------------------------------------------------------
    Services& services() const { return services_; }
    Tweener& tweens() const { return services_.runtime.tweens; }
    void trackPageview(std::string_view path) const;
    void logLine(std::string_view line) const override;
    // The HUD of the battle (`Interf.interf`): the battle screen's, or the level's own when it
    // stands alone; null when there is none.
    MainInterface* hud() const;
    // A HUD of the level's own, for a level shown without a battle screen (tests, tools).
    void setHud(std::shared_ptr<MainInterface> hud) { ownHud_ = std::move(hud); }
    // The level index being played (the game state's selected level).
    unsigned levelIndex() const;
    // The game state handed in, or null.
    GameShell* gameState() const { return shell_; }

    // The battle screen showing the level while it lives, or null.
    GameLevel* host() const;

protected:
    // Lights bases for a command or an armed ability, and takes the light off again.
    void lightBase(Base& base);
    void unlightBase(Base& base);

    // What the level shows of the battle, and does in turn (rules/battle.h).
    void cueHeard(std::string_view cue) const override;
    void unitMade(const Unit& unit, bool opponent) override;
    void unitAppeared(const Unit& unit, bool opponent) override;
    void unitRemoved(std::uint64_t id, bool opponent) override;
    void columnMarched(bool opponent) override;
    void basesGrown() override;
    void cooldownsCounted() override;
    void baseStruck(Base& base, double taken, bool shielded) override;
    void baseCaptured(Base& base) override;
    void hitBurst(Point at, const std::array<double, 4>& draws) override;
    void antThrown(Point start, Point target, Point spread, double delay) override;
    void carrierSent(std::uint64_t carrier, Point target, Point spread, double delay) override;
    void carrierArrived(std::uint64_t carrier, Point away) override;
    void boomed(Base& base) override;
    void abilityAppliedInTutorial(int tutorial) override;
    void levelWon() override { winLevel(); }
    void levelLost() override { loseLevel(); }

private:
    void continueGame();
    void startMineCoins();
    void stepMineCoins();
    void removePause();
    void forceUnpause(Event& event);
    void subscribeUp();
    void unsubscribeUp();
    // The target a release at `pointer` hits for `source` (null for none) and the route there.
    BasePtr releaseTarget(const BasePtr& source, Point pointer,
                          const std::vector<ClipPtr>** path) const;
    // Sending from several bases (episode_sweep.cpp).
    void startSweep(const BasePtr& source);
    void sweepOver(const BasePtr& base);
    void clearSweep();
    bool swept(const Clip* look) const;
    void lightSwept(Base& base);
    void sendFromSwept(const std::vector<BasePtr>& swept, Point pointer);
    // Takes a lit base's hover handlers off (no tween).
    void clearHover(Base& base);
    // Abilities: arming or cancelling one of them, and lighting or unlighting the bases of an owner
    // set.
    enum class BaseSet { Own, NotOwn, All };
    void armOrCancel(AbilityKind kind);
    void setBasesLit(BaseSet set, bool lit);
    bool tutorialTakesTarget(int tutorial, const Base& target) const;
    // The runner of the tutorials' table (tutorials*.cpp).
    void openTutorialWindow(int number);
    void runTutorialAttack(int number);
    void endTutorial(const TutorialScript& script);
    bool acceptTutorialOk();
    void closePauseForTutorial();
    void freezeForTutorial(bool withUnits);
    void unfreezeAfterTutorial(bool withUnits);
    void installTutorialHooks();
    const TutorialStep* currentTutorialStep() const;
    void switchTutorialArrows(const BasePtr& pressed);
    bool tutorialReleaseMatches(const BasePtr& source, const BasePtr& target) const;
    void tutorialAfterRelease(const BasePtr& source, const BasePtr& target);
    void tutorialAbilityArmed(int tutorial);
    void tutorialAbilityCancelled(int tutorial);
    void tutorialAbilityApplied(int tutorial);
    void watchLastTutorialAttack();
    // What the commands do (episode_apply.cpp).
    void carrySend(const Command& command);
    void applyAbility(std::string_view baseName);
    void noteEnd(LevelResult result);
    // The frontier level as the outcome sees it: the shell's, or the replayed play's.
    unsigned frontierLevel() const;
    // The burst of a blow at `at`, placed by its draws (looks only).
    void showHitBurst(Point at, const std::array<double, 4>& draws);

    Services& services_;
    GameShell* shell_ = nullptr;
    std::weak_ptr<Clip> host_;
    std::shared_ptr<MainInterface> ownHud_;
    TickId updateId_ = 0;
    TickId clockId_ = 0;    // on the runtime's frameStart: the battle's schedule
    TickId pictureId_ = 0;  // on the runtime's beforePicture
    TickId fusesId_ = 0;    // on the runtime's afterTimelines
    // The carriers' looks on their way, by the battle's numbers.
    std::unordered_map<std::uint64_t, std::weak_ptr<Clip>> carrierLooks_;
    unsigned mineCoins_ = 0;
    MineCoinClock mineCoinClock_;
    TickId mineCoinsId_ = 0;
    bool upSubscribed_ = false;
    ListenerId sceneUpListener_ = 0;
    ListenerId hudUpListener_ = 0;
    ListenerId forceUnpauseListener_ = 0;
    std::vector<std::pair<Clip*, std::pair<ListenerId, ListenerId>>> hoverListeners_;
    std::vector<BasePtr> sweptBases_;
    std::vector<std::pair<std::weak_ptr<Clip>, ListenerId>> sweepListeners_;
    // The numbers floating over struck hills, so that blows in quick succession add up in one.
    struct HitNumber {
        std::string base;
        std::weak_ptr<Clip> clip;
        double total = 0;
    };
    std::vector<HitNumber> hitNumbers_;
    ClipPtr routeFocus_;
    CommandObserver* commandObserver_ = nullptr;
    std::uint64_t startFrame_ = 0;
    bool replaying_ = false;
    unsigned replayFrontier_ = 0;
    UnitLooks playerLooks_;
    UnitLooks opponentLooks_;
};

}  // namespace kelvorn
