// The save store: values survive a reopen, a kill at any moment of a commit leaves a whole
// committed state, unreadable files are moved aside, and a disk that refuses writes costs
// nothing but durability.
#include "platform/store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace kelvorn {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

constexpr const char* Name = "kelvornstore";

// As many keys as the game writes, named like them.
std::vector<std::string> gameKeys() {
    std::vector<std::string> keys{"maxLevel", "selectedLevel", "currentExp"};
    for (int i = 1; i <= 9; ++i) keys.push_back("upgrade" + std::to_string(i));
    for (const char* k :
         {"increaseRateKoef", "unitSpeedKoef", "moneyKoef", "addMaxWarriorAmount", "addExpKoef",
          "reinfAmount", "bombDamage", "addPopulation", "bonusTimeKoef", "bonusMoneyKoef"}) {
        keys.emplace_back(k);
    }
    return keys;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Files in `dir` whose names start with `prefix`.
std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
    }
    return out;
}

// Runs SQL on a file through a connection of the test's own.
void rawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    EXPECT_EQ(rc, SQLITE_OK) << (err ? err : "") << " in " << sql;
    sqlite3_free(err);
    sqlite3_close(db);
}

std::vector<std::string> warningsIn(const Log& log) {
    std::vector<std::string> out;
    for (const auto& l : log.lines()) {
        if (l.starts_with("warning: ")) out.push_back(l);
    }
    return out;
}

class SaveStore : public ::testing::Test {
protected:
    TempDir tmp;
    fs::path dir = tmp.path() / "data" / "kelvorn";  // missing: the store creates it
    fs::path file = dir / "kelvornstore.db";

    // A store opened by a provider of its own, as a fresh start of the game would.
    struct Session {
        Log log{false};
        SqliteStoreProvider provider;
        std::shared_ptr<Store> store;
        explicit Session(const fs::path& where)
            : provider(where, log), store(provider.open(Name)) {}
        Store* operator->() const { return store.get(); }
        std::vector<std::string> warnings() const { return warningsIn(log); }
    };

    // A valid store file holding every game key, key i at value i + 0.5.
    void writeValidStore() {
        Session s(dir);
        const auto keys = gameKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) s->set(keys[i], static_cast<double>(i) + 0.5);
        ASSERT_TRUE(s->commit());
    }
};

