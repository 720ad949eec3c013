// The episode's construction and teardown, the upgrade coefficients it reads from the game state,
// and its ways out to the shell's services.
#include "battlefield/episode.h"

#include "abilities/interf.h"
#include "battlefield/game_level.h"
#include "rules/upgrade_tables.h"
#include "widgets/game_shell.h"

namespace kelvorn {

namespace {

// The new-game value stands in for the game state when the level has none (tools, bare tests).
double stateOr(const GameShell* state, double GameProgress::*field, double newGame) {
    return state != nullptr ? state->progress().*field : newGame;
}

}  // namespace

Episode::Episode(Services& services, EpisodeLinks links)
    : Battle<BasePtr>(services.random, links.events),
      services_(services),
      shell_(links.shell),
      startFrame_(services.runtime.clock.frame()) {
    if (links.host != nullptr) host_ = links.host->weak_from_this();
    // The scene stays out of sight until its start routine runs.
    visible = false;
    // The battlefield takes the pointer over the whole stage, so a release anywhere over the map
    // closes a command (the bases and markers above it are still tried first).
    hitArea = HitShape::rect(0, 0, DEFAULT_WIDTH, DEFAULT_HEIGHT);
    // The battle's timed rules count every frame from here on, paused or not.
    clockId_ = services.runtime.frameStart.subscribe([this] { schedule.step(); });
    // A level that is not drawn gives its units looks only for a picture.
    pictureId_ = services.runtime.beforePicture.subscribe([this] { showUnitsForPicture(); });
    // The bombs falling count the frames the level is on the stage, as their looks play.
    fusesId_ = services.runtime.afterTimelines.subscribe([this] {
        if (!bombFuses.empty() && stage() != nullptr) bombFuses.endFrame();
    });

    moneyIncrement = upgradeIncome();
    playerSpeedUpgrade = upgradeUnitSpeedFactor();
    bombDamage = upgradeBombDamage();
    boomWarriors = upgradeBoomWarriors();
    reinforcementsAmount = upgradeCarriers();

    // The starting prices and the cooldowns stand until the level's start puts its own in force.
    const double priceFactor = upgradePriceFactor();
    const double timeFactor = upgradeCooldownFactor();
    for (AbilityKind kind : AllAbilityKinds) {
        abilities[kind].price = termsOf(kind).startingPrice * priceFactor;
        abilities[kind].setCooldownFactor(timeFactor);
    }

    if (shell_ != nullptr) saveStore = shell_->openStore();
}

Episode::~Episode() {
    // Whatever still points back at this episode from outside its own tree goes with it: the
    // per-frame subscription and the listeners on the HUD.
    if (updateId_ != 0) services_.runtime.ticker.unsubscribe(updateId_);
    updateId_ = 0;
    services_.runtime.frameStart.unsubscribe(clockId_);
    services_.runtime.beforePicture.unsubscribe(pictureId_);
    services_.runtime.afterTimelines.unsubscribe(fusesId_);
    if (mineCoinsId_ != 0) services_.runtime.ticker.unsubscribe(mineCoinsId_);
    mineCoinsId_ = 0;
    if (MainInterface* h = hud()) {
        if (hudUpListener_ != 0) h->off(hudUpListener_);
        if (forceUnpauseListener_ != 0) {
            if (Clip* wnd = h->pauseWnd()) wnd->off(forceUnpauseListener_);
        }
    }
    hudUpListener_ = 0;
    forceUnpauseListener_ = 0;
    // A lit base's clip may be held elsewhere; its hover handlers must not call back in here.
    for (const auto& base : baseMap) clearHover(*base);
    hoverListeners_.clear();
}

// --- upgrade coefficients ------------------------------------------------------------------------

double Episode::upgradeGrowthFactor() const {
    return stateOr(shell_, &GameProgress::increaseRateKoef, UpgradeValues1[0]);
}
double Episode::upgradeUnitSpeedFactor() const {
    return stateOr(shell_, &GameProgress::unitSpeedKoef, UpgradeValues2[0]);
}
double Episode::upgradeExtraCap() const {
    return stateOr(shell_, &GameProgress::addMaxWarriorAmount, UpgradeValues4[0]);
}
double Episode::upgradeIncome() const {
    return stateOr(shell_, &GameProgress::moneyKoef, UpgradeValues3[0]);
}
double Episode::upgradeCarriers() const {
    return stateOr(shell_, &GameProgress::reinfAmount, UpgradeValues6[0]);
}
double Episode::upgradeBombDamage() const {
    return stateOr(shell_, &GameProgress::bombDamage, UpgradeValues7[0]);
}
double Episode::upgradeBoomWarriors() const {
    return stateOr(shell_, &GameProgress::addPopulation, UpgradeValues8[0]);
}
double Episode::upgradeCooldownFactor() const {
    return stateOr(shell_, &GameProgress::bonusTimeKoef, UpgradeValues91[0]);
}
double Episode::upgradePriceFactor() const {
    return stateOr(shell_, &GameProgress::bonusMoneyKoef, UpgradeValues92[0]);
}

// --- services ------------------------------------------------------------------------------------

void Episode::cueHeard(std::string_view cue) const {
    services_.sound.play(cue);
}

void Episode::trackPageview(std::string_view path) const {
    services_.tracker.trackPageview(path);
}

void Episode::logLine(std::string_view line) const {
    services_.log.line(line);
}

MainInterface* Episode::hud() const {
    if (const GameLevel* screen = host()) return screen->hud();
    return ownHud_.get();
}

unsigned Episode::levelIndex() const {
    return shell_ != nullptr ? shell_->progress().selectedLevel : 0;
}

GameLevel* Episode::host() const {
    return static_cast<GameLevel*>(host_.lock().get());
}

}  // namespace kelvorn
