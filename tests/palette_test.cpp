// The owners' colours for colour-blind players: every two owners' drawn colours differ by at
// least 40 (CIE76 in CIELAB, D65) in normal vision and under simulated deuteranopia, protanopia
// and tritanopia (the full-severity matrices of Machado, Oliveira and Fernandes, 2009, applied to
// linear sRGB); the opponents keep their green and blue casts and the player keeps the orange.
// The distances are computed here from the tables the painters draw with. Then the marks that
// tell owners apart without colour: the banners and the ring patterns, measured on their
// pictures, are at least 16 px.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "rules/owner_colours.h"

#ifdef KELVORN_HAS_DESKTOP
#include <cairo.h>

#include "paint/owner_marks.h"
#include "paint/palette.h"
#endif

namespace kelvorn {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

double toLinear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double toEncoded(double c) {
    return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

Vec rgbOf(std::uint32_t hex) {
    return {((hex >> 16) & 0xFF) / 255.0, ((hex >> 8) & 0xFF) / 255.0, (hex & 0xFF) / 255.0};
}

// What a dichromat sees of an sRGB colour, as an sRGB colour.
Vec simulate(const Vec& rgb, const Matrix& m) {
    Vec lin{toLinear(rgb[0]), toLinear(rgb[1]), toLinear(rgb[2])};
    Vec out{};
    for (int i = 0; i < 3; ++i) {
        const double v = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
        out[i] = toEncoded(std::clamp(v, 0.0, 1.0));
    }
    return out;
}

Vec lab(const Vec& rgb) {
    const double r = toLinear(rgb[0]), g = toLinear(rgb[1]), b = toLinear(rgb[2]);
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29;
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double cie76(const Vec& a, const Vec& b) {
    const Vec la = lab(a), lb = lab(b);
    return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

struct Vision {
    const char* name;
    Matrix m;
};
const std::array<Vision, 4> Visions{{
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};

// The smallest distance between two owners of the palette under a vision.
double closest(Palette palette, const Vision& vision, std::string* pair = nullptr) {
    const auto& colours = ownerColours(palette);
    double least = 1e9;
    for (std::size_t i = 0; i < OwnerCount; ++i) {
        for (std::size_t j = i + 1; j < OwnerCount; ++j) {
            const double d = cie76(simulate(rgbOf(colours[i].main), vision.m),
                                   simulate(rgbOf(colours[j].main), vision.m));
            if (d < least) {
                least = d;
                if (pair) *pair = std::string(OwnerNames[i]) + "-" + std::string(OwnerNames[j]);
            }
        }
    }
    return least;
}

TEST(ColourBlindPalette, EveryTwoOwnersStayApartInEveryVision) {
    for (const Vision& v : Visions) {
        std::string pair;
        const double d = closest(Palette::ColourBlind, v, &pair);
        EXPECT_GE(d, 40) << v.name << ": " << pair << " only " << d << " apart";
    }
}

TEST(ColourBlindPalette, TheStandardPaletteIsWhyItIsNeeded) {
    // The game's own colours bring the player's orange and the first opponent's green within
    // 17 of each other under deuteranopia and 14 under protanopia: the reason for the choice.
    EXPECT_NEAR(closest(Palette::Standard, Visions[1]), 16.9, 0.5);
    EXPECT_NEAR(closest(Palette::Standard, Visions[2]), 14.0, 0.5);
}

double hueOf(std::uint32_t hex) {
    const Vec c = rgbOf(hex);
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
    if (mx == mn) return 0;
    double h = 0;
    if (mx == c[0]) {
        h = std::fmod((c[1] - c[2]) / (mx - mn), 6.0);
    } else if (mx == c[1]) {
        h = (c[2] - c[0]) / (mx - mn) + 2;
    } else {
        h = (c[0] - c[1]) / (mx - mn) + 4;
    }
    h *= 60;
    return h < 0 ? h + 360 : h;
}

TEST(ColourBlindPalette, KeepsThePlayersOrangeAndTheOpponentsGreenAndBlue) {
    const auto& standard = ownerColours(Palette::Standard);
    const auto& blind = ownerColours(Palette::ColourBlind);
    EXPECT_EQ(blind[0].main, standard[0].main) << "the player's orange";
    EXPECT_GE(hueOf(blind[2].main), 90);
    EXPECT_LE(hueOf(blind[2].main), 170) << "the first opponent is green-ish";
    EXPECT_GE(hueOf(blind[3].main), 190);
    EXPECT_LE(hueOf(blind[3].main), 250) << "the second opponent is blue-ish";
}

TEST(Palettes, AreNamedAsTheSettingsWriteThem) {
    EXPECT_EQ(paletteName(Palette::Standard), "standard");
    EXPECT_EQ(paletteName(Palette::ColourBlind), "colour-blind");
    for (const char* name : {"colour-blind", "Colorblind", "COLOURBLIND", "color-blind"}) {
        EXPECT_EQ(paletteFromName(name), Palette::ColourBlind) << name;
    }
    EXPECT_EQ(paletteFromName("standard"), Palette::Standard);
    EXPECT_FALSE(paletteFromName("colour blind").has_value());
    EXPECT_EQ(colourText(0xEC6E24), "#ec6e24");
    EXPECT_EQ(colourText(0x00000A), "#00000a");
}

#ifdef KELVORN_HAS_DESKTOP

// --- the marks, measured on their pictures ---------------------------------------------------

using paint::Owner;
using paint::OwnerLook;

// A picture painted at 1 px a unit, the art's origin at (ox, oy).
struct Picture {
    template <class Paint>
    Picture(int width, int height, double ox, double oy, Paint paintIt) : w(width), h(height) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        cairo_translate(cr, ox, oy);
        paintIt(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        px.resize(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint32_t v = 0;
                std::memcpy(&v, data + y * stride + x * 4, 4);
                px[static_cast<std::size_t>(y) * w + x] = v;
            }
        }
        cairo_surface_destroy(s);
    }
    // The colour (0 to 255 a channel) of a pixel that is nearly opaque.
    bool solid(int x, int y, Vec& c) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return false;
        const std::uint32_t v = px[static_cast<std::size_t>(y) * w + x];
        const double a = (v >> 24) / 255.0;
        if (a < 0.9) return false;
        c = {((v >> 16) & 0xFF) / a, ((v >> 8) & 0xFF) / a, (v & 0xFF) / a};
        return true;
    }
    int w, h;
    std::vector<std::uint32_t> px;
};

Vec bytes(paint::Rgb c) {
    return {c.r * 255, c.g * 255, c.b * 255};
}

// How far a colour lies from the straight run of colours between a and b.
double offRun(const Vec& c, const Vec& a, const Vec& b) {
    Vec ab{b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double len2 = ab[0] * ab[0] + ab[1] * ab[1] + ab[2] * ab[2];
    double t = len2 > 0
                   ? ((c[0] - a[0]) * ab[0] + (c[1] - a[1]) * ab[1] + (c[2] - a[2]) * ab[2]) / len2
                   : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(c[0] - (a[0] + t * ab[0]), c[1] - (a[1] + t * ab[1]),
                      c[2] - (a[2] + t * ab[2]));
}

struct MarkCase {
    const char* name;
    Owner owner;
    Palette palette;
};

class OwnerMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(OwnerMarks, TheBannersFlagIsAtLeastSixteenPixelsBothWays) {
    const OwnerLook& look = paint::ownerLook(GetParam().owner, GetParam().palette);
    const Picture p(80, 80, 20, 70, [&](cairo_t* cr) { paint::drawOwnerBanner(cr, look, 0, -10); });
    // The flag's cloth: the colours of its gradient, from the light shade to the owner's own.
    int left = p.w, right = -1, top = p.h, bottom = -1;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            Vec c;
            if (!p.solid(x, y, c) || offRun(c, bytes(look.light), bytes(look.main)) > 24) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, 0) << "no flag drawn";
    EXPECT_GE(right - left + 1, 16) << "flag width";
    EXPECT_GE(bottom - top + 1, 16) << "flag height";
}

// The lengths, along the ring, of the runs drawn in the owner's colour, walking once round from
// a point outside every run.
std::vector<double> ringRuns(const OwnerLook& look, std::vector<double>* centres) {
    const double ox = 50, oy = 12;
    const Picture p(100, 50, ox, oy, [&](cairo_t* cr) { paint::drawOwnerRing(cr, look); });
    constexpr int Steps = 4000;
    std::vector<bool> mark(Steps);
    std::vector<double> at(Steps);  // arc length from t = 0
    double length = 0;
    double px = 0, py = 0;
    for (int i = 0; i < Steps; ++i) {
        const double t = 2 * M_PI * i / Steps;
        const double x = paint::RingRadiusX * std::cos(t),
                     y = paint::RingCentreY + paint::RingRadiusY * std::sin(t);
        if (i > 0) length += std::hypot(x - px, y - py);
        px = x;
        py = y;
        at[i] = length;
        Vec c;
        const bool drawn =
            p.solid(static_cast<int>(std::floor(ox + x)), static_cast<int>(std::floor(oy + y)), c);
        mark[i] = drawn && offRun(c, bytes(look.main), bytes(look.main)) < 40;
    }
    length += std::hypot(paint::RingRadiusX - px, paint::RingCentreY - py);
    int start = 0;
    while (start < Steps && mark[start]) ++start;
    std::vector<double> runs;
    double runStart = -1;
    for (int k = 1; k <= Steps; ++k) {
        const int i = (start + k) % Steps;
        const double s = at[i] + (start + k >= Steps ? length : 0);
        if (mark[i] && runStart < 0) runStart = s;
        if (!mark[i] && runStart >= 0) {
            runs.push_back(s - runStart);
            if (centres) centres->push_back((s + runStart) / 2);
            runStart = -1;
        }
    }
    return runs;
}

TEST_P(OwnerMarks, TheRingsPatternIsAtLeastSixteenPixels) {
    const OwnerLook& look = paint::ownerLook(GetParam().owner, GetParam().palette);
    std::vector<double> centres;
    const std::vector<double> runs = ringRuns(look, &centres);
    if (look.ring == OwnerLook::Ring::Striped) {
        ASSERT_GE(runs.size(), 5u);
        for (double r : runs) EXPECT_GE(r, 16) << "a stripe";
    } else if (look.ring == OwnerLook::Ring::Dotted) {
        ASSERT_GE(centres.size(), 6u);
        for (std::size_t i = 1; i < centres.size(); ++i) {
            EXPECT_GE(centres[i] - centres[i - 1], 16) << "beads apart";
        }
        for (double r : runs) EXPECT_GE(r, 7) << "a bead";
    } else {
        SUCCEED() << "a solid or a faint ring has no pattern to measure";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, OwnerMarks,
    ::testing::Values(MarkCase{"PlayerStandard", Owner::Us, Palette::Standard},
                      MarkCase{"FirstOpponentStandard", Owner::Enemy1, Palette::Standard},
                      MarkCase{"SecondOpponentStandard", Owner::Enemy2, Palette::Standard},
                      MarkCase{"PlayerColourBlind", Owner::Us, Palette::ColourBlind},
                      MarkCase{"FirstOpponentColourBlind", Owner::Enemy1, Palette::ColourBlind},
                      MarkCase{"SecondOpponentColourBlind", Owner::Enemy2, Palette::ColourBlind}),
    [](const ::testing::TestParamInfo<MarkCase>& row) { return std::string(row.param.name); });

#endif

}  // namespace
}  // namespace kelvorn
