/*
 * Runs a battle between bases as plain arithmetic on arrays. The constructor turns a level's route
 * names into indices; after that each tick grows the bases, moves the released units and, when a
 * period ends, lets the opponents act. Player commands and opponent decisions both go through
 * launch, which takes warriors out of a base and queues them as units, and arrive puts each one
 * into the base it reaches. Ground units point into routes, so that vector must not be resized
 * while such units exist.
 */
#include "bare_battle.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace kelvorn::bare {

namespace {

// The fastest step is 7, well inside this radius, so a unit cannot jump past its waypoint.
constexpr double ArrivalRadius = 20;
constexpr double GroundSpeed = 4, PlayerAirSpeed = 7, EnemyAirSpeed = 6;
constexpr double EnemyGrowth = 0.9;
constexpr double CrossTypeDamage = 0.5;
constexpr double Spread = 3, GroundSpread = 6, PlayerAirSpread = 5, EnemyAirSpread = 18;
constexpr std::uint64_t ReleaseFrames = 6;  // 0.2 s between the units of a group

Side sideOf(const std::string& owner) {
    if (owner == "us") return Side::Us;
    if (owner == "enemy1") return Side::Enemy1;
    if (owner == "enemy2") return Side::Enemy2;
    // Any other owner string, a misspelt one included, counts as neutral.
    return Side::Neutral;
}

bool hostile(Side s) {
    return s == Side::Enemy1 || s == Side::Enemy2;
}

// The heading frame of a ground step, as the game picks it (eight directions, a dead band).
int heading(double dx, double dy) {
    // Rows run by dx from right to left, columns by dy from up to down, so callers pass dy with y
    // flipped. For example dx = 100, dy = 0 is row 0, column 1 and gives 8; dx = 0, dy = 100 is
    // row 1, column 0 and gives 6.
    static constexpr int Table[4][4] = {{7, 8, 8, 1}, {6, 7, 1, 2}, {6, 4, 3, 2}, {5, 4, 4, 3}};
    const int row = dx > 30 ? 0 : dx >= 0 ? 1 : dx >= -30 ? 2 : 3;
    const int col = dy > 30 ? 0 : dy >= 0 ? 1 : dy >= -30 ? 2 : 3;
    return Table[row][col];
}

}  // namespace

Battle::Battle(const LevelDef& level) {
    // Names are gathered before any base is built, since a route may lead to a base further down
    // the list. A name's position here equals its base's index in bases.
    std::vector<std::string> names;
    for (const BaseDef& def : level.bases) names.push_back(def.name);
    const auto indexOf = [&](const std::string& name) {
        const auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) throw std::runtime_error("no base " + name);
        return static_cast<int>(it - names.begin());
    };
    for (const BaseDef& def : level.bases) {
        Base b;
        const Point at = positionOf(level, def.name);
        b.x = at.x;
        b.y = at.y;
        b.warriors = def.warriors;
        b.cap = def.cap;
        b.increment = def.increment;
        b.owner = sideOf(def.owner);
        b.air = def.type == "air";
        for (const RouteDef& r : def.routes) {
            Route route;
            route.target = indexOf(r.target);
            route.points.push_back(at);
            for (const std::string& m : r.markers) route.points.push_back(positionOf(level, m));
            route.points.push_back(positionOf(level, r.target));
            b.routes.push_back(static_cast<int>(routes.size()));
            routes.push_back(std::move(route));
        }
        bases.push_back(std::move(b));
    }
    for (const StartStep& step : level.start) {
        if (step.kind == StartStep::Kind::StartUpdateAI) {
            // An arg of 5 gives 150 frames; a later step of this kind replaces an earlier one.
            turnPeriod_ = static_cast<std::uint64_t>(step.arg * 30);
        }
    }
}

double Battle::spread() {
    // xorshift64*: two uniform draws in [0, 1), as the game spreads a unit.
    const auto draw = [this] {
        random_ ^= random_ >> 12;
        random_ ^= random_ << 25;
        random_ ^= random_ >> 27;
        // The shift keeps the top 53 bits, as many as a double holds exactly, so the result stays
        // below 1.
        return static_cast<double>((random_ * 0x2545F4914F6CDD1Dull) >> 11) * 0x1.0p-53;
    };
    // The first draw gets its own statement because C++ does not fix which operand of a minus is
    // evaluated first. The difference clusters around 0 and the result lies between -3 and 3.
    const double a = draw();
    return (a - draw()) * Spread;
}

Point Battle::waypoint(const Unit& u, int index) const {
    if (!u.air) {
        const Point& p = u.route->points[static_cast<std::size_t>(index)];
        // The same shift applies at each point, so a unit keeps its own parallel lane, at most 18
        // off on either axis.
        return {p.x + GroundSpread * u.s, p.y + GroundSpread * u.s};
    }
    const double k = u.enemy ? EnemyAirSpread : PlayerAirSpread;
    if (index == 0) {
        const Base& b = bases[static_cast<std::size_t>(u.from)];
        return {b.x + k * u.s, b.y + k * u.t};
    }
    const Base& b = bases[static_cast<std::size_t>(u.target)];
    // s and t swap axes at the target, so a flyer's place beside it differs from its place at the
    // start.
    return {b.x + k * u.t, b.y + k * u.s};
}

