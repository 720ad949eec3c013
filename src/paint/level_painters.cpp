// The ground of each level ("LevelGround:<index>"): grass and soil textured with noise from the
// level's own seed, the level's water, a clearing under every base and the trails that its
// routes walk, drawn smoothly through their markers. A trail walked both ways along the same
// markers is one broad path; where a route has no way back along its markers, the legs that no
// route walks back are a narrower track with arrows in its direction, so the ways that differ by
// direction stand apart. Trails cross water on wooden bridges.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "levels/decorations.h"
#include "levels/level_def.h"
#include "paint/painter.h"
#include "paint/painter_groups.h"
#include "paint/palette.h"

namespace kelvorn::paint {

namespace {

constexpr double StageW = Stage::Width;
constexpr double StageH = Stage::Height;

struct GroundLook {
    Rgb grassLight, grassDark, dry, dirt, dirtEdge;
};

const GroundLook& groundLook(int index) {
    static const GroundLook looks[] = {
        {hex(0x8FBC5A), hex(0x5E9440), hex(0xB8B868), hex(0xC89E68), hex(0x6E4E2C)},  // spring
        {hex(0x98BA5C), hex(0x688E3E), hex(0xC4BA74), hex(0xCCA46C), hex(0x70502C)},  // meadow
        {hex(0xA6B45C), hex(0x74883C), hex(0xD0BA78), hex(0xD0A870), hex(0x74522E)},  // summer
        {hex(0x90A658), hex(0x5E7C3A), hex(0xBCAA6A), hex(0xBC9460), hex(0x684628)},  // olive
        {hex(0xAAA85E), hex(0x7C8642), hex(0xCCAA6C), hex(0xC89A66), hex(0x6C4A2A)},  // late
        {hex(0x74A050), hex(0x4A7236), hex(0xA0A05C), hex(0xB48E5E), hex(0x5E4226)},  // forest
    };
    return looks[(index / 4) % 6];
}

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

struct Trail {
    std::vector<Point> line;  // dense, smooth
    bool oneWay = false;
    // How far from each end the arrows of a one-way track keep: clear of the anthill where the
    // track meets a base, close to a waypoint where it goes on as a broad trail.
    double gapStart = 42, gapEnd = 42;
};

struct Island {
    Point centre;
    double radius;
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
    std::vector<Island> islands;

    bool isWater(Point p) const {
        for (const Island& i : islands) {
            if (dist(p, i.centre) < i.radius) return false;
        }
        if (!lake.empty() && insidePolygon(p, lake)) return true;
        if (!river.empty() && distToPolyline(p, river) < riverHalf) return true;
        return false;
    }
    double nearestTrail(Point p) const {
        double best = 1e9;
        for (const Trail& t : trails) best = std::min(best, distToPolyline(p, t.line));
        return best;
    }
    double nearestBase(Point p) const {
        double best = 1e9;
        for (Point b : bases) best = std::min(best, dist(p, b));
        return best;
    }
};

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
    constexpr int Steps = 14;  // points of the smooth line per leg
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
                plan.trails.push_back({line, false});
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
    return plan;
}

// --- the grass -----------------------------------------------------------------------------------

// The texture of grass and soil, one pixel per device pixel.
cairo_surface_t* grassTexture(const Plan& plan, const GroundLook& look, double scale) {
    const int w = std::max(1, static_cast<int>(std::ceil(StageW * scale)));
    const int h = std::max(1, static_cast<int>(std::ceil(StageH * scale)));
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_surface_flush(img);
    unsigned char* data = cairo_image_surface_get_data(img);
    const int stride = cairo_image_surface_get_stride(img);
    const std::uint32_t seed = plan.seed;
    for (int py = 0; py < h; ++py) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + py * stride);
        const double y = (py + 0.5) / scale;
        for (int px = 0; px < w; ++px) {
            const double x = (px + 0.5) / scale;
            const double n1 = fractalNoise(x / 170, y / 170, seed, 3);
            Rgb c = mix(look.grassDark, look.grassLight, smoothstep(0.28, 0.72, n1));
            const double n2 = fractalNoise(x / 60 + 17, y / 60, seed + 5, 3);
            c = mix(c, look.dry, 0.55 * smoothstep(0.6, 0.78, n2));
            const double blades = valueNoise(x / 1.8, y / 5.5, seed + 9) - 0.5;
            const double grain = valueNoise(x / 1.2, y / 1.2, seed + 11) - 0.5;
            const double k = 1 + blades * 0.16 + grain * 0.08;
            const auto ch = [k](double v) {
                return static_cast<std::uint32_t>(std::clamp(v * k, 0.0, 1.0) * 255 + 0.5);
            };
            row[px] = (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
        }
    }
    cairo_surface_mark_dirty(img);
    return img;
}

