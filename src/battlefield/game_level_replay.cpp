// The battle screen's replays: a new play is recorded from the level's start to its end and kept
// on the shell's replay shelf; a replay puts back the random source, the upgrades and the level
// of its play and hands in its commands between frames, each at the frame it came at.
#include "abilities/interf.h"
#include "battlefield/game_level.h"
#include "widgets/game_shell.h"

namespace kelvorn {

namespace {

// Where the pause window's panel rests while it shows.
constexpr double PausePanelY = -200;
constexpr double PauseCurtainAlpha = 0.4;

}  // namespace

void GameLevel::beginRecording(unsigned index) {
    recorder_.reset();
    const std::optional<Random::State> random = services_.random.state();
    if (!random) return;  // a random source that cannot be put back: nothing to replay
    Replay start;
    start.version = KELVORN_VERSION;
    start.level = index;
    start.random = *random;
    for (int n = 1; n <= 9; ++n) {
        start.upgrades[static_cast<std::size_t>(n - 1)] = shell_.progress().upgrade(n);
    }
    start.frontier = shell_.progress().maxLevel;
    recorder_ = std::make_unique<ReplayRecorder>(std::move(start));
    // Kept as soon as the level ends or is left: the result windows' replay button plays it.
    // The file is named by the frames of play (paused ones not counted), as the best time counts
    // them, so that the fastest win kept is the best time's.
    recorder_->onFinished = [this](const ReplayRecorder& done) {
        const std::uint64_t played = currentScen ? currentScen->framesPlayed() : done.frames();
        shell_.replays().keep(done.replay(), *done.result(), played, services_.log);
    };
}

bool GameLevel::replayLevelJustEnded() {
    std::optional<Replay> replay = playing_;
    if (!replay) replay = shell_.replays().lastPlayed();
    if (!replay) return false;
    // The level has ended (or is left here): nothing of it runs on into the replay.
    if (currentScen) currentScen->stopGame();
    shell_.replays().playNext(std::move(*replay));
    onRestart();
    return true;
}

void GameLevel::replayAgain() {
    if (playing_) shell_.replays().playNext(*playing_);
}

void GameLevel::beginReplay(Replay replay) {
    if (!currentScen) return;
    Replay watched = replay;
    watched.commands.clear();
    // It watches the replayed level end; nothing of it is kept.
    recorder_ = std::make_unique<ReplayRecorder>(std::move(watched));
    currentScen->setCommandObserver(recorder_.get());
    currentScen->playReplay(replay.frontier);
    nextCommand_ = 0;
    if (feeder_ == 0) feeder_ = services_.runtime.betweenFrames.subscribe([this] { feedReplay(); });
}

void GameLevel::feedReplay() {
    if (feedReplayUntilLeave()) {
        const Command command = playing_->commands[nextCommand_++].command;
        currentScen->apply(command, Episode::CommandSource::Replay);
        // The recorded player left here: so does the replay, back to the level select.
        gotoSL();
    }
}

bool GameLevel::feedReplayUntilLeave() {
    if (!playing_ || !currentScen || (recorder_ && recorder_->finished())) return false;
    const std::uint64_t frame = currentScen->framesSinceMade();
    const auto& commands = playing_->commands;
    // Keep the scene alive through its commands.
    const std::shared_ptr<Episode> scene = currentScen;
    while (nextCommand_ < commands.size() && commands[nextCommand_].frame <= frame) {
        const Command& command = commands[nextCommand_].command;
        if (command.kind == CommandKind::Leave || command.kind == CommandKind::Restart) return true;
        ++nextCommand_;
        try {
            scene->apply(command, Episode::CommandSource::Replay);
        } catch (...) {
            // As the release that the send came from: a send that cannot be carried out is
            // dropped with the same diagnostic, and the level goes on.
            if (command.kind != CommandKind::Send && command.kind != CommandKind::Throw) throw;
            services_.log.line("****SOMETHING GOES WRONG IN onUpBase");
        }
        if (recorder_ && recorder_->finished()) return false;
    }
    return false;
}

std::optional<LevelResult> GameLevel::levelResult() const {
    return recorder_ ? recorder_->result() : std::nullopt;
}

std::uint64_t GameLevel::levelFrames() const {
    if (recorder_ && recorder_->finished()) return recorder_->frames();
    return currentScen ? currentScen->framesSinceMade() : 0;
}

void GameLevel::endOfScreen() {
    if (replayHeld_) toggleReplayHold();
    if (!playing_ && recorder_ && currentScen) {
        // A play left another way than through the HUD (the console, the window closing).
        recorder_->leftAt(currentScen->framesSinceMade());
    }
    restoreAfterReplay();
}

void GameLevel::restoreAfterReplay() {
    if (!upgradesBeforeReplay_) return;
    const std::array<int, 9> upgrades = *upgradesBeforeReplay_;
    upgradesBeforeReplay_.reset();
    for (int n = 1; n <= 9; ++n) {
        shell_.progress().setUpgradeLevel(n, upgrades[static_cast<std::size_t>(n - 1)]);
    }
}

void GameLevel::toggleReplayHold() {
    replayHeld_ = !replayHeld_;
    services_.runtime.held = replayHeld_;
    MainInterface* h = hud();
    Clip* wnd = h != nullptr ? h->pauseWnd() : nullptr;
    if (wnd == nullptr) return;
    Clip* curtain = wnd->getChildByName("curtain");
    Clip* panel = wnd->getChildByName("onlyWnd");
    if (replayHeld_) {
        // The window as the replay had it (the recorded player may have paused too), put back
        // when the hold ends.
        pauseLookBeforeHold_ = PauseLook{wnd->visible, curtain != nullptr ? curtain->alpha : 0,
                                         panel != nullptr ? panel->y : 0};
        // Shown at once: no tween runs while the game holds.
        wnd->visible = true;
        if (curtain != nullptr) curtain->alpha = PauseCurtainAlpha;
        if (panel != nullptr) panel->y = PausePanelY;
        return;
    }
    wnd->visible = pauseLookBeforeHold_.visible;
    if (curtain != nullptr) curtain->alpha = pauseLookBeforeHold_.curtainAlpha;
    if (panel != nullptr) panel->y = pauseLookBeforeHold_.panelY;
}

}  // namespace kelvorn