TEST_F(SaveStore, ValuesSurviveAReopenAndOnlyCommittedOnesDo) {
    {
        Session s(dir);
        EXPECT_FALSE(s->get("maxLevel").has_value());
        s->set("maxLevel", 7);
        s->set("currentExp", 123.456789012345);
        s->set("addMaxWarriorAmount", 0);
        s->set("negative", -2.5);
        EXPECT_EQ(s->get("maxLevel"), 7.0);  // readable before the commit
        ASSERT_TRUE(s->commit());
        s->set("maxLevel", 8);  // never committed
        EXPECT_TRUE(s.warnings().empty());
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
    {
        Session s(dir);
        EXPECT_EQ(s->get("maxLevel"), 7.0);
        EXPECT_EQ(s->get("currentExp"), 123.456789012345);
        EXPECT_EQ(s->get("addMaxWarriorAmount"), 0.0);
        EXPECT_EQ(s->get("negative"), -2.5);
        EXPECT_FALSE(s->get("selectedLevel").has_value());
        s->clear();
        EXPECT_FALSE(s->get("maxLevel").has_value());
        s->set("selectedLevel", 3);
        ASSERT_TRUE(s->commit());
    }
    Session s(dir);
    EXPECT_FALSE(s->get("maxLevel").has_value());
    EXPECT_EQ(s->get("selectedLevel"), 3.0);
    EXPECT_TRUE(s.warnings().empty());
}

TEST_F(SaveStore, OneNameIsOneLiveObject) {
    Log log{false};
    SqliteStoreProvider provider(dir, log);
    auto shell = provider.open(Name);
    auto episode = provider.open(Name);
    EXPECT_EQ(shell, episode);
    episode->set("maxLevel", 4);
    EXPECT_EQ(shell->get("maxLevel"), 4.0);  // uncommitted, yet seen by the other writer
    EXPECT_NE(provider.open("other"), shell);
    ASSERT_TRUE(shell->commit());
    shell.reset();
    episode.reset();
    // Once every handle is gone the next open reads the file again.
    auto again = provider.open(Name);
    EXPECT_EQ(again->get("maxLevel"), 4.0);
}

TEST_F(SaveStore, NamesThatCouldLeaveTheDirectoryAreRefused) {
    Log log{false};
    SqliteStoreProvider provider(dir, log);
    for (const std::string_view bad :
         {std::string_view(""), std::string_view("../kelvornstore"), std::string_view("a/b"),
          std::string_view("/etc/passwd"), std::string_view("name.db"),
          std::string_view("with space"), std::string_view("caf\xc3\xa9"),
          std::string_view("nul\0x", 5)}) {
        EXPECT_THROW(provider.open(bad), std::invalid_argument) << bad;
    }
    EXPECT_NO_THROW(provider.open("Kelvorn_store-2"));
    EXPECT_FALSE(fs::exists(tmp.path() / "kelvornstore.db"));
}

TEST_F(SaveStore, AnEmptyFileIsAnEmptyStore) {
    fs::create_directories(dir);
    writeAll(file, "");
    {
        Session s(dir);
        EXPECT_FALSE(s->get("maxLevel").has_value());
        EXPECT_TRUE(s.warnings().empty());
        s->set("maxLevel", 2);
        ASSERT_TRUE(s->commit());
    }
    EXPECT_TRUE(filesStartingWith(dir, "kelvornstore.db.corrupt").empty());
    Session s(dir);
    EXPECT_EQ(s->get("maxLevel"), 2.0);
}

// --- files that cannot be read as a store ------------------------------------------------------

struct DamageCase {
    const char* name;
    void (*damage)(const fs::path& file);  // turns a valid store file into a bad one
    bool withJournal;                      // leave a journal file beside it too
};

void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreDamaged : public SaveStore, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SaveStoreDamaged, IsMovedAsideAndTheStoreStartsEmpty) {
    writeValidStore();
    GetParam().damage(file);
    const std::string damaged = readAll(file);
    const fs::path journal = dir / "kelvornstore.db-journal";
    // A journal with an unwritten header: SQLite leaves such a file alone, so it is ours to move.
    const std::string journalBytes(1024, '\0');
    if (GetParam().withJournal) writeAll(journal, journalBytes);

    {
        Session s(dir);
        for (const auto& key : gameKeys()) EXPECT_FALSE(s->get(key).has_value()) << key;
        const auto warnings = s.warnings();
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("moved aside"), std::string::npos) << warnings[0];

        const auto moved = filesStartingWith(dir, "kelvornstore.db.corrupt-");
        const auto it = std::find_if(moved.begin(), moved.end(), [](const fs::path& p) {
            return !p.string().ends_with("-journal");
        });
        ASSERT_NE(it, moved.end());
        EXPECT_EQ(readAll(*it), damaged);
        if (GetParam().withJournal) {
            EXPECT_EQ(readAll(it->string() + "-journal"), journalBytes);
            EXPECT_FALSE(fs::exists(journal));
        }

        // The fresh file takes commits.
        s->set("maxLevel", 5);
        ASSERT_TRUE(s->commit());
        EXPECT_EQ(s.warnings().size(), 1u);
    }
    Session s(dir);
    EXPECT_EQ(s->get("maxLevel"), 5.0);
    EXPECT_TRUE(s.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(
    SaveStore, SaveStoreDamaged,
    ::testing::Values(
        DamageCase{"JunkBytes",
                   [](const fs::path& f) {
                       std::mt19937 rng(7);
                       std::string junk(8192, '\0');
                       for (auto& c : junk) c = static_cast<char>(rng());
                       writeAll(f, junk);
                   },
                   false},
        DamageCase{"JunkBytesWithJournal",
                   [](const fs::path& f) { writeAll(f, std::string(4096, 'x')); }, true},
        DamageCase{"CutInTheMiddle",
                   [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) / 2); }, false},
        DamageCase{"CutAfterTheHeader", [](const fs::path& f) { fs::resize_file(f, 100); }, false},
        DamageCase{"TableWithoutTypes",
                   [](const fs::path& f) {
                       fs::remove(f);
                       rawExec(f,
                               "CREATE TABLE kv(key, value); INSERT INTO kv VALUES('maxLevel', 3)");
                   },
                   false},
        DamageCase{"SomeoneElsesDatabase",
                   [](const fs::path& f) {
                       fs::remove(f);
                       rawExec(f, "CREATE TABLE notes(text TEXT)");
                   },
                   false}),
    [](const ::testing::TestParamInfo<DamageCase>& row) { return std::string(row.param.name); });