void setGrassSource(cairo_t* cr, cairo_surface_t* img, double scale) {
    cairo_pattern_t* p = cairo_pattern_create_for_surface(img);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, scale, scale);
    cairo_pattern_set_matrix(p, &m);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void drawTuft(cairo_t* cr, Rng& rng, Point p, const GroundLook& look) {
    const double size = rng.range(3.5, 7);
    const int blades = 3 + rng.below(3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < blades; ++i) {
        const double lean = (i - (blades - 1) / 2.0) * 0.45 + rng.range(-0.2, 0.2);
        cairo_move_to(cr, p.x + i - blades / 2.0, p.y);
        cairo_curve_to(cr, p.x + lean * size * 0.3, p.y - size * 0.5, p.x + lean * size * 0.8,
                       p.y - size * 0.8, p.x + lean * size, p.y - size);
    }
    strokeColor(cr, darker(look.grassDark, 0.3), 1.4, 0.75);
}

void drawFlower(cairo_t* cr, Rng& rng, Point p) {
    static const Rgb petals[] = {hex(0xFFFFFF), hex(0xFFE860), hex(0xF4A8D0), hex(0xC8B0F0)};
    const Rgb col = petals[rng.below(4)];
    const double r = rng.range(1.4, 2.1);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        cairo_arc(cr, p.x + std::cos(a) * r, p.y + std::sin(a) * r, r * 0.75, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
    }
    setColor(cr, col, 0.95);
    cairo_fill(cr);
    cairo_arc(cr, p.x, p.y, r * 0.55, 0, 2 * M_PI);
    setColor(cr, hex(0xE8A020));
    cairo_fill(cr);
}

void drawPebble(cairo_t* cr, Rng& rng, Point p) {
    const double rx = rng.range(1.6, 3.4), ry = rx * rng.range(0.6, 0.85);
    ellipse(cr, p.x + 0.6, p.y + 0.8, rx, ry);
    setColor(cr, {0, 0, 0}, 0.25);
    cairo_fill(cr);
    ellipse(cr, p.x, p.y, rx, ry);
    fillRadial(cr, p.x - rx * 0.4, p.y - ry * 0.5, rx * 1.6, hex(0xD8D2C4), hex(0x8A8478));
}

void drawBush(cairo_t* cr, Rng& rng, Point p, const GroundLook& look) {
    softShadow(cr, p.x + 3, p.y + 6, 18, 9, 0.35);
    const Rgb leaf = darker(look.grassDark, 0.15);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 + rng.range(-0.3, 0.3);
        const double bx = p.x + std::cos(a) * 7, by = p.y + std::sin(a) * 5;
        cairo_arc(cr, bx, by, rng.range(7, 9.5), 0, 2 * M_PI);
        fillRadial(cr, bx - 3, by - 4, 11, lighter(leaf, 0.3), darker(leaf, 0.3));
    }
    cairo_arc(cr, p.x - 1, p.y - 2, 7, 0, 2 * M_PI);
    fillRadial(cr, p.x - 4, p.y - 5, 9, lighter(leaf, 0.4), leaf);
    // Berries.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, p.x + rng.range(-8, 8), p.y + rng.range(-6, 5), 1.4, 0, 2 * M_PI);
        setColor(cr, hex(0xD83A3A));
        cairo_fill(cr);
    }
}

