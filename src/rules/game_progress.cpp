// The game state's plain half: upgrades by number, the new-game values, the upgrade levels and
// the coefficients they set, and the save's twenty-two keys.
#include "rules/game_progress.h"

#include <cstddef>
#include <stdexcept>

namespace kelvorn {

// Returns the field itself, so callers can assign through it, as resetToNewGame and
// setUpgradeLevel do. The number is checked, and anything outside 1 to 9 throws; a level written
// through the reference is not.
int& GameProgress::upgrade(int n) {
    switch (n) {
        case 1:
            return upgrade1;
        case 2:
            return upgrade2;
        case 3:
            return upgrade3;
        case 4:
            return upgrade4;
        case 5:
            return upgrade5;
        case 6:
            return upgrade6;
        case 7:
            return upgrade7;
        case 8:
            return upgrade8;
        case 9:
            return upgrade9;
        default:
            throw std::out_of_range("[MainClass] : upgrade : Wrong number.");
    }
}

const UpgradeTable& GameProgress::costUpg(int n) const {
    switch (n) {
        case 1:
            return costUpg1;
        case 2:
            return costUpg2;
        case 3:
            return costUpg3;
        case 4:
            return costUpg4;
        case 5:
            return costUpg5;
        case 6:
            return costUpg6;
        case 7:
            return costUpg7;
        case 8:
            return costUpg8;
        case 9:
            return costUpg9;
        default:
            throw std::out_of_range("[MainClass] : costUpg : Wrong number.");
    }
}

// Resets savedProgress too, but only in memory: the store keeps its old values until writeSave
// runs.
void GameProgress::resetToNewGame() {
    selectedLevel = 0;
    maxLevel = 0;
    currentExp = 0;
    for (int n = 1; n <= 9; ++n) upgrade(n) = 1;
    costUpg1 = UpgradePrices1;
    costUpg2 = UpgradePrices2;
    costUpg3 = UpgradePrices3;
    costUpg4 = UpgradePrices4;
    costUpg5 = UpgradePrices5;
    costUpg6 = UpgradePrices6;
    costUpg7 = UpgradePrices7;
    costUpg8 = UpgradePrices8;
    costUpg9 = UpgradePrices9;
    increaseRateKoef = UpgradeValues1[0];
    unitSpeedKoef = UpgradeValues2[0];
    moneyKoef = UpgradeValues3[0];
    addMaxWarriorAmount = UpgradeValues4[0];
    addExpKoef = UpgradeValues5[0];
    reinfAmount = UpgradeValues6[0];
    bombDamage = UpgradeValues7[0];
    addPopulation = UpgradeValues8[0];
    bonusTimeKoef = UpgradeValues91[0];
    bonusMoneyKoef = UpgradeValues92[0];
    experienceTable = ExperienceTable;
    savedProgress = SavedProgress{};
}

void GameProgress::openLevels() {
    // Taking the larger value keeps a player who has won all 25 levels at 25 instead of dropping
    // to 24. savedProgress is left alone, so writeSave still writes the earned value.
    maxLevel = std::max(maxLevel, static_cast<unsigned>(LevelCount - 1));
}

void GameProgress::setUpgradeLevel(int n, int level) {
    if (level < 1 || level > TopUpgradeLevel) {
        throw std::out_of_range("[MainClass] : setUpgradeLevel : Wrong level.");
    }
    // The level is checked above, and upgrade(n) throws on a bad number before anything is
    // assigned, so a refused call changes nothing.
    upgrade(n) = level;
    // Levels count from 1 and the tables from 0: level 3 reads entry 2.
    const auto i = static_cast<std::size_t>(level - 1);
    switch (n) {
        case 1:
            increaseRateKoef = UpgradeValues1.at(i);
            break;
        case 2:
            unitSpeedKoef = UpgradeValues2.at(i);
            break;
        case 3:
            moneyKoef = UpgradeValues3.at(i);
            break;
        case 4:
            addMaxWarriorAmount = UpgradeValues4.at(i);
            break;
        case 5:
            addExpKoef = UpgradeValues5.at(i);
            // Must follow the assignment, as it scales by the coefficient just set.
            applyExpKoef();
            break;
        case 6:
            reinfAmount = UpgradeValues6.at(i);
            break;
        case 7:
            bombDamage = UpgradeValues7.at(i);
            break;
        case 8:
            addPopulation = UpgradeValues8.at(i);
            break;
        case 9:
            bonusTimeKoef = UpgradeValues91.at(i);
            bonusMoneyKoef = UpgradeValues92.at(i);
            break;
        default:
            break;
    }
}

void GameProgress::applyExpKoef() {
    // Scales from the constant base table, not the current values, so repeated calls do not
    // compound: a base of 100 at a factor of 1.5 gives 150 however often this runs.
    for (std::size_t i = 0; i < experienceTable.size(); ++i)
        experienceTable[i] = ExperienceTable[i] * addExpKoef;
}

void GameProgress::recordProgress() {
    // Copies both fields as they stand, so `maxLevel` must be raised before the call.
    savedProgress = SavedProgress{maxLevel, selectedLevel};
}

void GameProgress::writeSave(Store& so) const {
    // These two come from savedProgress, the rest from the live fields. With 3 levels recorded and
    // then openLevels, `maxLevel` is 24 but 3 is written.
    so.set("maxLevel", savedProgress.maxLevel);
    so.set("selectedLevel", savedProgress.selectedLevel);
    so.set("currentExp", currentExp);
    so.set("upgrade1", upgrade1);
    so.set("upgrade2", upgrade2);
    so.set("upgrade3", upgrade3);
    so.set("upgrade4", upgrade4);
    so.set("upgrade5", upgrade5);
    so.set("upgrade6", upgrade6);
    so.set("upgrade7", upgrade7);
    so.set("upgrade8", upgrade8);
    so.set("upgrade9", upgrade9);
    // The coefficients are stored beside the levels they follow from. The prices and the scaled
    // experience table are not, so after a load applyExpKoef has to rebuild the table from the
    // restored `addExpKoef`.
    so.set("increaseRateKoef", increaseRateKoef);
    so.set("unitSpeedKoef", unitSpeedKoef);
    so.set("moneyKoef", moneyKoef);
    so.set("addMaxWarriorAmount", addMaxWarriorAmount);
    so.set("addExpKoef", addExpKoef);
    so.set("reinfAmount", reinfAmount);
    so.set("bombDamage", bombDamage);
    so.set("addPopulation", addPopulation);
    so.set("bonusTimeKoef", bonusTimeKoef);
    so.set("bonusMoneyKoef", bonusMoneyKoef);
}

}  // namespace kelvorn
