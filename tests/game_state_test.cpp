// The shell's game state: what a new game is, what restore accepts from the save store, and
// exactly which keys the save writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/services.h"
#include "shell/main_class.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

// A store that answers exactly what it was given (not-finite numbers included, which a real
// store filters out), so that restore's own checks show, and that records every write in order.
class RecordingStore final : public Store {
public:
    // An absent key gives nullopt, so it stays distinct from a stored 0.
    std::optional<double> get(std::string_view key) const override {
        const auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(std::string_view key, double value) override {
        values.insert_or_assign(std::string(key), value);
        writes.emplace_back(key);
    }
    void clear() override {
        values.clear();
        ++clears;
    }
    bool commit() override {
        ++commits;
        return true;
    }

    // The transparent std::less<> lets get() look up a string_view key without building a
    // std::string first.
    std::map<std::string, double, std::less<>> values;
    // One entry for each set(), repeats included: this keeps the order, which the sorted map
    // loses. clear() leaves it alone, so a test that compares two saves empties it in between.
    std::vector<std::string> writes;
    int clears = 0;
    int commits = 0;
};

class RecordingStoreProvider final : public StoreProvider {
public:
    // Every name gets the same store, while `opened` grows with each call, so a test can tell a
    // second open from reuse of the store already held.
    std::shared_ptr<Store> open(std::string_view name) override {
        opened.emplace_back(name);
        return store;
    }
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::vector<std::string> opened;
};

// Every field at its new-game value.
void expectNewGame(const MainClass& m) {
    EXPECT_EQ(m.selectedLevel, 0u);
    EXPECT_EQ(m.maxLevel, 0u);
    EXPECT_EQ(m.currentExp, 0.0);
    const int levels[] = {m.upgrade1, m.upgrade2, m.upgrade3, m.upgrade4, m.upgrade5,
                          m.upgrade6, m.upgrade7, m.upgrade8, m.upgrade9};
    for (int n = 0; n < 9; ++n) EXPECT_EQ(levels[n], 1) << "upgrade" << n + 1;
    EXPECT_EQ(m.increaseRateKoef, 1.0);
    EXPECT_EQ(m.unitSpeedKoef, 1.0);
    EXPECT_EQ(m.moneyKoef, 10.0);
    EXPECT_EQ(m.addMaxWarriorAmount, 0.0);
    EXPECT_EQ(m.addExpKoef, 1.0);
    EXPECT_EQ(m.reinfAmount, 5.0);
    EXPECT_EQ(m.bombDamage, 5.0);
    EXPECT_EQ(m.addPopulation, 3.0);
    EXPECT_EQ(m.bonusTimeKoef, 1.0);
    EXPECT_EQ(m.bonusMoneyKoef, 1.0);
    EXPECT_EQ(m.costUpg(1), UpgradePrices1);
    EXPECT_EQ(m.costUpg(9), UpgradePrices9);
    EXPECT_EQ(m.experienceTable, ExperienceTable);
}

// A game well under way: every field away from its new-game value, each coefficient matching
// its upgrade's level. Key order as in StoreKeys.
const std::vector<std::pair<std::string, double>> FullSave{
    {"maxLevel", 25},          {"selectedLevel", 24},
    {"currentExp", 1234.0625}, {"upgrade1", 2},
    {"upgrade2", 3},           {"upgrade3", 4},
    {"upgrade4", 5},           {"upgrade5", 6},
    {"upgrade6", 2},           {"upgrade7", 3},
    {"upgrade8", 4},           {"upgrade9", 6},
    {"increaseRateKoef", 1.1}, {"unitSpeedKoef", 1.1},
    {"moneyKoef", 40},         {"addMaxWarriorAmount", 4},
    {"addExpKoef", 1.45},      {"reinfAmount", 6},
    {"bombDamage", 7},         {"addPopulation", 6},
    {"bonusTimeKoef", 0.75},   {"bonusMoneyKoef", 0.75}};

void expectFullSave(MainClass& m) {
    EXPECT_EQ(m.maxLevel, 25u);
    EXPECT_EQ(m.selectedLevel, 24u);
    // A key that is neither an upgrade nor a coefficient passes both branches unchecked, which is
    // why the two level fields are compared by hand above.
    for (const auto& [key, value] : FullSave) {
        if (key.starts_with("upgrade")) {
            // key[7] is the character after the seven letters of "upgrade": "upgrade4" gives '4' -
            // '0' = 4. One digit is enough for upgrades 1 to 9.
            EXPECT_EQ(m.upgrade(key[7] - '0'), value) << key;
        } else if (const double* field = m.coefficient(key)) {
            // Compared without tolerance: restore has to hand back the very double that was
            // stored.
            EXPECT_EQ(*field, value) << key;
        }
    }
}

class GameState : public ::testing::Test {
protected:
    // Members are built in the order declared. `services` is made from those above it and `shell`
    // from `services`, so moving either one up would use objects not yet constructed.
    Log log{false};
    RecordingSound sound;
    Runtime runtime;
    RecordingStoreProvider stores;
    RecordingTracker tracker;
    SeededRandom random{1};
    Services services{runtime, sound, stores, tracker, random, log};
    std::shared_ptr<MainClass> shell = std::make_shared<MainClass>(services);
    // The very store the shell gets when it opens one, so a test can fill it before restore() and
    // look into it after a save.
    RecordingStore& so = *stores.store;

