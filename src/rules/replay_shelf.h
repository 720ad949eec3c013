// Where the game keeps its replays: the play just ended (in memory, for the result windows'
// replay button), the files of the replays folder beside the save store (the last plays of each
// level and its fastest win), and the replay the battle screen is to play next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "platform/log.h"
#include "rules/replay.h"

namespace kelvorn {

class ReplayShelf {
public:
    // The folder the files go to; empty: none are written (a save store in memory).
    void setFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    const std::filesystem::path& folder() const { return folder_; }

    // A play has ended after `frames` frames of play: it is the one the replay button plays, and
    // it is written to the folder, where older plays beyond the last ten of its level (its
    // fastest win aside) are removed.
    // False when the file could not be written (the reason goes to the log).
    bool keep(const Replay& replay, LevelResult result, std::uint64_t frames, Log& log);
    const std::optional<Replay>& lastPlayed() const { return lastPlayed_; }

    // The fastest win of a level kept in the folder: its file name's figures, and the replay
    // read from it (none when there is none, or it cannot be read by this version).
    std::optional<ReplayName> fastestWin(unsigned level) const;
    std::optional<Replay> readFastestWin(unsigned level, Log& log) const;

    // The replay the next battle screen plays instead of a new play of its level.
    void playNext(Replay replay) { next_ = std::move(replay); }
    std::optional<Replay> takeNext() {
        std::optional<Replay> r = std::move(next_);
        next_.reset();
        return r;
    }
    bool hasNext() const { return next_.has_value(); }

private:
    std::filesystem::path folder_;
    std::optional<Replay> lastPlayed_;
    std::optional<Replay> next_;
};

// Reads a replay file; a fault names the line (line 0: the file could not be read at all, or is
// larger than any replay).
inline constexpr std::uintmax_t MaxReplayFileBytes = std::uintmax_t{256} << 20;
std::variant<Replay, ReplayFault> readReplayFile(const std::filesystem::path& file);

}  // namespace kelvorn
