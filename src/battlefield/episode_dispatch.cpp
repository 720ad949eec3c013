// Troop dispatch and movement: how many units a send creates, how they are spread along their
// path, released one by one and moved towards their target, and how a unit shows its heading.
#include <cmath>
#include <cstddef>
#include <memory>
#include <string_view>

#include "art/library.h"
#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// Spread multipliers of a unit's path: ground units walk their route shifted along the diagonal,
// the player's flyers spread around both ends, the opponents' flyers spread wider.
constexpr double GroundSpread = 6;
constexpr double PlayerAirSpread = 5;
constexpr double EnemyAirSpread = 18;

// Heading frames of a unit clip.
constexpr int DownRight = 1, Down = 2, DownLeft = 3, Left = 4, UpLeft = 5, Up = 6, UpRight = 7,
              Right = 8;
// The ground rule treats offsets of up to this many pixels as straight on.
constexpr double DeadBand = 30;
// How far ahead in its list the movement pass fetches a unit's memory.
constexpr std::size_t PrefetchAhead = 8;

// The clip class of a unit by owner, source type and role.
std::string_view unitClipName(std::string_view who, bool air, bool leader) {
    if (who == owner::enemy2) {
        if (air) return "KelvornFlyBlue";
        return leader ? "KelvornBlueLeader" : "KelvornBlue";
    }
    if (who == owner::enemy1) {
        if (air) return "KelvornFlyGreen";
        return leader ? "KelvornGreenLeader" : "KelvornGreen";
    }
    if (air) return "KelvornFly1";
    return leader ? "KelvornLeader1" : "Kelvorn1";
}

// The heading frame that the ground rule gives for an offset towards the waypoint, with dy
// positive when the waypoint lies higher on the screen.
int groundHeading(double dx, double dy) {
    // Columns: dy > 30, 0 <= dy <= 30, -30 <= dy < 0, dy < -30.
    static constexpr int Table[4][4] = {
        {UpRight, Right, Right, DownRight},  // dx > 30
        {Up, UpRight, DownRight, Down},      // 0 <= dx <= 30
        {Up, Left, DownLeft, Down},          // -30 <= dx < 0
        {UpLeft, Left, Left, DownLeft},      // dx < -30
    };
    const int row = dx > DeadBand ? 0 : dx >= 0 ? 1 : dx >= -DeadBand ? 2 : 3;
    const int col = dy > DeadBand ? 0 : dy >= 0 ? 1 : dy >= -DeadBand ? 2 : 3;
    return Table[row][col];
}

// The air rule. The divisions keep the semantics of 64-bit reals: a finite number over zero is
// infinite, and zero over zero fails every comparison.
int airHeading(double dx, double dy) {
    const double slope = dx / dy;
    const double steep = dy / dx;
    if (dx > 0) {
        if (slope > 2 || slope < -2) return Right;
        if (steep > 2) return Up;
        if (steep < -2) return Down;
        return dy > 0 ? UpRight : DownRight;
    }
    if (slope > 2 || slope < -2) return Left;
    if (steep > 2) return Down;
    if (steep < -2) return Up;
    return dy > 0 ? UpLeft : DownLeft;
}

// The waypoint a unit heads for, or null when its path has no such point.
const Point* currentWaypoint(const Unit& unit) {
    if (unit.point_to_reach < 0) return nullptr;
    const auto index = static_cast<std::size_t>(unit.point_to_reach);
    return index < unit.pathArray.size() ? &unit.pathArray[index] : nullptr;
}

// One movement step of one unit: true when it has reached the last waypoint of its path.
bool stepUnit(Unit& unit, double speedFactor) {
    const Point* target = currentWaypoint(unit);
    if (!target) return true;
    const double dx = target->x - unit.x;
    const double dy = target->y - unit.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d > Episode::ArrivalRadius) {
        const double step = unit.speed * speedFactor;
        unit.x += step * dx / d;
        unit.y += step * dy / d;
        return false;
    }
    const auto next = static_cast<std::size_t>(unit.point_to_reach) + 1;
    if (next >= unit.pathArray.size()) return true;
    unit.point_to_reach += 1;
    Episode::faceGroundHeading(unit);
    return false;
}

}  // namespace

