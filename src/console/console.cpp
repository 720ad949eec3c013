// The console's runner: commands registered by name, one line run into one reply, and the loop
// that reads lines until end of input or quit.
#include "console/console.h"

#include <exception>
#include <istream>
#include <ostream>

#include "console/console_battle.h"
#include "console/console_internal.h"
#include "console/console_settings.h"
#include "console/console_stats.h"

namespace kelvorn {

using detail::refuse;
using detail::tokenize;

Console::Console(Game& game) : game_(game) {
    // The lambda runs at each lookup, so "screen" follows whichever screen is shown at that
    // moment.
    addPathRoot("screen",
                [this]() -> Clip* { return game_.main ? game_.main->screen() : nullptr; });
    registerBaseCommands();
    registerPointerCommands();
    registerBattleCommands(*this);
    registerSettingsCommands(*this);
    registerStatsCommands(*this);
}

std::string Console::execute(std::string_view line) {
    Args words = tokenize(line);
    // Taking the first word's first character is valid because tokenize never yields an empty
    // word.
    if (words.empty() || words.front().front() == '#') return {};
    Json reply = Json::object();
    reply.set("ok", true);
    try {
        const auto it = commands_.find(words.front());
        if (it == commands_.end()) refuse("unknown command: " + quoteText(words.front()));
        // A copy, so that a handler may replace its own command.
        const Handler handler = it->second;
        const Args args(words.begin() + 1, words.end());
        handler(args, reply);
    } catch (const CommandError& e) {
        // Starting from a new object drops any fields the handler had set before it threw, so a
        // failed reply holds just "ok" and "error".
        reply = Json::object();
        reply.set("ok", false);
        reply.set("error", errorText(e.message));
    } catch (const std::exception& e) {
        reply = Json::object();
        reply.set("ok", false);
        reply.set("error", errorText(e.what()));
    }
    return reply.dump();
}

void Console::addCommand(std::string name, Handler handler) {
    // Assigning through the index replaces a handler already registered under that name, where
    // emplace would keep the old one.
    commands_[std::move(name)] = std::move(handler);
}

void Console::advance(std::uint64_t frames) {
    game_.tick(frames);
}

void Console::addSetter(std::string name, Setter setter) {
    setters_.emplace_back(std::move(name), std::move(setter));
}

int runConsole(Console& console, std::istream& in, std::ostream& out) {
    std::string line;
    // The quit flag is tested before the next read, so the reply to `quit` is still written and no
    // line after it is consumed.
    while (!console.quitRequested() && std::getline(in, line)) {
        const std::string reply = console.execute(line);
        if (reply.empty()) continue;
        out << reply << '\n';
        // Flushing after each reply lets a program that drives the console through a pipe read the
        // answer before it sends its next command.
        out.flush();
    }
    return 0;
}

}  // namespace kelvorn
