// The tutorial pictures drawn into cairo surfaces and read back: every painted part of the nine
// tutorial clips stays inside its bounds and shows on each frame, and a shade is clear where its
// holes are (the step's bases and buttons) and dark everywhere else.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "art/library.h"
#include "art/tutorial_clips.h"
#include "levels/level_def.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

constexpr int Margin = 4;

// The alpha of every pixel of the clip's bounds (and a margin), painted at scale 1.
struct Alphas {
    int w = 0, h = 0;
    std::vector<int> a;
    int at(int x, int y) const { return a[static_cast<std::size_t>(y * w + x)]; }
    // At a point of the clip's own coordinates (painted at scale 1).
    int atLocal(const Clip& c, double x, double y) const {
        return at(static_cast<int>(x - c.boundsX) + Margin,
                  static_cast<int>(y - c.boundsY) + Margin);
    }
};

Alphas paintAlphas(const Clip& clip, int frame, double scale = 1) {
    Alphas out;
    out.w = static_cast<int>(std::ceil(clip.boundsW * scale)) + 2 * Margin;
    out.h = static_cast<int>(std::ceil(clip.boundsH * scale)) + 2 * Margin;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.w, out.h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, Margin, Margin);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -clip.boundsX, -clip.boundsY);
    if (const paint::Painter* p = paint::findPainter(clip.art)) (*p)({cr, clip, frame});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < out.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < out.w; ++x) out.a.push_back(static_cast<int>(row[x] >> 24));
    }
    cairo_surface_destroy(s);
    return out;
}

const std::vector<std::string> TutorialClips{"Tutorial1", "Tutorial2_new", "Tutorial3",
                                             "Tutorial8", "Tutorial2",     "Tutorial5",
                                             "Tutorial7", "Tutorial9",     "Tutorial6"};

TEST(TutorialPainters, EveryPartIsPaintedInsideItsBoundsOnEveryFrame) {
    paint::registerBuiltinPainters();
    std::set<std::string> seen;
    for (const std::string& name : TutorialClips) {
        ClipPtr root = art::create(name);
        std::function<void(Clip&)> walk = [&](Clip& c) {
            // Each picture once: a shade by its holes, every other part by its art and text.
            const std::string key = c.art + "|" + (c.text ? *c.text : std::string());
            if (!c.art.empty() && c.art != "text" && c.art != "displayText" &&
                seen.insert(key).second) {
                SCOPED_TRACE(name + " / " + c.name + " (" + c.art + ")");
                ASSERT_TRUE(paint::hasPainter(c.art));
                for (int f = 1; f <= c.totalFrames(); ++f) {
                    // The whole-level shades are checked at a quarter of their size.
                    const Alphas pic = paintAlphas(c, f, c.art == "tutorial_shade" ? 0.25 : 1);
                    int outside = 0, inside = 0;
                    for (int y = 0; y < pic.h; ++y) {
                        for (int x = 0; x < pic.w; ++x) {
                            const bool in = x >= Margin && x < pic.w - Margin && y >= Margin &&
                                            y < pic.h - Margin;
                            (in ? inside : outside) += pic.at(x, y) > 0;
                        }
                    }
                    EXPECT_EQ(outside, 0) << "frame " << f;
                    EXPECT_GT(inside, 0) << "frame " << f;
                }
            }
            for (const ClipPtr& child : c.children()) walk(*child);
        };
        walk(*root);
    }
}

TEST(TutorialPainters, AShadeIsClearAtItsHolesAndDarkElsewhere) {
    paint::registerBuiltinPainters();
    // Tutorial 1: the player's base1 and the target base2 of level 0.
    ClipPtr tutorialClip = art::create("Tutorial1");
    const Clip* shade = tutorialClip->find("bg.shade");
    ASSERT_NE(shade, nullptr);
    const Alphas pic = paintAlphas(*shade, 1);
    const LevelDef& level0 = levelCatalogue()[0];
    for (const char* name : {"base1", "base2"}) {
        const Point p = positionOf(level0, name);
        EXPECT_EQ(pic.atLocal(*shade, p.x, p.y), 0) << name;
    }
    for (const char* name : {"base3", "base5", "base6"}) {
        const Point p = positionOf(level0, name);
        EXPECT_GT(pic.atLocal(*shade, p.x, p.y), 100) << name;
    }
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
