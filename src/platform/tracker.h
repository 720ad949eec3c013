// The page tracker takes page paths ("/level№3"). Nothing goes over the network: the default
// tracker writes each path to the diagnostic log and keeps a local record of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"

namespace kelvorn {

class Tracker {
public:
    virtual ~Tracker() = default;
    virtual void trackPageview(std::string_view path) = 0;
};

class RecordingTracker : public Tracker {
public:
    void trackPageview(std::string_view path) override { paths_.emplace_back(path); }
    const std::vector<std::string>& paths() const { return paths_; }
    // The paths since the last call, in order.
    std::vector<std::string> take() {
        std::vector<std::string> out(paths_.begin() + static_cast<long>(taken_), paths_.end());
        taken_ = paths_.size();
        return out;
    }

private:
    std::vector<std::string> paths_;
    std::size_t taken_ = 0;
};

class LogTracker final : public RecordingTracker {
public:
    explicit LogTracker(Log& log) : log_(log) {}
    void trackPageview(std::string_view path) override;

private:
    Log& log_;
};

}  // namespace kelvorn
