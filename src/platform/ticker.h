// Per-frame subscriptions: functions called once every tick, in the order they subscribed.
// A function may subscribe or unsubscribe others (or itself) while the ticker runs; one removed
// during a run is not called later in that run, one added is first called on the next tick.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kelvorn {

using TickId = std::uint64_t;

class Ticker {
public:
    TickId subscribe(std::function<void()> fn);
    void unsubscribe(TickId id);
    bool subscribed(TickId id) const;
    void run();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        TickId id;
        std::shared_ptr<std::function<void()>> fn;
    };
    std::vector<Entry> entries_;
    TickId next_ = 1;
};

}  // namespace kelvorn
