// The opponent timer: one opponent turn per period, in real time, while the game runs.
#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "battlefield/ai_turn.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// Books the turn after `seconds`. An episode held by a shared pointer is held weakly, so a turn
// never comes due for an episode that is gone.
ScheduleHandle bookTurn(Episode& ep, double seconds, double period) {
    std::weak_ptr<Clip> self = ep.weak_from_this();
    const bool shared = !self.expired();
    return ep.schedule.afterSeconds(seconds, [&ep, self, shared, period] {
        if (shared && self.expired()) return;
        ep.takeOpponentTurn(period);
    });
}

}  // namespace

void Episode::startOpponentTimer(double period) {
    // The first start fixes the period for the whole episode; later starts (after a pause, or a
    // tutorial's end) reuse it.
    if (opponentPeriod == 0) opponentPeriod = period;
    // A turn still pending belongs to the chain running so far: it is replaced, never joined, so
    // that one chain of turns runs at any time.
    opponentTurnCall.kill();
    opponentTurnCall = bookTurn(*this, opponentPeriod, opponentPeriod);
}

void Episode::takeOpponentTurn(double period) {
    // A turn that comes due during a pause ends the chain; the resume starts a new one.
    if (levelPaused) return;
    // The next turn is booked first, so a turn that fails does not stop the timer. It takes the
    // place of whatever turn was pending (none, when this call is the chain's own).
    opponentTurnCall.kill();
    opponentTurnCall = bookTurn(*this, period, period);
    ++opponentTurnsTaken_;
    try {
        AIturn::makeTurn(*this);
    } catch (const std::exception& e) {
        logLine(std::string("opponent turn failed: ") + e.what());
    }
}

std::optional<std::uint64_t> Episode::framesToNextOpponentTurn() const {
    if (!opponentTurnCall.active()) return std::nullopt;
    // One already due runs on the next frame.
    return std::max<std::uint64_t>(1, opponentTurnCall.framesLeft());
}

}  // namespace kelvorn
