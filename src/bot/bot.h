// An automated player: it plays the campaign through the console exactly as a player would, from
// the cover through the level select, each level (restarting on a loss), the tutorials, the win
// window and the upgrade shop between levels. It reads only what the screen shows (the `state`
// reply's counts, owners, places, money, ability charges and windows, and the trails of the
// level's routes) and gives one command at a time, no faster than a person could.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace kelvorn {

class Console;

struct BotOptions {
    unsigned firstLevel = 0;
    unsigned lastLevel = 24;
    // Never sends nor uses an ability in a battle (tutorial steps aside): shows which levels are
    // won by waiting.
    bool idle = false;
    // Frames between two commands (a drag, a click).
    int commandGap = 12;
    // A play that runs this long is given up and restarted.
    std::uint64_t attemptFrames = 15ull * 60 * 30;
    // Plays of one level before the bot gives up on it (and on the campaign).
    int maxAttempts = 5;
    // Where the bot tells what it does (null: nowhere).
    std::ostream* trace = nullptr;
    // Hears every console line the bot gives, with its reply (none when empty): a transcript
    // replays the bot's game exactly, since the same seed and commands give the same replies.
    std::function<void(const std::string& line, const std::string& reply)> transcript;
    // Looks at the screen through `state` and `tree` lines on the console, as a tool driving the
    // console would (so that a transcript holds them too). Otherwise it reads the values those
    // replies are written from, without JSON; what it sees and does is the same either way.
    bool readThroughConsole = false;
};

struct BotLevelReport {
    unsigned level = 0;
    bool won = false;
    int attempts = 0;         // plays, the winning one included
    std::uint64_t ticks = 0;  // frames of the last play
    double seconds = 0;       // game seconds of the last play
    double experience = 0;    // the experience total after it
};

class Bot {
public:
    explicit Bot(Console& console, BotOptions options = {});
    ~Bot();
    Bot(const Bot&) = delete;
    Bot& operator=(const Bot&) = delete;

    // Looks at the screen and gives at most one command; returns the frames to let pass before
    // the next call (at least 1). The caller advances them (headless: `tick`; the window: its
    // own clock).
    int step();

    // Steps and ticks through the console until the campaign is over or `frameBudget` frames
    // have passed; true when every level asked for was won.
    bool run(std::uint64_t frameBudget);

    bool finished() const;
    bool allWon() const;
    const std::vector<BotLevelReport>& reports() const;
    // Called once per level as it ends (won, or given up).
    void onReport(std::function<void(const BotLevelReport&)> handler);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kelvorn
