// What a level's ground shows, worked out once from the level's record: where its bases stand,
// the trails its routes walk (broad where they are walked both ways, narrow one-way tracks
// elsewhere), where trails cross without meeting, where they really meet, and its water.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "levels/level_def.h"
#include "platform/display.h"

namespace kelvorn::paint {

inline constexpr double StageW = Stage::Width;
inline constexpr double StageH = Stage::Height;

double dist(Point a, Point b);
double distToPolyline(Point p, const std::vector<Point>& line);
bool insidePolygon(Point p, const std::vector<Point>& poly);

struct Trail {
    std::vector<Point> line;  // dense, smooth
    bool oneWay = false;
    // How far from each end the arrows of a one-way track keep: clear of the anthill where the
    // track meets a base, close to a waypoint where it goes on as a broad trail.
    double gapStart = 42, gapEnd = 42;
    // The clips the trail runs through (bases and markers), in order; the points of `line`
    // between nodes[k] and nodes[k + 1] are those from k * stepsPerLeg to (k + 1) * stepsPerLeg.
    std::vector<std::string> nodes;
    int stepsPerLeg = 14;
};

struct Island {
    Point centre;
    double radius;
};

// Two trails that cross without meeting: the one passes over the other at `at`, along `span`
// (the stretch of the upper trail drawn over the lower one).
struct Crossing {
    Point at;
    std::vector<Point> span;
    bool overOneWay = false;  // the upper trail is a narrow one-way track
};

// Everything the ground shows, worked out from the level's record.
struct Plan {
    int index = 0;
    std::uint32_t seed = 1;
    std::vector<Point> bases;
    std::vector<Trail> trails;
    std::vector<Point> lake;   // outline, empty when the level has none
    std::vector<Point> river;  // centre line, empty when none
    double riverHalf = 0;
    // Trail widths as a share of the usual: a level with very many legs draws them slimmer, so
    // that grass shows between trails that run close together.
    double trailScale = 1;
    bool dense = false;
    std::vector<Island> islands;
    std::vector<Crossing> crossings;
    // Markers where trails really join (three or more ways, at least two of them turning into
    // each other); a marker that routes only pass straight through is a crossing.
    std::vector<Point> junctions;

    bool isWater(Point p) const;
    double nearestTrail(Point p) const;
    double nearestBase(Point p) const;
};

Plan planLevel(const LevelDef& def);

// The line a route's units walk as the ground draws it: smooth through its markers, or straight
// leg by leg on a level drawn dense.
std::vector<Point> routeLine(const LevelDef& def, const BaseDef& from, const RouteDef& route,
                             bool dense);

}  // namespace kelvorn::paint
