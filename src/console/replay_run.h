// Playing a replay file without a window: `kelvorn --replay FILE --headless`.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "console/json.h"
#include "rules/replay.h"
#include "shell/game.h"

namespace kelvorn {

// A replay played out: how its level ended, after how many frames, and the `game` part of the
// console's `state` at the end of that frame.
struct ReplayOutcome {
    unsigned level = 0;
    LevelResult result = LevelResult::Left;
    std::uint64_t frames = 0;
    Json state;
};

// A replay whose level has not ended this many frames after its last command ends there, as
// left.
inline constexpr std::uint64_t ReplayFramesAfterLastCommand = std::uint64_t{30} * 60 * 60;

// Plays `replay` in `game` (a game of its own, at any screen): the battle screen plays it to its
// end. Throws std::runtime_error when the level cannot be played.
ReplayOutcome playReplay(Game& game, const Replay& replay);
// The one line `--replay FILE --headless` prints.
Json outcomeJson(const ReplayOutcome& outcome);
// Reads FILE and plays it headless: the line on `out` and status 0, or for a file that is not a
// replay of this version a message naming the line on `err` and status 2.
int runReplayFile(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace kelvorn
