#include "platform/ticker.h"

#include <algorithm>

namespace kelvorn {

namespace {

// Entries are appended with ever larger ids, so the list stays sorted by id.
template <typename Entries>
auto findFrom(Entries& entries, TickId id) {
    return std::lower_bound(entries.begin(), entries.end(), id,
                            [](const auto& entry, TickId wanted) { return entry.id < wanted; });
}

}  // namespace

TickId Ticker::subscribe(std::function<void()> fn) {
    const TickId id = next_++;
    entries_.push_back({id, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void Ticker::unsubscribe(TickId id) {
    const auto it = findFrom(entries_, id);
    if (it != entries_.end() && it->id == id) entries_.erase(it);
}

bool Ticker::subscribed(TickId id) const {
    const auto it = findFrom(entries_, id);
    return it != entries_.end() && it->id == id;
}

void Ticker::run() {
    // Walks by id rather than by position: entries removed during the run are simply not found
    // again, and entries added during it have ids past `last` and wait for the next tick.
    if (entries_.empty()) return;
    const TickId last = next_ - 1;
    TickId cursor = 0;
    while (true) {
        const auto it = findFrom(entries_, cursor + 1);
        if (it == entries_.end() || it->id > last) break;
        cursor = it->id;
        // Held here so an entry that unsubscribes itself stays alive until it returns.
        const std::shared_ptr<std::function<void()>> fn = it->fn;
        if (*fn) (*fn)();
    }
}

}  // namespace kelvorn
