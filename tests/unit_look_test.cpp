// How the warriors look on the battlefield, painted and read back: every kind of unit (marching
// ants, leaders, flyers, thrown ants, carriers) is drawn at about one size, and the thrown ant
// takes back most of the catapult's growth so it never looms over the others.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "art/library.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

// The extent of what a painter draws solidly (shadows, dust and wings left out): the longer
// side of the box round its nearly opaque pixels, in pixels at scale 1.
double solidExtent(const Clip& clip, int frame) {
    constexpr int Pad = 40;
    const int w = static_cast<int>(std::ceil(clip.boundsW)) + 2 * Pad;
    const int h = static_cast<int>(std::ceil(clip.boundsH)) + 2 * Pad;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, Pad - clip.boundsX, Pad - clip.boundsY);
    if (const paint::Painter* p = paint::findPainter(clip.art)) (*p)({cr, clip, frame});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < w; ++x) {
            if ((row[x] >> 24) < 200) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    cairo_surface_destroy(s);
    if (x1 < 0) return 0;
    return std::max(x1 - x0 + 1, y1 - y0 + 1);
}

struct Sized {
    std::string what;
    double extent;
};

TEST(UnitLook, EveryKindOfUnitIsDrawnWithinHalfAgainTheSizeOfAnyOther) {
    paint::registerBuiltinPainters();
    std::vector<Sized> sizes;
    for (const char* unit : {"Kelvorn1", "KelvornLeader1", "KelvornFly1", "KelvornGreen",
                             "KelvornGreenLeader", "KelvornFlyBlue"}) {
        ClipPtr clip = art::create(unit);
        for (int heading : {2, 8}) {
            sizes.push_back({std::string(unit) + " heading " + std::to_string(heading),
                             solidExtent(*clip, heading)});
        }
    }
    ClipPtr carrier = art::create("Reinforcments");
    sizes.push_back({"carrier bringing an ant", solidExtent(*carrier, 1)});
    sizes.push_back({"carrier flying off", solidExtent(*carrier, 2)});
    // The thrown ant on the ground and at the top of its arc (scale 3), as its body shows then.
    ClipPtr jump = art::create("KelvornJump1");
    Clip* body = jump->getChildByName("body");
    ASSERT_NE(body, nullptr);
    for (double scale : {1.0, 3.0}) {
        jump->scaleX = -scale;  // mirrored: flying left
        jump->scaleY = scale;
        // A tick or two of its timeline: each frame sets the body's size from the clip's.
        jump->advanceTimeline();
        jump->advanceTimeline();
        const double shown = scale * body->scaleY;
        for (int f : {1, 3}) {
            sizes.push_back(
                {"thrown ant at scale " + std::to_string(scale), solidExtent(*body, f) * shown});
        }
    }
    const auto [small, large] =
        std::minmax_element(sizes.begin(), sizes.end(),
                            [](const Sized& a, const Sized& b) { return a.extent < b.extent; });
    EXPECT_GT(small->extent, 20) << small->what << " is too small to read";
    EXPECT_LE(large->extent, 1.5 * small->extent)
        << large->what << " (" << large->extent << " px) against " << small->what << " ("
        << small->extent << " px)";
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