void scatterDecorations(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    Rng rng(plan.seed + 3);
    auto free = [&plan](Point p, double trail, double base) {
        if (plan.index == decor::FloatingPropsLevelIndex) {
            // Keep the apple's spots clear: it hovers there and casts its shadow.
            for (Point spot : decor::AppleSpots) {
                if (dist(p, spot) < 34) return false;
            }
        }
        return p.x > 4 && p.x < StageW - 4 && p.y > 8 && p.y < StageH - 4 &&
               plan.nearestTrail(p) > trail && plan.nearestBase(p) > base && !plan.isWater(p);
    };
    for (int i = 0; i < 8; ++i) {
        const Point p{rng.range(20, StageW - 20), rng.range(20, StageH - 20)};
        if (free(p, 42, 80)) drawBush(cr, rng, p, look);
    }
    for (int i = 0; i < 320; ++i) {
        const Point p{rng.range(0, StageW), rng.range(0, StageH)};
        if (free(p, 16, 44)) drawTuft(cr, rng, p, look);
    }
    for (int i = 0; i < 60; ++i) {
        const Point p{rng.range(0, StageW), rng.range(0, StageH)};
        if (free(p, 16, 44)) drawFlower(cr, rng, p);
    }
    for (int i = 0; i < 36; ++i) {
        const Point p{rng.range(0, StageW), rng.range(0, StageH)};
        if (free(p, 14, 40)) drawPebble(cr, rng, p);
    }
}

// --- water ---------------------------------------------------------------------------------------

void closedPath(cairo_t* cr, const std::vector<Point>& pts) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

void openPath(cairo_t* cr, const std::vector<Point>& pts) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
}

void drawReeds(cairo_t* cr, Rng& rng, Point p) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        const double x = p.x + i * 2.5 - 2.5, h = rng.range(9, 14);
        cairo_move_to(cr, x, p.y);
        cairo_curve_to(cr, x, p.y - h / 2, x + (i - 1) * 1.5, p.y - h * 0.8, x + (i - 1) * 2,
                       p.y - h);
        strokeColor(cr, hex(0x3E6A2A), 1.3);
        if (i != 1) {
            ellipse(cr, x + (i - 1) * 2, p.y - h + 1, 1.3, 3);
            setColor(cr, hex(0x7A4A22));
            cairo_fill(cr);
        }
    }
}

void drawLake(cairo_t* cr, const Plan& plan) {
    const std::vector<Point>& lake = plan.lake;
    closedPath(cr, lake);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeColor(cr, hex(0x5C4A2E), 16, 0.8, true);
    strokeColor(cr, hex(0xD2BC8E), 9, 1, true);
    double cx = 0, cy = 0;
    for (Point p : lake) {
        cx += p.x;
        cy += p.y;
    }
    cx /= static_cast<double>(lake.size());
    cy /= static_cast<double>(lake.size());
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 200);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.16, 0.42, 0.64);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.22, 0.52, 0.74);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.42, 0.72, 0.86);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    // The shallows.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    strokeColor(cr, hex(0x8CCAE0), 10, 0.45);
    Rng rng(plan.seed + 17);
    for (int i = 0; i < 26; ++i) {
        const Point p{rng.range(cx - 90, cx + 90), rng.range(cy - 190, cy + 190)};
        if (!insidePolygon(p, lake)) continue;
        const double w = rng.range(8, 18);
        cairo_move_to(cr, p.x - w, p.y);
        cairo_curve_to(cr, p.x - w / 3, p.y - 3, p.x + w / 3, p.y - 3, p.x + w, p.y);
        strokeColor(cr, {1, 1, 1}, 1.2, 0.3);
    }
    cairo_restore(cr);
    // Reeds along the shore.
    for (int i = 0; i < 14; ++i) {
        const Point p = lake[static_cast<std::size_t>(rng.below(static_cast<int>(lake.size())))];
        if (plan.nearestTrail(p) > 26 && plan.nearestBase(p) > 44) drawReeds(cr, rng, p);
    }
}

