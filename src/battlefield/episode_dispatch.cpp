// Dispatch as the level hands it to the battle: the route's clips become the points a group
// walks; and the units' looks follow the
// battle's units (made while the level is drawn, shown when they appear, moved after each pass).
#include <memory>
#include <vector>

#include "battlefield/episode.h"

namespace kelvorn {

namespace {

// Where the clips of a route stand (the own base, the markers, the destination).
std::vector<Point> pointsOf(const std::vector<ClipPtr>& path) {
    std::vector<Point> points;
    points.reserve(path.size());
    for (const auto& e : path) {
        if (e) points.push_back({e->x, e->y});
    }
    return points;
}

}  // namespace

void Episode::addWarriors(const BasePtr& source, const BasePtr& target,
                          const std::vector<ClipPtr>& path) {
    if (!source || !target) return;
    // The unit-speed upgrade as the game state holds it at the send.
    playerSpeedUpgrade = upgradeUnitSpeedFactor();
    sendGroup(source, target, pointsOf(path), false);
}

// --- the units' looks ----------------------------------------------------------------------------

void Episode::unitMade(const Unit& unit, bool opponent) {
    if (drawn()) (opponent ? opponentLooks_ : playerLooks_).add(*this, unit);
}

void Episode::unitAppeared(const Unit& unit, bool opponent) {
    (opponent ? opponentLooks_ : playerLooks_).reveal(unit.id, unit.cycleDraw);
}

void Episode::unitRemoved(std::uint64_t id, bool opponent) {
    (opponent ? opponentLooks_ : playerLooks_).remove(id);
}

void Episode::columnMarched(bool opponent) {
    // The looks of the arrived leave the scene, and the others follow their units.
    if (opponent) {
        opponentLooks_.follow(*this, opponentUnits);
    } else {
        playerLooks_.follow(*this, playerUnits);
    }
}

bool Episode::drawn() const {
    return services_.runtime.keepPositionsForDrawing;
}

Clip* Episode::unitLook(const Unit& unit) const {
    // The level numbers its units across both sides.
    if (Clip* look = playerLooks_.find(unit.id)) return look;
    return opponentLooks_.find(unit.id);
}

void Episode::showUnitsForPicture() {
    playerLooks_.follow(*this, playerUnits, true);
    opponentLooks_.follow(*this, opponentUnits, true);
}

}  // namespace kelvorn
