// The four abilities of a level as plain values: which ones there are, their names on the
// console, and one record per ability with its cooldown, price and arming. The level holds the
// four records in an array indexed by kind; the HUD and the console read them, never the other
// way round.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvorn {

enum class AbilityKind : std::uint8_t { Catapult, Boom, Bomber, Reinforcements };

inline constexpr std::size_t AbilityKindCount = 4;

inline constexpr std::array<AbilityKind, AbilityKindCount> AllAbilityKinds{
    AbilityKind::Catapult, AbilityKind::Boom, AbilityKind::Bomber, AbilityKind::Reinforcements};

constexpr std::size_t abilityIndex(AbilityKind kind) {
    return static_cast<std::size_t>(kind);
}

// The name each ability goes by on the console (the keys of `abilities` in a battle's state).
inline constexpr std::array<std::string_view, AbilityKindCount> AbilityConsoleNames{
    "catapult", "boom", "bomber", "reinforcements"};

constexpr std::string_view abilityConsoleName(AbilityKind kind) {
    return AbilityConsoleNames[abilityIndex(kind)];
}

constexpr std::optional<AbilityKind> abilityNamed(std::string_view name) {
    for (AbilityKind kind : AllAbilityKinds) {
        if (abilityConsoleName(kind) == name) return kind;
    }
    return std::nullopt;
}

// The terms of each ability before the shop's factors: its cooldown in frames, its price from
// the sixth level on, and the price a level starts with (the five teaching levels keep it).
struct AbilityTerms {
    double baseCooldown;
    double price;
    double startingPrice;
};
inline constexpr std::array<AbilityTerms, AbilityKindCount> AbilityTable{{
    {450, 50, 100},    // catapult
    {750, 75, 150},    // population boom
    {1050, 100, 200},  // bird bomber
    {1200, 125, 250},  // reinforcements
}};

constexpr const AbilityTerms& termsOf(AbilityKind kind) {
    return AbilityTable[abilityIndex(kind)];
}

// One ability: its cooldown counted in frames, the cooldown in force and the one before the
// shop's factor, its price, and whether it is armed (paid for, waiting for its base).
struct AbilityState {
    double cooldown = 0;         // frames counted since it was last used (or the level began)
    double cooldownMax = 0;      // the cooldown in force, in frames
    double baseCooldownMax = 0;  // the cooldown before the shop's factor
    double price = 0;
    bool armed = false;

    // Charged once the count has reached the cooldown in force. The count moves in whole
    // frames, so with a fractional cooldown (450 x 0.95 = 427.5) it is charged at the first
    // whole frame at or past it (428).
    constexpr bool charged() const { return cooldown >= cooldownMax; }
    // One frame of charging: the count stops at the cooldown in force.
    constexpr void countFrame() {
        if (cooldown < cooldownMax) cooldown += 1;
    }
    // Used: the count starts again from nothing.
    constexpr void restart() { cooldown = 0; }
    // The cooldown before the shop's factor, times that factor.
    constexpr void setCooldownFactor(double factor) { cooldownMax = baseCooldownMax * factor; }
    // The values of the sixth level on: the cooldown and the price of its terms times the shop's
    // factors, counted from nothing.
    constexpr void putNormalValues(const AbilityTerms& terms, double timeFactor,
                                   double priceFactor) {
        setCooldownFactor(timeFactor);
        cooldown = 0;
        price = terms.price * priceFactor;
    }
};

// The four records, one per kind.
struct Abilities {
    std::array<AbilityState, AbilityKindCount> all = [] {
        std::array<AbilityState, AbilityKindCount> a{};
        for (AbilityKind kind : AllAbilityKinds) {
            a[abilityIndex(kind)].baseCooldownMax = termsOf(kind).baseCooldown;
        }
        return a;
    }();

    constexpr AbilityState& operator[](AbilityKind kind) { return all[abilityIndex(kind)]; }
    constexpr const AbilityState& operator[](AbilityKind kind) const {
        return all[abilityIndex(kind)];
    }
    constexpr auto begin() { return all.begin(); }
    constexpr auto end() { return all.end(); }
    constexpr auto begin() const { return all.begin(); }
    constexpr auto end() const { return all.end(); }
};

}  // namespace kelvorn
