#include "paint/level_plan.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/decorations.h"
#include "paint/palette.h"

namespace kelvorn::paint {

double dist(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

double distToPolyline(Point p, const std::vector<Point>& line) {
    double best = 1e9;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i], b = line[i + 1];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
        t = std::clamp(t, 0.0, 1.0);
        best = std::min(best, dist(p, {a.x + t * dx, a.y + t * dy}));
    }
    if (line.size() == 1) best = dist(p, line[0]);
    return best;
}

bool insidePolygon(Point p, const std::vector<Point>& poly) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point a = poly[i], b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

bool Plan::isWater(Point p) const {
    for (const Island& i : islands) {
        if (dist(p, i.centre) < i.radius) return false;
    }
    if (!lake.empty() && insidePolygon(p, lake)) return true;
    if (!river.empty() && distToPolyline(p, river) < riverHalf) return true;
    return false;
}

double Plan::nearestTrail(Point p) const {
    double best = 1e9;
    for (const Trail& t : trails) best = std::min(best, distToPolyline(p, t.line));
    return best;
}

double Plan::nearestBase(Point p) const {
    double best = 1e9;
    for (Point b : bases) best = std::min(best, dist(p, b));
    return best;
}

namespace {

// A lake filling a rounded box, its shore wobbling a little.
std::vector<Point> lakeOutline(const decor::Area& area, std::uint32_t seed) {
    Rng rng(seed);
    const double p1 = rng.range(0, 6.28), p2 = rng.range(0, 6.28), p3 = rng.range(0, 6.28);
    const double cx = area.x + area.w / 2, cy = area.y + area.h / 2;
    const double rx = area.w / 2 - 2, ry = area.h / 2 - 2;
    constexpr double n = 2.6;
    std::vector<Point> out;
    constexpr int Steps = 160;
    for (int i = 0; i < Steps; ++i) {
        const double th = 2 * M_PI * i / Steps;
        const double c = std::cos(th), s = std::sin(th);
        const double wob = 0.93 + 0.05 * std::sin(3 * th + p1) + 0.035 * std::sin(5 * th + p2) +
                           0.02 * std::sin(9 * th + p3);
        const double ex = std::copysign(std::pow(std::abs(c), 2 / n), c);
        const double ey = std::copysign(std::pow(std::abs(s), 2 / n), s);
        out.push_back({cx + rx * ex * wob, cy + ry * ey * wob});
    }
    return out;
}

constexpr int Steps = 14;  // points of the smooth line per leg

// Where two segments cross inside both (not at their ends), if they do.
bool segmentsCross(Point a, Point b, Point c, Point d, Point& at, double& sine) {
    const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
    const double den = rx * sy - ry * sx;
    const double lr = std::hypot(rx, ry), ls = std::hypot(sx, sy);
    if (lr < 1e-9 || ls < 1e-9 || std::abs(den) < 1e-9) return false;
    const double t = ((c.x - a.x) * sy - (c.y - a.y) * sx) / den;
    const double u = ((c.x - a.x) * ry - (c.y - a.y) * rx) / den;
    if (t <= 0 || t >= 1 || u <= 0 || u >= 1) return false;
    at = {a.x + t * rx, a.y + t * ry};
    sine = std::abs(den) / (lr * ls);
    return true;
}

// The two clips a trail's segment runs between.
std::pair<const std::string*, const std::string*> legOf(const Trail& t, std::size_t segment) {
    if (t.nodes.size() < 2) return {nullptr, nullptr};
    const std::size_t k =
        std::min(segment / static_cast<std::size_t>(t.stepsPerLeg), t.nodes.size() - 2);
    return {&t.nodes[k], &t.nodes[k + 1]};
}

// Trails that cross away from any clip they share: there one passes over the other (the broad
// trail over the narrow track). Legs that share a clip meet there, and a crossing close to that
// clip is their junction, not a crossing; near a base every trail runs into the clearing anyway.
constexpr double SpanReach = 17;  // an upper trail is drawn over the lower this far either side

// The stretch of `line` within `reach` of `at`, or a straight piece along its nearest segment
// when the line's own points lie further apart than that.
std::vector<Point> spanAround(const std::vector<Point>& line, Point at, double reach) {
    std::vector<Point> span;
    for (Point p : line) {
        if (dist(p, at) <= reach) span.push_back(p);
    }
    if (span.size() >= 2 || line.size() < 2) return span;
    std::size_t best = 0;
    double bestD = 1e18;
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const double d = distToPolyline(at, {line[i], line[i + 1]});
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    const Point a = line[best], b = line[best + 1];
    const double len = std::max(1e-6, dist(a, b));
    const double ux = (b.x - a.x) / len, uy = (b.y - a.y) / len;
    return {{at.x - ux * reach, at.y - uy * reach}, {at.x + ux * reach, at.y + uy * reach}};
}

void findCrossings(Plan& plan, const LevelDef& def) {
    constexpr double JunctionReach = 34;  // a crossing this near a shared clip is the junction
    constexpr double BaseReach = 44;
    constexpr double MinSine = 0.3;  // trails running nearly side by side do not cross
    constexpr double Apart = 18;     // one crossing per place
    for (std::size_t i = 0; i < plan.trails.size(); ++i) {
        for (std::size_t j = i + 1; j < plan.trails.size(); ++j) {
            const Trail& a = plan.trails[i];
            const Trail& b = plan.trails[j];
            for (std::size_t si = 0; si + 1 < a.line.size(); ++si) {
                for (std::size_t sj = 0; sj + 1 < b.line.size(); ++sj) {
                    Point at;
                    double sine = 0;
                    if (!segmentsCross(a.line[si], a.line[si + 1], b.line[sj], b.line[sj + 1], at,
                                       sine) ||
                        sine < MinSine)
                        continue;
                    const auto [a0, a1] = legOf(a, si);
                    const auto [b0, b1] = legOf(b, sj);
                    bool meets = false;
                    if (a0 != nullptr && b0 != nullptr) {
                        for (const std::string* x : {a0, a1}) {
                            for (const std::string* y : {b0, b1}) {
                                if (*x == *y && dist(at, positionOf(def, *x)) < JunctionReach)
                                    meets = true;
                            }
                        }
                    }
                    if (meets || plan.nearestBase(at) < BaseReach) continue;
                    const bool known =
                        std::any_of(plan.crossings.begin(), plan.crossings.end(),
                                    [at](const Crossing& c) { return dist(c.at, at) < Apart; });
                    if (known) continue;
                    // The broad trail passes over the narrow one; between equals, the first.
                    const Trail& over = a.oneWay && !b.oneWay ? b : a;
                    plan.crossings.push_back(
                        {at, spanAround(over.line, at, SpanReach), over.oneWay});
                }
            }
        }
    }
}

// The markers where trails meet. At a marker where three or more ways meet, the routes that pass
// it pair its neighbours (the clip before it and the one after). When every neighbour is paired
// with one other only, the routes all go straight through: the trails cross there without
// meeting, and the first pair's trail is drawn over the others. Otherwise some route turns from
// one trail into another, and the marker is a junction.
void findJunctions(Plan& plan, const LevelDef& def) {
    struct Through {
        std::string marker;
        std::vector<std::pair<std::string, std::string>> pairs;  // neighbours joined by a route
    };
    std::vector<Through> through;
    const auto note = [&through](const std::string& m, const std::string& a, const std::string& b) {
        auto it = std::find_if(through.begin(), through.end(),
                               [&m](const Through& t) { return t.marker == m; });
        if (it == through.end()) {
            through.push_back({m, {}});
            it = through.end() - 1;
        }
        const auto pair = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        if (std::find(it->pairs.begin(), it->pairs.end(), pair) == it->pairs.end())
            it->pairs.push_back(pair);
    };
    for (const BaseDef& b : def.bases) {
        for (const RouteDef& r : b.routes) {
            std::vector<std::string> key{b.name};
            key.insert(key.end(), r.markers.begin(), r.markers.end());
            key.push_back(r.target);
            for (std::size_t i = 1; i + 1 < key.size(); ++i) note(key[i], key[i - 1], key[i + 1]);
        }
    }
    for (const Through& t : through) {
        std::vector<std::string> ways;
        for (const auto& [x, y] : t.pairs) {
            for (const std::string& n : {x, y}) {
                if (std::find(ways.begin(), ways.end(), n) == ways.end()) ways.push_back(n);
            }
        }
        if (ways.size() < 3) continue;
        const Point at = positionOf(def, t.marker);
        const bool straight = t.pairs.size() * 2 == ways.size();
        if (!straight) {
            plan.junctions.push_back(at);
            continue;
        }
        // A crossing: the first pair's way is drawn over the others, straight through the marker.
        const auto& [from, to] = t.pairs.front();
        const Point p = positionOf(def, from), q = positionOf(def, to);
        std::vector<Point> line;
        for (const Trail& tr : plan.trails) {
            for (std::size_t k = 0; k + 2 < tr.nodes.size(); ++k) {
                const bool fwd = tr.nodes[k] == from && tr.nodes[k + 2] == to;
                const bool back = tr.nodes[k] == to && tr.nodes[k + 2] == from;
                if (tr.nodes[k + 1] == t.marker && (fwd || back)) {
                    const auto first =
                        tr.line.begin() + static_cast<std::ptrdiff_t>(k) * tr.stepsPerLeg;
                    line.assign(first, first + 2 * tr.stepsPerLeg + 1);
                }
            }
            if (!line.empty()) break;
        }
        if (line.empty()) line = smoothPolyline({p, at, q}, Steps);
        bool oneWay = true;
        for (const Trail& tr : plan.trails) {
            for (std::size_t k = 0; k + 1 < tr.nodes.size(); ++k) {
                const bool touches =
                    (tr.nodes[k] == t.marker &&
                     (tr.nodes[k + 1] == from || tr.nodes[k + 1] == to)) ||
                    (tr.nodes[k + 1] == t.marker && (tr.nodes[k] == from || tr.nodes[k] == to));
                if (touches && !tr.oneWay) oneWay = false;
            }
        }
        plan.crossings.push_back({at, spanAround(line, at, SpanReach), oneWay});
    }
}

}  // namespace