void drawRiver(cairo_t* cr, const Plan& plan, cairo_surface_t* grass, double scale) {
    const double half = plan.riverHalf;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    openPath(cr, plan.river);
    strokeColor(cr, hex(0x5C4A2E), 2 * half + 14, 0.8, true);
    strokeColor(cr, hex(0xD2BC8E), 2 * half + 7, 1, true);
    strokeColor(cr, hex(0x2E6E9E), 2 * half, 1, true);
    strokeColor(cr, hex(0x4A92C2), 2 * half - 10, 1, true);
    strokeColor(cr, hex(0x6AB0D8), 2 * half - 24, 0.6);
    // Current lines.
    Rng rng(plan.seed + 23);
    const double dash[] = {10, 26};
    cairo_save(cr);
    for (int k = -1; k <= 1; k += 2) {
        std::vector<Point> offset;
        for (std::size_t i = 0; i < plan.river.size(); ++i) {
            const Point a = plan.river[i == 0 ? 0 : i - 1];
            const Point b = plan.river[std::min(i + 1, plan.river.size() - 1)];
            const double len = std::max(1e-6, dist(a, b));
            const double nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
            offset.push_back(
                {plan.river[i].x + nx * k * half * 0.45, plan.river[i].y + ny * k * half * 0.45});
        }
        cairo_set_dash(cr, dash, 2, rng.range(0, 30));
        openPath(cr, offset);
        strokeColor(cr, {1, 1, 1}, 1.2, 0.35);
    }
    cairo_restore(cr);
    // Islands for the bases that stand by the water.
    for (const Island& is : plan.islands) {
        cairo_arc(cr, is.centre.x, is.centre.y + 3, is.radius + 6, 0, 2 * M_PI);
        setColor(cr, hex(0x5C4A2E), 0.6);
        cairo_fill(cr);
        cairo_arc(cr, is.centre.x, is.centre.y, is.radius + 4, 0, 2 * M_PI);
        setColor(cr, hex(0xD2BC8E));
        cairo_fill(cr);
        cairo_arc(cr, is.centre.x, is.centre.y, is.radius, 0, 2 * M_PI);
        setGrassSource(cr, grass, scale);
        cairo_fill(cr);
    }
    for (int i = 0; i < 12; ++i) {
        const Point p =
            plan.river[static_cast<std::size_t>(rng.below(static_cast<int>(plan.river.size())))];
        const double side = rng.next() < 0.5 ? -1 : 1;
        const Point q{p.x + side * 2, p.y + side * (half + 4)};
        if (plan.nearestTrail(q) > 26 && plan.nearestBase(q) > 50 && q.x > 0 && q.x < StageW) {
            drawReeds(cr, rng, q);
        }
    }
}

// --- trails --------------------------------------------------------------------------------------

void drawClearings(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    for (Point b : plan.bases) {
        cairo_save(cr);
        cairo_translate(cr, b.x, b.y + 9);
        cairo_scale(cr, 1, 0.74);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 10, 0, 0, 50);
        cairo_pattern_add_color_stop_rgba(p, 0, look.dirt.r, look.dirt.g, look.dirt.b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.7, look.dirt.r, look.dirt.g, look.dirt.b, 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, look.dirt.r, look.dirt.g, look.dirt.b, 0);
        cairo_set_source(cr, p);
        cairo_arc(cr, 0, 0, 50, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        cairo_restore(cr);
    }
}

void drawTrails(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Edges first, so that where trails meet their surfaces run together.
    for (const Trail& t : plan.trails) {
        openPath(cr, t.line);
        strokeColor(cr, look.dirtEdge, (t.oneWay ? 19 : 26) * plan.trailScale, 0.4);
    }
    for (const Trail& t : plan.trails) {
        openPath(cr, t.line);
        strokeColor(cr, look.dirt, (t.oneWay ? 13 : 19) * plan.trailScale);
    }
    for (const Trail& t : plan.trails) {
        openPath(cr, t.line);
        strokeColor(cr, lighter(look.dirt, 0.25), (t.oneWay ? 4 : 8) * plan.trailScale, 0.45);
    }
    // Grit along the trails.
    Rng rng(plan.seed + 31);
    for (const Trail& t : plan.trails) {
        const double w = (t.oneWay ? 5 : 8) * plan.trailScale;
        for (std::size_t i = 0; i + 1 < t.line.size(); ++i) {
            if (rng.next() < 0.5) continue;
            const Point p = t.line[i];
            const double x = p.x + rng.range(-w, w), y = p.y + rng.range(-w, w);
            cairo_arc(cr, x, y, rng.range(0.6, 1.4), 0, 2 * M_PI);
            setColor(cr, rng.next() < 0.6 ? darker(look.dirt, 0.35) : lighter(look.dirt, 0.4),
                     0.55);
            cairo_fill(cr);
        }
    }
}

