// The records: each won level's best time, kept in a store of its own beside the save store. A
// win keeps the faster time; the level select shows it; the save store keeps exactly its keys;
// and a records store that is damaged in any way costs the records and never the progress.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <string>

#include "battlefield/game_level.h"
#include "console/console.h"
#include "rules/level_records.h"
#include "shell/game.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Checks best times at three depths: LevelRecords by itself, its loading from a MemoryStore, and
// whole games run on a temporary directory. In the disk tests a Session drives a Game through
// console commands, and the SQLite files are read over a separate connection, so the file is
// checked and not just the game's own view of it. Several Sessions on one directory stand for
// successive runs. The damage tests win a level, close that Session, spoil the records file and
// only then open the next one.
TEST(LevelRecords, AWinKeepsTheFasterTime) {
    LevelRecords r(25);
    EXPECT_FALSE(r.bestFrames(5));
    EXPECT_TRUE(r.recordWin(5, 900));
    // Neither a slower time nor an equal one counts as a new record; the result is true only when
    // the stored time changes.
    EXPECT_FALSE(r.recordWin(5, 901));
    EXPECT_FALSE(r.recordWin(5, 900));
    EXPECT_TRUE(r.recordWin(5, 899));
    EXPECT_EQ(r.bestFrames(5), 899u);
    // Zero frames is refused even though it would be faster than 899.
    EXPECT_FALSE(r.recordWin(5, 0));
    EXPECT_FALSE(r.recordWin(25, 100));  // no such level
    EXPECT_FALSE(r.bestFrames(25));
    EXPECT_FALSE(r.bestFrames(6));

    MemoryStore store;
    r.write(store);
    EXPECT_EQ(store.get("bestFrames5"), 899.0);
    // A level without a time gets no key at all, rather than a zero.
    EXPECT_FALSE(store.get("bestFrames6"));
    LevelRecords back(25);
    // load returns the entries it dropped, so an empty result means that everything was accepted.
    EXPECT_TRUE(back.load(store).empty());
    EXPECT_EQ(back.bestFrames(5), 899u);
}

TEST(LevelRecords, TimesReadAsMinutesAndSeconds) {
    EXPECT_EQ(clockText(0), "00:00");
    EXPECT_EQ(clockText(29), "00:00");
    // At 30 frames a second these 1979 frames are 65 whole seconds; the 29 left over are cut off,
    // not rounded up.
    EXPECT_EQ(clockText(30 * 65 + 29), "01:05");
    // 225090 frames are 7503 seconds, or 125 minutes and 3 seconds: minutes run past 59 and do not
    // turn into hours.
    EXPECT_EQ(clockText(30 * 60 * 125 + 30 * 3), "125:03");
}

struct StoredValue {
    const char* name;
    double value;
    bool kept;
};

class StoredRecord : public ::testing::TestWithParam<StoredValue> {};

TEST_P(StoredRecord, OnlyAWholeNumberOfFramesInRangeIsTaken) {
    MemoryStore store;
    store.set("bestFrames3", 1234);
    store.set("bestFrames7", GetParam().value);
    store.set("bestFrames99", 50);  // no such level: never read
    LevelRecords r(25);
    const auto dropped = r.load(store);
    EXPECT_EQ(r.bestFrames(3), 1234u) << "the other records stand";
    if (GetParam().kept) {
        // The conversion is made only for values expected to be kept; for 1e300 or -30 it would be
        // undefined.
        EXPECT_EQ(r.bestFrames(7), static_cast<std::uint64_t>(GetParam().value));
        EXPECT_TRUE(dropped.empty());
    } else {
        EXPECT_FALSE(r.bestFrames(7));
        // Exactly one entry is reported, so the key of the level that does not exist is not
        // counted as dropped.
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_NE(dropped[0].find("bestFrames7"), std::string::npos) << dropped[0];
    }
}