std::vector<Point> routeLine(const LevelDef& def, const BaseDef& from, const RouteDef& route,
                             bool dense) {
    std::vector<Point> pts{positionOf(def, from.name)};
    for (const std::string& m : route.markers) pts.push_back(positionOf(def, m));
    pts.push_back(positionOf(def, route.target));
    if (!dense) return smoothPolyline(pts, Steps);
    std::vector<Point> line{pts.front()};
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        for (int s = 1; s <= Steps; ++s) {
            const double k = static_cast<double>(s) / Steps;
            line.push_back({pts[i].x + (pts[i + 1].x - pts[i].x) * k,
                            pts[i].y + (pts[i + 1].y - pts[i].y) * k});
        }
    }
    return line;
}

Plan planLevel(const LevelDef& def) {
    Plan plan;
    plan.index = def.index;
    plan.seed = 1000U + static_cast<std::uint32_t>(def.index) * 7919U;
    for (const BaseDef& b : def.bases) plan.bases.push_back(positionOf(def, b.name));
    // Trails: a route and its way back over the same markers make one trail. Every leg between
    // two clips that some route walks back is broad too: where two routes that are one-way as a
    // whole walk the same markers in opposite directions, the ground shows a road both ways,
    // and only the legs that are walked one way alone are narrow tracks with arrows.
    std::vector<std::pair<std::string, std::string>> legs;
    for (const BaseDef& b : def.bases) {
        for (const RouteDef& r : b.routes) {
            std::string from = b.name;
            for (const std::string& m : r.markers) {
                legs.emplace_back(from, m);
                from = m;
            }
            legs.emplace_back(from, r.target);
        }
    }
    const auto walkedBack = [&legs](const std::string& from, const std::string& to) {
        return std::find(legs.begin(), legs.end(), std::make_pair(to, from)) != legs.end();
    };
    // Each leg once, in the direction it is first walked.
    std::vector<std::pair<std::string, std::string>> distinct;
    for (const auto& [from, to] : legs) {
        if (std::find(distinct.begin(), distinct.end(), std::make_pair(from, to)) ==
                distinct.end() &&
            std::find(distinct.begin(), distinct.end(), std::make_pair(to, from)) == distinct.end())
            distinct.emplace_back(from, to);
    }
    // A level with very many legs (every base joined to every other) draws each leg once,
    // straight, as its units walk it, and slimmer: smooth curves through shared markers bend a
    // little differently for every route and would fill the map with near-parallel lines.
    const bool dense = distinct.size() > 50;
    plan.dense = dense;
    if (dense) {
        plan.trailScale = 0.7;
        for (const auto& [from, to] : distinct) {
            const Point a = positionOf(def, from), z = positionOf(def, to);
            Trail t;
            for (int s = 0; s <= Steps; ++s) {
                const double k = static_cast<double>(s) / Steps;
                t.line.push_back({a.x + (z.x - a.x) * k, a.y + (z.y - a.y) * k});
            }
            t.oneWay = !walkedBack(from, to);
            t.gapStart = findBase(def, from) ? 42 : 10;
            t.gapEnd = findBase(def, to) ? 42 : 10;
            t.nodes = {from, to};
            t.stepsPerLeg = Steps;
            plan.trails.push_back(std::move(t));
        }
    }
    std::vector<std::vector<std::string>> drawn;
    for (const BaseDef& b : def.bases) {
        if (dense) break;
        for (const RouteDef& r : b.routes) {
            if (!findBase(def, r.target)) continue;
            std::vector<std::string> key{b.name};
            key.insert(key.end(), r.markers.begin(), r.markers.end());
            key.push_back(r.target);
            std::vector<std::string> back(key.rbegin(), key.rend());
            if (std::find(drawn.begin(), drawn.end(), key) != drawn.end()) continue;
            const BaseDef* target = findBase(def, r.target);
            bool twoWay = false;
            for (const RouteDef& rb : target->routes) {
                if (rb.target != b.name) continue;
                std::vector<std::string> k2{target->name};
                k2.insert(k2.end(), rb.markers.begin(), rb.markers.end());
                k2.push_back(b.name);
                if (k2 == back) twoWay = true;
            }
            drawn.push_back(key);
            if (twoWay) drawn.push_back(back);
            std::vector<Point> pts;
            for (const std::string& name : key) pts.push_back(positionOf(def, name));
            const std::vector<Point> line = smoothPolyline(pts, Steps);
            if (twoWay) {
                Trail whole;
                whole.line = line;
                whole.nodes = key;
                whole.stepsPerLeg = Steps;
                plan.trails.push_back(std::move(whole));
                continue;
            }
            // A one-way route: one piece per run of legs that are, or are not, walked back.
            std::size_t first = 0;
            while (first + 1 < key.size()) {
                const bool both = walkedBack(key[first], key[first + 1]);
                std::size_t last = first + 1;
                while (last + 1 < key.size() && walkedBack(key[last], key[last + 1]) == both)
                    ++last;
                Trail piece;
                piece.line.assign(line.begin() + static_cast<std::ptrdiff_t>(first * Steps),
                                  line.begin() + static_cast<std::ptrdiff_t>(last * Steps) + 1);
                piece.oneWay = !both;
                piece.gapStart = first == 0 ? 42 : 10;
                piece.gapEnd = last + 1 == key.size() ? 42 : 10;
                piece.nodes.assign(key.begin() + static_cast<std::ptrdiff_t>(first),
                                   key.begin() + static_cast<std::ptrdiff_t>(last) + 1);
                piece.stepsPerLeg = Steps;
                plan.trails.push_back(std::move(piece));
                first = last;
            }
        }
    }
    if (def.index == decor::WaterLevelIndex)
        plan.lake = lakeOutline(decor::Level11Water, plan.seed);
    if (def.index == decor::FloatingPropsLevelIndex) {
        // The stream the ant swims along, from beyond the left edge to beyond the right.
        std::vector<Point> pts{
            {decor::AntRestart.x - 20, decor::AntRestart.y}, decor::AntRestart, decor::AntStart};
        pts.insert(pts.end(), decor::AntSwimPoints.begin(), decor::AntSwimPoints.end());
        plan.river = smoothPolyline(pts, 14);
        plan.riverHalf = 21;
        // Bases by the water stand on islands.
        for (Point b : plan.bases) {
            if (distToPolyline(b, plan.river) < plan.riverHalf + 36)
                plan.islands.push_back({b, 47});
        }
    }
    findCrossings(plan, def);
    findJunctions(plan, def);
    return plan;
}

}  // namespace kelvorn::paint
