// A replay: everything a level's play needs to be played again frame for frame (the level, the
// random source's whole state as the level was made, the nine upgrade levels, the frontier level)
// and the player's commands with their frames. Its text file:
//
//     kelvorn-replay 1
//     version 0.1.0
//     level 7
//     random 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef
//     upgrades 1 2 1 1 1 1 1 1 1
//     frontier 7
//     0 arm catapult
//     124 throw base1 base3
//     ...
//
// The commands are in the console's words (rules/commands.h), their frames never going back.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rules/commands.h"

namespace kelvorn {

inline constexpr std::string_view ReplayMagic = "kelvorn-replay 1";
inline constexpr unsigned ReplayLevels = 25;
inline constexpr int UpgradeCount = 9;
inline constexpr int LowestUpgrade = 1;
inline constexpr int HighestUpgrade = 6;
// The most frames a replay file may name: about a month of play.
inline constexpr std::uint64_t MaxReplayFrame = std::uint64_t{30} * 60 * 60 * 24 * 31;

struct TimedCommand {
    std::uint64_t frame = 0;
    Command command;
    bool operator==(const TimedCommand&) const = default;
};

struct Replay {
    std::string version;
    unsigned level = 0;
    std::array<std::uint64_t, 4> random{};
    std::array<int, UpgradeCount> upgrades{1, 1, 1, 1, 1, 1, 1, 1, 1};
    unsigned frontier = 0;  // the levels won in order when the play began (`maxLevel`)
    std::vector<TimedCommand> commands;
    bool operator==(const Replay&) const = default;
};

std::string writeReplay(const Replay& replay);

// Why a file is not a replay of this game: the line (from 1) and what is wrong there.
struct ReplayFault {
    std::size_t line = 0;
    std::string message;
    std::string text() const;  // "line N: message"
};
// Reads a replay written by `version` of the game; a file of another version is refused.
std::variant<Replay, ReplayFault> readReplay(std::string_view text, std::string_view version);

// Keeps a level's commands as it plays, until it ends.
class ReplayRecorder final : public CommandObserver {
public:
    explicit ReplayRecorder(Replay start) : replay_(std::move(start)) {}
    void commandTaken(std::uint64_t frame, const Command& command) override;
    void levelEnded(std::uint64_t frame, LevelResult result) override;
    // A level left without a leave command (the screen changed another way): ends as left.
    void leftAt(std::uint64_t frame);
    bool finished() const { return result_.has_value(); }
    const Replay& replay() const { return replay_; }
    std::optional<LevelResult> result() const { return result_; }
    std::uint64_t frames() const { return frames_; }
    // Called once, when the play has ended.
    std::function<void(const ReplayRecorder&)> onFinished;

private:
    void finish(std::uint64_t frame, LevelResult result);

    Replay replay_;
    std::optional<LevelResult> result_;
    std::uint64_t frames_ = 0;
};

// The replay files of the replays folder: `level07-000042-won-5400.replay` is the 42nd play
// kept, of level 7 (the console's selectedLevel), won after 5,400 frames of play (paused frames
// do not count, as for the best time).
struct ReplayName {
    unsigned level = 0;
    std::uint64_t sequence = 0;
    LevelResult result = LevelResult::Left;
    std::uint64_t frames = 0;
};
std::string replayFileName(const ReplayName& name);
std::optional<ReplayName> parseReplayFileName(std::string_view fileName);
// Of the plays of the files named, those to keep: the last `last` plays of each level and each
// level's fastest win (the earlier of equal ones). Names that are no replay's are left out.
inline constexpr std::size_t KeptPlays = 10;
std::vector<ReplayName> replaysToKeep(const std::vector<ReplayName>& names,
                                      std::size_t last = KeptPlays);

}  // namespace kelvorn