    void putFullSave() {
        // Goes straight into the map instead of through set(), so `writes` holds only what the
        // shell wrote.
        for (const auto& [key, value] : FullSave) so.values[key] = value;
    }
    std::vector<std::string> warnings() const {
        std::vector<std::string> out;
        for (const auto& l : log.lines()) {
            if (l.starts_with("warning: ")) out.push_back(l);
        }
        return out;
    }
};

TEST_F(GameState, AnEmptyStoreRestoresANewGame) {
    shell->currentExp = 50;  // whatever came before restore does not survive it
    shell->upgrade4 = 3;
    shell->restore();
    expectNewGame(*shell);
    // Comparing the whole vector also demands that the store was opened exactly once.
    EXPECT_EQ(stores.opened, std::vector<std::string>{"kelvornstore"});
    EXPECT_TRUE(warnings().empty());
}

TEST_F(GameState, AFullStoreRestoresEveryField) {
    putFullSave();
    shell->restore();
    expectFullSave(*shell);
    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(so.writes.empty());  // restore only reads
}

TEST_F(GameState, TheSaveWritesEveryKeyInOrderAndSaveGameCommitsIt) {
    putFullSave();
    shell->restore();
    // With the map emptied, whatever it holds next came from writeSave(). The size check below
    // then shows that nothing beyond the 22 keys of FullSave was written.
    so.values.clear();

    shell->writeSave(so);
    const std::vector<std::string> allKeys(MainClass::StoreKeys.begin(),
                                           MainClass::StoreKeys.end());
    EXPECT_EQ(so.writes, allKeys);
    // writeSave() only sets values and leaves the commit to its caller; saveGame() does both.
    EXPECT_EQ(so.commits, 0);
    // It wrote the full save back as it was read.
    for (const auto& [key, value] : FullSave) EXPECT_EQ(so.values.at(key), value) << key;
    EXPECT_EQ(so.values.size(), FullSave.size());

    // The record keeps growing, so without this the next comparison would see the keys of both
    // saves.
    so.writes.clear();
    EXPECT_TRUE(shell->saveGame());
    EXPECT_EQ(so.writes, allKeys);
    EXPECT_EQ(so.commits, 1);
    EXPECT_EQ(stores.opened, std::vector<std::string>{"kelvornstore"}) << "one store object";
}

// The progress pair in the store moves only with a frontier win: opening every level, which
// lasts for the run, is never saved, however many saves come after it.
TEST_F(GameState, TheSavedProgressFollowsFrontierWinsOnly) {
    so.values = {{"maxLevel", 3}, {"selectedLevel", 2}};
    shell->restore();
    // This raises maxLevel in memory only. The save below still writes the restored pair, 3 and 2,
    // although the live selectedLevel is 7, while the experience is written as it stands, 40.
    shell->openLevels();
    shell->selectedLevel = 7;
    shell->currentExp = 40;
    ASSERT_TRUE(shell->saveGame());
    EXPECT_EQ(so.values.at("maxLevel"), 3);
    EXPECT_EQ(so.values.at("selectedLevel"), 2);
    EXPECT_EQ(so.values.at("currentExp"), 40);

    shell->selectedLevel = 24;  // the frontier now, all levels being open
    shell->maxLevel = 25;
    // Takes the live pair, 25 and 24, as the progress that later saves write. Changing the two
    // fields alone does not reach the store, as the first half of the test shows.
    shell->recordProgress();
    ASSERT_TRUE(shell->saveGame());
    EXPECT_EQ(so.values.at("maxLevel"), 25);
    EXPECT_EQ(so.values.at("selectedLevel"), 24);

    shell->clearSo();
    // The saved progress has to be reset along with the store, or the next save would put 25 back
    // into an erased one.
    EXPECT_EQ(shell->savedProgress.maxLevel, 0u);
    ASSERT_TRUE(shell->saveGame());
    EXPECT_EQ(so.values.at("maxLevel"), 0);
}

TEST_F(GameState, ASaveThroughTheSqliteStoreRestoresInTheNextRun) {
    testing::TempDir tmp;
    putFullSave();
    shell->restore();
    {
        // The block closes this provider and its store before the file is opened again, so the
        // values read below come from disk and not from an object still in memory.
        Log diskLog{false};
        SqliteStoreProvider disk(tmp.path(), diskLog);
        auto file = disk.open(MainClass::StoreName);
        shell->writeSave(*file);
        // Needed because writeSave() does not commit by itself.
        ASSERT_TRUE(file->commit());
    }
    // The fixture lets go of its shell before the second one is built, as one run ends before the
    // next begins.
    shell.reset();
    Log diskLog{false};
    SqliteStoreProvider disk(tmp.path(), diskLog);
    Services next{runtime, sound, disk, tracker, random, log};
    auto again = std::make_shared<MainClass>(next);
    again->restore();
    expectFullSave(*again);
    // This reads the fixture's log, which `next` shares. Anything the disk provider reports goes
    // to diskLog and is not counted here.
    EXPECT_TRUE(warnings().empty());
}

TEST_F(GameState, ClearSoErasesTheSaveAndStartsANewGame) {
    putFullSave();
    shell->restore();
    shell->clearSo();
    EXPECT_TRUE(so.values.empty());
    EXPECT_EQ(so.clears, 1);
    // clearSo() commits the erasure itself; no saveGame() has to follow.
    EXPECT_EQ(so.commits, 1);
    expectNewGame(*shell);
    // Restoring again shows that the store is empty too, and not just that the fields in memory
    // were reset.
    shell->restore();
    expectNewGame(*shell);
}

TEST_F(GameState, OpenLevelsOpensAllLevelsWithoutSaving) {
    shell->maxLevel = 3;
    shell->openLevels();
    // openLevels() raises maxLevel but does not lower it: 3 becomes 24, while 25 below stays 25.
    EXPECT_EQ(shell->maxLevel, 24u);
    shell->maxLevel = 25;  // the whole campaign won already
    shell->openLevels();
    EXPECT_EQ(shell->maxLevel, 25u);
    EXPECT_TRUE(so.writes.empty());
    EXPECT_EQ(so.commits, 0);
}

TEST_F(GameState, FieldsByNumberAndByKey) {
    // upgrade() counts from 1 and returns a reference to the field, so it can be assigned through;
    // 0 and 10 lie just outside the range and throw.
    shell->upgrade(5) = 4;
    EXPECT_EQ(shell->upgrade5, 4);
    // Equal addresses show that the accessor gives the field itself, not a copy.
    EXPECT_EQ(&shell->costUpg(7), &shell->costUpg7);
    EXPECT_THROW(shell->upgrade(0), std::out_of_range);
    EXPECT_THROW(shell->upgrade(10), std::out_of_range);
    EXPECT_THROW(shell->costUpg(10), std::out_of_range);

    EXPECT_EQ(shell->coefficient("currentExp"), &shell->currentExp);
    EXPECT_EQ(shell->coefficient("increaseRateKoef"), &shell->increaseRateKoef);
    EXPECT_EQ(shell->coefficient("bonusMoneyKoef"), &shell->bonusMoneyKoef);
    int coefficients = 0;
    for (const std::string_view key : MainClass::StoreKeys) {
        if (shell->coefficient(key) != nullptr) ++coefficients;
    }
    EXPECT_EQ(coefficients, 11);  // the ten coefficients and the experience
    EXPECT_EQ(shell->coefficient("upgrade1"), nullptr);
    EXPECT_EQ(shell->coefficient("maxLevel"), nullptr);
    // Keys are matched by case: "moneyKoef" is the field's key, and this spelling finds nothing.
    EXPECT_EQ(shell->coefficient("moneykoef"), nullptr);
}

// --- values restore refuses
// -----------------------------------------------------------------------

struct BadValue {
    // Becomes the last part of the test's name, so it must be unique among the rows and made of
    // characters that GoogleTest allows there.
    const char* name;
    // Must also be a key of NewGameValues, whose at() throws for one it lacks.
    const char* key;
    double value;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const BadValue& c, std::ostream* os) {
    *os << c.name;
}

class GameStateBadValue : public GameState, public ::testing::WithParamInterface<BadValue> {};

// Any saved field by its key.
double fieldValue(MainClass& m, std::string_view key) {
    if (key == "maxLevel") return m.maxLevel;
    if (key == "selectedLevel") return m.selectedLevel;
    if (key.starts_with("upgrade")) return m.upgrade(key[7] - '0');
    // The key has to be one that coefficient() knows, since a null result would be dereferenced
    // here.
    return *m.coefficient(key);
}

const std::map<std::string, double, std::less<>> NewGameValues{
    {"maxLevel", 0},      {"selectedLevel", 0}, {"currentExp", 0},    {"upgrade1", 1},
    {"upgrade2", 1},      {"upgrade3", 1},      {"moneyKoef", 10},    {"addMaxWarriorAmount", 0},
    {"unitSpeedKoef", 1}, {"bonusTimeKoef", 1}, {"bonusMoneyKoef", 1}};

TEST_P(GameStateBadValue, IsIgnoredWithAWarningNamingTheKey) {
    const BadValue& c = GetParam();
    // Good values beside the bad one are taken all the same.
    const std::map<std::string, double> good{
        {"upgrade2", 3}, {"unitSpeedKoef", 1.1}, {"selectedLevel", 2}};
    for (const auto& [key, value] : good) so.values[key] = value;
    // Set after the good values so that it replaces one with the same key. In the row for
    // "upgrade2", 2.5 overwrites 3, and the field must end at its new-game value, 1.
    so.values[c.key] = c.value;
    shell->restore();

    EXPECT_EQ(fieldValue(*shell, c.key), NewGameValues.at(c.key));
    // Each field is judged on its own: a refused maxLevel falls back to 0, yet the selectedLevel
    // of 2 beside it is still taken.
    for (const auto& [key, value] : good) {
        if (key != c.key) {
            EXPECT_EQ(fieldValue(*shell, key), value) << key;
        }
    }
    const auto w = warnings();
    // ASSERT ends the test on a mismatch, so w[0] below is not read from an empty vector.
    ASSERT_EQ(w.size(), 1u);
    EXPECT_NE(w[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << w[0];
}

// Every ordered comparison with NaN is false, so a check that only asks whether a value is too low
// or too high would let it through.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// Several rows sit just past a limit: FullSave restores a maxLevel of 25 and a selectedLevel of
// 24, and here 26 and 25 are refused. The two bonus tables fall from 1 as the level rises, so
// their start is the upper limit: 1.05 is too high and 0.5 too low.
INSTANTIATE_TEST_SUITE_P(
    GameState, GameStateBadValue,
    ::testing::Values(BadValue{"UpgradePastTheTop", "upgrade3", 99},
                      BadValue{"UpgradeZero", "upgrade1", 0},
                      BadValue{"UpgradeBetweenLevels", "upgrade2", 2.5},
                      BadValue{"NegativeExperience", "currentExp", -1},
                      BadValue{"ExperienceNoCampaignPays", "currentExp", 1e12},
                      BadValue{"ExperienceNotANumber", "currentExp", NaN},
                      BadValue{"MaxLevelPastTheLast", "maxLevel", 26},
                      BadValue{"MaxLevelNegative", "maxLevel", -1},
                      BadValue{"MaxLevelInfinite", "maxLevel", Inf},
                      BadValue{"SelectedLevelBetweenLevels", "selectedLevel", 2.5},
                      BadValue{"SelectedLevelPastTheLast", "selectedLevel", 25},
                      BadValue{"CoefficientAboveItsTable", "moneyKoef", 61},
                      BadValue{"CoefficientBelowItsTable", "addMaxWarriorAmount", -1},
                      BadValue{"FallingTableBelowItsEnd", "bonusTimeKoef", 0.5},
                      BadValue{"FallingTableAboveItsStart", "bonusMoneyKoef", 1.05},
                      BadValue{"CoefficientNotANumber", "unitSpeedKoef", NaN}),
    [](const ::testing::TestParamInfo<BadValue>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn

namespace kelvorn {
namespace {

// Buying (or setting) an upgrade level puts every coefficient it controls in force at once.
TEST_F(GameState, AnUpgradeLevelSetsItsCoefficients) {
    shell->setUpgradeLevel(9, 3);
    EXPECT_EQ(shell->upgrade9, 3);
    // Levels count from 1 and the tables from 0, so level 3 reads index 2. This one upgrade drives
    // two coefficients, each with its own table.
    EXPECT_DOUBLE_EQ(shell->bonusTimeKoef, UpgradeValues91[2]);
    EXPECT_DOUBLE_EQ(shell->bonusMoneyKoef, UpgradeValues92[2]);

    shell->setUpgradeLevel(5, 6);
    EXPECT_DOUBLE_EQ(shell->addExpKoef, 1.45);
    // Upgrade 5 also rescales the shell's own experience table from the constant ExperienceTable,
    // so the two have to change together.
    EXPECT_DOUBLE_EQ(shell->experienceTable[4], ExperienceTable[4] * 1.45);

    EXPECT_THROW(shell->setUpgradeLevel(2, 7), std::out_of_range);
    // The refused call left the level as it was, so a throw does not leave the upgrade half set.
    EXPECT_EQ(shell->upgrade2, 1);
}

}  // namespace
}  // namespace kelvorn
