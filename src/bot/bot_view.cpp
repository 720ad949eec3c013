/*
 * Turns the game's state into the views the bot decides from, by two roads: out of a parsed JSON
 * reply, or straight from the snapshot values. Both are meant to end in the same view, so a
 * field's conversion and fallback appear twice, and a change on one road needs its twin on the
 * other. The JSON road fills gaps with fallbacks and gives up only on a reply that is no object or
 * lacks a true `ok`. The snapshot road has no failure result and can refill a view its caller
 * keeps.
 */
#include "bot/bot_view.h"

#include <cmath>

namespace kelvorn::bot {

namespace {

// An absent key and a value of another type both end in the fallback, so callers need not tell
// them apart.
double number(const Json& obj, const char* key, double fallback = 0) {
    const Json* v = obj.get(key);
    return v != nullptr && v->isNumber() ? v->asNumber() : fallback;
}

bool flag(const Json& obj, const char* key) {
    const Json* v = obj.get(key);
    return v != nullptr && v->isBool() && v->asBool();
}

std::string text(const Json& obj, const char* key) {
    const Json* v = obj.get(key);
    return v != nullptr && v->isString() ? v->asString() : std::string();
}

// An owner with no match here, or one missing from the reply, counts as neutral.
Side sideOf(const std::string& owner) {
    if (owner == "us") return Side::Us;
    if (owner == "enemy1") return Side::Enemy1;
    if (owner == "enemy2") return Side::Enemy2;
    return Side::Neutral;
}

// Takes a null list so that battleOf can pass its lookup on unchecked; a missing ability keeps the
// defaults of AbilityView.
AbilityView abilityOf(const Json* abilities, const char* key) {
    AbilityView a;
    if (abilities == nullptr) return a;
    const Json* j = abilities->get(key);
    if (j == nullptr || !j->isObject()) return a;
    a.armed = flag(*j, "armed");
    a.charged = flag(*j, "charged");
    a.hidden = flag(*j, "hidden");
    a.price = number(*j, "price");
    return a;
}

BattleView battleOf(const Json& g) {
    BattleView b;
    b.level = static_cast<unsigned>(number(g, "level"));
    b.money = number(g, "money");
    b.paused = flag(g, "paused");
    b.mouseAviable = flag(g, "mouseAviable");
    b.tutorialMode = flag(g, "isTut");
    b.tutorialNumber = static_cast<int>(number(g, "tutStep"));
    b.tutorialStepIndex = static_cast<int>(number(g, "secondaryTutStep"));
    if (const Json* bases = g.get("bases"); bases != nullptr && bases->isArray()) {
        // A base's position here is the index that moves use for `from` and `to`, so the reply's
        // order is kept.
        for (const Json& j : bases->asArray()) {
            BaseView v;
            v.name = text(j, "name");
            v.owner = sideOf(text(j, "owner"));
            v.air = text(j, "type") == "air";
            v.warriors = number(j, "warriors");
            v.x = number(j, "x");
            v.y = number(j, "y");
            b.bases.push_back(std::move(v));
        }
    }
    if (const Json* units = g.get("units"); units != nullptr && units->isObject()) {
        b.unitsUs = static_cast<int>(number(*units, "us"));
        b.unitsEnemy = static_cast<int>(number(*units, "enemy"));
    }
    const Json* abilities = g.get("abilities");
    b.abilities[Catapult] = abilityOf(abilities, "catapult");
    b.abilities[Boom] = abilityOf(abilities, "boom");
    b.abilities[Bomber] = abilityOf(abilities, "bomber");
    b.abilities[Reinforcements] = abilityOf(abilities, "reinforcements");
    if (const Json* w = g.get("windows"); w != nullptr && w->isObject()) {
        b.pauseWindow = flag(*w, "pause");
        b.winWindow = flag(*w, "win");
        b.loseWindow = flag(*w, "lose");
    }
    // These fallbacks must equal those of the snapshot reading: a bird damage that is not finite
    // becomes 5 on both roads.
    b.reinforcementsAmount = number(g, "reinforcementsAmount", 5);
    b.loveNumber = number(g, "loveNumber", 3);
    b.birdDamage = number(g, "birdDamage", 5);
    return b;
}

// A number as the reply carries it: one that is not finite is written as null, which reads as
// the fallback.
double finite(double value, double fallback = 0) {
    return std::isfinite(value) ? value : fallback;
}

AbilityView abilityOf(const snapshot::Ability& s) {
    AbilityView a;
    a.armed = s.armed;
    a.charged = s.charged;
    a.hidden = s.hidden;
    a.price = finite(s.price);
    return a;
}

// The same reading as battleOf, from the values the reply is written from. Counts go through
// double as they do in the reply.
void battleOf(const snapshot::Battle& g, BattleView& b) {
    b.level = g.level;
    b.money = finite(g.money);
    b.paused = g.paused;
    b.mouseAviable = g.mouseAviable;
    b.tutorialMode = g.tutorialMode;
    // The check comes before the cast, since converting a NaN or an infinity to int is undefined.
    b.tutorialNumber = static_cast<int>(finite(g.tutorialNumber));
    b.tutorialStepIndex = static_cast<int>(g.tutorialStepIndex);
    // Entries left from the last look are reused with their string storage, so the loop must
    // assign every field: one left out would keep its old value.
    b.bases.resize(g.bases.size());
    for (std::size_t i = 0; i < g.bases.size(); ++i) {
        const snapshot::Base& s = g.bases[i];
        BaseView& v = b.bases[i];
        v.name = s.name;
        v.owner = sideOf(s.owner);
        v.air = s.type == "air";
        v.warriors = finite(s.warriors);
        v.x = finite(s.x);
        v.y = finite(s.y);
    }
    b.unitsUs = static_cast<int>(g.unitsUs);
    b.unitsEnemy = static_cast<int>(g.unitsEnemy);
    // The two sides index their abilities with separate names, so each is matched by name and not
    // by position.
    b.abilities[Catapult] = abilityOf(g.abilities[snapshot::Catapult]);
    b.abilities[Boom] = abilityOf(g.abilities[snapshot::Boom]);
    b.abilities[Bomber] = abilityOf(g.abilities[snapshot::Bomber]);
    b.abilities[Reinforcements] = abilityOf(g.abilities[snapshot::Reinforcements]);
    b.pauseWindow = g.pauseWindow;
    b.winWindow = g.winWindow;
    b.loseWindow = g.loseWindow;
    b.reinforcementsAmount = finite(g.reinforcementsAmount, 5);
    b.loveNumber = finite(g.loveNumber, 3);
    b.birdDamage = finite(g.birdDamage, 5);
}

}  // namespace

// Gives the first match, or -1, which a caller must rule out before using it as an index.
int BattleView::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (bases[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

std::optional<ScreenView> readState(const Json& reply) {
    if (!reply.isObject() || !flag(reply, "ok")) return std::nullopt;
    ScreenView s;
    s.frame = static_cast<std::uint64_t>(number(reply, "frame"));
    s.screen = text(reply, "screen");
    s.selectedLevel = static_cast<unsigned>(number(reply, "selectedLevel"));
    s.maxLevel = static_cast<unsigned>(number(reply, "maxLevel"));
    s.currentExp = number(reply, "currentExp");
    if (const Json* u = reply.get("upgrades"); u != nullptr && u->isArray()) {
        // Stops at the shorter of the two lists. An entry that is no number keeps its default
        // without shifting the others: index 2 stays upgrade 3.
        for (std::size_t i = 0; i < u->asArray().size() && i < s.upgrades.size(); ++i) {
            const Json& v = u->asArray()[i];
            if (v.isNumber()) s.upgrades[i] = static_cast<int>(v.asNumber());
        }
    }
    if (const Json* g = reply.get("game"); g != nullptr && g->isObject()) s.battle = battleOf(*g);
    return s;
}

// Builds a fresh view each call; the overload below suits a caller that looks every frame.
ScreenView readState(const snapshot::State& state) {
    ScreenView s;
    readState(state, s);
    return s;
}

void readState(const snapshot::State& state, ScreenView& s) {
    s.frame = state.frame;
    if (state.screen) {
        s.screen = *state.screen;
    } else {
        s.screen.clear();
    }
    s.selectedLevel = state.selectedLevel;
    s.maxLevel = state.maxLevel;
    s.currentExp = finite(state.currentExp);
    s.upgrades = state.upgrades;
    if (state.game) {
        // Made only when absent, so a battle under way keeps its storage between looks. Without a
        // game it is reset, or the last battle would still be seen.
        if (!s.battle) s.battle.emplace();
        battleOf(*state.game, *s.battle);
    } else {
        s.battle.reset();
    }
}

}  // namespace kelvorn::bot
