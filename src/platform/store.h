// The save store: a map from key to number, opened by name, with an explicit commit.
//
// Writes are held until `commit`, which makes them durable all at once: a crash at any moment
// leaves the last committed state whole. The SQLite store keeps one database file per store name
// in the save directory; the memory store serves tests and the fall-back when the disk fails.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/log.h"

namespace kelvorn {

class Store {
public:
    virtual ~Store() = default;
    // The stored value, or nothing when the key is absent or its value is not a finite number.
    virtual std::optional<double> get(std::string_view key) const = 0;
    virtual void set(std::string_view key, double value) = 0;
    // Erases every key (takes effect at the next commit).
    virtual void clear() = 0;
    // Makes every change since the last commit durable. False when the disk refused it; the
    // values stay readable through `get` either way.
    virtual bool commit() = 0;
};

// Opens stores by name.
class StoreProvider {
public:
    virtual ~StoreProvider() = default;
    virtual std::shared_ptr<Store> open(std::string_view name) = 0;
};

class MemoryStore final : public Store {
public:
    std::optional<double> get(std::string_view key) const override;
    void set(std::string_view key, double value) override;
    void clear() override;
    bool commit() override;
    // What the last commit made durable.
    const std::map<std::string, double, std::less<>>& committed() const { return committed_; }
    int commits() const { return commits_; }

private:
    std::map<std::string, double, std::less<>> pending_;
    std::map<std::string, double, std::less<>> committed_;
    int commits_ = 0;
};

// Every store of one name is the same object, so writers that open it separately share it.
class MemoryStoreProvider final : public StoreProvider {
public:
    std::shared_ptr<Store> open(std::string_view name) override;
    std::shared_ptr<MemoryStore> get(std::string_view name);

private:
    std::map<std::string, std::shared_ptr<MemoryStore>, std::less<>> stores_;
};

// Where the saves live unless `--save-dir` says: $XDG_DATA_HOME/kelvorn when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/kelvorn when HOME is one, else the same under the home
// directory that the user database gives (getpwuid); nothing when there is none of these.
std::optional<std::filesystem::path> defaultSaveDir();
// The rule itself, from the three values (each may be null).
std::optional<std::filesystem::path> saveDirFrom(const char* xdgDataHome, const char* home,
                                                 const char* accountHome);

// One SQLite database file NAME.db per store in `dir`. A file that cannot be read as a store (at
// open: damaged, someone else's, or holding any object beside the game's table and its index) is
// moved aside as NAME.db.corrupt-<time> (with its journal), a warning is logged and the store
// starts empty; a commit that finds the file damaged moves it aside the same way and writes the
// values to a fresh file at once. A -wal or -shm file beside a store (the game never uses WAL)
// is moved aside as NAME.db-wal.stray-<time> before the store is opened, with a warning. When the
// directory or the disk refuses a commit, the store warns once and keeps its values in memory;
// the stores the provider opens later under the same name do not warn again until a commit has
// gone through. A save directory that cannot be created is warned about once for all names.
class SqliteStoreProvider final : public StoreProvider {
public:
    SqliteStoreProvider(std::filesystem::path dir, Log& log);
    std::shared_ptr<Store> open(std::string_view name) override;
    const std::filesystem::path& dir() const { return dir_; }

private:
    std::filesystem::path dir_;
    Log& log_;
    std::map<std::string, std::weak_ptr<Store>, std::less<>> open_;
    std::map<std::string, std::shared_ptr<bool>, std::less<>> warned_;  // per name: warned
    std::shared_ptr<bool> dirWarned_;  // the save directory could not be created: warned
};

}  // namespace kelvorn
