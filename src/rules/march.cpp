/*
 * Turns offsets into headings and moves a unit along its path. A step either moves towards the
 * current point or, once close enough, goes on to the next waypoint and turns; the caller learns
 * of the arrival from the result.
 */
#include "rules/march.h"

#include <cmath>

namespace kelvorn::march {

namespace {

// Offsets of up to this many pixels count as straight on for the walkers.
constexpr double DeadBand = 30;

}  // namespace

int groundHeading(double dx, double dy) {
    // Columns: dy > 30, 0 <= dy <= 30, -30 <= dy < 0, dy < -30.
    static constexpr int Table[4][4] = {
        {UpRight, Right, Right, DownRight},  // dx > 30
        {Up, UpRight, DownRight, Down},      // 0 <= dx <= 30
        {Up, Left, DownLeft, Down},          // -30 <= dx < 0
        {UpLeft, Left, Left, DownLeft},      // dx < -30
    };
    // The dead band itself is inclusive: dx = 40 and dy = -10 pick row 0, column 2, which is
    // Right, while dx = 30 still falls in row 1.
    const int row = dx > DeadBand ? 0 : dx >= 0 ? 1 : dx >= -DeadBand ? 2 : 3;
    const int col = dy > DeadBand ? 0 : dy >= 0 ? 1 : dy >= -DeadBand ? 2 : 3;
    return Table[row][col];
}

int airHeading(double dx, double dy) {
    const double slope = dx / dy;
    const double steep = dy / dx;
    if (dx > 0) {
        if (slope > 2 || slope < -2) return Right;
        if (steep > 2) return Up;
        if (steep < -2) return Down;
        return dy > 0 ? UpRight : DownRight;
    }
    // With dx negative the sign of the quotient turns round: dx = -10 and dy = 30 give a steepness
    // of -3, which is Up.
    if (slope > 2 || slope < -2) return Left;
    if (steep > 2) return Down;
    if (steep < -2) return Up;
    return dy > 0 ? UpLeft : DownLeft;
}

const Point* Walk::nextPoint() const {
    if (waypoint < 0) return nullptr;
    const auto index = static_cast<std::size_t>(waypoint);
    return index < path.size() ? &path[index] : nullptr;
}

void Walk::faceGround() {
    // The y difference is taken the other way round from x because screen y grows downwards.
    if (const Point* to = nextPoint()) heading = groundHeading(to->x - at.x, at.y - to->y);
}

void Walk::faceAir() {
    if (const Point* to = nextPoint()) heading = airHeading(to->x - at.x, at.y - to->y);
}

bool Walk::step(double factor) {
    if (goalFor_ != waypoint) {
        const Point* to = nextPoint();
        if (to == nullptr) return true;
        goal_ = *to;
        goalFor_ = waypoint;
    }
    const double dx = goal_.x - at.x;
    const double dy = goal_.y - at.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    // Being beyond the radius also means d is not zero, so the divisions below are defined.
    if (d > ArrivalRadius) {
        const double stride = speed * factor;
        at.x += stride * dx / d;
        at.y += stride * dy / d;
        return false;
    }
    const auto next = static_cast<std::size_t>(waypoint) + 1;
    if (next >= path.size()) return true;
    waypoint += 1;
    faceGround();
    return false;
}

}  // namespace kelvorn::march
