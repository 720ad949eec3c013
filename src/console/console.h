// The automation console: drives a game line by line and answers each command with one line of
// JSON. The commands and fields are a contract with tests, bots and tools: keep every one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/json.h"
#include "shell/game.h"

namespace kelvorn {

// A command failed: the reply is {"ok": false, "error": message}, and nothing was changed.
struct CommandError {
    std::string message;
};

class Console {
public:
    using Args = std::vector<std::string>;
    // A handler fills the reply's fields beside "ok"; it throws CommandError to refuse.
    using Handler = std::function<void(const Args& args, Json& reply)>;

    explicit Console(Game& game);

    // Runs one line. Blank lines and lines beginning with '#' give no reply (empty string).
    std::string execute(std::string_view line);
    bool quitRequested() const { return quit_; }

    // Adds (or replaces) a command.
    void addCommand(std::string name, Handler handler);

    // Advances frames through the game.
    void advance(std::uint64_t frames);

    // Adds fields to the `state` snapshot beside the top-level ones ("game" and the rest).
    using StateExtension = std::function<void(Json& state)>;
    void addStateExtension(StateExtension ext) { stateExtensions_.push_back(std::move(ext)); }

    // Resolves a dotted path (see the contract's roots) to a clip, or throws CommandError.
    using PathRoot = std::function<Clip*()>;
    void addPathRoot(std::string name, PathRoot root);
    Clip* resolvePath(std::string_view path) const;

    Game& game() { return game_; }

private:
    void registerBaseCommands();
    Json snapshot();

    Game& game_;
    std::map<std::string, Handler, std::less<>> commands_;
    std::vector<StateExtension> stateExtensions_;
    std::vector<std::pair<std::string, PathRoot>> roots_;
    bool quit_ = false;
};

// Reads commands from `in` and writes replies to `out` until end of input or `quit`.
int runConsole(Console& console, std::istream& in, std::ostream& out);

}  // namespace kelvorn