// MaxFrames and MaxFrames + 1 stand on either side of the upper limit, as 1 and 0 do of the lower
// one. 108000 is 30 * 60 * 60, an hour of frames.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredRecord,
    ::testing::Values(StoredValue{"OneFrame", 1, true}, StoredValue{"AnHour", 108000, true},
                      StoredValue{"Longest", static_cast<double>(LevelRecords::MaxFrames), true},
                      StoredValue{"Zero", 0, false}, StoredValue{"Negative", -30, false},
                      StoredValue{"Fraction", 100.5, false},
                      StoredValue{"TooLong", static_cast<double>(LevelRecords::MaxFrames) + 1,
                                  false},
                      StoredValue{"Huge", 1e300, false}),
    [](const ::testing::TestParamInfo<StoredValue>& row) { return std::string(row.param.name); });

// --- on disk ----------------------------------------------------------------------------------

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every row of a store file, read with a connection of the test's own.
std::map<std::string, double> rowsOf(const fs::path& file) {
    // Stays empty when the file is absent, cannot be opened or has no kv table. Opening it
    // read-only also keeps this check from creating the file.
    std::map<std::string, double> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                // SQLite's text pointer is good only until the next step, so the key is copied
                // into the map at once.
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    sqlite3_column_double(stmt, 1);
            }
        }
        // The statement must be finalized before the close, which would otherwise refuse; a null
        // one is accepted.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Returns void because ASSERT_EQ leaves the function with a plain return.
void sql(const fs::path& file, const char* statement) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// One run of the game on a save directory, driven through its console.
class Session {
public:
    explicit Session(const fs::path& dir) : game_(config(dir)), console_(game_) {}

    // A refused command fails the test but lets it go on; a reply that does not parse comes back
    // as an empty object.
    Json run(const std::string& line) {
        const auto reply = Json::parse(console_.execute(line));
        EXPECT_TRUE(reply && reply->get("ok") && reply->get("ok")->asBool()) << line;
        return reply ? *reply : Json::object();
    }
    Game& game() { return game_; }
    // The path must name an existing clip, because the result is dereferenced at once.
    Clip& part(const std::string& path) { return *console_.resolvePath(path); }

    // Wins level 5 after `frames` frames of play: every rival base is handed to the player, and
    // the win test ends the level once at most one rival unit is left on the march. Returns the
    // frames the win took (0 when it did not come).
    std::uint64_t winLevel5After(std::uint64_t frames) {
        run("set selectedLevel 5");
        run("goto game");
        GameLevel* battle = shownBattle(*game_.main);
        if (battle == nullptr) return 0;
        // The fixed limit ends the loop if the frame count stops short of the goal, for instance
        // because the battle is already over.
        for (int i = 0; i < 100'000 && battle->stats().frames() < frames; ++i) game_.tick();
        // The bases change hands only after the wait, so a win takes more than `frames` frames;
        // the tests rely on this to make slower and faster wins.
        for (const char* base : {"base4", "base6", "base7", "base9"}) {
            run(std::string("set base.") + base + ".owner us");
        }
        for (int i = 0; i < 3000 && battle->stats().outcome() == BattleStats::Outcome::None; ++i) {
            game_.tick();
        }
        EXPECT_EQ(battle->stats().outcome(), BattleStats::Outcome::Won);
        return battle->stats().outcome() == BattleStats::Outcome::Won ? battle->stats().frames()
                                                                      : 0;
    }
    std::vector<std::string> warnings() {
        std::vector<std::string> out;
        for (const std::string& line : game_.log.lines()) {
            if (line.starts_with("warning: ")) out.push_back(line);
        }
        return out;
    }

private:
    // Static because it runs in the initializer list, before any member exists.
    static GameConfig config(const fs::path& dir) {
        GameConfig c;
        c.seed = 5;
        c.skipIntro = true;
        c.logToStderr = false;
        c.saveDir = dir;
        return c;
    }
    // Declared before console_, which is built on it; members are constructed in this order and
    // destroyed in reverse.
    Game game_;
    Console console_;
};

class RecordsOnDisk : public ::testing::Test {
protected:
    // Must stay first: the paths below are initialized from it in declaration order.
    TempDir tmp;
    fs::path dir = tmp.path() / "kelvorn";
    fs::path saveFile = dir / "kelvornstore.db";
    fs::path recordsFile = dir / "kelvornrecords.db";

