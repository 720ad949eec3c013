// What the automated player reads from the `state` reply: only what a player sees on the screen
// (the screen, the counts, owners and places of the bases, the money, the ability buttons' charge
// and price, the result windows, the tutorial's step), never the opponents' timers or caps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/json.h"
#include "console/snapshot.h"

namespace kelvorn::bot {

enum class Side { Us, Neutral, Enemy1, Enemy2 };

inline bool hostile(Side s) {
    return s == Side::Enemy1 || s == Side::Enemy2;
}

struct BaseView {
    std::string name;
    Side owner = Side::Neutral;
    bool air = false;
    double warriors = 0;
    double x = 0, y = 0;
};

enum Ability { Catapult, Boom, Bomber, Reinforcements, AbilityCount };

struct AbilityView {
    bool armed = false;
    bool charged = false;
    bool hidden = true;
    double price = 0;
};

struct BattleView {
    unsigned level = 0;
    double money = 0;
    bool paused = false;
    bool mouseAviable = false;
    bool tutorialMode = false;
    int tutorialNumber = 0;
    int tutorialStepIndex = 0;
    std::vector<BaseView> bases;  // in the level's visiting order
    int unitsUs = 0;
    int unitsEnemy = 0;
    std::array<AbilityView, AbilityCount> abilities{};
    bool pauseWindow = false, winWindow = false, loseWindow = false;
    // The shop's values in force (the player bought them): carriers, boom, bomb.
    double reinforcementsAmount = 5, loveNumber = 3, birdDamage = 5;

    int indexOf(const std::string& name) const;
};

struct ScreenView {
    std::uint64_t frame = 0;
    std::string screen;
    unsigned selectedLevel = 0;
    unsigned maxLevel = 0;
    double currentExp = 0;
    std::array<int, 9> upgrades{1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::optional<BattleView> battle;
};

// Reads a `state` reply; nothing when it is not one.
std::optional<ScreenView> readState(const Json& reply);
// Reads the snapshot that the `state` reply is written from: the same view (into `out`,
// reusing what it holds).
ScreenView readState(const snapshot::State& state);
void readState(const snapshot::State& state, ScreenView& out);

}  // namespace kelvorn::bot
