// Warriors stand out from the ground they walk on, on every level's ground: the dark outline or
// the owner's body colour (whichever stands out more) has a contrast ratio of at least 3 to 1
// against the ground round the unit, wherever on its trails a unit may be.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/library.h"
#include "levels/level_def.h"
#include "paint/level_plan.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

struct Colour {
    double r = 0, g = 0, b = 0;
};

double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(Colour c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double contrast(Colour a, Colour b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A painted surface read back as straight (not premultiplied) colours.
struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    static int alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
    static Colour colour(std::uint32_t p) {
        const double a = std::max(1, alpha(p)) / 255.0;
        return {((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a,
                (p & 0xFF) / 255.0 / a};
    }
};

Pixels paint(const Clip& clip, int frame, double scale) {
    Pixels out;
    out.w = static_cast<int>(std::ceil(clip.boundsW * scale));
    out.h = static_cast<int>(std::ceil(clip.boundsH * scale));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.w, out.h);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -clip.boundsX, -clip.boundsY);
    if (const paint::Painter* p = paint::findPainter(clip.art)) (*p)({cr, clip, frame});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        out.px.insert(out.px.end(), row, row + out.w);
    }
    cairo_surface_destroy(s);
    return out;
}

// A unit's two colours: its outline (the opaque pixels at the edge of its silhouette) and its
// body (the opaque pixels inside that are clearly lighter than the outline).
struct UnitColours {
    Colour outline, body;
};

UnitColours coloursOf(const std::string& unit) {
    ClipPtr clip = art::create(unit);
    const Pixels p = paint(*clip, 8, 1);
    Colour edge{}, inner{};
    int edges = 0, inners = 0;
    for (int y = 1; y + 1 < p.h; ++y) {
        for (int x = 1; x + 1 < p.w; ++x) {
            if (Pixels::alpha(p.at(x, y)) < 250) continue;
            const bool atEdge =
                Pixels::alpha(p.at(x - 1, y)) < 128 || Pixels::alpha(p.at(x + 1, y)) < 128 ||
                Pixels::alpha(p.at(x, y - 1)) < 128 || Pixels::alpha(p.at(x, y + 1)) < 128;
            const Colour c = Pixels::colour(p.at(x, y));
            if (atEdge) {
                edge = {edge.r + c.r, edge.g + c.g, edge.b + c.b};
                ++edges;
            } else if (luminance(c) > 0.08) {
                inner = {inner.r + c.r, inner.g + c.g, inner.b + c.b};
                ++inners;
            }
        }
    }
    EXPECT_GT(edges, 20) << unit;
    EXPECT_GT(inners, 20) << unit << " has a body in its colour";
    const auto mean = [](Colour c, int n) {
        return Colour{c.r / std::max(n, 1), c.g / std::max(n, 1), c.b / std::max(n, 1)};
    };
    return {mean(edge, edges), mean(inner, inners)};
}

// The mean colour of the ground in the ring round a unit standing at `at`.
Colour groundAround(const Pixels& ground, double scale, Point at) {
    constexpr double Inner = 15, Outer = 21;
    Colour sum{};
    int n = 0;
    for (double dy = -Outer; dy <= Outer; dy += 1) {
        for (double dx = -Outer; dx <= Outer; dx += 1) {
            const double d = std::hypot(dx, dy);
            if (d < Inner || d > Outer) continue;
            const int x = static_cast<int>((at.x + dx) * scale);
            const int y = static_cast<int>((at.y + dy) * scale);
            if (x < 0 || y < 0 || x >= ground.w || y >= ground.h) continue;
            const Colour c = Pixels::colour(ground.at(x, y));
            sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
            ++n;
        }
    }
    return {sum.r / std::max(n, 1), sum.g / std::max(n, 1), sum.b / std::max(n, 1)};
}

class UnitContrast : public ::testing::TestWithParam<int> {};

TEST_P(UnitContrast, EveryUnitStandsOutFromTheGroundAlongEveryTrail) {
    paint::registerBuiltinPainters();
    const int level = GetParam();
    const LevelDef& def = levelCatalogue()[static_cast<std::size_t>(level)];
    auto ground = Clip::make("ground", "LevelGround:" + std::to_string(level));
    ground->boundsW = Stage::Width;
    ground->boundsH = Stage::Height;
    constexpr double Scale = 0.5;
    const Pixels pic = paint(*ground, 1, Scale);

    // Where units walk: along every route, spread to either side as a group spreads, from the
    // edge of the hill they leave to the edge of the one they reach.
    const paint::Plan plan = paint::planLevel(def);
    std::vector<Point> spots;
    for (const BaseDef& b : def.bases) {
        for (const RouteDef& r : b.routes) {
            if (findBase(def, r.target) == nullptr) continue;
            const std::vector<Point> line = paint::routeLine(def, b, r, plan.dense);
            for (std::size_t i = 0; i < line.size(); i += 2) {
                const Point p = line[i];
                if (plan.nearestBase(p) < 40) continue;
                for (double s : {-3.0, 0.0, 3.0}) spots.push_back({p.x + 6 * s, p.y + 6 * s});
            }
        }
    }
    if (spots.empty()) GTEST_SKIP() << "an air level: its units fly over everything";

    for (const char* unit : {"Kelvorn1", "KelvornLeader1", "KelvornGreen", "KelvornGreenLeader",
                             "KelvornBlue", "KelvornBlueLeader"}) {
        const UnitColours u = coloursOf(unit);
        double worst = 1e9;
        Point where{};
        for (const Point p : spots) {
            const Colour g = groundAround(pic, Scale, p);
            const double c = std::max(contrast(u.outline, g), contrast(u.body, g));
            if (c < worst) {
                worst = c;
                where = p;
            }
        }
        EXPECT_GE(worst, 3.0) << unit << " on level " << level << " at (" << where.x << ", "
                              << where.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGround, UnitContrast, ::testing::Range(0, 25),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "Level" + std::to_string(row.param);
                         });

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
