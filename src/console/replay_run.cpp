/*
 * Plays a recorded replay to its end without a window and reports the outcome as one JSON line.
 * runReplayFile reads the file, builds a fresh Game and passes both to playReplay, which ticks the
 * game until the level has a result, the recorded player leaves or a frame limit is reached. The
 * final battle state is then copied through the snapshot code and written by outcomeJson.
 */
#include "console/replay_run.h"

#include <ostream>
#include <stdexcept>

#include "battlefield/game_level.h"
#include "console/snapshot.h"
#include "rules/replay_shelf.h"

namespace kelvorn {

ReplayOutcome playReplay(Game& game, const Replay& replay) {
    game.main->playReplay(replay);
    GameLevel* shown = shownBattle(*game.main);
    // A level that could not be opened shows up here as a missing battle, a missing scene or a
    // screen not in replay mode.
    if (shown == nullptr || !shown->currentScen || !shown->playingReplay()) {
        throw std::runtime_error("level " + std::to_string(replay.level) + " cannot be played");
    }
    // Held here: the shell lets the screen go when the replay leaves it (a leave, the final win).
    const auto screen = std::static_pointer_cast<GameLevel>(shown->shared_from_this());
    const std::uint64_t last = replay.commands.empty() ? 0 : replay.commands.back().frame;
    // Makes sure the loop ends even if the level never does. With the last command at frame 900
    // the limit is 900 + 108000 = 108900.
    const std::uint64_t cap = last + ReplayFramesAfterLastCommand;
    bool left = false;
    while (!screen->levelResult() && screen->levelFrames() < cap) {
        // The level as the recorded player left it: the state before the leave.
        if (screen->feedReplayUntilLeave()) {
            left = true;
            break;
        }
        game.tick();
    }

    ReplayOutcome outcome;
    outcome.level = replay.level;
    // Reaching the frame limit leaves no level result, so value_or counts that case as left too.
    outcome.result = left ? LevelResult::Left : screen->levelResult().value_or(LevelResult::Left);
    outcome.frames = screen->levelFrames();
    // Taken from the held screen, not from the game, as the shell may no longer show it.
    const std::optional<snapshot::Battle> battle = snapshot::battleOf(*screen);
    outcome.state = battle ? snapshot::toJson(*battle) : Json(nullptr);
    return outcome;
}

Json outcomeJson(const ReplayOutcome& outcome) {
    Json reply = Json::object();
    reply.set("ok", true);
    reply.set("level", outcome.level);
    reply.set("result", std::string(resultWord(outcome.result)));
    reply.set("frames", outcome.frames);
    reply.set("state", outcome.state);
    return reply;
}

int runReplayFile(const std::string& file, std::ostream& out, std::ostream& err) {
    auto read = readReplayFile(file);
    if (const auto* fault = std::get_if<ReplayFault>(&read)) {
        if (fault->line == 0) {
            err << "kelvorn: " << file << ": " << fault->message << "\n";
        } else {
            err << "kelvorn: " << file << ": not a replay this game can play: " << fault->text()
                << "\n";
        }
        return 2;
    }
    GameConfig config;
    config.skipIntro = true;
    config.logToStderr = false;
    Game game(config);
    // A std::runtime_error from playReplay is not caught here and reaches the caller.
    const ReplayOutcome outcome = playReplay(game, std::get<Replay>(read));
    out << outcomeJson(outcome).dump() << "\n";
    return 0;
}

}  // namespace kelvorn