void Battle::launch(int from, int to, const Route* route, int count, bool enemy) {
    Base& source = bases[static_cast<std::size_t>(from)];
    for (int rank = 1; rank <= count; ++rank) {
        // Warriors leave the count at once, although their units wait for their release frames.
        source.warriors -= 1;
        Unit u;
        u.owner = source.owner;
        u.air = source.air;
        u.enemy = enemy;
        u.leader = !u.air && rank == 1;
        u.from = static_cast<std::int16_t>(from);
        u.target = static_cast<std::int16_t>(to);
        u.route = route;
        u.pathLength = static_cast<std::int8_t>(u.air ? 2 : route->points.size());
        u.release =
            static_cast<std::uint32_t>(frame_ + ReleaseFrames * static_cast<std::uint64_t>(rank));
        u.speed = u.air ? (enemy ? EnemyAirSpeed : PlayerAirSpeed) : GroundSpeed;
        u.s = spread();
        u.t = spread();
        const Point start = waypoint(u, 0), next = waypoint(u, 1);
        u.x = start.x + u.s;
        u.y = start.y + u.t;
        u.wx = next.x;
        u.wy = next.y;
        u.heading = static_cast<std::int8_t>(heading(next.x - u.x, u.y - next.y));
        units_.push_back(u);
    }
}

void Battle::send(int from, int route) {
    const Base& b = bases[static_cast<std::size_t>(from)];
    // With 10 warriors this is ceil(4.5) = 5, with 2 it is 1, and with 1 nobody goes.
    const int count = static_cast<int>(std::ceil((b.warriors - 1) / 2));
    if (count <= 0) return;
    if (b.air) {
        launch(from, route, nullptr, count, false);
    } else {
        // The index is into the battle's whole routes list, not into the base's own list.
        const Route& r = routes[static_cast<std::size_t>(route)];
        launch(from, r.target, &r, count, false);
    }
}

void Battle::refillPlayer(double warriors) {
    for (Base& b : bases) {
        if (b.owner == Side::Us) b.warriors = warriors;
    }
}

void Battle::arrive(const Unit& unit) {
    Base& base = bases[static_cast<std::size_t>(unit.target)];
    if (base.owner == unit.owner) {
        base.warriors += 1;
    } else if (!unit.leader) {
        base.warriors -= unit.air != base.air ? CrossTypeDamage : 1;
    }
    if (base.warriors < 0) {
        base.owner = unit.owner;
        // A base at 0.5 hit for 1 falls to -0.5 and passes to the striker with 1.5; at exactly 0
        // it still holds.
        base.warriors = -base.warriors + 1;
    }
}

bool Battle::decideGround(int from) {
    Base& b = bases[static_cast<std::size_t>(from)];
    const bool strong = b.warriors > b.cap / 2 + 2;
    // Passes 0 and 1 look for a player base, then a neutral one, that this base outnumbers by more
    // than 2. Passes 2 and 3 repeat that order whatever the target's strength, but only for a
    // strong base: with a cap of 40, one above 22.
    for (int pass = 0; pass < 4; ++pass) {
        const Side wanted = pass % 2 == 0 ? Side::Us : Side::Neutral;
        if (pass >= 2 && !strong) return false;
        for (int r : b.routes) {
            const Route& route = routes[static_cast<std::size_t>(r)];
            const Base& c = bases[static_cast<std::size_t>(route.target)];
            if (c.owner == wanted && (pass >= 2 || c.warriors + 2 < b.warriors)) {
                // The cast drops the fraction: 10.6 warriors send 9 and leave 1.6.
                launch(from, route.target, &route, static_cast<int>(b.warriors - 1), true);
                return true;
            }
        }
    }
    return false;
}

bool Battle::decideAir(int from) {
    Base& b = bases[static_cast<std::size_t>(from)];
    for (std::size_t i = 0; i < bases.size(); ++i) {
        const Base& c = bases[i];
        if ((c.owner == Side::Us || c.owner == Side::Neutral) && c.warriors < b.warriors) {
            launch(from, static_cast<int>(i), nullptr, static_cast<int>(b.warriors - 1), true);
            return true;
        }
    }
    return false;
}

void Battle::opponentTurn() {
    for (std::size_t i = 0; i < bases.size(); ++i) {
        if (!hostile(bases[i].owner)) continue;
        const int from = static_cast<int>(i);
        if (bases[i].air ? decideAir(from) : decideGround(from)) return;
    }
}

void Battle::tick() {
    ++frame_;
    for (Base& b : bases) {
        // The test comes before the growth, so a base may end above its cap by part of one
        // increment.
        if (b.warriors >= b.cap) continue;
        if (b.owner == Side::Us) {
            b.warriors += b.increment;
        } else if (hostile(b.owner)) {
            b.warriors += b.increment * EnemyGrowth;
        }
    }
    std::size_t i = 0;
    while (i < units_.size()) {
        Unit& u = units_[i];
        if (u.release > frame_) {
            ++i;
            continue;
        }
        const double dx = u.wx - u.x, dy = u.wy - u.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > ArrivalRadius) {
            const double k = u.speed / d;
            u.x += k * dx;
            u.y += k * dy;
        } else if (u.waypoint + 1 < u.pathLength) {
            ++u.waypoint;
            const Point q = waypoint(u, u.waypoint);
            u.wx = q.x;
            u.wy = q.y;
            u.heading = static_cast<std::int8_t>(heading(q.x - u.x, u.y - q.y));
        } else {
            arrive(u);
            // The last unit fills the gap, and i stays put so that it still gets its move this
            // frame. The order of units_ is not kept.
            u = units_.back();
            units_.pop_back();
            continue;
        }
        ++i;
    }
    // The turn follows the loop because launch appends to units_, which could move the array under
    // the reference u.
    if (frame_ % turnPeriod_ == 0) opponentTurn();
}

std::size_t Battle::moving() const {
    std::size_t n = 0;
    for (const Unit& u : units_) n += u.release <= frame_ ? 1 : 0;
    return n;
}

}  // namespace kelvorn::bare
