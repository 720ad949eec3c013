// The yardstick of the simulation benchmarks: a bare loop doing the arithmetic of a battle and
// nothing else. Bases grow to their caps, units step along their polylines, an arrival merges
// with its own side or strikes (a leader's strike only shields, a strike on a base of the other
// type counts half, a base below zero changes hands), and every opponent period the opponents
// scan the bases in order and the first one with a target sends all but one warrior. The level
// is taken from the catalogue as data; units and bases live in plain arrays, with no clips, no
// tweens and no names. A real tick can be no cheaper than this.
#pragma once

#include <cstdint>
#include <vector>

#include "levels/level_def.h"

namespace kelvorn::bare {

enum class Side : std::uint8_t { Us, Neutral, Enemy1, Enemy2 };

struct Base {
    double x = 0, y = 0;
    double warriors = 0, cap = 0, increment = 0;
    Side owner = Side::Neutral;
    bool air = false;
    std::vector<int> routes;  // indices into Battle::routes, in list order
};

struct Route {
    int target = 0;
    std::vector<Point> points;  // the own base, the markers, the target
};

// A unit walks its route's points shifted by its spread (ground), or flies from beside its base
// to beside its target (air).
struct Unit {
    double x = 0, y = 0, speed = 0;
    double wx = 0, wy = 0;         // the waypoint it heads for
    double s = 0, t = 0;           // its spread
    const Route* route = nullptr;  // ground units
    std::uint32_t release = 0;     // the frame from which it moves
    std::int16_t from = 0, target = 0;
    std::int8_t waypoint = 1, pathLength = 2, heading = 1;
    Side owner = Side::Us;
    bool air = false, leader = false, enemy = false;
};

class Battle {
public:
    explicit Battle(const LevelDef& level);

    // One frame: growth, movement with arrivals, and an opponent turn when one is due.
    void tick();
    // The player's command: half of all but one warrior of `from` go along its route `route`
    // (an air base: to the base `route` directly).
    void send(int from, int route);
    // Sets the warriors of every player base (the benchmarks' refill).
    void refillPlayer(double warriors);

    std::size_t units() const { return units_.size(); }
    // The units that have left their base and march.
    std::size_t moving() const;
    std::uint64_t frame() const { return frame_; }

    std::vector<Base> bases;
    std::vector<Route> routes;

private:
    void launch(int from, int to, const Route* route, int count, bool enemy);
    Point waypoint(const Unit& unit, int index) const;
    void opponentTurn();
    bool decideGround(int from);
    bool decideAir(int from);
    void arrive(const Unit& unit);
    double spread();

    std::vector<Unit> units_;
    std::uint64_t frame_ = 0;
    std::uint64_t turnPeriod_ = 150;
    std::uint64_t random_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace kelvorn::bare
