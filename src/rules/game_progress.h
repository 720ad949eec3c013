// The game state that outlives a level: which level to play, the levels won, the experience, the
// nine upgrades with their prices and the coefficients they set, and the experience table the
// levels pay from. Plain values: the shell keeps them and saves them, a level reads the upgrades
// and writes the progress and the experience.
#pragma once

#include <array>

#include "platform/store.h"
#include "rules/upgrade_tables.h"

namespace kelvorn {

struct GameProgress {
    unsigned selectedLevel = 0;  // 0..24: the level the battle screen starts
    unsigned maxLevel = 0;       // 0..25: levels won in order; the frontier level's index
    double currentExp = 0;       // experience available for upgrades, never below 0
    int upgrade1 = 1, upgrade2 = 1, upgrade3 = 1, upgrade4 = 1, upgrade5 = 1, upgrade6 = 1,
        upgrade7 = 1, upgrade8 = 1, upgrade9 = 1;  // 1..6; 1 is not bought
    UpgradeTable costUpg1 = UpgradePrices1, costUpg2 = UpgradePrices2, costUpg3 = UpgradePrices3,
                 costUpg4 = UpgradePrices4, costUpg5 = UpgradePrices5, costUpg6 = UpgradePrices6,
                 costUpg7 = UpgradePrices7, costUpg8 = UpgradePrices8, costUpg9 = UpgradePrices9;
    double increaseRateKoef = UpgradeValues1[0];
    double unitSpeedKoef = UpgradeValues2[0];
    double moneyKoef = UpgradeValues3[0];
    double addMaxWarriorAmount = UpgradeValues4[0];
    double addExpKoef = UpgradeValues5[0];
    double reinfAmount = UpgradeValues6[0];
    double bombDamage = UpgradeValues7[0];
    double addPopulation = UpgradeValues8[0];
    double bonusTimeKoef = UpgradeValues91[0];
    double bonusMoneyKoef = UpgradeValues92[0];
    std::array<double, LevelCount> experienceTable = ExperienceTable;

    // Upgrade n (1..9) by number: its level field and its price table.
    int& upgrade(int n);
    const UpgradeTable& costUpg(int n) const;

    // Puts every field back to its new-game value.
    void resetToNewGame();
    // Opens every level: `maxLevel` becomes at least 24.
    void openLevels();
    // The experience table as the levels pay it: the base table scaled by `addExpKoef` (the
    // experience upgrade). Restore and the shop call it whenever that coefficient changes.
    void applyExpKoef();
    // Puts upgrade n (1..9) at a level (1..6) and sets the coefficients that level gives
    // (upgrade 9 sets both ability factors; upgrade 5 also rescales the experience table).
    void setUpgradeLevel(int n, int level);

    // The progress the save store keeps: the levels won in order and the last level won at the
    // frontier. It follows `maxLevel` and `selectedLevel` at restore and at each frontier win
    // only, so that opening every level, which lasts for the run, is never saved.
    struct SavedProgress {
        unsigned maxLevel = 0;
        unsigned selectedLevel = 0;
    };
    SavedProgress savedProgress;
    // A frontier win: the saved progress takes the raised `maxLevel` and the level just won.
    void recordProgress();
    // Writes all twenty-two keys of the save, in the shell's key order ("maxLevel" and
    // "selectedLevel" from the saved progress); does not commit.
    void writeSave(Store& so) const;
};

}  // namespace kelvorn
