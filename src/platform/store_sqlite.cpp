// The SQLite store: one database file per store name, checked and loaded at open, written whole
// at each commit; a file that cannot be read (at open or at a commit) is moved aside, so are stray
// WAL files beside it, and a disk that refuses leaves the values in memory. And the provider that
// opens these stores by name.
#include "platform/store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

namespace kelvorn {

namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using DbPtr = std::unique_ptr<sqlite3, DbCloser>;
using StmtPtr = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value REAL NOT NULL) STRICT";
// The game's file holds exactly two objects: that table, as SQLite records its statement, and
// the index of its primary key.
constexpr std::string_view TableSql =
    "CREATE TABLE kv(key TEXT PRIMARY KEY, value REAL NOT NULL) STRICT";
constexpr std::string_view KeyIndexName = "sqlite_autoindex_kv_1";
// Files SQLite reads beside a database in WAL mode, which the game never uses: whoever left them,
// SQLite would apply them to the file at open.
constexpr std::array<std::string_view, 2> WalSuffixes{"-wal", "-shm"};

// How long a commit waits for another program that holds the file's write lock.
constexpr int BusyTimeoutMs = 200;

bool isCorruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Creates `dir` and any missing parents, each with mode 0700 (the saves are the user's own).
bool makeDirs(const std::filesystem::path& dir, std::string& why) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::path sofar;
    for (const auto& part : dir) {
        sofar /= part;
        if (std::filesystem::is_directory(sofar, ec)) continue;
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            why = std::strerror(errno);
            return false;
        }
        if (!std::filesystem::is_directory(sofar, ec)) {
            why = "not a directory: " + sofar.string();
            return false;
        }
    }
    return true;
}

// Why a database cannot serve as a store.
struct NotAStore {
    std::string why;
};
// Why a database cannot be reached at all (locked, unreadable, out of memory…).
struct Unavailable {
    std::string why;
};

class SqliteStore final : public Store {
public:
    // `warned` is shared by every store the provider opens under this name, so the game, which
    // opens the store anew for each level and each shop visit, warns once about a disk that
    // refuses to write, and again only after a commit has gone through in between.
    // `dirWarned` is shared by every store of the provider: a save directory that cannot be
    // created is one fault, told once, whichever store meets it first.
    SqliteStore(const std::filesystem::path& dir, std::string_view name, Log& log,
                std::shared_ptr<bool> warned, std::shared_ptr<bool> dirWarned)
        : log_(log), file_(dir / (std::string(name) + ".db")), writeWarned_(std::move(warned)) {
        std::string why;
        if (!makeDirs(dir, why)) {
            closeAll();
            *writeWarned_ = true;  // nothing more to say about this store's writes
            if (!*dirWarned) {
                *dirWarned = true;
                log_.warn("save store: cannot create the save directory " + dir.string() + " (" +
                          why + "); progress is kept in memory only");
            }
            return;
        }
        *dirWarned = false;  // the directory is there: losing it again is news
        // An unreadable file has been moved aside by the first try: start again with a fresh one.
        if (!tryOpen() && corrupt_ && !tryOpen() && !*writeWarned_) {
            memoryOnly("cannot open a fresh " + file_.string());
        }
    }

    std::optional<double> get(std::string_view key) const override {
        const auto it = values_.find(key);
        if (it == values_.end() || !std::isfinite(it->second)) return std::nullopt;
        return it->second;
    }

    void set(std::string_view key, double value) override {
        const auto it = values_.find(key);
        if (it != values_.end()) {
            it->second = value;
        } else {
            values_.emplace(std::string(key), value);
        }
        dirty_ = true;
    }

    void clear() override {
        values_.clear();
        dirty_ = true;
    }

    bool commit() override {
        if (!db_) return false;  // memory only: warned when the store opened
        if (!dirty_) return true;
        std::string failure;
        int rc = writeAll(failure);
        if (rc != SQLITE_OK) rollBack();
        if (isCorruption(rc)) {
            // The file went bad under a check that passed at open (a foreign hot journal rolled
            // into it, say): it is no store any more. Move it aside as opening would, and write
            // what memory holds to a fresh file at once, so that no progress waits for a later
            // commit that could never succeed.
            rc = writeToFreshFile(failure);
            if (!db_) return false;  // warned: the fresh file could not be had
            if (rc != SQLITE_OK) rollBack();
        }
        if (rc != SQLITE_OK) {
            if (!*writeWarned_) {
                *writeWarned_ = true;
                log_.warn("save store: cannot write " + file_.string() + " (" + failure +
                          "); progress is kept in memory only for now");
            }
            return false;
        }
        dirty_ = false;
        *writeWarned_ = false;  // the disk takes writes again: a new refusal is news
        return true;
    }

private:
    // Opens the file and loads it. False when that failed; then either the file was moved aside
    // (`corrupt_`) or the store works in memory only.
    bool tryOpen() {
        if (!moveStrayWalFiles()) return false;
        try {
            openAndLoad();
            return true;
        } catch (const NotAStore& e) {
            quarantine(e.why);
        } catch (const Unavailable& e) {
            closeAll();
            values_.clear();
            memoryOnly("cannot open " + file_.string() + " (" + e.why + ")");
        }
        return false;
    }

