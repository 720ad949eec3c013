/*
 * Evaluates a quadratic Bézier curve and a Catmull-Rom spline whose progress is measured by
 * distance travelled. The SmoothPath constructor walks the spline once and stores running chord
 * lengths in cumulative_. at() turns progress into a distance, searches that table for the sample
 * interval around it, and passes the segment and local parameter through segmentPoint to
 * catmullRom. progressAt() reads the same table from a knot to its share of the length, so the
 * table must match points_.
 */
#include "platform/curves.h"

#include <algorithm>
#include <cmath>

namespace kelvorn {

Point quadraticBezier(Point p0, Point control, Point end, double t) {
    const double u = 1 - t;
    const double a = u * u, b = 2 * u * t, c = t * t;
    return {a * p0.x + b * control.x + c * end.x, a * p0.y + b * control.y + c * end.y};
}

Point catmullRom(Point p0, Point p1, Point p2, Point p3, double t) {
    const double t2 = t * t, t3 = t2 * t;
    auto axis = [&](double a, double b, double c, double d) {
        // At t = 0 only 2 * b is left, giving b; at t = 1 the a, b and d terms cancel and 2 * c
        // remains, giving c. Neighbouring segments therefore meet at their shared point.
        return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                      (3 * b - a - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

SmoothPath::SmoothPath(std::vector<Point> points) : points_(std::move(points)) {
    // With fewer than two points the table stays empty, length() is 0, and at() returns before it
    // reaches segmentPoint, which needs both ends of a segment.
    if (points_.size() < 2) return;
    const std::size_t segments = points_.size() - 1;
    cumulative_.reserve(segments * SamplesPerSegment + 1);
    cumulative_.push_back(0);
    Point prev = points_.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= SamplesPerSegment; ++k) {
            // The last sample of a segment is its end point itself, so the knots sit exactly on
            // segment boundaries of the table.
            const Point p = k == SamplesPerSegment
                                ? points_[s + 1]
                                : segmentPoint(s, static_cast<double>(k) / SamplesPerSegment);
            cumulative_.push_back(cumulative_.back() + std::hypot(p.x - prev.x, p.y - prev.y));
            prev = p;
        }
    }
}

Point SmoothPath::segmentPoint(std::size_t segment, double t) const {
    const std::size_t last = points_.size() - 1;
    const Point& p1 = points_[segment];
    const Point& p2 = points_[segment + 1];
    const Point& p0 = segment == 0 ? p1 : points_[segment - 1];
    const Point& p3 = segment + 1 == last ? p2 : points_[segment + 2];
    return catmullRom(p0, p1, p2, p3, t);
}

Point SmoothPath::at(double u) const {
    if (points_.empty()) return {};
    const double total = length();
    if (u >= 1 || total <= 0) return points_.back();
    if (u <= 0) return points_.front();
    const double s = u * total;
    // The last sample at or before s; the one after it lies strictly beyond s.
    const auto next = std::upper_bound(cumulative_.begin(), cumulative_.end(), s);
    // Rounding can lift u * total up to total even when u is below 1; then no sample lies beyond s
    // and j + 1 would run past the table.
    if (next == cumulative_.end()) return points_.back();
    const auto j = static_cast<std::size_t>(next - cumulative_.begin()) - 1;
    // The divisor is above zero because upper_bound skips the zero-length intervals that repeated
    // points produce.
    const double frac = (s - cumulative_[j]) / (cumulative_[j + 1] - cumulative_[j]);
    // With 16 samples per segment, j = 20 and frac = 0.5 give segment 1 and t = (4 + 0.5) / 16 =
    // 0.28125.
    const std::size_t segment = j / SamplesPerSegment;
    const double t = (static_cast<double>(j % SamplesPerSegment) + frac) / SamplesPerSegment;
    return segmentPoint(segment, t);
}

double SmoothPath::progressAt(std::size_t i) const {
    const double total = length();
    if (i >= points_.size()) return 1;
    // When all points coincide there is no length to divide by: the last point counts as progress
    // 1 and those before it as 0.
    if (total <= 0) return i + 1 == points_.size() ? 1 : 0;
    return cumulative_[i * SamplesPerSegment] / total;
}

}  // namespace kelvorn
