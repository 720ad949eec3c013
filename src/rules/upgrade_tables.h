// The upgrade tables of the shop and the experience table of the levels.
//
// Value tables: entry L (from 1) is the coefficient at upgrade level L; the first entry is the
// new-game value. Price tables: entry L is the price of going from level L to L + 1; entry 6 is
// shown (and compared) while the upgrade stands at its top level.
//
// How the prices were chosen. A frontier win of level i pays 10 + 5 i experience, so the campaign
// pays 1,750 in all, and up to 45 % more once the experience upgrade is bought (it scales every
// award from the next level on), plus a fifteenth of a level's award for a replay and a thirtieth
// for a loss. The five tutorial levels pay 100: enough for two or three first steps (25 to 45),
// so the player meets the shop early. Each further step costs about 1.6 times the one before,
// and a top step (200 to 280) takes two late levels' worth. Buying every level of all nine
// upgrades would cost about 5,350: by the end of the campaign a player who spreads the
// experience stands at about level 4 everywhere, or has topped the few that suit a style.
//
// Growth, income (mines pay 10 coins at level 1 and up to 60, so abilities come six times as
// often), cooldowns and prices change the whole battle and cost most; the experience upgrade,
// which pays back only over later levels, costs least; the ability strengths sit between, and
// are of use only from level 6 on, when the abilities open.
#pragma once

#include <array>

namespace kelvorn {

using UpgradeTable = std::array<double, 6>;

inline constexpr UpgradeTable UpgradeValues1{1, 1.1, 1.2, 1.3, 1.4, 1.5};     // increaseRateKoef
inline constexpr UpgradeTable UpgradeValues2{1, 1.05, 1.1, 1.15, 1.2, 1.25};  // unitSpeedKoef
inline constexpr UpgradeTable UpgradeValues3{10, 20, 30, 40, 50, 60};         // moneyKoef
inline constexpr UpgradeTable UpgradeValues4{0, 1, 2, 3, 4, 5};               // addMaxWarriorAmount
inline constexpr UpgradeTable UpgradeValues5{1, 1.1, 1.2, 1.3, 1.4, 1.45};    // addExpKoef
inline constexpr UpgradeTable UpgradeValues6{5, 6, 7, 8, 10, 12};             // reinfAmount
inline constexpr UpgradeTable UpgradeValues7{5, 6, 7, 8, 10, 12};             // bombDamage
inline constexpr UpgradeTable UpgradeValues8{3, 4, 5, 6, 8, 10};              // addPopulation
inline constexpr UpgradeTable UpgradeValues91{1, 0.95, 0.9, 0.85, 0.8, 0.75};  // bonusTimeKoef
inline constexpr UpgradeTable UpgradeValues92{1, 0.95, 0.9, 0.85, 0.8, 0.75};  // bonusMoneyKoef

inline constexpr UpgradeTable UpgradePrices1{40, 70, 120, 180, 260, 260};  // growth rate
inline constexpr UpgradeTable UpgradePrices2{35, 60, 100, 150, 220, 220};  // unit speed
inline constexpr UpgradeTable UpgradePrices3{40, 70, 120, 180, 260, 260};  // income
inline constexpr UpgradeTable UpgradePrices4{30, 55, 90, 140, 200, 200};   // warrior cap
inline constexpr UpgradeTable UpgradePrices5{25, 50, 90, 140, 200, 200};   // experience
inline constexpr UpgradeTable UpgradePrices6{35, 60, 100, 150, 220, 220};  // reinforcements
inline constexpr UpgradeTable UpgradePrices7{35, 60, 100, 150, 220, 220};  // bomb damage
inline constexpr UpgradeTable UpgradePrices8{35, 60, 100, 150, 220, 220};  // population boom
inline constexpr UpgradeTable UpgradePrices9{45, 80, 130, 190, 280, 280};  // cooldowns and prices

inline constexpr int LevelCount = 25;
inline constexpr int TopUpgradeLevel = 6;

// Experience for a frontier win of level i: 10 + 5 i.
constexpr std::array<double, LevelCount> makeArrayExps() {
    std::array<double, LevelCount> a{};
    for (int i = 0; i < LevelCount; ++i) a[static_cast<std::size_t>(i)] = 10 + 5 * i;
    return a;
}
inline constexpr std::array<double, LevelCount> ExperienceTable = makeArrayExps();

}  // namespace kelvorn
