// Faults the game must survive, on the real binary run as a child on pipes: a SIGKILL at any
// moment of a campaign that wins levels and buys upgrades leaves a save store that opens and
// holds a state the game wrote whole; a disk that refuses to write at commit time costs one
// warning and no progress, which reaches the disk once it can, whichever commit of the campaign
// it was; and a user with no home plays without saving, told once.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "platform/store.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"
#include "shell/main_class.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The level the scripted campaigns start at: the first past the tutorials, so a level is won
// at once by handing every base to the player.
constexpr unsigned FirstLevel = 5;

// How long the test waits for a reply before it calls the game hung.
constexpr int HangGuardMs = 60'000;

// --- the game as a child process ---------------------------------------------------------------

class GameProcess {
public:
    GameProcess(const fs::path& saveDir, std::uint64_t seed)
        : GameProcess({"--save-dir", saveDir, "--seed", std::to_string(seed)}, [] {}) {}

    // The headless game with these arguments after "--headless --skip-intro"; `inChild` runs in
    // the child just before the game starts (to change its user or its environment).
    GameProcess(const std::vector<std::string>& extra, const std::function<void()>& inChild) {
        std::vector<std::string> args{KELVORN_BINARY, "--headless", "--skip-intro"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
            ADD_FAILURE() << "pipe2 failed";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            const int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) ::dup2(devNull, 2);
            // A file that may grow no further fails its writes (EFBIG) instead of killing the
            // program, as a full disk fails them; the full-disk test sets that size limit.
            ::signal(SIGXFSZ, SIG_IGN);
            inChild();
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        in_ = toChild[1];
        out_ = fromChild[0];
        if (pid_ < 0) ADD_FAILURE() << "fork failed";
    }
    ~GameProcess() {
        kill();
        if (in_ >= 0) ::close(in_);
        if (out_ >= 0) ::close(out_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    pid_t pid() const { return pid_; }

    // Writes the text to the game's standard input. The whole of it fits in the pipe.
    void send(const std::string& text) {
        std::size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;  // the game has gone; the replies tell
            done += static_cast<std::size_t>(n);
        }
    }

    // The next reply line; nothing once the output has ended.
    std::optional<std::string> readLine() {
        for (;;) {
            if (const auto nl = buffer_.find('\n'); nl != std::string::npos) {
                std::string line = buffer_.substr(0, nl);
                buffer_.erase(0, nl + 1);
                return line;
            }
            if (eof_) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            const int ready = ::poll(&p, 1, HangGuardMs);
            if (ready == 0) {
                ADD_FAILURE() << "the game sent no reply for " << HangGuardMs << " ms";
                eof_ = true;
                return std::nullopt;
            }
            if (ready < 0 && errno == EINTR) continue;
            char chunk[4096];
            const ssize_t n = ::read(out_, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                eof_ = true;
                continue;
            }
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Runs one command and reads its reply as JSON.
    Json command(const std::string& line) {
        send(line + "\n");
        const auto text = readLine();
        auto reply = text ? Json::parse(*text) : std::nullopt;
        EXPECT_TRUE(reply && reply->isObject()) << line << " -> " << text.value_or("(none)");
        return reply ? *reply : Json::object();
    }

    // SIGKILL, then waits for it. Returns whether the kill ended the game (it may have ended).
    bool kill() {
        if (pid_ <= 0) return false;
        ::kill(pid_, SIGKILL);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    // Closes the game's input and waits for it to end; its exit status.
    int finish() {
        ::close(in_);
        in_ = -1;
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1;
    int out_ = -1;
    std::string buffer_;
    bool eof_ = false;
};

bool ok(const Json& reply) {
    const Json* v = reply.get("ok");
    return v != nullptr && v->isBool() && v->asBool();
}

// --- the levels, learnt from the game itself ---------------------------------------------------

// The names of the bases of every level that start as the player's (`mine`) or not.
std::vector<std::vector<std::string>> basesOfEveryLevel(bool mine) {
    GameConfig config;
    config.logToStderr = false;
    config.skipIntro = true;
    Game game(config);
    Console console(game);
    console.execute("set maxLevel 25");
    std::vector<std::vector<std::string>> out(LevelCount);
    for (int level = 0; level < LevelCount; ++level) {
        console.execute("set selectedLevel " + std::to_string(level));
        console.execute("goto game");
        console.execute("tick 1");
        const auto state = Json::parse(console.execute("state"));
        const Json* g = state ? state->get("game") : nullptr;
        if (g == nullptr || !g->isObject()) continue;
        for (const Json& base : g->get("bases")->asArray()) {
            if ((base.get("owner")->asString() == "us") == mine) {
                out[static_cast<std::size_t>(level)].push_back(base.get("name")->asString());
            }
        }
    }
    return out;
}

const std::vector<std::vector<std::string>>& othersBases() {
    static const std::vector<std::vector<std::string>> table = basesOfEveryLevel(false);
    return table;
}

const std::vector<std::vector<std::string>>& playersBases() {
    static const std::vector<std::vector<std::string>> table = basesOfEveryLevel(true);
    return table;
}

// Commands that win level L at the frontier (hand every other base to the player: the next
// frame's win test ends the level, and the first win of the frontier saves the progress), leave
// for the level select and report the state.
std::string winLevel(unsigned level) {
    std::string s = "set selectedLevel " + std::to_string(level) + "\ngoto game\ntick 1\n";
    for (const auto& name : othersBases()[level]) s += "set base." + name + ".owner us\n";
    return s + "tick 5\ngoto sl\nstate\n";
}

// Commands that lose level L (every base of the player's falls to the first opponent: the next
// frame's loss test ends the level) and leave for the level select.
std::string loseLevel(unsigned level) {
    std::string s = "set selectedLevel " + std::to_string(level) + "\ngoto game\ntick 1\n";
    for (const auto& name : playersBases()[level]) s += "set base." + name + ".owner enemy1\n";
    return s + "tick 5\ngoto sl\nstate\n";
}

// Commands that visit the shop with money to spend and buy one level of upgrade N: the shop
// saves when entered and after the purchase.
std::string buyUpgrade(int n) {
    return "set currentExp 5000\ngoto shop\nclick upg" + std::to_string(n) +
           ".anim\nclick buyBtn\ngoto sl\nstate\n";
}

std::size_t countLines(const std::string& script) {
    return static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n'));
}

// --- the store as the game left it -------------------------------------------------------------

struct StoreOnDisk {
    bool hotJournal = false;  // a journal was left behind: the kill came mid-commit
    std::string damage;       // what opening it found wrong, if anything
    std::map<std::string, double> rows;
};

// Opens the store as the game does (a leftover journal rolls back, the quick check runs, any
// complaint is a warning), then reads every row through a connection of the test's own.
StoreOnDisk inspect(const fs::path& dir) {
    StoreOnDisk disk;
    const fs::path file = dir / (std::string(MainClass::StoreName) + ".db");
    std::error_code ec;
    disk.hotJournal = fs::file_size(fs::path(file.string() + "-journal"), ec) > 0 && !ec;
    {
        Log log(false);
        SqliteStoreProvider provider(dir, log);
        provider.open(MainClass::StoreName);
        for (const auto& line : log.lines()) {
            if (line.starts_with("warning: ") && disk.damage.empty()) disk.damage = line;
        }
    }
    if (!fs::exists(file, ec)) return disk;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        disk.damage = "cannot open " + file.string();
        sqlite3_close(db);
        return disk;
    }
    const auto rowsOf = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& each) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            if (disk.damage.empty()) disk.damage = std::string(sql) + ": " + sqlite3_errmsg(db);
            return;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) each(stmt);
        sqlite3_finalize(stmt);
    };
    std::string check;
    rowsOf("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        check += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    if (check != "ok" && disk.damage.empty()) disk.damage = "quick_check: " + check;
    bool haveTable = false;
    rowsOf("SELECT 1 FROM sqlite_schema WHERE name = 'kv'",
           [&](sqlite3_stmt*) { haveTable = true; });
    if (haveTable) {
        rowsOf("SELECT key, value, typeof(value) FROM kv", [&](sqlite3_stmt* s) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
            disk.rows[key] =
                type == "real" || type == "integer" ? sqlite3_column_double(s, 1) : std::nan("");
        });
    }
    sqlite3_close(db);
    return disk;
}

// The progress a store holds, with the campaign's start for what no save has written yet.
struct Progress {
    unsigned maxLevel = FirstLevel;
    std::array<int, 9> upgrades{1, 1, 1, 1, 1, 1, 1, 1, 1};
    int upgradeSum() const { return std::accumulate(upgrades.begin(), upgrades.end(), 0); }
};

const std::array<const UpgradeTable*, 9> ValueTables{
    &UpgradeValues1, &UpgradeValues2, &UpgradeValues3, &UpgradeValues4, &UpgradeValues5,
    &UpgradeValues6, &UpgradeValues7, &UpgradeValues8, &UpgradeValues91};

// Why the rows are not a state the game wrote whole, or empty. Whole means:
// - every key is one of the game's twenty-two, every value a finite number in its field's range,
//   whole where the field is;
// - the progress pair is there together or not at all, and names a frontier win: "selectedLevel"
//   is the level just won, one below the new "maxLevel";
// - the twenty shop keys are there together or not at all, and each coefficient is the value
//   its upgrade's level gives (both coefficients of upgrade 9).
std::string notWhole(const std::map<std::string, double>& rows) {
    const auto& keys = MainClass::StoreKeys;
    for (const auto& [key, value] : rows) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) return "unknown key " + key;
        if (!std::isfinite(value)) return key + " is not a finite number";
    }
    const auto has = [&](std::string_view k) { return rows.count(std::string(k)) > 0; };
    const auto at = [&](std::string_view k) { return rows.at(std::string(k)); };
    const auto whole = [](double v) { return v == std::floor(v); };

    if (has("maxLevel") != has("selectedLevel")) return "half of the progress pair";
    if (has("maxLevel")) {
        const double max = at("maxLevel"), sel = at("selectedLevel");
        if (!whole(max) || max < 1 || max > LevelCount) return "maxLevel out of range";
        if (sel != max - 1) return "selectedLevel is not the level just won";
    }

    const std::size_t shopKeys = static_cast<std::size_t>(
        std::count_if(keys.begin() + 2, keys.end(), [&](std::string_view k) { return has(k); }));
    if (shopKeys != 0 && shopKeys != keys.size() - 2) {
        return std::to_string(shopKeys) + " of the twenty shop keys";
    }
    if (shopKeys == 0) return {};
    if (at("currentExp") < 0) return "currentExp below 0";
    for (int n = 1; n <= 9; ++n) {
        const double level = at("upgrade" + std::to_string(n));
        if (!whole(level) || level < 1 || level > TopUpgradeLevel) {
            return "upgrade" + std::to_string(n) + " out of range";
        }
        const std::size_t i = static_cast<std::size_t>(level) - 1;
        const double expected = (*ValueTables[static_cast<std::size_t>(n) - 1])[i];
        const std::string_view coef = keys[static_cast<std::size_t>(n) + 11];
        if (at(coef) != expected) return std::string(coef) + " does not match its upgrade";
    }
    if (at("bonusMoneyKoef") != UpgradeValues92[static_cast<std::size_t>(at("upgrade9")) - 1]) {
        return "bonusMoneyKoef does not match upgrade9";
    }
    return {};
}

