// The memory store with its provider, and where the saves live on disk.
#include "platform/store.h"

#include <cmath>
#include <cstdlib>
#include <system_error>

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

std::filesystem::path defaultSaveDir() {
    // An empty or relative XDG_DATA_HOME is invalid and counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "kelvorn";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "kelvorn";
    }
    std::error_code ec;
    std::filesystem::path cwd = std::filesystem::current_path(ec);
    if (ec) return ".kelvorn";
    return cwd / ".kelvorn";
}

}  // namespace kelvorn
