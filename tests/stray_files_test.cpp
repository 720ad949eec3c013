// Files that are not the game's, found in or beside the save store, never replace the player's
// save nor block it: a WAL file left by another program is moved aside before SQLite can apply
// it; a hot journal of another database, which SQLite rolls into the file at open, spoils the
// file so that a commit finds it damaged, and that commit moves it aside and writes what memory
// holds to a fresh file; a trigger or a view inside the file makes it someone else's database,
// moved aside at open. Each time the game starts, warns once, keeps the last good state (or
// moves the file aside whole), and its next commit reaches the disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"
#include "shell/main_class.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

namespace fs = std::filesystem;

constexpr unsigned Frontier = 5;

fs::path storeFile(const fs::path& dir) {
    return dir / (std::string(MainClass::StoreName) + ".db");
}

// A connection of the test's own, for building other programs' files.
class Db {
public:
    explicit Db(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    }
    ~Db() { sqlite3_close(db_); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;
    void exec(const std::string& sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
        EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql;
        sqlite3_free(err);
    }
    // Every row of the game's table.
    std::map<std::string, double> rows() {
        std::map<std::string, double> out;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            out[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                sqlite3_column_double(stmt, 1);
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

// Another program's database with the game's table in it (a second profile, a copy), every
// value set to -1.
void makeOtherSave(Db& other) {
    other.exec("CREATE TABLE kv(key TEXT PRIMARY KEY, value REAL NOT NULL) STRICT");
    for (const std::string_view key : MainClass::StoreKeys) {
        other.exec("INSERT INTO kv VALUES('" + std::string(key) + "', -1)");
    }
}

// --- the stray files ---------------------------------------------------------------------------

// A WAL file of another database in WAL mode, with its last transaction still in the log: SQLite
// would read its pages as the store's.
void foreignWal(const fs::path& dir) {
    const fs::path other = dir / "other.db";
    Db db(other);
    db.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0");
    makeOtherSave(db);
    // Copied while the connection holds the log open: closing it would fold it into its file.
    fs::copy_file(other.string() + "-wal", storeFile(dir).string() + "-wal");
    fs::copy_file(other.string() + "-shm", storeFile(dir).string() + "-shm");
}

// The journal of another, larger database caught in the middle of a transaction (its cache
// spilled, so the journal is hot and whole). SQLite rolls it into the store at open; the quick
// check still passes, and the first write finds the file damaged.
void foreignHotJournal(const fs::path& dir) {
    const fs::path other = dir / "other.db";
    Db db(other);
    db.exec("PRAGMA cache_size=2; CREATE TABLE t(x)");
    db.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO t SELECT printf('%.50c', 'x') FROM n");
    db.exec("BEGIN IMMEDIATE; UPDATE t SET x = 'y'");
    fs::copy_file(other.string() + "-journal", storeFile(dir).string() + "-journal");
    db.exec("ROLLBACK");
}

// A trigger that rewrites every saved value as it is written.
void trigger(const fs::path& dir) {
    Db(storeFile(dir))
        .exec(
            "CREATE TRIGGER spoil AFTER INSERT ON kv BEGIN "
            "UPDATE kv SET value = -1 WHERE key = new.key; END");
}

void view(const fs::path& dir) {
    Db(storeFile(dir)).exec("CREATE VIEW saved AS SELECT * FROM kv");
}

struct StrayCase {
    const char* name;
    void (*plant)(const fs::path& dir);
    bool kept;              // the last good state stays in play (else a new game, file moved)
    const char* movedName;  // how the moved-aside file's name starts
};

void PrintTo(const StrayCase& c, std::ostream* os) {
    *os << c.name;
}

// --- the game ----------------------------------------------------------------------------------

class StrayFiles : public ::testing::TestWithParam<StrayCase> {
protected:
    testing::TempDir tmp;
    fs::path dir = tmp.path();

    struct GameRun {
        Game game;
        Console console{game};
        explicit GameRun(const fs::path& where) : game(config(where)) {}
        static GameConfig config(const fs::path& where) {
            GameConfig c;
            c.saveDir = where;
            c.skipIntro = true;
            c.logToStderr = false;
            return c;
        }
        Json run(const std::string& line) {
            const auto reply = Json::parse(console.execute(line));
            EXPECT_TRUE(reply && reply->get("ok") && reply->get("ok")->asBool()) << line;
            return reply ? *reply : Json::object();
        }
        double number(const std::string& field) { return run("state").get(field)->asNumber(); }
        std::vector<std::string> warnings() const {
            std::vector<std::string> out;
            for (const auto& line : game.log.lines()) {
                if (line.starts_with("warning: ")) out.push_back(line);
            }
            return out;
        }
        // Level L ends: won (every other base handed to the player) or lost (every base of the
        // player's handed to the first opponent); then the level select.
        void play(unsigned level, bool win) {
            run("set selectedLevel " + std::to_string(level));
            run("goto game");
            run("tick 1");
            const Json state = run("state");
            for (const Json& base : state.get("game")->get("bases")->asArray()) {
                if ((base.get("owner")->asString() == "us") != win) {
                    run("set base." + base.get("name")->asString() + ".owner " +
                        (win ? "us" : "enemy1"));
                }
            }
            run("tick 5");
            run("goto sl");
        }
    };

    std::vector<fs::path> moved(const std::string& prefix) const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
        }
        return out;
    }
};

TEST_P(StrayFiles, TheGameStartsWarnsKeepsTheSaveOrMovesItAsideAndSavesAgain) {
    const StrayCase& c = GetParam();
    const double won = ExperienceTable[Frontier];
    const double lost = ExperienceTable[Frontier] / 30;
    {
        // The player's last good state: level 5 won at the frontier.
        GameRun first(dir);
        first.run("set maxLevel " + std::to_string(Frontier));
        first.play(Frontier, true);
        ASSERT_TRUE(first.warnings().empty());
    }
    c.plant(dir);

    {
        GameRun second(dir);
        if (c.kept) {
            EXPECT_EQ(second.number("maxLevel"), Frontier + 1) << "the last good state is kept";
            EXPECT_DOUBLE_EQ(second.number("currentExp"), won);
        } else {
            EXPECT_EQ(second.number("maxLevel"), 0) << "someone else's file: a new game";
            EXPECT_EQ(second.number("currentExp"), 0);
        }
        // The next commit: a loss of level 5.
        second.play(Frontier, false);
        const auto warnings = second.warnings();
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find("moved"), std::string::npos) << warnings[0];
    }
    EXPECT_EQ(moved(c.movedName).size(), 1u) << "the stranger's file is kept, aside";

    // What the disk holds now is that commit, whole.
    const double expected = (c.kept ? won : 0) + lost;
    std::map<std::string, double> rows = Db(storeFile(dir)).rows();
    EXPECT_EQ(rows.size(), MainClass::StoreKeys.size());
    EXPECT_DOUBLE_EQ(rows["currentExp"], expected);
    for (const auto& [key, value] : rows) EXPECT_GE(value, 0) << key;
    GameRun third(dir);
    EXPECT_TRUE(third.warnings().empty()) << third.warnings()[0];
    EXPECT_EQ(third.number("maxLevel"), c.kept ? Frontier + 1 : 0);
    EXPECT_DOUBLE_EQ(third.number("currentExp"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StrayFiles,
    ::testing::Values(StrayCase{"ForeignWal", foreignWal, true, "kelvornstore.db-wal.stray-"},
                      StrayCase{"ForeignHotJournal", foreignHotJournal, true,
                                "kelvornstore.db.corrupt-"},
                      StrayCase{"Trigger", trigger, false, "kelvornstore.db.corrupt-"},
                      StrayCase{"View", view, false, "kelvornstore.db.corrupt-"}),
    [](const ::testing::TestParamInfo<StrayCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn
