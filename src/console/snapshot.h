// The `state` snapshot as plain values. The console writes its `state` reply from it, field for
// field; the automated player reads it as it is, without writing and parsing JSON. A field added
// to the reply is added here (a member, where takeSnapshot fills it, and where toJson writes it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/json.h"
#include "rules/ability.h"

namespace kelvorn {

class Game;
class GameLevel;

namespace snapshot {

struct Base {
    std::string name;   // `name`
    std::string owner;  // `owner`: "us", "neutral", "enemy1" or "enemy2"
    std::string type;   // `type`: "ground" or "air"
    double warriors = 0, cap = 0, increment = 0;
    double x = 0, y = 0;
    std::vector<std::string> routes;  // `routes`: the targets of its routes in list order
};

// One ability: `armed`, `charged` (its cooldown has run), `price`, `cur`, `max`, `hidden` (its
// button is not shown).
struct Ability {
    bool armed = false;
    bool charged = false;
    double price = 0, cur = 0, max = 0;
    bool hidden = true;
};

// The order of `abilities` in the reply: the level's own order of the kinds.
enum AbilitySlot { Catapult, Boom, Bomber, Reinforcements, AbilitySlots };
static_assert(Catapult == abilityIndex(AbilityKind::Catapult) &&
              Boom == abilityIndex(AbilityKind::Boom) &&
              Bomber == abilityIndex(AbilityKind::Bomber) &&
              Reinforcements == abilityIndex(AbilityKind::Reinforcements) &&
              AbilitySlots == AbilityKindCount);

// The `game` part: the level being played.
struct Battle {
    unsigned level = 0;
    double money = 0;
    bool paused = false;
    bool mouseAviable = false;
    bool levelStarted = false;  // the console's `action`
    bool tutorialMode = false;
    double tutorialNumber = 0;
    unsigned tutorialStepIndex = 0;
    std::vector<Base> bases;  // in the level's visiting order
    std::size_t unitsUs = 0, unitsEnemy = 0;
    std::array<Ability, AbilitySlots> abilities{};
    bool pauseWindow = false, winWindow = false, loseWindow = false;
    double reinforcementsAmount = 0, loveNumber = 0, birdDamage = 0;
    // The opponents' clock: `opponentTurns` taken, and `nextOpponentTurn` in frames (null while
    // no turn is booked).
    std::uint64_t opponentTurns = 0;
    std::optional<std::uint64_t> nextOpponentTurn;
    // `speed`: the game speed the window runs the level at (1, 2 or 4).
    int speed = 1;
};

struct State {
    std::uint64_t frame = 0;
    std::optional<std::string> screen;  // null while the shell shows no screen
    unsigned selectedLevel = 0;
    unsigned maxLevel = 0;
    double currentExp = 0;
    std::array<int, 9> upgrades{};
    std::optional<Battle> game;  // null outside the battle
};

// What the game shows now.
State take(Game& game);
// The same into `out`, reusing what it holds (a reader that looks every frame allocates
// nothing). Without `routes`, the bases' routes are left empty.
void take(Game& game, State& out, bool routes = true);
// The `state` reply's fields (beside `ok`) for it.
Json toJson(const State& state);
// The `game` part of one battle screen, shown or not (a replay reads the screen it played on
// after the shell has moved on), or none while it has no level.
std::optional<Battle> battleOf(const GameLevel& screen);
Json toJson(const Battle& battle);

}  // namespace snapshot
}  // namespace kelvorn