// Arrows along the one-way tracks, pointing the way they are walked.
void drawTrailArrows(cairo_t* cr, const Plan& plan, const GroundLook& look) {
    int tracks = 0;
    for (const Trail& t : plan.trails) tracks += t.oneWay ? 1 : 0;
    // Many tracks close together get fewer arrows each, so that the map stays readable.
    const double Spacing = tracks > 10 ? 58 : 36;
    std::vector<Point> placed;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Trail& t : plan.trails) {
        if (!t.oneWay) continue;
        double total = 0;
        for (std::size_t i = 0; i + 1 < t.line.size(); ++i) total += dist(t.line[i], t.line[i + 1]);
        double walked = 0, next = t.gapStart;
        for (std::size_t i = 0; i + 1 < t.line.size(); ++i) {
            const Point a = t.line[i], b = t.line[i + 1];
            const double seg = dist(a, b);
            while (seg > 0 && next <= walked + seg && next <= total - t.gapEnd) {
                const double k = (next - walked) / seg;
                const Point p{a.x + (b.x - a.x) * k, a.y + (b.y - a.y) * k};
                next += Spacing;
                bool crowded = plan.isWater(p);
                for (Point q : placed) crowded = crowded || dist(p, q) < 14;
                for (const Trail& other : plan.trails) {
                    if (!other.oneWay && distToPolyline(p, other.line) < 6) crowded = true;
                }
                if (crowded) continue;
                placed.push_back(p);
                const double ang = std::atan2(b.y - a.y, b.x - a.x);
                cairo_save(cr);
                cairo_translate(cr, p.x, p.y);
                cairo_rotate(cr, ang);
                cairo_move_to(cr, -3, -4.2);
                cairo_line_to(cr, 2.5, 0);
                cairo_line_to(cr, -3, 4.2);
                cairo_restore(cr);
                strokeColor(cr, darker(look.dirtEdge, 0.2), 2.2, 0.85);
            }
            walked += seg;
        }
    }
}

// Bridges where a trail crosses water.
void drawBridges(cairo_t* cr, const Plan& plan) {
    if (plan.lake.empty() && plan.river.empty()) return;
    for (const Trail& t : plan.trails) {
        const std::size_t n = t.line.size();
        std::size_t i = 0;
        while (i < n) {
            if (!plan.isWater(t.line[i])) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j + 1 < n && plan.isWater(t.line[j + 1])) ++j;
            const std::size_t from = i > 1 ? i - 2 : 0, to = std::min(n - 1, j + 2);
            std::vector<Point> span(t.line.begin() + static_cast<std::ptrdiff_t>(from),
                                    t.line.begin() + static_cast<std::ptrdiff_t>(to) + 1);
            i = j + 1;
            if (span.size() < 2) continue;
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_save(cr);
            cairo_translate(cr, 3, 4);
            openPath(cr, span);
            strokeColor(cr, {0, 0, 0}, 26, 0.3);
            cairo_restore(cr);
            openPath(cr, span);
            strokeColor(cr, hex(0x4A2E16), 26, 1, true);
            strokeColor(cr, hex(0xB88A52), 20);
            // Planks across the deck.
            double carry = 0;
            for (std::size_t k = 0; k + 1 < span.size(); ++k) {
                const Point a = span[k], b = span[k + 1];
                const double seg = dist(a, b);
                if (seg <= 0) continue;
                const double ux = (b.x - a.x) / seg, uy = (b.y - a.y) / seg;
                double s = carry;
                while (s < seg) {
                    const Point p{a.x + ux * s, a.y + uy * s};
                    cairo_move_to(cr, p.x - uy * 10, p.y + ux * 10);
                    cairo_line_to(cr, p.x + uy * 10, p.y - ux * 10);
                    s += 5;
                }
                carry = s - seg;
            }
            strokeColor(cr, hex(0x6A4424), 1, 0.8);
            // Posts at both ends.
            for (std::size_t end : {std::size_t{0}, span.size() - 1}) {
                const Point p = span[end];
                const Point q = span[end == 0 ? 1 : end - 1];
                const double seg = std::max(1e-6, dist(p, q));
                const double ux = (q.x - p.x) / seg, uy = (q.y - p.y) / seg;
                for (int side = -1; side <= 1; side += 2) {
                    cairo_arc(cr, p.x - uy * 12 * side + ux * 3, p.y + ux * 12 * side + uy * 3, 3.2,
                              0, 2 * M_PI);
                    setColor(cr, hex(0x4A2E16));
                    cairo_fill_preserve(cr);
                    strokeColor(cr, hex(0x2A1A0A), 1);
                }
            }
        }
    }
}

void drawVignette(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, StageW, StageH);
    cairo_pattern_t* p =
        cairo_pattern_create_radial(StageW / 2, StageH / 2, 220, StageW / 2, StageH / 2, 560);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.05, 0.04, 0.0, 0.38);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

double deviceScale(cairo_t* cr) {
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::clamp(std::hypot(dx, dy), 0.125, 3.0);
}

