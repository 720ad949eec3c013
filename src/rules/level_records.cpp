/*
 * Keeps the smallest frame count of each level in memory, fed from a store or from wins. Both ways
 * in admit whole counts from 1 to MaxFrames only, so a value that write puts out passes the tests
 * of load again. Formatting a time is separate and touches no record.
 */
#include "rules/level_records.h"

#include <cmath>
#include <cstdio>

namespace kelvorn {

namespace {

constexpr std::uint64_t FramesPerSecondOfPlay = 30;

std::string number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

}  // namespace

std::string LevelRecords::keyOf(std::size_t level) {
    return "bestFrames" + std::to_string(level);
}

std::vector<std::string> LevelRecords::load(const Store& store) {
    std::vector<std::string> dropped;
    for (std::size_t level = 0; level < best_.size(); ++level) {
        best_[level].reset();
        const std::string key = keyOf(level);
        const std::optional<double> stored = store.get(key);
        if (!stored) continue;
        const double v = *stored;
        // The finite and range tests guard the cast below, as converting a NaN or an out-of-range
        // double to an integer is undefined. A stored 1234.5 is reported, and its level stays
        // without a record.
        if (!std::isfinite(v) || v < 1 || v > static_cast<double>(MaxFrames) ||
            v != std::floor(v)) {
            dropped.push_back("\"" + key + "\" = " + number(v) +
                              " (expected a whole number of frames from 1 to " +
                              std::to_string(MaxFrames) + ")");
            continue;
        }
        best_[level] = static_cast<std::uint64_t>(v);
    }
    return dropped;
}

void LevelRecords::write(Store& store) const {
    for (std::size_t level = 0; level < best_.size(); ++level) {
        if (best_[level]) store.set(keyOf(level), static_cast<double>(*best_[level]));
    }
}

std::optional<std::uint64_t> LevelRecords::bestFrames(std::size_t level) const {
    return level < best_.size() ? best_[level] : std::nullopt;
}

bool LevelRecords::recordWin(std::size_t level, std::uint64_t frames) {
    if (level >= best_.size() || frames == 0 || frames > MaxFrames) return false;
    std::optional<std::uint64_t>& best = best_[level];
    // An equal time is no new record: with 900 kept, 900 returns false and 899 replaces it.
    if (best && *best <= frames) return false;
    best = frames;
    return true;
}

void LevelRecords::clear() {
    for (auto& best : best_) best.reset();
}

std::string clockText(std::uint64_t frames) {
    // 2000 frames give 66 seconds, shown as "01:06".
    const std::uint64_t seconds = frames / FramesPerSecondOfPlay;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02llu:%02llu", static_cast<unsigned long long>(seconds / 60),
                  static_cast<unsigned long long>(seconds % 60));
    return buf;
}

}  // namespace kelvorn
