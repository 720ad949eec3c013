// The shell's game state: the new-game values, the twenty-two save keys, restoring them at start
// and the save that writes them all.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "shell/main_class.h"

namespace kelvorn {

// restore() looks up each of these keys in fieldOf(). A key without a branch there would get an
// empty Field, whose range is 0 to 0 and which has nowhere to put a value.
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
    // At most one of the three pointers is set, and it tells the type; restore() takes a field
    // without `real` for a whole number.
    double* real = nullptr;
    int* integer = nullptr;
    unsigned* whole = nullptr;
    double lo = 0, hi = 0;
};

// The range runs from the smallest to the largest entry wherever they stand, so the table may rise
// or fall from level to level. Values between two entries pass too.
Field coefficientField(double* field, const UpgradeTable& table) {
    const auto [lo, hi] = std::minmax_element(table.begin(), table.end());
    return Field{field, nullptr, nullptr, *lo, *hi};
}

Field fieldOf(MainClass& m, std::string_view key) {
    if (key == "maxLevel") return Field{nullptr, nullptr, &m.maxLevel, 0, LevelCount};
    if (key == "selectedLevel") return Field{nullptr, nullptr, &m.selectedLevel, 0, LevelCount - 1};
    if (key == "currentExp") return Field{&m.currentExp, nullptr, nullptr, 0, MaxExperience};
    // The length test comes first so that key[7] exists. "upgrade7" gives '7' - '0' = 7;
    // "upgrade10" has nine characters and falls through.
    if (key.size() == 8 && key.starts_with("upgrade") && key[7] >= '1' && key[7] <= '9') {
        return Field{nullptr, &m.upgrade(key[7] - '0'), nullptr, 1, TopUpgradeLevel};
    }
    if (key == "increaseRateKoef") return coefficientField(&m.increaseRateKoef, UpgradeValues1);
    if (key == "unitSpeedKoef") return coefficientField(&m.unitSpeedKoef, UpgradeValues2);
    if (key == "moneyKoef") return coefficientField(&m.moneyKoef, UpgradeValues3);
    if (key == "addMaxWarriorAmount")
        return coefficientField(&m.addMaxWarriorAmount, UpgradeValues4);
    if (key == "addExpKoef") return coefficientField(&m.addExpKoef, UpgradeValues5);
    if (key == "reinfAmount") return coefficientField(&m.reinfAmount, UpgradeValues6);
    if (key == "bombDamage") return coefficientField(&m.bombDamage, UpgradeValues7);
    if (key == "addPopulation") return coefficientField(&m.addPopulation, UpgradeValues8);
    if (key == "bonusTimeKoef") return coefficientField(&m.bonusTimeKoef, UpgradeValues91);
    if (key == "bonusMoneyKoef") return coefficientField(&m.bonusMoneyKoef, UpgradeValues92);
    return Field{};
}

double valueOf(const Field& f) {
    if (f.real) return *f.real;
    if (f.integer) return *f.integer;
    if (f.whole) return *f.whole;
    return 0;
}

// Seventeen significant digits tell any two doubles apart, and the longest result still fits the
// buffer.
std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

double* MainClass::coefficient(std::string_view key) {
    // The real-valued fields only; the level and upgrade fields are integers.
    return fieldOf(*this, key).real;
}

// The reset must come first: accepted values are written over the new-game ones, and a refused key
// leaves its own in place. Keys are judged one by one, so a bad entry does not cost the rest.
void MainClass::restore() {
    resetToNewGame();
    store_ = services().stores.open(StoreName);
    const std::shared_ptr<Store>& so = store_;
    for (const std::string_view key : StoreKeys) {
        const std::optional<double> stored = so->get(key);
        if (!stored) continue;  // absent: the new-game value stands
        const double v = *stored;
        const Field f = fieldOf(*this, key);
        // The finite test matters for real fields, since NaN compares false with both bounds and
        // would pass. An upgrade of 2.5 is in range but refused, because its floor is 2.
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
        // Both casts rely on the range check above: converting a double that the target type
        // cannot hold is undefined.
        if (f.integer) *f.integer = static_cast<int>(v);
        if (f.whole) *f.whole = static_cast<unsigned>(v);
    }
    savedProgress = SavedProgress{maxLevel, selectedLevel};
    applyExpKoef();
}

// The first call opens the store and loads the records, logging each dropped entry; later calls
// return the same store.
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

// The store is fetched first because that loads the earlier records, against which the win is
// judged. When recordWin() returns false, nothing is written or committed.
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

// The result is that of the commit, so false means the save did not go through.
bool MainClass::saveGame() {
    const std::shared_ptr<Store> so = openStore();
    writeSave(*so);
    return so->commit();
}

// Opens the store on first use, so saving and clearing also work before restore() has run.
std::shared_ptr<Store> MainClass::openStore() {
    if (!store_) store_ = services().stores.open(StoreName);
    return store_;
}

}  // namespace kelvorn