void Episode::addWarriors(const BasePtr& source, const BasePtr& target,
                          const std::vector<ClipPtr>& path) {
    if (!source || !target) return;
    // Half of all but one warrior, halves rounded up.
    const double groupSize = (source->warriorCount - 1) / 2;
    int made = 0;
    for (; made < groupSize; ++made) {
        source->warriorCount -= 1;
        makeUnit(source, target, path, made + 1, false);
    }
    reportSent(*source, *target, made, false);
}

void Episode::reportSent(const Base& source, const Base& target, int count, bool enemy) {
    if (count <= 0) return;
    const OwnerId who =
        enemy ? ownerIdFromName(source.ownerCode).value_or(OwnerId::Neutral) : OwnerId::Us;
    events_->report(battle::Sent{who, source.baseName, target.baseName, count});
}

void Episode::attackGround(const BasePtr& source, const BasePtr& target) {
    if (!source || !target) return;
    const Route* chosen = nullptr;
    for (const auto& r : source->routeList) {
        if (r.name == target->baseName) chosen = &r;
    }
    if (!chosen) return;
    // The route stays put while the group is made: creating units never touches the routes.
    const double groupSize = source->warriorCount - 1;
    int made = 0;
    for (; made < groupSize; ++made) {
        source->warriorCount -= 1;
        makeUnit(source, target, chosen->path, made + 1, true);
    }
    reportSent(*source, *target, made, true);
}

void Episode::attackAir(const BasePtr& source, const BasePtr& target) {
    if (!source || !target) return;
    static const std::vector<ClipPtr> NoPath;
    const double groupSize = source->warriorCount - 1;
    int made = 0;
    for (; made < groupSize; ++made) {
        source->warriorCount -= 1;
        makeUnit(source, target, NoPath, made + 1, true);
    }
    reportSent(*source, *target, made, true);
}

void Episode::makeUnit(const BasePtr& source, const BasePtr& target,
                       const std::vector<ClipPtr>& path, int rank, bool enemy) {
    const bool air = source->type == basetype::air;
    const bool leader = !air && rank == 1;
    const std::string_view who = enemy ? std::string_view(source->ownerCode) : owner::us;
    auto unit = art::create<Unit>(unitClipName(who, air, leader));

    if (enemy) {
        unit->speed = air ? EnemyAirSpeed : EnemyGroundSpeed;
        unit->ownerCode = source->ownerCode;
    } else {
        unit->speed = (air ? PlayerAirSpeed : PlayerGroundSpeed) * upgradeUnitSpeedFactor();
    }
    unit->type = source->type;
    unit->baseTarget = target;
    unit->point_to_reach = 1;
    unit->firstDude = leader;

    (enemy ? opponentUnits : playerUnits).push_back(unit);
    unit->visible = false;
    addChild(unit);
    // The release call holds the unit weakly: a unit that is gone by then is not released, and
    // the call never outlives the episode that owns its unit.
    std::weak_ptr<Unit> weakUnit = unit;
    TweenHandle release = tweens().delayedCall(rank * ReleaseInterval, [this, weakUnit] {
        if (auto u = weakUnit.lock()) revealUnit(u);
    });
    if (enemy) unit->tween = release;

    // The spread of this unit: draws a, b, c, d in that order.
    auto spread = [this] {
        const double a = random().next();
        const double b = random().next();
        return (a - b) * groupSpread;
    };
    double s = spread();
    double t = spread();

    auto& points = unit->pathArray;
    if (!air) {
        points.reserve(path.size());
        for (const auto& e : path) {
            if (!e) continue;
            points.push_back({e->x + GroundSpread * s, e->y + GroundSpread * s});
        }
    } else if (!enemy) {
        points.push_back({source->x() + PlayerAirSpread * s, source->y() + PlayerAirSpread * t});
        points.push_back({target->x() + PlayerAirSpread * t, target->y() + PlayerAirSpread * s});
    } else {
        // Each end gets a pair of its own; the unit starts off by the pair of the last end.
        for (const Base* end : {source.get(), target.get()}) {
            s = spread();
            t = spread();
            points.push_back({end->x() + EnemyAirSpread * s, end->y() + EnemyAirSpread * s});
        }
    }

    if (points.empty()) {
        unit->x = source->x() + s;
        unit->y = source->y() + t;
    } else {
        unit->x = points.front().x + s;
        unit->y = points.front().y + t;
    }
    unit->prevX = unit->x;
    unit->prevY = unit->y;

    if (air && !enemy) {
        faceAirHeading(*unit);
    } else {
        faceGroundHeading(*unit);
    }
}

void Episode::revealUnit(const UnitPtr& unit) {
    if (!unit) return;
    unit->visible = true;
    // Each unit's walking cycle starts at a frame of its own, so a group does not move in step.
    if (Clip* cycle = unit->anim()) {
        const int frames = cycle->totalFrames();
        const int frame = 1 + static_cast<int>(random().next() * frames);
        cycle->gotoAndPlay(frame > frames ? frames : frame);
    }
}

void Episode::movePlayerUnits() {
    moveUnits(playerUnits);
}

void Episode::moveOpponentUnits() {
    moveUnits(opponentUnits);
}

void Episode::moveUnits(std::vector<UnitPtr>& units) {
    // Every unit steps in list order, and an arrival is resolved at once; the units that arrived
    // leave the list once the pass is over (the others close up as it goes) and the scene in one
    // sweep, so that a crowd costs the same per unit however large it is.
    // Nothing an arrival does looks at the lists or at the scene's children, so it makes no
    // difference when they go.
    struct Sweep {  // also when an arrival throws: what arrived so far goes
        Episode& ep;
        std::vector<UnitPtr>& units;
        std::size_t kept = 0;
        std::size_t next = 0;
        ~Sweep() {
            for (; next < units.size(); ++next) {
                if (kept != next) units[kept].swap(units[next]);
                ++kept;
            }
            units.resize(kept);
            if (!ep.leaving_.empty()) ep.removeChildren(ep.leaving_);
            ep.leaving_.clear();
        }
    } sweep{*this, units};
    leaving_.clear();
    for (; sweep.next < units.size(); ++sweep.next) {
        // A crowd does not fit the caches: the units a few steps ahead are fetched while this
        // one moves (its place and its path; the path's points a little later).
        if (sweep.next + PrefetchAhead < units.size()) {
            units[sweep.next + PrefetchAhead]->prefetchForMove();
        }
        if (sweep.next + PrefetchAhead / 2 < units.size()) {
            const Unit& soon = *units[sweep.next + PrefetchAhead / 2];
            if (!soon.pathArray.empty()) __builtin_prefetch(soon.pathArray.data());
        }
        Unit& unit = *units[sweep.next];
        if (unit.visible && stepUnit(unit, stepSpeedFactor)) {
            resolveArrival(unit);
            if (unit.parent() == this) {
                leaving_.push_back(&unit);  // held by the scene until the sweep
            } else {
                unit.removeFromParent();
            }
            continue;  // its slot is closed up
        }
        // A swap moves a unit along without touching its count; the arrived ones gather behind
        // the kept and go when the list is cut.
        if (sweep.kept != sweep.next) units[sweep.kept].swap(units[sweep.next]);
        ++sweep.kept;
    }
}

void Episode::faceGroundHeading(Unit& unit) {
    const Point* target = currentWaypoint(unit);
    if (!target) return;
    unit.gotoAndStop(groundHeading(target->x - unit.x, unit.y - target->y));
}

void Episode::faceAirHeading(Unit& unit) {
    const Point* target = currentWaypoint(unit);
    if (!target) return;
    unit.gotoAndStop(airHeading(target->x - unit.x, unit.y - target->y));
}

}  // namespace kelvorn
