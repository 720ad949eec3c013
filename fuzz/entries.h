// The fuzz entries: what one input does to the game, and the properties that must hold after it.
// The libFuzzer targets call them on generated inputs; the regression test replays the inputs
// kept under tests/data/regressions/ through the very same functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kelvorn::fuzz {

// The most frames one console input may ask for, `tick`, `wait` and `drag` together; lines that
// would go past it are skipped, so that every input runs in a fraction of a second.
constexpr std::uint64_t ConsoleFrameBudget = 20'000;

// Plays the input, line by line, through the automation console of a headless game that keeps
// its store in memory. Returns the first broken property (empty when all held): every reply is
// one JSON object with a boolean "ok"; a refusal carries an "error" text and leaves the state
// snapshot as it was; a `tick` or `wait` that succeeds moves the frame count by what it asked.
std::string consoleInput(const std::uint8_t* data, std::size_t size);

// Writes the input as the save store's database file into a scratch directory and starts a game
// on it, which restores the state through the SQLite store. Returns the first broken property
// (empty when all held): every restored field lies in its range, and a save of that state,
// committed and read back through a fresh store, gives the same fields.
std::string storeInput(const std::uint8_t* data, std::size_t size);

// The most frames one replay input is played for.
constexpr std::uint64_t ReplayFrameBudget = 3'000;

// Reads the input as a replay file. Returns the first broken property (empty when all held): a
// refusal names a line of the input; a replay read is written and read back the same; played in
// a headless game for at most ReplayFrameBudget frames, its commands (whatever they ask in
// whatever state) leave the progress, the experience and the replays kept untouched.
std::string replayInput(const std::uint8_t* data, std::size_t size);

}  // namespace kelvorn::fuzz