    // A campaign that has won level 5 (and so reached level 6); the frames the win took.
    std::uint64_t wonLevel5Before() {
        // The Session ends with this function, so callers find the files as a finished run leaves
        // them.
        Session s(dir);
        s.run("set maxLevel 5");
        return s.winLevel5After(299);
    }
};

TEST_F(RecordsOnDisk, AWinIsKeptBesideTheSaveWhichKeepsExactlyItsKeys) {
    const std::uint64_t first = wonLevel5Before();
    ASSERT_GT(first, 299u);
    EXPECT_EQ(rowsOf(recordsFile),
              (std::map<std::string, double>{{"bestFrames5", static_cast<double>(first)}}));
    const auto save = rowsOf(saveFile);
    // The count and the membership test work together: no foreign key was added, and the number of
    // keys is exact.
    EXPECT_EQ(save.size(), 22u);
    for (const auto& [key, value] : save) {
        EXPECT_NE(std::find(MainClass::StoreKeys.begin(), MainClass::StoreKeys.end(), key),
                  MainClass::StoreKeys.end())
            << key;
    }
    EXPECT_EQ(save.at("maxLevel"), 6);

    Session again(dir);
    again.run("goto sl");
    // The clips on the level select are numbered one above the level index, so lvl6 shows the time
    // of level 5.
    Clip& best = again.part("lvl6.bestTime");
    EXPECT_TRUE(best.visible);
    EXPECT_EQ(*best.text, clockText(first));
    EXPECT_FALSE(again.part("lvl5.bestTime").visible) << "won, but before records were kept";
    EXPECT_FALSE(again.part("lvl7.bestTime").visible) << "not won yet";

    // A slower win keeps the record; a faster one takes its place.
    EXPECT_GT(again.winLevel5After(first + 200), first);
    EXPECT_EQ(rowsOf(recordsFile).at("bestFrames5"), first);
    const std::uint64_t faster = again.winLevel5After(59);
    ASSERT_GT(faster, 59u);
    // Makes sure the second win really was faster; otherwise the check on the stored value would
    // prove nothing.
    ASSERT_LT(faster, first);
    EXPECT_EQ(rowsOf(recordsFile).at("bestFrames5"), faster);
    again.run("goto sl");
    EXPECT_EQ(*again.part("lvl6.bestTime").text, clockText(faster));
    EXPECT_EQ(rowsOf(saveFile).size(), 22u);
}

TEST_F(RecordsOnDisk, ALossOrALevelLeftKeepsNoTime) {
    Session s(dir);
    s.run("set maxLevel 5");
    s.run("set selectedLevel 5");
    s.run("goto game");
    s.game().tick(100);
    s.run("goto sl");  // left
    s.run("goto game");
    s.game().tick(40);
    // The reverse of winLevel5After: bases go to a rival, so this battle ends without a win.
    for (const char* base : {"base1", "base2", "base8"}) {
        s.run(std::string("set base.") + base + ".owner enemy1");
    }
    s.game().tick(5);  // lost
    EXPECT_FALSE(s.game().main->records().bestFrames(5));
    // Holds whether the records file was never made or has no rows.
    EXPECT_TRUE(rowsOf(recordsFile).empty());
}

// How a records store is damaged.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
    bool told;  // the game warns about it (an empty file is an empty store, and says nothing)
};