void paintGround(const PaintContext& ctx, const Plan& plan) {
    cairo_t* cr = ctx.cr;
    const GroundLook& look = groundLook(plan.index);
    const double scale = deviceScale(cr);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    cairo_surface_t* grass = grassTexture(plan, look, scale);
    if (!plan.river.empty()) {
        cairo_rectangle(cr, 0, 0, StageW, StageH);
        setGrassSource(cr, grass, scale);
        cairo_fill(cr);
        drawRiver(cr, plan, grass, scale);
    } else {
        cairo_rectangle(cr, 0, 0, StageW, StageH);
        setGrassSource(cr, grass, scale);
        cairo_fill(cr);
    }
    if (!plan.lake.empty()) drawLake(cr, plan);
    scatterDecorations(cr, plan, look);
    drawClearings(cr, plan, look);
    drawTrails(cr, plan, look);
    drawBridges(cr, plan);
    drawTrailArrows(cr, plan, look);
    drawVignette(cr);
    cairo_surface_destroy(grass);
    cairo_restore(cr);
}

// --- level props -------------------------------------------------------------------------------

double easeOutQuad(double t) {
    return 1 - (1 - t) * (1 - t);
}

// Rings on the water round a floating thing.
void ripples(cairo_t* cr, double cx, double cy, double rx, double phase, double alpha) {
    for (int i = 0; i < 2; ++i) {
        const double k = std::fmod(phase + i * 0.5, 1.0);
        ellipse(cr, cx, cy, rx * (0.7 + 0.5 * k), rx * 0.32 * (0.7 + 0.5 * k));
        strokeColor(cr, {1, 1, 1}, 1.2, alpha * (1 - k));
    }
}

// The swimming ant of level 5, seen from above, swimming right; `out` floats it on its back.
void swimmingAnt(cairo_t* cr, bool out, double wobble) {
    const Rgb body = hex(0x5A3A2A), light = hex(0x9A6A50);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Water around the body.
    ellipse(cr, 0, 2, 17, 6);
    setColor(cr, hex(0x2E6E9E), 0.35);
    cairo_fill(cr);
    if (!out) {
        // The wake behind it.
        cairo_move_to(cr, -8, -3);
        cairo_line_to(cr, -22, -7);
        cairo_move_to(cr, -8, 5);
        cairo_line_to(cr, -22, 9);
        strokeColor(cr, {1, 1, 1}, 1.4, 0.55);
        // Paddling legs.
        for (int side = -1; side <= 1; side += 2) {
            for (int i = 0; i < 3; ++i) {
                const double x = -2 + i * 3;
                cairo_move_to(cr, x, side * 2);
                cairo_line_to(cr, x - 2 + wobble * side, side * 7);
            }
        }
        strokeColor(cr, Ink, 1.2);
    } else {
        // Legs in the air.
        for (int i = 0; i < 3; ++i) {
            const double x = -3 + i * 3;
            cairo_move_to(cr, x, -1);
            cairo_line_to(cr, x - 1 + wobble, -9);
            cairo_line_to(cr, x + 1 + wobble, -11);
        }
        strokeColor(cr, Ink, 1.2);
    }
    ellipse(cr, -7, 0, 6, 4.6);
    fillRadial(cr, -8, -2, 8, light, body, 1, true);
    strokeColor(cr, Ink, 1);
    ellipse(cr, 0.5, 0, 3.4, 2.6);
    fillRadial(cr, 0, -1, 4, light, body, 1, true);
    strokeColor(cr, Ink, 0.9);
    cairo_arc(cr, 6.5, 0, 3.6, 0, 2 * M_PI);
    fillRadial(cr, 6, -1.5, 4.5, light, body, 1, true);
    strokeColor(cr, Ink, 0.9);
    if (out) {
        // Dizzy crosses for eyes.
        for (int side = -1; side <= 1; side += 2) {
            const double ex = 7.5, ey = side * 1.5;
            cairo_move_to(cr, ex - 1, ey - 1);
            cairo_line_to(cr, ex + 1, ey + 1);
            cairo_move_to(cr, ex + 1, ey - 1);
            cairo_line_to(cr, ex - 1, ey + 1);
        }
        strokeColor(cr, Cream, 0.9);
    } else {
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, 8, side * 1.6, 0.9, 0, 2 * M_PI);
            setColor(cr, Cream);
            cairo_fill(cr);
        }
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, 9, side * 1.5);
            cairo_curve_to(cr, 11, side * 3, 12, side * 4, 14, side * 4.5);
        }
        strokeColor(cr, Ink, 0.9);
    }
}

