/*
 * Copies the state of the running game into plain structs and turns those into JSON. `take` fills
 * a State with the screen and progress values and, while a level runs, a Battle, which battleOf
 * reads from the level, its host screen and the HUD. The toJson functions work on these copies
 * alone and never touch the game. A State can be filled again and again, so each pass overwrites
 * or clears what the previous one left while keeping its storage.
 */
#include "console/snapshot.h"

#include "abilities/interf.h"
#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "shell/game.h"

namespace kelvorn::snapshot {

namespace {

// The level being played, or null outside the battle (also while the battle screen has no
// scene, as when it was asked for a level past the last).
const GameLevel* battleScreen(const Game& game) {
    return game.main ? shownBattle(*game.main) : nullptr;
}
// A non-null result implies that battleScreen is non-null too, which `take` relies on.
const Episode* runningLevel(const Game& game) {
    const GameLevel* host = battleScreen(game);
    return host != nullptr ? host->currentScen.get() : nullptr;
}

// `b` may still hold another base from an earlier snapshot, so each field is written anew.
void baseOf(const kelvorn::Base& base, Base& b, bool routes) {
    b.name = base.baseName;
    b.owner = base.ownerCode;
    b.type = base.type;
    b.warriors = base.warriorCount;
    b.cap = base.warriorCap;
    b.increment = base.increment;
    b.x = base.x();
    b.y = base.y();
    // Resizing and then assigning reuses the strings already there. Without `routes` the list is
    // emptied, so no old targets remain.
    b.routes.resize(routes ? base.routeList.size() : 0);
    for (std::size_t i = 0; i < b.routes.size(); ++i) b.routes[i] = base.routeList[i].name;
}

Ability abilityOf(const AbilityState& state, const Clip* button) {
    Ability a;
    a.armed = state.armed;
    // Charged is the level's rule; the button draws it.
    a.charged = state.charged();
    a.price = state.price;
    a.cur = state.cooldown;
    a.max = state.cooldownMax;
    // Without a HUD there is no button, and the ability counts as hidden.
    a.hidden = button == nullptr || !button->visible;
    return a;
}

bool shown(const Clip* window) {
    return window != nullptr && window->visible;
}

// Fills `g` in place from three sources: the level for the rules, the host for level number and
// speed, and the HUD for buttons and windows. `hud` may be null; then the abilities are hidden and
// the three windows are reported as not shown.
void battleOf(const Episode& level, const GameLevel& host, const MainInterface* hud, Battle& g,
              bool routes) {
    g.level = host.selectedLevel;
    g.speed = host.speed();
    g.money = level.money;
    g.paused = level.levelPaused;
    g.mouseAviable = level.basePressesOn;
    g.levelStarted = level.levelStarted;
    g.tutorialMode = level.tutorialMode;
    g.tutorialNumber = level.tutorialNumber;
    g.tutorialStepIndex = level.tutorialStepIndex;
    // Counts the bases written so far. Empty slots of baseMap are skipped, so an index in g.bases
    // can differ from the slot number.
    std::size_t n = 0;
    for (const BasePtr& base : level.baseMap) {
        if (!base) continue;
        // Grows the list only when the entries of the last snapshot are used up.
        if (n == g.bases.size()) g.bases.emplace_back();
        baseOf(*base, g.bases[n++], routes);
    }
    // Cuts off leftovers: if the last snapshot held 4 bases and this level has 3, the fourth entry
    // goes.
    g.bases.resize(n);
    g.unitsUs = level.playerUnits.size();
    g.unitsEnemy = level.opponentUnits.size();
    for (AbilityKind kind : AllAbilityKinds) {
        // Stored by abilityIndex; battleJson must look abilities up through the same function.
        g.abilities[abilityIndex(kind)] =
            abilityOf(level.abilities[kind], hud ? hud->abilityButton(kind) : nullptr);
    }
    g.pauseWindow = shown(hud ? hud->pauseWnd() : nullptr);
    g.winWindow = shown(hud ? hud->winWindow() : nullptr);
    g.loseWindow = shown(hud ? hud->loseWindow() : nullptr);
    g.reinforcementsAmount = level.reinforcementsAmount;
    g.loveNumber = level.boomWarriors;
    g.birdDamage = level.bombDamage;
    g.opponentTurns = level.opponentTurnsTaken();
    g.nextOpponentTurn = level.framesToNextOpponentTurn();
}

Json baseJson(const Base& base) {
    Json b = Json::object();
    b.set("name", base.name);
    b.set("owner", base.owner);
    b.set("type", base.type);
    b.set("warriors", base.warriors);
    b.set("cap", base.cap);
    b.set("increment", base.increment);
    b.set("x", base.x);
    b.set("y", base.y);
    // The targets of the base's routes in list order (air bases have none: they reach all).
    Json routes = Json::array();
    for (const std::string& r : base.routes) routes.push(r);
    b.set("routes", std::move(routes));
    return b;
}

Json abilityJson(const Ability& a) {
    Json j = Json::object();
    j.set("armed", a.armed);
    j.set("charged", a.charged);
    j.set("price", a.price);
    j.set("cur", a.cur);
    j.set("max", a.max);
    j.set("hidden", a.hidden);
    return j;
}

// The key strings are what readers of the reply depend on, and some differ from the field names:
// levelStarted is written as "action" and tutorialNumber as "tutStep". Renaming a field must leave
// its key alone.
Json battleJson(const Battle& level) {
    Json g = Json::object();
    g.set("level", level.level);
    g.set("money", level.money);
    g.set("paused", level.paused);
    g.set("mouseAviable", level.mouseAviable);
    g.set("action", level.levelStarted);
    g.set("isTut", level.tutorialMode);
    g.set("tutStep", level.tutorialNumber);
    g.set("secondaryTutStep", level.tutorialStepIndex);

    Json bases = Json::array();
    for (const Base& base : level.bases) bases.push(baseJson(base));
    g.set("bases", std::move(bases));

    // The inner set calls return a reference to the temporary object; the outer call copies it
    // into its by-value parameter before the temporary ends.
    g.set("units", Json::object().set("us", level.unitsUs).set("enemy", level.unitsEnemy));

    Json abilities = Json::object();
    for (AbilityKind kind : AllAbilityKinds) {
        abilities.set(std::string(abilityConsoleName(kind)),
                      abilityJson(level.abilities[abilityIndex(kind)]));
    }
    g.set("abilities", std::move(abilities));

    g.set("windows", Json::object()
                         .set("pause", level.pauseWindow)
                         .set("win", level.winWindow)
                         .set("lose", level.loseWindow));

    g.set("reinforcementsAmount", level.reinforcementsAmount);
    g.set("loveNumber", level.loveNumber);
    g.set("birdDamage", level.birdDamage);

    // The opponents' clock, seen from outside: one chain of turns at a time.
    g.set("opponentTurns", level.opponentTurns);
    if (level.nextOpponentTurn) {
        g.set("nextOpponentTurn", *level.nextOpponentTurn);
    } else {
        // An explicit null keeps the key in the reply when no turn is due.
        g.set("nextOpponentTurn", nullptr);
    }
    g.set("speed", level.speed);
    return g;
}

}  // namespace

// Gives nothing when the screen has no scene. Routes are included.
std::optional<Battle> battleOf(const GameLevel& screen) {
    if (!screen.currentScen) return std::nullopt;
    Battle b;
    battleOf(*screen.currentScen, screen, screen.hud(), b, true);
    return b;
}

Json toJson(const Battle& battle) {
    return battleJson(battle);
}

// Starts from an empty State; callers that take snapshots repeatedly can keep one State and use
// the overload below.
State take(Game& game) {
    State s;
    take(game, s);
    return s;
}

// game.main must be set, as it is dereferenced at once. Passing the same State again saves
// allocations, because its strings and vectors are reused.
void take(Game& game, State& s, bool routes) {
    const MainClass& main = *game.main;
    s.frame = game.runtime.clock.frame();
    // An empty name means no screen and becomes null in the JSON. The string is assigned only when
    // the name has changed.
    if (main.screenName().empty()) {
        s.screen.reset();
    } else if (!s.screen || *s.screen != main.screenName()) {
        s.screen = main.screenName();
    }
    s.selectedLevel = main.selectedLevel;
    s.maxLevel = main.maxLevel;
    s.currentExp = main.currentExp;
    // Upgrades are numbered from 1 to 9 and stored at 0 to 8, so upgrade 9 lands in slot 8.
    for (int n = 1; n <= 9; ++n)
        s.upgrades[static_cast<std::size_t>(n - 1)] = game.main->upgrade(n);
    if (const Episode* level = runningLevel(game)) {
        // An existing Battle is kept, since battleOf overwrites its contents and reuses its lists.
        if (!s.game) s.game.emplace();
        const GameLevel& host = *battleScreen(game);
        battleOf(*level, host, host.hud(), *s.game, routes);
    } else {
        // Outside a level the old battle must go, or the state would go on reporting it.
        s.game.reset();
    }
}

// The keys "screen" and "game" are written even when there is no value, as null, so a reader finds
// the same set of keys each time.
Json toJson(const State& s) {
    Json state = Json::object();
    state.set("frame", s.frame);
    if (s.screen) {
        state.set("screen", *s.screen);
    } else {
        state.set("screen", nullptr);
    }
    state.set("selectedLevel", s.selectedLevel);
    state.set("maxLevel", s.maxLevel);
    state.set("currentExp", s.currentExp);
    Json upgrades = Json::array();
    for (int u : s.upgrades) upgrades.push(u);
    state.set("upgrades", std::move(upgrades));
    if (s.game) {
        state.set("game", battleJson(*s.game));
    } else {
        state.set("game", nullptr);
    }
    return state;
}

}  // namespace kelvorn::snapshot
