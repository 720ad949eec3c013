// The game state's plain half: upgrades by number, the new-game values, the upgrade levels and
// the coefficients they set, and the save's twenty-two keys.
#include "rules/game_progress.h"

#include <cstddef>
#include <stdexcept>

namespace kelvorn {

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

void GameProgress::resetToNewGame() {
    selectedLevel = 0;
    maxLevel = 0;
    currentExp = 0;
    for (int n = 1; n <= 9; ++n) upgrade(n) = 1;
    costUpg1 = costUpgTable1;
    costUpg2 = costUpgTable2;
    costUpg3 = costUpgTable3;
    costUpg4 = costUpgTable4;
    costUpg5 = costUpgTable5;
    costUpg6 = costUpgTable6;
    costUpg7 = costUpgTable7;
    costUpg8 = costUpgTable8;
    costUpg9 = costUpgTable9;
    increaseRateKoef = valUpg1[0];
    unitSpeedKoef = valUpg2[0];
    moneyKoef = valUpg3[0];
    addMaxWarriorAmount = valUpg4[0];
    addExpKoef = valUpg5[0];
    reinfAmount = valUpg6[0];
    bombDamage = valUpg7[0];
    addPopulation = valUpg8[0];
    bonusTimeKoef = valUpg91[0];
    bonusMoneyKoef = valUpg92[0];
    arrayExps = arrayExpsTable;
    savedProgress = SavedProgress{};
}

void GameProgress::openLevels() {
    maxLevel = std::max(maxLevel, static_cast<unsigned>(LevelCount - 1));
}

void GameProgress::setUpgradeLevel(int n, int level) {
    if (level < 1 || level > TopUpgradeLevel) {
        throw std::out_of_range("[MainClass] : setUpgradeLevel : Wrong level.");
    }
    upgrade(n) = level;
    const auto i = static_cast<std::size_t>(level - 1);
    switch (n) {
        case 1:
            increaseRateKoef = valUpg1.at(i);
            break;
        case 2:
            unitSpeedKoef = valUpg2.at(i);
            break;
        case 3:
            moneyKoef = valUpg3.at(i);
            break;
        case 4:
            addMaxWarriorAmount = valUpg4.at(i);
            break;
        case 5:
            addExpKoef = valUpg5.at(i);
            applyExpKoef();
            break;
        case 6:
            reinfAmount = valUpg6.at(i);
            break;
        case 7:
            bombDamage = valUpg7.at(i);
            break;
        case 8:
            addPopulation = valUpg8.at(i);
            break;
        case 9:
            bonusTimeKoef = valUpg91.at(i);
            bonusMoneyKoef = valUpg92.at(i);
            break;
        default:
            break;
    }
}

void GameProgress::applyExpKoef() {
    for (std::size_t i = 0; i < arrayExps.size(); ++i)
        arrayExps[i] = arrayExpsTable[i] * addExpKoef;
}

void GameProgress::recordProgress() {
    savedProgress = SavedProgress{maxLevel, selectedLevel};
}

void GameProgress::writeSave(Store& so) const {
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
