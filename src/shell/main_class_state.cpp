// The shell's game state: the new-game values, the twenty-two save keys, restoring them at start
// and the save that writes them all.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "shell/main_class.h"

namespace kelvorn {

const std::array<std::string_view, 22> MainClass::StoreKeys{
    "maxLevel",         "selectedLevel", "currentExp", "upgrade1",
    "upgrade2",         "upgrade3",      "upgrade4",   "upgrade5",
    "upgrade6",         "upgrade7",      "upgrade8",   "upgrade9",
    "increaseRateKoef", "unitSpeedKoef", "moneyKoef",  "addMaxWarriorAmount",
    "addExpKoef",       "reinfAmount",   "bombDamage", "addPopulation",
    "bonusTimeKoef",    "bonusMoneyKoef"};

namespace {

// The most experience a save may hold: far beyond what the whole campaign pays, so a larger
// number can only come from a damaged file.
constexpr double MaxExperience = 1e9;

// One saved field: where it lives, and which stored values it accepts.
struct Field {
    double* real = nullptr;
    int* integer = nullptr;
    unsigned* whole = nullptr;
    double lo = 0, hi = 0;
};

Field coefficientField(double* field, const UpgradeTable& table) {
    const auto [lo, hi] = std::minmax_element(table.begin(), table.end());
    return Field{field, nullptr, nullptr, *lo, *hi};
}

Field fieldOf(MainClass& m, std::string_view key) {
    if (key == "maxLevel") return Field{nullptr, nullptr, &m.maxLevel, 0, LevelCount};
    if (key == "selectedLevel") return Field{nullptr, nullptr, &m.selectedLevel, 0, LevelCount - 1};
    if (key == "currentExp") return Field{&m.currentExp, nullptr, nullptr, 0, MaxExperience};
    if (key.size() == 8 && key.starts_with("upgrade") && key[7] >= '1' && key[7] <= '9') {
        return Field{nullptr, &m.upgrade(key[7] - '0'), nullptr, 1, TopUpgradeLevel};
    }
    if (key == "increaseRateKoef") return coefficientField(&m.increaseRateKoef, valUpg1);
    if (key == "unitSpeedKoef") return coefficientField(&m.unitSpeedKoef, valUpg2);
    if (key == "moneyKoef") return coefficientField(&m.moneyKoef, valUpg3);
    if (key == "addMaxWarriorAmount") return coefficientField(&m.addMaxWarriorAmount, valUpg4);
    if (key == "addExpKoef") return coefficientField(&m.addExpKoef, valUpg5);
    if (key == "reinfAmount") return coefficientField(&m.reinfAmount, valUpg6);
    if (key == "bombDamage") return coefficientField(&m.bombDamage, valUpg7);
    if (key == "addPopulation") return coefficientField(&m.addPopulation, valUpg8);
    if (key == "bonusTimeKoef") return coefficientField(&m.bonusTimeKoef, valUpg91);
    if (key == "bonusMoneyKoef") return coefficientField(&m.bonusMoneyKoef, valUpg92);
    return Field{};
}

double valueOf(const Field& f) {
    if (f.real) return *f.real;
    if (f.integer) return *f.integer;
    if (f.whole) return *f.whole;
    return 0;
}

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

int& MainClass::upgrade(int n) {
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

const UpgradeTable& MainClass::costUpg(int n) const {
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

double* MainClass::coefficient(std::string_view key) {
    // The real-valued fields only; the level and upgrade fields are integers.
    return fieldOf(*this, key).real;
}

void MainClass::resetToNewGame() {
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

void MainClass::restore() {
    resetToNewGame();
    store_ = services().stores.open(StoreName);
    const std::shared_ptr<Store>& so = store_;
    for (const std::string_view key : StoreKeys) {
        const std::optional<double> stored = so->get(key);
        if (!stored) continue;  // absent: the new-game value stands
        const double v = *stored;
        const Field f = fieldOf(*this, key);
        const bool integral = f.real == nullptr;
        // A damaged or hand-edited save may hold anything: take only values the game can reach.
        if (!std::isfinite(v) || v < f.lo || v > f.hi || (integral && v != std::floor(v))) {
            services().log.warn("save store: ignoring \"" + std::string(key) + "\" = " + number(v) +
                                " (expected " + (integral ? "a whole number " : "") + "from " +
                                number(f.lo) + " to " + number(f.hi) + "); keeping " +
                                number(valueOf(f)));
            continue;
        }
        if (f.real) *f.real = v;
        if (f.integer) *f.integer = static_cast<int>(v);
        if (f.whole) *f.whole = static_cast<unsigned>(v);
    }
    savedProgress = SavedProgress{maxLevel, selectedLevel};
    applyExpKoef();
}

Store& MainClass::recordsStore() {
    if (!recordsStore_) {
        recordsStore_ = services().stores.open(LevelRecords::StoreName);
        for (const std::string& dropped : records_.load(*recordsStore_)) {
            services().log.warn("records store: ignoring " + dropped);
        }
    }
    return *recordsStore_;
}

const LevelRecords& MainClass::records() {
    recordsStore();
    return records_;
}

void MainClass::recordWin(unsigned level, std::uint64_t frames) {
    Store& store = recordsStore();
    if (!records_.recordWin(level, frames)) return;
    records_.write(store);
    store.commit();
}

void MainClass::clearSo() {
    const std::shared_ptr<Store> so = openStore();
    so->clear();
    so->commit();
    resetToNewGame();
}

void MainClass::openLevels() {
    maxLevel = std::max(maxLevel, static_cast<unsigned>(LevelCount - 1));
}

void MainClass::setUpgradeLevel(int n, int level) {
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

void MainClass::applyExpKoef() {
    for (std::size_t i = 0; i < arrayExps.size(); ++i)
        arrayExps[i] = arrayExpsTable[i] * addExpKoef;
}

void MainClass::recordProgress() {
    savedProgress = SavedProgress{maxLevel, selectedLevel};
}

void MainClass::writeSave(Store& so) const {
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

bool MainClass::saveGame() {
    const std::shared_ptr<Store> so = openStore();
    writeSave(*so);
    return so->commit();
}

std::shared_ptr<Store> MainClass::openStore() {
    if (!store_) store_ = services().stores.open(StoreName);
    return store_;
}

}  // namespace kelvorn
