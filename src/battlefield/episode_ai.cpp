// The opponent timer: one opponent turn per period, in real time, while the game runs.
#include <exception>
#include <memory>
#include <string>

#include "battlefield/ai_turn.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// Points AIturn at an episode for the length of one turn, and back afterwards.
class TurnScope {
public:
    explicit TurnScope(Episode* ep) : previous_(AIturn::episode) { AIturn::episode = ep; }
    ~TurnScope() { AIturn::episode = previous_; }
    TurnScope(const TurnScope&) = delete;
    TurnScope& operator=(const TurnScope&) = delete;

private:
    Episode* previous_;
};

// Books the turn after `seconds`. An episode held by a shared pointer is held weakly, so a turn
// never comes due for an episode that is gone.
TweenHandle bookTurn(Episode& ep, double seconds, double period) {
    std::weak_ptr<Clip> self = ep.weak_from_this();
    const bool shared = !self.expired();
    return ep.tweens().delayedCall(seconds, [&ep, self, shared, period] {
        if (shared && self.expired()) return;
        ep.oneUpdateAi(period);
    });
}

}  // namespace

void Episode::startUpdateAI(double period) {
    // The first start fixes the period for the whole episode; later starts (after a pause) reuse
    // it.
    if (timeTurnAI == 0) timeTurnAI = period;
    tweenTurnAI = bookTurn(*this, timeTurnAI, timeTurnAI);
}

void Episode::oneUpdateAi(double period) {
    // A turn that comes due during a pause ends the chain; the resume starts a new one.
    if (gamePaused) return;
    // The next turn is booked first, so a turn that fails does not stop the timer.
    tweenTurnAI = bookTurn(*this, period, period);
    try {
        TurnScope scope(this);
        AIturn::makeTurn(_bases);
    } catch (const std::exception& e) {
        logLine(std::string("opponent turn failed: ") + e.what());
    }
}

}  // namespace kelvorn