    void openAndLoad() {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(file_.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        db_.reset(raw);  // a failed open still hands out a handle that must be closed
        if (rc != SQLITE_OK) throw Unavailable{errorText(rc)};
        sqlite3_extended_result_codes(db_.get(), 1);
        sqlite3_busy_timeout(db_.get(), BusyTimeoutMs);

        // A junk file opens fine; the first statement is where it fails.
        checkIntegrity();
        exec("PRAGMA journal_mode=DELETE");
        exec("PRAGMA synchronous=FULL");
        checkShape();
        begin_ = prepare("BEGIN IMMEDIATE");
        commit_ = prepare("COMMIT");
        rollback_ = prepare("ROLLBACK");
        load();
    }

    void checkIntegrity() {
        StmtPtr check = prepare("PRAGMA quick_check");
        std::vector<std::string> problems;
        int rc;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(check.get(), 0);
            problems.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        fail(rc, SQLITE_DONE);
        if (problems.size() == 1 && problems[0] == "ok") return;
        // A value of the wrong type (a flipped byte in a record) spoils only that row: the rows
        // are read one by one and the bad ones count as absent. Anything else is damage to the
        // file's structure.
        for (const auto& p : problems) {
            const bool valueOnly =
                p.ends_with(" value in kv.value") || p.ends_with(" value in kv.key");
            if (!valueOnly) throw NotAStore{"integrity check: " + problems.front()};
        }
        badRows_ = true;
    }

    // The file is either a fresh database (nothing in it yet) or holds exactly the game's table
    // and its key index: a trigger, a view or any other object is someone else's work, which
    // would act on every commit (a trigger rewriting the saved values, say).
    void checkShape() {
        StmtPtr objects = prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema");
        bool haveKv = false;
        bool haveIndex = false;
        int rc;
        while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
            const auto text = [&](int i) {
                const auto* t = sqlite3_column_text(objects.get(), i);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            const std::string type = text(0), name = text(1), table = text(2);
            const bool noSql = sqlite3_column_type(objects.get(), 3) == SQLITE_NULL;
            if (type == "table" && name == "kv") {
                if (text(3) != TableSql) throw NotAStore{"its kv table has the wrong shape"};
                haveKv = true;
            } else if (type == "index" && name == KeyIndexName && table == "kv" && noSql) {
                haveIndex = true;
            } else {
                throw NotAStore{"it holds " + type + " " + name + ", which the game never makes"};
            }
        }
        fail(rc, SQLITE_DONE);
        if (!haveKv) {
            if (haveIndex) throw NotAStore{"it holds an index and no kv table"};
            return;  // created by the first commit
        }
        if (!haveIndex) throw NotAStore{"its kv table has no key index"};

        StmtPtr list = prepare("PRAGMA table_list(kv)");
        bool strict = false;
        while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
            strict = sqlite3_column_int(list.get(), 5) == 1;
        }
        fail(rc, SQLITE_DONE);

        struct Column {
            std::string name, type;
            int notNull, pk;
        };
        std::vector<Column> columns;
        StmtPtr info = prepare("PRAGMA table_info(kv)");
        while ((rc = sqlite3_step(info.get())) == SQLITE_ROW) {
            const auto text = [&](int i) {
                const auto* t = sqlite3_column_text(info.get(), i);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            columns.push_back(Column{text(1), text(2), sqlite3_column_int(info.get(), 3),
                                     sqlite3_column_int(info.get(), 5)});
        }
        fail(rc, SQLITE_DONE);
        const bool shapeOk = strict && columns.size() == 2 && columns[0].name == "key" &&
                             columns[0].type == "TEXT" && columns[0].pk == 1 &&
                             columns[1].name == "value" && columns[1].type == "REAL" &&
                             columns[1].notNull == 1 && columns[1].pk == 0;
        if (!shapeOk) throw NotAStore{"its kv table has the wrong shape"};
        haveTable_ = true;
    }

    void load() {
        values_.clear();
        if (!haveTable_) return;
        StmtPtr select = prepare("SELECT key, value FROM kv");
        int skipped = 0;
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
            const int keyType = sqlite3_column_type(select.get(), 0);
            const int valueType = sqlite3_column_type(select.get(), 1);
            const auto* key = sqlite3_column_text(select.get(), 0);
            const int keyBytes = sqlite3_column_bytes(select.get(), 0);
            const double value = sqlite3_column_double(select.get(), 1);
            const bool numeric = valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER;
            if (keyType != SQLITE_TEXT || key == nullptr || !numeric || !std::isfinite(value)) {
                ++skipped;
                continue;
            }
            values_.insert_or_assign(
                std::string(reinterpret_cast<const char*>(key), static_cast<std::size_t>(keyBytes)),
                value);
        }
        fail(rc, SQLITE_DONE);
        if (skipped > 0 || badRows_) {
            log_.warn("save store: " + file_.string() + ": ignored " + std::to_string(skipped) +
                      " unreadable value(s)");
            // The next commit writes every row anew, which puts the file right again.
            dirty_ = true;
        }
    }

