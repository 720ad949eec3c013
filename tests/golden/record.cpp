// Records the transcripts that the golden test holds later builds to (tests/data/golden):
//
//   golden_record bot SEED FIRST LAST FILE   the automated player's game, levels FIRST to LAST
//   golden_record script SEED FILE.in FILE   the commands of a script file, one a line
//
// Record again only when a change of the replies is meant, and say why in the commit. The bot's
// many queries (`state`, `tree`) are thinned to one every few seconds of game time, since they
// change nothing, and ticks in a row are merged; every other command keeps its reply.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "bot/bot.h"
#include "console/console.h"
#include "golden/transcript.h"
#include "shell/game.h"

namespace {

using kelvorn::golden::Entry;
using kelvorn::golden::Transcript;

// Frames between two held queries of the bot.
constexpr std::uint64_t QueryGap = 300;

kelvorn::GameConfig configFor(const Transcript& t) {
    kelvorn::GameConfig config;
    config.seed = t.seed;
    config.skipIntro = t.skipIntro;
    config.logToStderr = false;
    return config;
}

bool isQuery(const std::string& line) {
    return line == "state" || line.rfind("tree", 0) == 0;
}

int recordBot(std::uint64_t seed, unsigned first, unsigned last, const std::string& file) {
    Transcript t;
    t.seed = seed;
    kelvorn::Game game(configFor(t));
    kelvorn::Console console(game);
    std::uint64_t lastHeld = 0;
    bool firstQuery = true;
    kelvorn::BotOptions options;
    options.firstLevel = first;
    options.lastLevel = last;
    options.readThroughConsole = true;  // the transcript keeps the bot's queries
    options.transcript = [&](const std::string& line, const std::string& reply) {
        const std::uint64_t frame = game.runtime.clock.frame();
        if (isQuery(line)) {
            if (!firstQuery && frame - lastHeld < QueryGap) return;
            firstQuery = false;
            lastHeld = frame;
        }
        // Ticks in a row are one longer tick: the frames that pass are the same.
        if (line.rfind("tick ", 0) == 0 && !t.entries.empty() &&
            t.entries.back().command.rfind("tick ", 0) == 0) {
            const std::uint64_t before = std::stoull(t.entries.back().command.substr(5));
            t.entries.back() =
                Entry{"tick " + std::to_string(before + std::stoull(line.substr(5))), reply};
            return;
        }
        t.entries.push_back(Entry{line, reply});
    };
    kelvorn::Bot bot(console, options);
    const bool won = bot.run(std::uint64_t{25} * 6 * 20 * 60 * 30);
    // Where the campaign ended: the progress, the experience and the upgrades bought.
    t.entries.push_back(Entry{"state", console.execute("state")});
    std::ofstream out(file);
    write(out, t,
          "the automated player, levels " + std::to_string(first) + " to " + std::to_string(last));
    std::cerr << t.entries.size() << " commands, " << (won ? "all won" : "not all won") << "\n";
    return won ? 0 : 1;
}

int recordScript(std::uint64_t seed, const std::string& in, const std::string& file) {
    Transcript t;
    t.seed = seed;
    std::ifstream script(in);
    std::string title;
    std::vector<std::string> lines;
    for (std::string line; std::getline(script, line);) {
        if (line == "# skip-intro") {
            t.skipIntro = true;
        } else if (!line.empty() && line[0] == '#') {
            if (title.empty()) title = line.substr(line.size() > 1 ? 2 : 1);
        } else if (!line.empty()) {
            lines.push_back(line);
        }
    }
    kelvorn::Game game(configFor(t));
    kelvorn::Console console(game);
    for (const std::string& line : lines) t.entries.push_back(Entry{line, console.execute(line)});
    std::ofstream out(file);
    write(out, t, title);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "bot" && argc == 6) {
        return recordBot(std::stoull(argv[2]), static_cast<unsigned>(std::stoul(argv[3])),
                         static_cast<unsigned>(std::stoul(argv[4])), argv[5]);
    }
    if (mode == "script" && argc == 5) return recordScript(std::stoull(argv[2]), argv[3], argv[4]);
    std::cerr << "usage: golden_record bot SEED FIRST LAST FILE\n"
                 "       golden_record script SEED FILE.in FILE\n";
    return 2;
}