// A flipped byte can leave a value of the wrong type in a row while the file stays sound. Such
// rows count as absent; the rest of the store is kept, and the next commit writes it right.
TEST_F(SaveStore, ValuesOfTheWrongTypeReadAsAbsent) {
    writeValidStore();
    // Loosen the table for a moment to put a text and a NULL in, then make it strict again.
    rawExec(file,
            "PRAGMA writable_schema=ON;"
            "UPDATE sqlite_schema SET sql='CREATE TABLE kv(key TEXT PRIMARY KEY, value)'"
            " WHERE name='kv'");
    rawExec(file,
            "UPDATE kv SET value='hello' WHERE key='maxLevel';"
            "UPDATE kv SET value=NULL WHERE key='currentExp'");
    rawExec(file,
            "PRAGMA writable_schema=ON;"
            "UPDATE sqlite_schema SET sql='CREATE TABLE kv(key TEXT PRIMARY KEY, value REAL NOT "
            "NULL) STRICT' WHERE name='kv'");
    {
        Session s(dir);
        EXPECT_FALSE(s->get("maxLevel").has_value());
        EXPECT_FALSE(s->get("currentExp").has_value());
        EXPECT_EQ(s->get("selectedLevel"), 1.5);
        EXPECT_EQ(s->get("bonusMoneyKoef"), 21.5);
        EXPECT_EQ(s.warnings().size(), 1u);
        EXPECT_TRUE(filesStartingWith(dir, "kelvornstore.db.corrupt").empty());
        EXPECT_TRUE(s->commit());
    }
    Session s(dir);
    EXPECT_TRUE(s.warnings().empty());
    EXPECT_EQ(s->get("selectedLevel"), 1.5);
}

TEST_F(SaveStore, NumbersThatAreNotFiniteReadAsAbsent) {
    Session first(dir);
    first->set("nan", std::numeric_limits<double>::quiet_NaN());
    first->set("inf", std::numeric_limits<double>::infinity());
    first->set("fine", 1);
    EXPECT_FALSE(first->get("nan").has_value());
    EXPECT_FALSE(first->get("inf").has_value());
    ASSERT_TRUE(first->commit());  // they do not spoil the commit of the others
    first.store.reset();
    Session s(dir);
    EXPECT_FALSE(s->get("nan").has_value());
    EXPECT_FALSE(s->get("inf").has_value());
    EXPECT_EQ(s->get("fine"), 1.0);
}

// --- a disk that refuses ------------------------------------------------------------------------

// Every refused commit leaves the values readable, and the store says so once.
void expectRefusedButRemembered(Store& store, const Log& log) {
    store.set("maxLevel", 9);
    EXPECT_FALSE(store.commit());
    store.set("selectedLevel", 8);
    EXPECT_FALSE(store.commit());
    EXPECT_EQ(store.get("maxLevel"), 9.0);
    EXPECT_EQ(store.get("selectedLevel"), 8.0);
    const auto warnings = warningsIn(log);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("save store: cannot"), std::string::npos) << warnings[0];
}

TEST_F(SaveStore, ASaveDirectoryThatCannotBeCreatedKeepsValuesInMemory) {
    fs::create_directories(dir.parent_path());
    writeAll(dir, "a file where the directory should be");
    Session s(dir);
    expectRefusedButRemembered(*s.store, s.log);
    s->set("currentExp", 1);
    EXPECT_FALSE(s->commit());
    EXPECT_EQ(s.warnings().size(), 1u);
}

// The game opens two stores (the progress and the settings), and opens them again and again: a
// save directory that cannot be created is still one fault, told once.
TEST_F(SaveStore, ASaveDirectoryThatCannotBeCreatedIsToldOnceForAllStores) {
    fs::create_directories(dir.parent_path());
    writeAll(dir, "a file where the directory should be");
    Log log{false};
    SqliteStoreProvider provider(dir, log);
    for (int round = 0; round < 3; ++round) {
        for (const char* name : {"kelvornstore", "kelvornsettings"}) {
            auto store = provider.open(name);
            store->set("maxLevel", round);
            EXPECT_FALSE(store->commit());
        }
    }
    const auto warnings = warningsIn(log);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("cannot create the save directory"), std::string::npos);

    // Once the directory can be had, a later loss of it is news again.
    fs::remove(dir);
    {
        auto store = provider.open(Name);
        store->set("maxLevel", 1);
        EXPECT_TRUE(store->commit());
    }
    fs::remove_all(dir);
    writeAll(dir, "a file again");
    provider.open("kelvornsettings");
    EXPECT_EQ(warningsIn(log).size(), 2u);
}