    // Writes every value in one transaction. SQLITE_OK, or the code of the step that failed
    // (its text in `failure`); the transaction is left for the caller to roll back.
    int writeAll(std::string& failure) {
        const auto run = [&](sqlite3_stmt* stmt) {
            const int rc = step(stmt);
            if (rc != SQLITE_DONE) failure = errorText(rc);
            return rc == SQLITE_DONE ? SQLITE_OK : rc;
        };
        if (const int rc = run(begin_.get()); rc != SQLITE_OK) return rc;
        if (!haveTable_) {
            const int rc = sqlite3_exec(db_.get(), CreateTableSql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                failure = errorText(rc);
                return rc;
            }
        }
        if (!insert_) {
            sqlite3_stmt* raw = nullptr;
            int rc = sqlite3_prepare_v2(db_.get(), "DELETE FROM kv", -1, &raw, nullptr);
            deleteAll_.reset(raw);
            if (rc == SQLITE_OK) {
                raw = nullptr;
                rc = sqlite3_prepare_v2(db_.get(), "INSERT INTO kv(key, value) VALUES(?1, ?2)", -1,
                                        &raw, nullptr);
                insert_.reset(raw);
            }
            if (rc != SQLITE_OK) {
                failure = errorText(rc);
                insert_.reset();
                return rc;
            }
        }
        if (const int rc = run(deleteAll_.get()); rc != SQLITE_OK) return rc;
        for (const auto& [key, value] : values_) {
            if (!std::isfinite(value)) continue;  // reads as absent, so it is stored as absent
            sqlite3_stmt* ins = insert_.get();
            sqlite3_bind_text(ins, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_double(ins, 2, value);
            const int rc = run(ins);
            sqlite3_clear_bindings(ins);
            if (rc != SQLITE_OK) return rc;
        }
        if (const int rc = run(commit_.get()); rc != SQLITE_OK) return rc;
        haveTable_ = true;
        return SQLITE_OK;
    }

    // Ends a failed transaction.
    void rollBack() {
        if (db_ && sqlite3_get_autocommit(db_.get()) == 0) step(rollback_.get());
        // A statement may refer to a table that the rollback just took away.
        insert_.reset();
        deleteAll_.reset();
    }

    // After a commit found the file damaged: moves it aside and writes every value to a fresh
    // file in its place. SQLITE_OK, or the failure of that write; no connection is left when no
    // fresh file could be had (the warning has been given then).
    int writeToFreshFile(std::string& failure) {
        std::map<std::string, double, std::less<>> keep = std::move(values_);
        corrupt_ = false;
        quarantine(failure, "writing the progress held in memory to a fresh store");
        const bool opened = corrupt_ && tryOpen();
        values_ = std::move(keep);  // memory holds the player's state: the fresh file starts empty
        if (!opened) {
            closeAll();
            return SQLITE_CANTOPEN;
        }
        return writeAll(failure);
    }

    // Moves any -wal or -shm file beside the store out of the way, so that SQLite cannot apply
    // it, with one warning for what was moved. False (memory only, with a warning) when one is
    // there and cannot be moved.
    bool moveStrayWalFiles() {
        std::string movedList;
        for (const std::string_view suffix : WalSuffixes) {
            const std::filesystem::path stray = file_.string() + std::string(suffix);
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(stray, ec))) continue;
            const std::string target = freeName(stray.string() + ".stray-");
            std::filesystem::rename(stray, target, ec);
            if (ec) {
                memoryOnly("cannot move the stray " + stray.string() + " aside (" + ec.message() +
                           "), which SQLite would apply to the save");
                return false;
            }
            movedList += (movedList.empty() ? "" : " and ") + stray.string() + " as " + target;
        }
        if (!movedList.empty()) {
            log_.warn("save store: moved the stray " + movedList +
                      " aside (the game never writes such files, and SQLite would have applied "
                      "them to the save)");
        }
        return true;
    }

    // `prefix` and the time, with a number after it when that name (or its journal) is taken.
    static std::string freeName(const std::string& prefix) {
        const std::string stamped = prefix + std::to_string(std::time(nullptr));
        for (int n = 1;; ++n) {
            std::string target = stamped + (n > 1 ? "." + std::to_string(n) : "");
            std::error_code ec;
            if (!std::filesystem::exists(std::filesystem::symlink_status(target, ec)) &&
                !std::filesystem::exists(
                    std::filesystem::symlink_status(target + "-journal", ec))) {
                return target;
            }
        }
    }

    // Closes the unreadable file and moves it (with its journal) out of the way; `next` says what
    // the store does instead.
    void quarantine(const std::string& why,
                    const std::string& next = "starting with an empty store") {
        closeAll();
        values_.clear();
        const std::string base = file_.string();
        const std::string target = freeName(base + ".corrupt-");
        std::error_code ec;
        std::filesystem::rename(file_, target, ec);
        if (ec) {
            memoryOnly(base + " is not a readable save store (" + why +
                       ") and cannot be moved aside (" + ec.message() + ")");
            return;
        }
        // The journal keeps its place beside the moved file, so the pair can still be opened
        // together when someone looks into what went wrong.
        const std::filesystem::path journal = base + "-journal";
        if (std::filesystem::exists(journal, ec)) {
            std::filesystem::rename(journal, target + "-journal", ec);
        }
        log_.warn("save store: " + base + " is not a readable save store (" + why +
                  "); moved aside as " + target + ", " + next);
        corrupt_ = true;
    }

    void memoryOnly(const std::string& why) {
        closeAll();
        if (!*writeWarned_) {
            *writeWarned_ = true;
            log_.warn("save store: " + why + "; progress is kept in memory only");
        }
    }

    void closeAll() {
        insert_.reset();
        deleteAll_.reset();
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        db_.reset();
        haveTable_ = false;
        badRows_ = false;
    }

    StmtPtr prepare(const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
        StmtPtr stmt(raw);
        fail(rc, SQLITE_OK);
        return stmt;
    }

    void exec(const char* sql) {
        StmtPtr stmt = prepare(sql);
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        }
        fail(rc, SQLITE_DONE);
    }

    // Throws the right kind of failure unless `rc` is the expected code.
    void fail(int rc, int expected) const {
        if (rc == expected) return;
        if (isCorruption(rc)) throw NotAStore{errorText(rc)};
        throw Unavailable{errorText(rc)};
    }

    // Runs a statement that returns no rows and makes it ready to run again.
    static int step(sqlite3_stmt* stmt) {
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        sqlite3_reset(stmt);
        return rc;
    }

    std::string errorText(int rc) const {
        std::string text = sqlite3_errstr(rc);
        if (db_) {
            const char* detail = sqlite3_errmsg(db_.get());
            if (detail != nullptr && text != detail) text += std::string(": ") + detail;
        }
        return text;
    }

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, double, std::less<>> values_;  // what get answers: the current values
    bool dirty_ = false;                                 // changed since the last successful commit
    bool haveTable_ = false;                             // the file holds the kv table
    bool badRows_ = false;               // the integrity check found values of the wrong type
    bool corrupt_ = false;               // the file was last seen unreadable and moved aside
    std::shared_ptr<bool> writeWarned_;  // the one warning about writing has been given

    // The connection first, so that the statements are finalized before it closes.
    DbPtr db_;
    StmtPtr begin_, commit_, rollback_, deleteAll_, insert_;
};

bool validStoreName(std::string_view name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

}  // namespace

SqliteStoreProvider::SqliteStoreProvider(std::filesystem::path dir, Log& log)
    : dir_(std::move(dir)), log_(log), dirWarned_(std::make_shared<bool>(false)) {}

std::shared_ptr<Store> SqliteStoreProvider::open(std::string_view name) {
    // The name becomes part of a file name: nothing in it may lead out of the save directory.
    if (!validStoreName(name)) {
        throw std::invalid_argument("[SqliteStoreProvider] : open : Wrong name.");
    }
    const auto it = open_.find(name);
    if (it != open_.end()) {
        if (auto live = it->second.lock()) return live;
    }
    std::shared_ptr<bool>& warned = warned_[std::string(name)];
    if (!warned) warned = std::make_shared<bool>(false);
    std::shared_ptr<Store> store =
        std::make_shared<SqliteStore>(dir_, name, log_, warned, dirWarned_);
    open_.insert_or_assign(std::string(name), store);
    return store;
}

}  // namespace kelvorn
