// The player's records: the best time of each won level, in frames of play. They live in a store
// of their own ("kelvornrecords") beside the save store, so the save keeps exactly its keys and
// a records store that is lost or damaged costs the records and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.h"

namespace kelvorn {

class LevelRecords {
public:
    static constexpr std::string_view StoreName = "kelvornrecords";
    // The longest best time kept: far beyond any level played (about 92 days of play); a larger
    // number can only come from a damaged file.
    static constexpr std::uint64_t MaxFrames = 240'000'000;

    explicit LevelRecords(std::size_t levels) : best_(levels) {}

    // The store key of a level's best time: "bestFrames0" ... "bestFrames24".
    static std::string keyOf(std::size_t level);

    // Reads the records from a store. A value that is not a whole number of frames from 1 to
    // MaxFrames is left out; each one left out is described in the list returned.
    std::vector<std::string> load(const Store& store);
    // Writes every record into the store (no commit).
    void write(Store& store) const;

    std::optional<std::uint64_t> bestFrames(std::size_t level) const;
    // A win of `level` after `frames` frames of play: true when it beats the level's record
    // (or is its first), which it then becomes. A win of no frames, or of a level past the last,
    // changes nothing.
    bool recordWin(std::size_t level, std::uint64_t frames);
    void clear();

private:
    std::vector<std::optional<std::uint64_t>> best_;
};

// A time of play as the level select shows it: "mm:ss" of whole seconds (frames / 30, cut),
// with as many digits of minutes as it takes ("01:05", "125:03").
std::string clockText(std::uint64_t frames);

}  // namespace kelvorn