Progress progressOf(const std::map<std::string, double>& rows) {
    Progress p;
    if (const auto it = rows.find("maxLevel"); it != rows.end()) {
        p.maxLevel = static_cast<unsigned>(it->second);
    }
    for (int n = 1; n <= 9; ++n) {
        if (const auto it = rows.find("upgrade" + std::to_string(n)); it != rows.end()) {
            p.upgrades[static_cast<std::size_t>(n) - 1] = static_cast<int>(it->second);
        }
    }
    return p;
}

// The progress a state reply shows, when the line is one.
std::optional<Progress> progressOf(const std::string& line) {
    const auto reply = Json::parse(line);
    const Json* max = reply ? reply->get("maxLevel") : nullptr;
    const Json* upgrades = reply ? reply->get("upgrades") : nullptr;
    if (max == nullptr || upgrades == nullptr) return std::nullopt;
    Progress p;
    p.maxLevel = static_cast<unsigned>(max->asNumber());
    for (std::size_t i = 0; i < 9; ++i) {
        p.upgrades[i] = static_cast<int>(upgrades->asArray().at(i).asNumber());
    }
    return p;
}

class Fault : public ::testing::Test {
protected:
    // A child that dies writes no more; a write to its pipe must not end the test.
    static void SetUpTestSuite() { ::signal(SIGPIPE, SIG_IGN); }

