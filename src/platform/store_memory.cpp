// The memory store with its provider, and where the saves live on disk.
#include "platform/store.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kelvorn {

// --- memory store ------------------------------------------------------------------------------

std::optional<double> MemoryStore::get(std::string_view key) const {
    const auto it = pending_.find(key);
    if (it == pending_.end() || !std::isfinite(it->second)) return std::nullopt;
    return it->second;
}

void MemoryStore::set(std::string_view key, double value) {
    const auto it = pending_.find(key);
    if (it != pending_.end()) {
        it->second = value;
    } else {
        pending_.emplace(std::string(key), value);
    }
}

void MemoryStore::clear() {
    pending_.clear();
}

bool MemoryStore::commit() {
    committed_ = pending_;
    ++commits_;
    return true;
}

std::shared_ptr<Store> MemoryStoreProvider::open(std::string_view name) {
    return get(name);
}

std::shared_ptr<MemoryStore> MemoryStoreProvider::get(std::string_view name) {
    const auto it = stores_.find(name);
    if (it != stores_.end()) return it->second;
    auto store = std::make_shared<MemoryStore>();
    stores_.emplace(std::string(name), store);
    return store;
}

// --- where saves live --------------------------------------------------------------------------

namespace {

bool absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The home directory that the user database gives this process's user, or nothing.
std::optional<std::string> accountHome() {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    for (;;) {
        passwd entry{};
        passwd* found = nullptr;
        const int rc = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found);
        if (rc == ERANGE && buffer.size() < (std::size_t{1} << 20)) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        if (rc != 0 || found == nullptr || entry.pw_dir == nullptr) return std::nullopt;
        return std::string(entry.pw_dir);
    }
}

}  // namespace

std::optional<std::filesystem::path> saveDirFrom(const char* xdgDataHome, const char* home,
                                                 const char* accountHome) {
    // An empty or relative XDG_DATA_HOME is invalid and counts as unset; so does such a HOME,
    // which would put the saves wherever the game happens to be started.
    if (absolute(xdgDataHome)) return std::filesystem::path(xdgDataHome) / "kelvorn";
    for (const char* dir : {home, accountHome}) {
        if (absolute(dir)) return std::filesystem::path(dir) / ".local" / "share" / "kelvorn";
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> defaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (absolute(xdg) || absolute(home)) return saveDirFrom(xdg, home, nullptr);
    const std::optional<std::string> account = accountHome();
    return saveDirFrom(xdg, home, account ? account->c_str() : nullptr);
}

}  // namespace kelvorn
