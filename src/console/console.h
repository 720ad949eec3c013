// The automation console: drives a game line by line and answers each command with one line of
// JSON. The commands and fields (docs/console.md) are a promise to tests, bots and tools: keep
// every one.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/json.h"
#include "console/snapshot.h"
#include "shell/game.h"

namespace kelvorn {

// A command failed: the reply is {"ok": false, "error": message}, and nothing was changed.
struct CommandError {
    std::string message;
};

class Console {
public:
    using Args = std::vector<std::string>;
    // A handler gets the words after the command's name and fills the reply's fields beside
    // "ok"; it throws CommandError to refuse, before it has changed anything.
    using Handler = std::function<void(const Args& args, Json& reply)>;

    explicit Console(Game& game);

    // Runs one line. Blank lines and lines beginning with '#' give no reply (empty string).
    std::string execute(std::string_view line);
    bool quitRequested() const { return quit_; }

    // Adds (or replaces) a command.
    void addCommand(std::string name, Handler handler);

    // Advances frames through the game.
    void advance(std::uint64_t frames);

    // What `state` replies, as values (before the extensions below add their fields); the
    // second fills `into`, reusing what it holds, and may leave out the bases' routes.
    snapshot::State state();
    void state(snapshot::State& into, bool routes = true);

    // Adds fields to the `state` snapshot beside the top-level ones ("game" and the rest).
    using StateExtension = std::function<void(Json& state)>;
    void addStateExtension(StateExtension ext) { stateExtensions_.push_back(std::move(ext)); }

    // Resolves a dotted path (the roots of docs/console.md) to a clip, or throws CommandError.
    using PathRoot = std::function<Clip*()>;
    void addPathRoot(std::string name, PathRoot root);
    Clip* resolvePath(std::string_view path) const;
    // The same, null when there is no such object.
    Clip* findPath(std::string_view path) const;
    // Consulted for a path's first part when no root and no child of the current screen has that
    // name (the battle resolves bare base names so); returns null when it knows none either.
    using PathFallback = std::function<Clip*(std::string_view firstPart)>;
    void addPathFallback(PathFallback fallback) { fallbacks_.push_back(std::move(fallback)); }

    // `set FIELD VALUE`: a setter takes the field's name and the value's text, and throws
    // CommandError to refuse (changing nothing). A name ending in '.' is a prefix and takes every
    // field that begins with it ("base." takes "base.base3.owner"). The latest registration that
    // matches wins, so a later one may replace a built-in field.
    using Setter = std::function<void(std::string_view field, const std::string& value)>;
    void addSetter(std::string name, Setter setter);

    // `screenshot FILE` calls the hook with the file name; without one it refuses (headless).
    using ScreenshotHook = std::function<void(const std::string& file)>;
    void setScreenshotHook(ScreenshotHook hook) { screenshotHook_ = std::move(hook); }

    Game& game() { return game_; }

private:
    void registerBaseCommands();
    void registerPointerCommands();  // move, press, release, click, drag and key
    Json snapshot();

    Game& game_;
    std::map<std::string, Handler, std::less<>> commands_;
    std::vector<StateExtension> stateExtensions_;
    std::vector<std::pair<std::string, PathRoot>> roots_;
    std::vector<PathFallback> fallbacks_;
    std::vector<std::pair<std::string, Setter>> setters_;
    ScreenshotHook screenshotHook_;
    bool quit_ = false;
};

// An error quotes at most this many characters of the line it refuses, so that a long junk line
// gets a short reply.
inline constexpr std::size_t MaxQuoted = 200;
// `text` as an error quotes it: whole when it is short enough, else its beginning and "...",
// MaxQuoted characters in all, cut between two UTF-8 characters.
std::string quoteText(std::string_view text);
// The longest error text a reply carries; a longer one (a message of the game itself naming the
// line's words) is cut as `quoteText` cuts.
inline constexpr std::size_t MaxErrorText = 1000;
std::string errorText(std::string_view message);

// Strict readers of command arguments: the whole word must be the number (no sign where none is
// allowed, no trailing characters, no NaN or infinity), else CommandError names `what`.
std::uint64_t parseCountArg(std::string_view text, std::uint64_t max, std::string_view what);
long long parseIntegerArg(std::string_view text, long long min, long long max,
                          std::string_view what);
double parseNumberArg(std::string_view text, std::string_view what);
// The most experience or money `set` takes: far beyond what a campaign reaches (the save store
// keeps no more experience either), so every count the game shows stays a whole number it can
// write. Warriors have a lower limit of their own (the battle's `set base.NAME.warriors`).
inline constexpr double MaxSetAmount = 1e9;
// An amount for `set`: a finite number from 0 to `max`, else CommandError naming `what`.
double parseAmountArg(std::string_view text, std::string_view what, double max = MaxSetAmount);

// Reads commands from `in` and writes replies to `out` until end of input or `quit`.
int runConsole(Console& console, std::istream& in, std::ostream& out);

}  // namespace kelvorn