TEST_F(SaveStore, AReadOnlyDirectoryRefusesCommitsUntilItIsWritableAgain) {
    writeValidStore();
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (::access(dir.c_str(), W_OK) == 0) {
        fs::permissions(dir, fs::perms::owner_all);
        GTEST_SKIP() << "this user writes through directory permissions (root)";
    }
    Session s(dir);
    EXPECT_EQ(s->get("upgrade1"), 3.5);  // reading needs no write access
    expectRefusedButRemembered(*s.store, s.log);
    fs::permissions(dir, fs::perms::owner_all);
    ASSERT_TRUE(s->commit());  // what memory kept reaches the disk at the next chance
    s.store.reset();
    Session again(dir);
    EXPECT_EQ(again->get("maxLevel"), 9.0);
    EXPECT_EQ(again->get("selectedLevel"), 8.0);
}

TEST_F(SaveStore, ALockedFileRefusesCommitsUntilTheLockGoes) {
    writeValidStore();
    Session s(dir);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    expectRefusedButRemembered(*s.store, s.log);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(s->commit());
    s.store.reset();
    Session again(dir);
    EXPECT_EQ(again->get("maxLevel"), 9.0);
    EXPECT_EQ(again->get("upgrade1"), 3.5);
}

// --- killed while committing
// ----------------------------------------------------------------------

// The child's life: its own connection, opened after the fork, committing one generation after
// the other to every key and reporting each on the pipe once its commit has returned.
[[noreturn]] void commitGenerations(const fs::path& dir, int report) {
    Log log{false};
    SqliteStoreProvider provider(dir, log);
    auto store = provider.open(Name);
    const auto keys = gameKeys();
    std::uint64_t g = static_cast<std::uint64_t>(store->get(keys[0]).value_or(0));
    for (;;) {
        ++g;
        for (const auto& key : keys) store->set(key, static_cast<double>(g));
        if (!store->commit()) ::_exit(3);
        if (::write(report, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) ::_exit(4);
    }
}

TEST_F(SaveStore, AKillAtAnyMomentOfACommitLeavesAWholeCommittedState) {
    const auto keys = gameKeys();
    {
        Session s(dir);
        for (const auto& key : keys) s->set(key, 0);
        ASSERT_TRUE(s->commit());
    }
    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMs(1, 30);
    std::uint64_t reported = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            commitGenerations(dir, fds[1]);
        }
        ::close(fds[1]);
        std::uint64_t g = 0;
        // Every other child gets one commit done first, so that the generations move on; the
        // rest may die anywhere, even while opening and rolling back the last one's journal.
        if (kill % 2 == 0 && ::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) {
            reported = std::max(reported, g);
        }
        const timespec pause{0, delayMs(rng) * 1'000'000L};
        ::nanosleep(&pause, nullptr);
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(status))
            << "the child gave up with exit code " << WEXITSTATUS(status);
        while (::read(fds[0], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) {
            reported = std::max(reported, g);
        }
        ::close(fds[0]);

        Session s(dir);
        const std::optional<double> first = s->get(keys[0]);
        ASSERT_TRUE(first.has_value());
        EXPECT_GE(*first, static_cast<double>(reported));
        for (const auto& key : keys) ASSERT_EQ(s->get(key), first) << key;
        ASSERT_TRUE(s.warnings().empty()) << s.warnings()[0];
    }
    EXPECT_GT(reported, 0u);
    EXPECT_TRUE(filesStartingWith(dir, "kelvornstore.db.corrupt").empty());
}

// --- where saves live ---------------------------------------------------------------------------

struct EnvCase {
    const char* name;
    const char* xdg;       // null: unset
    const char* home;      // null: unset
    const char* expected;  // null: under the home that the user database gives this user
};

// The home directory of this process's user in the user database.
fs::path accountHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? fs::path(entry->pw_dir) : fs::path();
}

void PrintTo(const EnvCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreDir : public ::testing::TestWithParam<EnvCase> {
protected:
    void SetUp() override {
        save("XDG_DATA_HOME", xdg_);
        save("HOME", home_);
    }
    void TearDown() override {
        restore("XDG_DATA_HOME", xdg_);
        restore("HOME", home_);
    }
    static void save(const char* var, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(var)) slot = v;
    }
    static void restore(const char* var, const std::optional<std::string>& slot) {
        if (slot) {
            ::setenv(var, slot->c_str(), 1);
        } else {
            ::unsetenv(var);
        }
    }
    static void put(const char* var, const char* value) {
        if (value) {
            ::setenv(var, value, 1);
        } else {
            ::unsetenv(var);
        }
    }

private:
    std::optional<std::string> xdg_, home_;
};