void junk(const fs::path& file) {
    // Plain text without SQLite's header, so the file is not a database at all.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
}
void truncated(const fs::path& file) {
    // The bytes are read before the file is opened for writing, since trunc empties it. The third
    // that is kept still starts like a database, unlike junk.
    const std::string bytes = readAll(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 3);
}
void emptied(const fs::path& file) {
    // Opening with trunc is enough to leave zero bytes, which SQLite takes as an empty database.
    std::ofstream(file, std::ios::binary | std::ios::trunc);
}
void foreignTable(const fs::path& file) {
    // The kv table and its row are left alone, yet the test expects the record to be gone: the
    // extra table costs the whole store.
    sql(file, "CREATE TABLE other (a, b); INSERT INTO other VALUES (1, 2);");
}
void badValues(const fs::path& file) {
    // The database itself stays sound and only values are wrong: one negative, one far too large
    // and one fractional.
    sql(file,
        "UPDATE kv SET value = -3 WHERE key = 'bestFrames5';"
        "INSERT INTO kv VALUES ('bestFrames6', 1e300);"
        "INSERT INTO kv VALUES ('bestFrames7', 12.5);");
}
void aDirectory(const fs::path& file) {
    // The file has to go first to free its name. The inner directory keeps the new one from being
    // empty, so a plain remove would fail on it.
    fs::remove(file);
    fs::create_directories(file / "inside");
}

// Uses WithParamInterface because RecordsOnDisk already derives from Test; TestWithParam would
// bring in a second Test base.
class DamagedRecords : public RecordsOnDisk, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedRecords, CostTheRecordsAndNeverTheProgress) {
    wonLevel5Before();
    ASSERT_TRUE(fs::exists(recordsFile));
    // Both views are kept: the rows show that the progress is the same, the bytes that the file
    // was not even rewritten.
    const std::string saveBefore = readAll(saveFile);
    const auto progressBefore = rowsOf(saveFile);
    GetParam().apply(recordsFile);

    std::uint64_t won = 0;
    {
        Session s(dir);
        EXPECT_EQ(s.game().main->maxLevel, 6u);
        EXPECT_EQ(s.game().main->currentExp, progressBefore.at("currentExp"));
        s.run("goto sl");
        EXPECT_EQ(s.part("lvl6").currentFrame(), 3) << "still won";
        EXPECT_FALSE(s.part("lvl6.bestTime").visible) << "the record is gone";
        EXPECT_EQ(!s.warnings().empty(), GetParam().told) << ::testing::PrintToString(s.warnings());
        // Reading the records touched nothing of the save.
        EXPECT_EQ(readAll(saveFile), saveBefore);
        EXPECT_EQ(rowsOf(saveFile), progressBefore);

        // The game plays on, and the next win is a record again.
        won = s.winLevel5After(400);
        // The first win waited 299 frames and this one waits 400, so an old, faster time that had
        // survived would make this differ.
        EXPECT_EQ(s.game().main->records().bestFrames(5), won);
        EXPECT_EQ(rowsOf(saveFile).size(), 22u);
        EXPECT_EQ(rowsOf(saveFile).at("maxLevel"), 6);
    }
    // In this case the new record is checked only within the running game, so there is nothing for
    // a later Session to find.
    if (std::string_view(GetParam().name) == "ADirectory") return;  // it cannot be written
    Session later(dir);
    later.run("goto sl");
    // A fresh Session shows that the new record reached the disk and that the damaged file was
    // replaced or repaired.
    EXPECT_EQ(*later.part("lvl6.bestTime").text, clockText(won));
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedRecords,
    ::testing::Values(Damage{"Junk", junk, true}, Damage{"Truncated", truncated, true},
                      Damage{"Emptied", emptied, false}, Damage{"ForeignTable", foreignTable, true},
                      Damage{"BadValues", badValues, true}, Damage{"ADirectory", aDirectory, true}),
    [](const ::testing::TestParamInfo<Damage>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn
