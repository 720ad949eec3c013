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

}  // namespace

void Episode::addWarriors(const BasePtr& source, const BasePtr& target,
                          const std::vector<ClipPtr>& path) {
    if (!source || !target) return;
    // Half of all but one warrior, halves rounded up.
    const double groupSize = (source->warriorCount - 1) / 2;
    std::vector<std::uint64_t> group;
    for (int made = 0; made < groupSize; ++made) {
        source->warriorCount -= 1;
        group.push_back(makeUnit(source, target, path, made + 1, false));
    }
    releaseGroup(group, false);
    reportSent(*source, *target, static_cast<int>(group.size()), false);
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
    std::vector<std::uint64_t> group;
    for (int made = 0; made < groupSize; ++made) {
        source->warriorCount -= 1;
        group.push_back(makeUnit(source, target, chosen->path, made + 1, true));
    }
    releaseGroup(group, true);
    reportSent(*source, *target, static_cast<int>(group.size()), true);
}

void Episode::attackAir(const BasePtr& source, const BasePtr& target) {
    if (!source || !target) return;
    static const std::vector<ClipPtr> NoPath;
    const double groupSize = source->warriorCount - 1;
    std::vector<std::uint64_t> group;
    for (int made = 0; made < groupSize; ++made) {
        source->warriorCount -= 1;
        group.push_back(makeUnit(source, target, NoPath, made + 1, true));
    }
    releaseGroup(group, true);
    reportSent(*source, *target, static_cast<int>(group.size()), true);
}

std::uint64_t Episode::makeUnit(const BasePtr& source, const BasePtr& target,
                                const std::vector<ClipPtr>& path, int rank, bool enemy) {
    const bool air = source->type == basetype::air;
    Unit unit;
    if (enemy) {
        unit.speed = air ? EnemyAirSpeed : EnemyGroundSpeed;
        unit.owner = ownerIdFromName(source->ownerCode).value_or(OwnerId::Neutral);
    } else {
        unit.speed = (air ? PlayerAirSpeed : PlayerGroundSpeed) * upgradeUnitSpeedFactor();
        unit.owner = OwnerId::Us;
    }
    unit.fromAir = air;
    unit.target = target;
    unit.waypoint = 1;
    unit.leader = !air && rank == 1;

    // The spread of this unit: draws a, b, c, d in that order.
    auto spread = [this] {
        const double a = random().next();
        const double b = random().next();
        return (a - b) * groupSpread;
    };
    double s = spread();
    double t = spread();

    auto& points = unit.path;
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
        unit.at = {source->x() + s, source->y() + t};
    } else {
        unit.at = {points.front().x + s, points.front().y + t};
    }
    if (air && !enemy) {
        unit.faceAir();
    } else {
        unit.faceGround();
    }

    return addUnit(std::move(unit), enemy);
}

void Episode::releaseGroup(const std::vector<std::uint64_t>& group, bool opponent) {
    if (group.empty()) return;
    // The units appear one by one, ReleaseInterval apart from the first at ReleaseInterval, on
    // the battle's clock; a unit that is gone by then is not released.
    const std::uint64_t interval = Schedule::framesFor(ReleaseInterval);
    ScheduleHandle release = schedule.series(
        interval, interval, static_cast<int>(group.size()), [this, opponent, group](int rank) {
            releaseUnit(opponent, group[static_cast<std::size_t>(rank)]);
        });
    if (!opponent) return;
    // The done series are dropped once the list has doubled since the last drop.
    if (opponentReleases_.size() >= 2 * releasesKept_ + 16) {
        std::erase_if(opponentReleases_, [](const Release& r) { return !r.handle.active(); });
        releasesKept_ = opponentReleases_.size();
    }
    opponentReleases_.push_back({group.front(), group.back(), release});
}

std::uint64_t Episode::addUnit(Unit unit, bool opponent) {
    unit.id = nextUnitId_++;
    if (drawn()) (opponent ? opponentLooks_ : playerLooks_).add(*this, unit);
    const std::uint64_t id = unit.id;
    (opponent ? opponentUnits : playerUnits).add(std::move(unit));
    return id;
}

void Episode::releaseUnit(bool opponent, std::uint64_t id) {
    UnitColumn& column = opponent ? opponentUnits : playerUnits;
    const Unit* unit = column.release(id, [this] { return random().next(); });
    if (unit != nullptr) (opponent ? opponentLooks_ : playerLooks_).reveal(id, unit->cycleDraw);
}

bool Episode::drawn() const {
    return services_.runtime.keepPositionsForDrawing;
}

void Episode::movePlayerUnits() {
    // Every unit steps in list order, and an arrival is resolved at once; the units that arrived
    // leave the column once the pass is over, and their looks the scene. Nothing an arrival does
    // looks at the columns.
    playerUnits.advance(stepSpeedFactor, [this](const Unit& unit) { resolveArrival(unit); });
    playerLooks_.follow(*this, playerUnits);
}

void Episode::moveOpponentUnits() {
    opponentUnits.advance(stepSpeedFactor, [this](const Unit& unit) { resolveArrival(unit); });
    opponentLooks_.follow(*this, opponentUnits);
}

Clip* Episode::unitLook(const Unit& unit) const {
    // The level numbers its units across both sides.
    if (Clip* look = playerLooks_.find(unit.id)) return look;
    return opponentLooks_.find(unit.id);
}

ScheduleHandle Episode::opponentRelease(const Unit& unit) const {
    for (const Release& r : opponentReleases_) {
        if (r.firstId <= unit.id && unit.id <= r.lastId) return r.handle;
    }
    return {};
}

void Episode::showUnitsForPicture() {
    playerLooks_.follow(*this, playerUnits, true);
    opponentLooks_.follow(*this, opponentUnits, true);
}

}  // namespace kelvorn