TEST_P(SaveStoreDir, FollowsTheUsersDataDirectory) {
    const EnvCase& c = GetParam();
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", c.home);
    if (!c.expected && accountHome().empty())
        GTEST_SKIP() << "this user has no home in the database";
    const fs::path expected =
        c.expected ? fs::path(c.expected) : accountHome() / ".local" / "share" / "kelvorn";
    EXPECT_EQ(defaultSaveDir(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    SaveStore, SaveStoreDir,
    ::testing::Values(EnvCase{"XdgAbsolute", "/srv/data", "/home/ann", "/srv/data/kelvorn"},
                      EnvCase{"XdgEmpty", "", "/home/ann", "/home/ann/.local/share/kelvorn"},
                      EnvCase{"XdgRelative", "data/here", "/home/ann",
                              "/home/ann/.local/share/kelvorn"},
                      EnvCase{"XdgUnset", nullptr, "/home/ann", "/home/ann/.local/share/kelvorn"},
                      EnvCase{"XdgAbsoluteWithoutHome", "/srv/data", nullptr, "/srv/data/kelvorn"},
                      EnvCase{"NoHomeVariables", nullptr, nullptr, nullptr},
                      EnvCase{"HomeEmpty", nullptr, "", nullptr},
                      EnvCase{"HomeRelative", "data/here", "ann", nullptr}),
    [](const ::testing::TestParamInfo<EnvCase>& row) { return std::string(row.param.name); });

// The rule with the user database's answer given: with no usable home anywhere there is no save
// directory at all (the game then plays without saving), never one in the current directory.
struct DirRuleCase {
    const char* name;
    const char* xdg;
    const char* home;
    const char* account;   // the user database's home; null: no entry
    const char* expected;  // null: no save directory
};

void PrintTo(const DirRuleCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreDirRule : public ::testing::TestWithParam<DirRuleCase> {};

TEST_P(SaveStoreDirRule, PicksTheFirstAbsoluteHomeOrNone) {
    const DirRuleCase& c = GetParam();
    const std::optional<fs::path> got = saveDirFrom(c.xdg, c.home, c.account);
    if (c.expected) {
        EXPECT_EQ(got, fs::path(c.expected));
    } else {
        EXPECT_FALSE(got.has_value()) << *got;
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaveStore, SaveStoreDirRule,
    ::testing::Values(DirRuleCase{"XdgFirst", "/srv/data", "/home/ann", "/home/bob",
                                  "/srv/data/kelvorn"},
                      DirRuleCase{"HomeBeforeTheDatabase", nullptr, "/home/ann", "/home/bob",
                                  "/home/ann/.local/share/kelvorn"},
                      DirRuleCase{"TheDatabaseWithoutVariables", nullptr, nullptr, "/home/bob",
                                  "/home/bob/.local/share/kelvorn"},
                      DirRuleCase{"TheDatabaseWhenHomeIsRelative", "", "ann", "/home/bob",
                                  "/home/bob/.local/share/kelvorn"},
                      DirRuleCase{"NoEntryAndNoVariables", nullptr, nullptr, nullptr, nullptr},
                      DirRuleCase{"AnEntryWithoutAHome", nullptr, nullptr, "", nullptr},
                      DirRuleCase{"OnlyRelativeHomes", "data", "ann", "bob", nullptr}),
    [](const ::testing::TestParamInfo<DirRuleCase>& row) { return std::string(row.param.name); });

// --- the memory store
// -----------------------------------------------------------------------------

TEST(SaveStoreMemory, CommitsWhatIsSetAndSharesOneObjectPerName) {
    MemoryStoreProvider provider;
    auto a = provider.open(Name);
    EXPECT_EQ(a, provider.open(Name));
    EXPECT_EQ(a, provider.get(Name));
    a->set("maxLevel", 3);
    a->set("nan", std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(a->get("maxLevel"), 3.0);
    EXPECT_FALSE(a->get("nan").has_value());
    EXPECT_TRUE(provider.get(Name)->committed().empty());
    EXPECT_TRUE(a->commit());
    EXPECT_EQ(provider.get(Name)->committed().at("maxLevel"), 3.0);
    a->clear();
    EXPECT_FALSE(a->get("maxLevel").has_value());
    EXPECT_EQ(provider.get(Name)->committed().count("maxLevel"), 1u);  // until the next commit
    EXPECT_TRUE(a->commit());
    EXPECT_TRUE(provider.get(Name)->committed().empty());
    EXPECT_EQ(provider.get(Name)->commits(), 2);
}

}  // namespace
}  // namespace kelvorn
