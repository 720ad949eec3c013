// The pictures of the shell's screens: every part with art has a painter that keeps inside the
// bounds the renderer sizes its texture by and shows on each of its frames, and the looks that
// carry meaning differ from frame to frame.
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
#include "paint/painter.h"

namespace kelvorn {
namespace {

// A border in pixels of the surface, not in clip units: it is applied before the scale and so
// stays 4 wide at every size. Paint that lands in it has left the clip's bounds.
constexpr int Margin = 4;

// One frame of a clip's own picture, in a surface its bounds plus a margin wide.
struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    // Compares the pixels alone, which is enough for pictures of the same clip at the same scale,
    // as these have equal sizes.
    bool operator==(const Picture& o) const { return px == o.px; }
    // ARGB32 keeps each pixel as one 32-bit word with the alpha in the top eight bits, so the
    // shift gives 0 to 255.
    int alphaAt(int x, int y) const { return static_cast<int>(px[y * w + x] >> 24); }
    bool inside(int x, int y) const {
        return x >= Margin && y >= Margin && x < w - Margin && y < h - Margin;
    }
};

Picture paint(const Clip& clip, int frame, double scale) {
    Picture pic;
    // Rounded up so that a partly covered last pixel still counts as inside. A button 76 wide at
    // scale 1 gives 76 + 8 = 84.
    pic.w = static_cast<int>(std::ceil(clip.boundsW * scale)) + 2 * Margin;
    pic.h = static_cast<int>(std::ceil(clip.boundsH * scale)) + 2 * Margin;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w, pic.h);
    cairo_t* cr = cairo_create(s);
    // Cairo applies the transformation added last to a point first. The clip's corner moves to the
    // origin, is scaled, then shifted by the margin: (-38, -32) becomes (0, 0) and lands on pixel
    // (4, 4).
    cairo_translate(cr, Margin, Margin);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -clip.boundsX, -clip.boundsY);
    (*paint::findPainter(clip.art))(paint::PaintContext{cr, clip, frame});
    cairo_destroy(cr);
    // Cairo requires a flush before the pixels are read directly, since drawing may still be
    // pending.
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // A row in memory may be longer than its pixels, so each row is copied from its own start and
    // the padding stays out.
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        pic.px.insert(pic.px.end(), row, row + pic.w);
    }
    cairo_surface_destroy(s);
    return pic;
}

const std::vector<std::string> ShellClips{"allpreloaderinthismc", "QuillonSplash", "cover_mc",
                                          "window_selectlevel",   "shop",          "final_mc"};
// Bursts rest unseen between one another.
const std::set<std::string> MayRestEmpty{"final_firework"};

TEST(ShellPainters, EveryPictureOfTheScreensHasAPainterThatKeepsInsideItsBounds) {
    paint::registerBuiltinPainters();
    std::vector<ClipPtr> roots;
    std::set<std::string> seen;
    int checked = 0;
    for (const std::string& name : ShellClips) {
        roots.push_back(art::create(name));
        // A std::function because the walk calls itself by name. Children are visited before the
        // clip's own early returns, so a container without art does not hide the parts inside it.
        std::function<void(Clip&)> walk = [&](Clip& c) {
            for (const ClipPtr& child : c.children()) walk(*child);
            if (c.art.empty() || c.art == "text" || c.art == "displayText" || c.boundsW <= 0 ||
                c.boundsH <= 0)
                return;
            // Art used in several places or on several screens is painted once, at the first clip
            // that carries it.
            if (!seen.insert(c.art).second) return;
            SCOPED_TRACE(name + ": " + c.path() + " (" + c.art + ")");
            // Must come before paint(), which uses the painter it finds without checking. A
            // failure leaves only this call of the walk, so the other parts are still examined.
            ASSERT_TRUE(paint::hasPainter(c.art));
            // Whole screens are checked at a small size; the frames of a screen are the same.
            const double scale = c.boundsW * c.boundsH > 200000 ? 0.25 : 1;
            for (int f = 1; f <= c.totalFrames(); ++f) {
                const Picture pic = paint(c, f, scale);
                int outside = 0, shown = 0;
                for (int y = 0; y < pic.h; ++y) {
                    for (int x = 0; x < pic.w; ++x) {
                        const int a = pic.alphaAt(x, y);
                        // The two counts differ in strictness: outside, the faintest alpha is an
                        // error, while inside a pixel needs at least 24 of 255 to count as shown.
                        if (!pic.inside(x, y)) outside += a > 0;
                        if (pic.inside(x, y)) shown += a >= 24;
                    }
                }
                EXPECT_EQ(outside, 0) << "frame " << f;
                if (!MayRestEmpty.count(c.art)) {
                    EXPECT_GT(shown, 0) << "frame " << f;
                }
            }
            ++checked;
        };
        walk(*roots.back());
    }
    // Guards against a walk that finds hardly anything and would otherwise pass without checking.
    EXPECT_GT(checked, 25);
}

struct LookCase {
    std::string name;
    std::string art;
    double x, y, w, h;
    std::vector<int> frames;
};

class ShellPaintersLooks : public ::testing::TestWithParam<LookCase> {};

TEST_P(ShellPaintersLooks, EachFrameLooksItsOwnWay) {
    paint::registerBuiltinPainters();
    const LookCase& row = GetParam();
    auto clip = Clip::make("part", row.art, 200);
    clip->boundsX = row.x;
    clip->boundsY = row.y;
    clip->boundsW = row.w;
    clip->boundsH = row.h;
    std::vector<Picture> pics;
    for (int f : row.frames) pics.push_back(paint(*clip, f, 1));
    // Every pair is compared, not just neighbours: the six upgrade levels give 15 comparisons, so
    // levels 1 and 6 may not look alike either.
    for (std::size_t i = 0; i < pics.size(); ++i) {
        for (std::size_t j = i + 1; j < pics.size(); ++j) {
            EXPECT_FALSE(pics[i] == pics[j])
                << "frames " << row.frames[i] << " and " << row.frames[j] << " look the same";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShellPaintersLooks,
    ::testing::Values(
        LookCase{"LevelButton", "button_level", -38, -32, 76, 64, {1, 2, 3}},
        LookCase{"Mute", "muteBtn", -22, -22, 44, 44, {1, 2}},
        LookCase{"Buy", "shop_buy", -95, -26, 190, 52, {1, 2}},
        LookCase{"UpgradeLevel", "shop_level", -54, -9, 108, 18, {1, 2, 3, 4, 5, 6}},
        LookCase{"UpgradeIcons", "shop_icon", -40, -40, 80, 80, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        LookCase{"LoadingBar", "loading", -200, -20, 400, 40, {1, 25, 50, 100}}),
    [](const ::testing::TestParamInfo<LookCase>& row) { return row.param.name; });

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