    // Every warning among the log lines of the game, asked for with `log`. With `records`, the
    // warnings about the records store (a file of its own beside the save, which a full disk
    // refuses as well) go there instead.
    static std::vector<std::string> warnings(GameProcess& game,
                                             std::vector<std::string>* records = nullptr) {
        std::vector<std::string> out;
        const Json reply = game.command("log");
        for (const Json& line : reply.get("lines")->asArray()) {
            const std::string& text = line.asString();
            if (!text.starts_with("warning: ")) continue;
            if (records != nullptr && text.find("kelvornrecords") != std::string::npos) {
                records->push_back(text);
            } else {
                out.push_back(text);
            }
        }
        return out;
    }
    static unsigned maxLevelOf(GameProcess& game) {
        return static_cast<unsigned>(game.command("state").get("maxLevel")->asNumber());
    }
    static void run(GameProcess& game, const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(ok(game.command(line)) || line.starts_with("click")) << line;
        }
    }
};

// --- killed at random moments ------------------------------------------------------------------

TEST_F(Fault, AKillAtAnyMomentOfACampaignLeavesAWholeSaveThatNeverGoesBack) {
    constexpr int Kills = 40;
    std::mt19937 rng(20261224);
    auto dir = std::make_unique<TempDir>();
    Progress stored;  // what the last inspection found
    int wins = 0;     // frontier wins found on disk, over all campaigns
    int bought = 0;   // upgrade levels found on disk, over all campaigns
    int campaigns = 0;
    int midCommit = 0;  // kills that left a journal behind
    for (int kill = 0; kill < Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        if (stored.maxLevel == LevelCount) {  // the campaign is over: start another
            dir = std::make_unique<TempDir>();
            stored = Progress{};
            ++campaigns;
        }
        // The rest of the campaign from what the store holds, a shop visit after every win.
        std::string script = "set maxLevel " + std::to_string(stored.maxLevel) + "\n";
        for (unsigned level = stored.maxLevel; level < LevelCount; ++level) {
            script += winLevel(level) + buyUpgrade(static_cast<int>(level % 9) + 1);
        }
        std::uniform_int_distribution<std::size_t> repliesFirst(0, countLines(script));
        std::uniform_int_distribution<long> thenMicroseconds(0, 3000);

        // Acknowledged: the progress of the last state reply, which the game sends only after
        // the commit of the win or purchase before it has returned.
        Progress acked = stored;
        {
            GameProcess game(dir->path(), static_cast<std::uint64_t>(kill) + 1);
            game.send(script);
            const std::size_t wait = repliesFirst(rng);
            const auto note = [&](const std::string& line) {
                if (auto p = progressOf(line)) acked = *p;
            };
            for (std::size_t i = 0; i < wait; ++i) {
                const auto line = game.readLine();
                if (!line) break;
                note(*line);
            }
            const timespec pause{0, thenMicroseconds(rng) * 1000};
            ::nanosleep(&pause, nullptr);
            game.kill();
            while (const auto line = game.readLine()) note(*line);
        }

        const StoreOnDisk disk = inspect(dir->path());
        midCommit += disk.hotJournal ? 1 : 0;
        ASSERT_EQ(disk.damage, "");
        ASSERT_EQ(notWhole(disk.rows), "");
        const Progress now = progressOf(disk.rows);
        // Never back: not below the last inspection, nor below what the game acknowledged.
        EXPECT_GE(now.maxLevel, stored.maxLevel);
        EXPECT_GE(now.maxLevel, acked.maxLevel);
        // At most the one win after the last acknowledged state.
        EXPECT_LE(now.maxLevel, std::max(acked.maxLevel, stored.maxLevel) + 1);
        for (std::size_t i = 0; i < 9; ++i) {
            EXPECT_GE(now.upgrades[i], stored.upgrades[i]) << "upgrade" << i + 1;
            EXPECT_GE(now.upgrades[i], acked.upgrades[i]) << "upgrade" << i + 1;
        }
        EXPECT_LE(now.upgradeSum(), std::max(acked.upgradeSum(), stored.upgradeSum()) + 1);
        wins += static_cast<int>(now.maxLevel - stored.maxLevel);
        bought += now.upgradeSum() - stored.upgradeSum();
        stored = now;
    }
    std::cout << "[ fault    ] " << Kills << " kills, " << wins << " frontier wins and " << bought
              << " upgrade levels saved, " << campaigns << " campaigns finished, " << midCommit
              << " kills left a journal to roll back\n";
    // The kills came after ever more replies, so the campaign moved on between them.
    EXPECT_GE(wins, 20);
    EXPECT_GE(bought, 20);
}