void paintSwimmer(const PaintContext& ctx) {
    if (ctx.frame == 2) return;  // the hit animation draws this frame
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const bool out = ctx.frame == 3;
    ripples(cr, 0, 2, 16, 0.3, 0.5);
    swimmingAnt(cr, out, 0);
    cairo_restore(cr);
}

// The ant hit by a click: a splash, then it spins over onto its back under circling stars.
void paintSwimmerHit(const PaintContext& ctx) {
    constexpr int Frames = 46;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    const double t = progress(f, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    ripples(cr, 0, 2, 16, t * 4, 0.6);
    // Splash.
    if (f <= 12) {
        const double st = (f - 1) / 11.0;
        Rng rng(9);
        for (int i = 0; i < 7; ++i) {
            const double a = -M_PI / 2 + rng.range(-1.1, 1.1);
            const double d = 4 + 10 * easeOutQuad(st);
            const double x = std::cos(a) * d, y = std::sin(a) * d + 14 * st * st - 2;
            cairo_arc(cr, x, y, 1.6 * (1 - st) + 0.4, 0, 2 * M_PI);
            setColor(cr, hex(0xD8F0FF), 1 - st);
            cairo_fill(cr);
        }
    }
    // It rolls over in the first frames.
    const bool out = f > 8;
    cairo_save(cr);
    cairo_rotate(cr, 0.25 * std::sin(f * 0.7) * (1 - t));
    swimmingAnt(cr, out, std::sin(f * 1.3) * 1.5 * (1 - t));
    cairo_restore(cr);
    // Stars circling over its head.
    if (f > 4) {
        for (int i = 0; i < 3; ++i) {
            const double a = f * 0.35 + i * 2 * M_PI / 3;
            const double x = 6 + std::cos(a) * 8, y = -7 + std::sin(a) * 3;
            star(cr, x, y, 2.6, 1.1, 5);
            setColor(cr, Gold);
            cairo_fill_preserve(cr);
            strokeColor(cr, Ink, 0.6);
        }
    }
    cairo_restore(cr);
}

// The apple of level 5, hovering over its spot.
void apple(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -9);
    cairo_curve_to(cr, 6, -14, 15, -10, 14, 0);
    cairo_curve_to(cr, 13, 9, 7, 14, 0, 12);
    cairo_curve_to(cr, -7, 14, -13, 9, -14, 0);
    cairo_curve_to(cr, -15, -10, -6, -14, 0, -9);
    cairo_close_path(cr);
    fillRadial(cr, -5, -5, 18, hex(0xFF7A6A), hex(0xB01818), 1, true);
    strokeColor(cr, hex(0x4A0808), 1.2);
    ellipse(cr, -6, -4, 3, 2);
    setColor(cr, {1, 1, 1}, 0.6);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -9);
    cairo_curve_to(cr, 0, -12, 1, -14, 2, -16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeColor(cr, hex(0x5A3A1A), 1.8);
    cairo_move_to(cr, 1.5, -13);
    cairo_curve_to(cr, 4, -17, 9, -17, 11, -15);
    cairo_curve_to(cr, 8, -12, 4, -12, 1.5, -13);
    fillVertical(cr, -17, -12, hex(0x9ADA60), hex(0x4A8A2A), 1, true);
    strokeColor(cr, hex(0x2A4A12), 0.8);
    cairo_restore(cr);
}

void paintApple(const PaintContext& ctx) {
    if (ctx.frame != 1) return;  // frames 2 and 3 hold the shaking and leaving animations
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 17, 11, 3.5, 0.35);
    apple(cr, 0, -3, 1.2);
    cairo_restore(cr);
}

void paintAppleShake(const PaintContext& ctx) {
    constexpr int Frames = 11;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 17, 11, 3.5, 0.35);
    cairo_translate(cr, 0, 9);
    cairo_rotate(cr, 0.3 * std::sin(t * 4 * M_PI) * (1 - t));
    apple(cr, 0, -12, 1.2);
    cairo_restore(cr);
}

