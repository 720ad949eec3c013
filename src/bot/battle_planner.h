// The automated player's battle sense: it watches the map every frame, learns how fast each base
// grows and where it stops, sees the opponents' sends (a base that suddenly drops to one warrior)
// and works out their targets from the opponents' ladder, keeps track of its own groups on the
// march, and picks the next move by simulating what each move would do at its target.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "bot/bot_view.h"

namespace kelvorn {
struct LevelDef;
}

namespace kelvorn::bot {

// One move. A send is one drag; an ability is a click on its button and then on a base (the
// catapult: a drag from `from` to `to`).
struct Move {
    enum class Kind { Send, Catapult, Boom, Bomber, Reinforce };
    Kind kind = Kind::Send;
    int from = -1;  // base index (send and catapult)
    int to = -1;    // base index
    double score = 0;
    std::string why;
    std::vector<int> followers;  // further senders at the same target, one after the other
};

// One blow or help expected at a base: a unit, a thrown ant, a carrier or a bomb.
struct Arrival {
    double t = 0;  // frame
    Side owner = Side::Us;
    double damage = 1;    // against a base of another owner
    bool leader = false;  // only shields
    bool unit = false;    // a marching unit (counted in the units lists)
    bool bomb = false;    // takes `damage` off, never captures
    int target = -1;
};

class BattlePlanner {
public:
    // `upgrades`: the nine upgrade levels in force; `gap`: frames between two commands.
    BattlePlanner(const LevelDef& level, const std::array<int, 9>& upgrades, int gap);

    // Every frame: learn growth and caps, see the opponents' sends, settle arrivals.
    void observe(std::uint64_t frame, const BattleView& view);
    // The best move now, if any is worth making.
    std::optional<Move> decide(std::uint64_t frame, const BattleView& view);

    // The player's move went out at `frame` (the source's count before it is `before`).
    void noteSend(int from, int to, std::uint64_t frame, double before, bool catapult);
    void noteCarriers(int to, std::uint64_t frame, int carriers);
    void noteBomb(int to, std::uint64_t frame, double damage);

    void setTrace(std::ostream* trace) { trace_ = trace; }

private:
    struct Route {
        int target = -1;
        double length = 0;
    };
    struct Estimate {
        double rate = 0;  // growth per frame as the player's base (opponents grow 0.9 of it)
        bool rateKnown = false;
        double capLow = 0;     // it grew at this count
        double capHigh = 1e9;  // it stood still at this count
    };
    struct PendingSend {
        int from, to;
        std::uint64_t frame;
        double before;
        bool catapult;
    };
    struct Plan {
        int target = -1;
        std::vector<int> senders;  // still to send, in order
        std::uint64_t expires = 0;
    };
    struct SimResult {
        Side owner = Side::Neutral;
        double count = 0;
        double lowest = 0;  // the lowest count while the first owner held it
        double fallsAt = -1;
    };

    bool reaches(int from, int to) const;
    double routeLength(int from, int to) const;
    double ourTravel(int from, int to) const;
    double enemyTravel(int from, int to) const;
    double damage(int from, int to) const;
    double rate(int i, Side owner) const;
    double capOf(int i) const;
    double countAt(int i, double t) const;
    int groupSize(double warriors) const;
    std::vector<Arrival> groupArrivals(int from, int to, double sendAt, double warriors) const;
    std::vector<Arrival> known(int target) const;
    SimResult simulate(int target, const std::vector<Arrival>& arrivals, double until,
                       double extra = 0) const;
    // simulate(target, known(target), ...) without making the list.
    SimResult simulateKnown(int target, double until, double extra = 0) const;
    SimResult simulateSorted(int target, double until, double extra) const;
    double worth(int i) const;
    double exposure(int i, double leftAfter) const;
    int predictTarget(int source, const BattleView& before) const;
    std::vector<int> frontDistance() const;
    void settle(std::uint64_t frame, const BattleView& view);

    std::optional<Move> continuePlan(std::uint64_t frame);
    void considerDefence(std::vector<Move>& moves, double now);
    void considerAttacks(std::vector<Move>& moves, double now);
    void considerAbilities(std::vector<Move>& moves, double now);
    void considerGathering(std::vector<Move>& moves, const std::vector<int>& front);

    const LevelDef& level_;
    int gap_;
    double growthK_ = 1, speedK_ = 1;
    std::vector<std::vector<Route>> routes_;
    std::vector<bool> mine_;
    std::vector<Estimate> est_;
    BattleView view_;
    bool haveView_ = false;
    std::uint64_t lastFrame_ = 0;
    std::vector<Arrival> arrivals_;
    std::vector<PendingSend> pending_;
    Plan plan_;
    std::ostream* trace_ = nullptr;
    // The arrivals a simulation goes through, in time order: kept from one simulation to the
    // next, which the planner runs hundreds of times a decision.
    mutable std::vector<Arrival> simArrivals_;
};

}  // namespace kelvorn::bot
