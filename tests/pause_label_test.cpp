// The pause window's level well: the word "LEVEL" and the level's number never run into each
// other, for every level from 1 to 25, and both stay inside the well.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "abilities/interf.h"
#include "art/library.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

// The panel's columns (in panel units, from its left edge at -200) that hold ink brighter than
// the dark well within the well's rows, painted by `clip`'s painter at (dx, dy) in the panel.
std::vector<int> inkColumns(const Clip& clip, double dx, double dy, bool lightOnly) {
    constexpr int W = 400, Top = 43, H = 35;  // the well's band
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, W / 2 + dx, -Top + dy);
    (*paint::findPainter(clip.art))(paint::PaintContext{cr, clip, 1});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    std::vector<int> cols;
    // The word is looked for inside the well only (its middle rows, clear of the rounded ends,
    // where the parchment round it would count as light ink).
    const int x0 = lightOnly ? W / 2 - 76 : 0, x1 = lightOnly ? W / 2 + 76 : W;
    const int y0 = lightOnly ? 12 : 0, y1 = lightOnly ? 24 : H;
    for (int x = x0; x < x1; ++x) {
        for (int y = y0; y < y1; ++y) {
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
            const int a = static_cast<int>(p >> 24);
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The word: light letters on the dark well; the number: anything it paints.
            const bool ink = lightOnly ? (a > 200 && r > 170 && g > 150 && b > 100) : a > 60;
            if (ink) {
                cols.push_back(x - W / 2);
                break;
            }
        }
    }
    cairo_surface_destroy(s);
    return cols;
}

TEST(PauseLabel, TheWordLevelAndTheNumberNeverRunTogether) {
    paint::registerBuiltinPainters();
    ClipPtr hud = art::create<MainInterface>("MainInterface");
    Clip* panel = hud->find("pauseWnd.onlyWnd");
    ASSERT_NE(panel, nullptr);
    Clip* number = panel->find("lvl.lvl");
    Clip* holder = panel->find("lvl");
    ASSERT_TRUE(number != nullptr && holder != nullptr);

    // The word, painted by the panel, and its well (the dark, rounded band at -78..78).
    const std::vector<int> word = inkColumns(*panel, 0, 0, true);
    ASSERT_FALSE(word.empty());
    const int wordRight = *std::max_element(word.begin(), word.end());
    EXPECT_GT(*std::min_element(word.begin(), word.end()), -76) << "the word leaves the well";

    for (int level = 1; level <= 25; ++level) {
        SCOPED_TRACE("LEVEL " + std::to_string(level));
        number->text = std::to_string(level);
        const std::vector<int> digits =
            inkColumns(*number, holder->x + number->x, holder->y + number->y, false);
        ASSERT_FALSE(digits.empty());
        const int left = *std::min_element(digits.begin(), digits.end());
        const int right = *std::max_element(digits.begin(), digits.end());
        EXPECT_GE(left - wordRight, 8) << "the number runs into the word";
        EXPECT_LE(right, 76) << "the number leaves the well";
    }
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