// --- a disk that refuses to write --------------------------------------------------------------

// A way the disk fails at commit time, and how it is put right again.
struct DiskFault {
    const char* name;
    // Makes commits fail; returns where the save file can still be read meanwhile.
    fs::path (*breakDisk)(const GameProcess& game, const fs::path& dir);
    void (*mend)(const GameProcess& game, const fs::path& dir);
};

void PrintTo(const DiskFault& fault, std::ostream* os) {
    *os << fault.name;
}

// The disk is full: no file of the game may grow (RLIMIT_FSIZE of the running game, lowered
// and raised again from outside with prlimit). The journal cannot be written, so the commit
// fails, as it does when the disk has no room left. It needs no root, no mount and no hook in
// the store.
fs::path fillDisk(const GameProcess& game, const fs::path& dir) {
    rlimit limit{};
    ::prlimit(game.pid(), RLIMIT_FSIZE, nullptr, &limit);
    limit.rlim_cur = 1024;
    EXPECT_EQ(::prlimit(game.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
    return dir;
}
void emptyDisk(const GameProcess& game, const fs::path&) {
    rlimit limit{};
    ::prlimit(game.pid(), RLIMIT_FSIZE, nullptr, &limit);
    limit.rlim_cur = limit.rlim_max;
    EXPECT_EQ(::prlimit(game.pid(), RLIMIT_FSIZE, &limit, nullptr), 0);
}

// The save directory can take no new file: it was moved away and a plain file stands at its
// path, so the journal cannot be created. (Taking away write permission would do the same for
// an ordinary user, but not for root, who runs CI here.)
fs::path movedAside(const fs::path& dir) {
    return dir.string() + ".away";
}
fs::path replaceDir(const GameProcess&, const fs::path& dir) {
    fs::rename(dir, movedAside(dir));
    std::ofstream(dir) << "not a directory\n";
    return movedAside(dir);
}
void restoreDir(const GameProcess&, const fs::path& dir) {
    fs::remove(dir);
    fs::rename(movedAside(dir), dir);
}

class FaultDisk : public Fault, public ::testing::WithParamInterface<DiskFault> {
protected:
    TempDir tmp;
    fs::path dir = tmp.path() / "kelvorn";
};

TEST_P(FaultDisk, TheGameGoesOnWarnsOnceAndSavesOnceTheDiskTakesWritesAgain) {
    const DiskFault& fault = GetParam();
    GameProcess game(dir, 1);
    run(game, "set maxLevel " + std::to_string(FirstLevel) + "\n" + winLevel(FirstLevel));
    ASSERT_EQ(progressOf(inspect(dir).rows).maxLevel, FirstLevel + 1);
    ASSERT_TRUE(warnings(game).empty());

    const fs::path saveMeanwhile = fault.breakDisk(game, dir);
    run(game, winLevel(FirstLevel + 1) + buyUpgrade(2) + winLevel(FirstLevel + 2));
    EXPECT_EQ(maxLevelOf(game), FirstLevel + 3) << "the progress stays in memory";
    std::vector<std::string> recordsWarned;
    const auto warned = warnings(game, &recordsWarned);
    ASSERT_EQ(warned.size(), 1u) << "one warning for two failed commits: "
                                 << ::testing::PrintToString(warned);
    EXPECT_LE(recordsWarned.size(), 1u) << ::testing::PrintToString(recordsWarned);
    EXPECT_NE(warned[0].find("save store"), std::string::npos) << warned[0];
    // What the disk holds meanwhile is the last commit that went through, whole.
    const StoreOnDisk before = inspect(saveMeanwhile);
    EXPECT_EQ(before.damage, "");
    EXPECT_EQ(notWhole(before.rows), "");
    EXPECT_EQ(progressOf(before.rows).maxLevel, FirstLevel + 1);

    fault.mend(game, dir);
    run(game, winLevel(FirstLevel + 3));
    EXPECT_TRUE(warnings(game).empty()) << "the warning is not repeated";
    EXPECT_EQ(game.finish(), 0);
    // The commit after the mend wrote everything the game held, the failed wins too.
    const StoreOnDisk after = inspect(dir);
    EXPECT_EQ(after.damage, "");
    EXPECT_EQ(notWhole(after.rows), "");
    EXPECT_EQ(progressOf(after.rows).maxLevel, FirstLevel + 4);
}

INSTANTIATE_TEST_SUITE_P(Table, FaultDisk,
                         ::testing::Values(DiskFault{"DiskFull", fillDisk, emptyDisk},
                                           DiskFault{"SaveDirGone", replaceDir, restoreDir}),
                         [](const ::testing::TestParamInfo<DiskFault>& row) {
                             return std::string(row.param.name);
                         });

// --- one failed commit anywhere in a campaign -------------------------------------------------

// A short campaign, one step per commit of the game: a win at the frontier, a loss there, a
// replay of an earlier level, the shop's entry, two purchases; then a closing loss, whose commit
// is the one that must carry whatever an earlier failed commit left in memory. No step but the
// first wins at the frontier, so a lost frontier win would show in the final store.
struct CampaignStep {
    const char* name;
    std::string script;
};

const std::vector<CampaignStep>& campaign() {
    static const std::vector<CampaignStep> steps{
        {"FrontierWin", winLevel(FirstLevel)},
        {"LossAtTheFrontier", loseLevel(FirstLevel + 1)},
        {"ReplayOfAnEarlierLevel", winLevel(FirstLevel)},
        {"ShopEntry", "goto shop\n"},
        {"FirstPurchase", "click upg5.anim\nclick buyBtn\n"},
        {"SecondPurchase", "click upg4.anim\nclick buyBtn\ngoto sl\n"},
        {"ClosingLoss", loseLevel(FirstLevel + 1)},
    };
    return steps;
}

// The campaign's start: the frontier at the first level past the tutorials, and experience
// enough for the purchases on top of what the levels pay (in memory: only commits save).
std::string campaignStart() {
    return "set maxLevel " + std::to_string(FirstLevel) + "\nset currentExp 100\n";
}

class FaultCommitPoint : public Fault, public ::testing::WithParamInterface<const char*> {
protected:
    // Plays the campaign on a fresh save directory, the disk full during step `failing` (none
    // when null), and returns the store it leaves.
    static std::map<std::string, double> play(const char* failing) {
        TempDir tmp;
        const fs::path dir = tmp.path() / "kelvorn";
        GameProcess game(dir, 1);
        run(game, campaignStart());
        for (const CampaignStep& step : campaign()) {
            const bool fail = failing != nullptr && std::string_view(step.name) == failing;
            if (fail) fillDisk(game, dir);
            run(game, step.script);
            if (fail) {
                std::vector<std::string> recordsWarned;
                const auto warned = warnings(game, &recordsWarned);
                EXPECT_EQ(warned.size(), 1u) << "the commit of " << step.name
                                             << " failed: " << ::testing::PrintToString(warned);
                EXPECT_LE(recordsWarned.size(), 1u) << ::testing::PrintToString(recordsWarned);
                emptyDisk(game, dir);
            }
        }
        EXPECT_TRUE(warnings(game).empty()) << "nothing more to warn about";
        EXPECT_EQ(game.finish(), 0);
        const StoreOnDisk disk = inspect(dir);
        EXPECT_EQ(disk.damage, "");
        return disk.rows;
    }
};

TEST_P(FaultCommitPoint, TheNextCommitCarriesWhatTheFailedOneLeftInMemory) {
    static const std::map<std::string, double> unbroken = play(nullptr);
    ASSERT_EQ(unbroken.size(), MainClass::StoreKeys.size());
    ASSERT_EQ(unbroken.at("maxLevel"), FirstLevel + 1);
    ASSERT_EQ(unbroken.at("upgrade5"), 2);
    ASSERT_EQ(unbroken.at("upgrade4"), 2);
    EXPECT_EQ(play(GetParam()), unbroken);
}

INSTANTIATE_TEST_SUITE_P(Table, FaultCommitPoint,
                         ::testing::Values("FrontierWin", "LossAtTheFrontier",
                                           "ReplayOfAnEarlierLevel", "ShopEntry", "FirstPurchase",
                                           "SecondPurchase"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             return std::string(row.param);
                         });

// --- no home at all ----------------------------------------------------------------------------

// A user id that the user database does not know, or 0 when none is free.
uid_t unknownUser() {
    for (uid_t uid = 59999; uid > 50000; --uid) {
        if (::getpwuid(uid) == nullptr) return uid;
    }
    return 0;
}

// Whether everybody may run the game's binary (every directory on its way searchable).
bool anyoneMayRun(const fs::path& binary) {
    struct stat st {};
    if (::stat(binary.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
    for (fs::path dir = binary.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (::stat(dir.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
        if (dir == dir.root_path()) break;
    }
    return true;
}

// No HOME, no XDG_DATA_HOME and no entry in the user database: the game plays, says once that it
// does not save, and leaves no save anywhere (never in the directory it was started in).
TEST_F(Fault, AUserWithNoHomePlaysWithoutSavingAndIsToldOnce) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can become a user the database does not know";
    const uid_t stranger = unknownUser();
    if (stranger == 0) GTEST_SKIP() << "no free user id";
    if (!anyoneMayRun(KELVORN_BINARY)) GTEST_SKIP() << "the game's binary is not open to all";
    TempDir tmp;
    fs::permissions(tmp.path(), fs::perms::all);
    const fs::path cwd = tmp.path();
    GameProcess game({}, [&cwd, stranger] {
        ::unsetenv("HOME");
        ::unsetenv("XDG_DATA_HOME");
        if (::chdir(cwd.c_str()) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(stranger) != 0 ||
            ::setuid(stranger) != 0) {
            ::_exit(126);
        }
    });
    run(game, "set maxLevel " + std::to_string(FirstLevel) + "\n" + winLevel(FirstLevel) +
                  buyUpgrade(1) + "goto shop\nclick muteBtn\n");
    EXPECT_EQ(maxLevelOf(game), FirstLevel + 1);
    const auto warned = warnings(game);
    ASSERT_EQ(warned.size(), 1u) << ::testing::PrintToString(warned);
    EXPECT_NE(warned[0].find("playing without saving"), std::string::npos) << warned[0];
    EXPECT_EQ(game.finish(), 0);
    EXPECT_TRUE(fs::is_empty(cwd)) << "nothing saved where the game was started";
}

}  // namespace
}  // namespace kelvorn
