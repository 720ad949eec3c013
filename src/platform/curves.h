// Curves that tweens move clips along: a quadratic Bézier and a smooth path through given points.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/display.h"

namespace kelvorn {

// B(t) = (1-t)^2 p0 + 2(1-t)t control + t^2 end.
Point quadraticBezier(Point p0, Point control, Point end, double t);

// One Catmull-Rom segment from p1 (t = 0) to p2 (t = 1), shaped by the neighbours p0 and p3.
Point catmullRom(Point p0, Point p1, Point p2, Point p3, double t);

// A Catmull-Rom spline through every point in order, the first and last points doubled as their
// own outer neighbours. Progress runs by approximate arc length, so a clip moved along it with
// linear easing keeps a nearly even speed however unevenly the points are spaced.
class SmoothPath {
public:
    SmoothPath() = default;
    explicit SmoothPath(std::vector<Point> points);

    // The point at progress u (clamped to [0, 1]): the first point at 0, the last exactly at 1.
    Point at(double u) const;
    // The progress at which the path is on points()[i].
    double progressAt(std::size_t i) const;
    double length() const { return cumulative_.empty() ? 0 : cumulative_.back(); }
    const std::vector<Point>& points() const { return points_; }

private:
    static constexpr int SamplesPerSegment = 16;
    Point segmentPoint(std::size_t segment, double t) const;

    std::vector<Point> points_;
    // Path length up to each sample: SamplesPerSegment samples per segment, plus the end.
    std::vector<double> cumulative_;
};

}  // namespace kelvorn