// The apple leaves its spot: it jumps up, spins and vanishes in a puff of sparkles.
void paintAppleLeave(const PaintContext& ctx) {
    constexpr int Frames = 15;
    cairo_t* cr = ctx.cr;
    const double t = progress(ctx.frame, Frames);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    softShadow(cr, 0, 17, 11 * (1 - t), 3.5 * (1 - t), 0.35);
    if (t < 0.7) {
        const double k = t / 0.7;
        cairo_save(cr);
        cairo_translate(cr, 0, -3 - 8 * easeOutQuad(k));
        cairo_rotate(cr, k * 2.5);
        apple(cr, 0, 0, 1.2 * (1 - 0.7 * k));
        cairo_restore(cr);
    }
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        const double d = 4 + 14 * easeOutQuad(t);
        const double size = 3.5 * std::sin(t * M_PI);
        if (size > 0.1) {
            star(cr, std::cos(a) * d, -8 + std::sin(a) * d, size, size * 0.3, 4);
            setColor(cr, {1, 1, 1}, 0.95);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Coins rising from a mine: one as the animation starts, then two a loop.
void paintMineCoins(const PaintContext& ctx) {
    constexpr int Life = 30;
    cairo_t* cr = ctx.cr;
    const int f = ctx.frame;
    int start = 0;
    if (f >= 1 && f < 1 + Life) {
        start = 1;
    } else if (f >= 33 && f < 33 + Life) {
        start = 33;
    } else if (f >= 67 && f < 67 + Life) {
        start = 67;
    }
    if (start == 0) return;
    const double t = static_cast<double>(f - start) / Life;
    const double alpha = std::min(1.0, (t + 0.05) / 0.15) * (1 - smoothstep(0.6, 1, t));
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    const double y = 7 - 15 * easeOutQuad(t);
    const double turn = std::cos(t * 3 * M_PI);
    const double rx = 5.5 * std::max(0.15, std::abs(turn));
    cairo_push_group(cr);
    ellipse(cr, 0, y, rx, 5.5);
    fillRadial(cr, -1.5, y - 1.5, 7, hex(0xFFF2A0), turn > 0 ? hex(0xD09010) : hex(0xA87010), 1,
               true);
    strokeColor(cr, hex(0x6A4506), 1);
    if (std::abs(turn) > 0.5) {
        ellipse(cr, 0, y, rx * 0.55, 3);
        strokeColor(cr, hex(0xA87010), 0.8);
    }
    // A plus beside it.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 8.5, y - 6);
    cairo_line_to(cr, 8.5, y - 1);
    cairo_move_to(cr, 6, y - 3.5);
    cairo_line_to(cr, 11, y - 3.5);
    strokeColor(cr, Ink, 3.2, 0.7, true);
    strokeColor(cr, hex(0xFFE27A), 1.6);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// A glint on the water: it flashes in its first frames and rests dark for the remainder.
void paintSparkle(const PaintContext& ctx) {
    constexpr int Flash = 12;
    const int f = ctx.frame;
    if (f > Flash) return;
    cairo_t* cr = ctx.cr;
    const double k = std::sin((f - 0.5) / Flash * M_PI);
    cairo_save(cr);
    clipToBounds(cr, ctx.clip);
    star(cr, 0, 0, 6.5 * k, 1.2 * k, 4);
    setColor(cr, {1, 1, 1}, 0.9);
    cairo_fill(cr);
    cairo_arc(cr, 0, 0, 1.6 * k, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void registerLevelPainters() {
    const auto& levels = levelCatalogue();
    for (const LevelDef& def : levels) {
        auto plan = std::make_shared<const Plan>(planLevel(def));
        registerPainter("LevelGround:" + std::to_string(def.index),
                        [plan](const PaintContext& c) { paintGround(c, *plan); });
    }
    // A scene that does not say its level gets plain ground.
    auto plain = std::make_shared<const Plan>();
    registerPainter("LevelGround", [plain](const PaintContext& c) { paintGround(c, *plain); });
    // Props of single levels.
    registerPainter("l5_swim_object1", paintSwimmer);
    registerPainter("l5_swim_object1.hit", paintSwimmerHit);
    registerPainter("l5_swim_object2", paintApple);
    registerPainter("l5_swim_object2.shake", paintAppleShake);
    registerPainter("l5_swim_object2.leave", paintAppleLeave);
    registerPainter("anim_mine_increment", paintMineCoins);
    registerPainter("L11_woter_glisti.sparkle", paintSparkle);
}

}  // namespace kelvorn::paint
