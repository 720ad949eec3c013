// Colours and small drawing helpers shared by the painters: the owners' looks, shape paths,
// gradients, outlined text, a seeded random source and value noise for textures.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "paint/fonts.h"
#include "platform/display.h"
#include "rules/owner_colours.h"

namespace kelvorn::paint {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t c) {
    return {((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);  // t 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);     // toward white
Rgb darker(Rgb c, double t);      // toward black
void setColor(cairo_t* cr, Rgb c, double alpha = 1);
// Starts a button icon centred on (cx, cy) at scale s: saves the context (the icon restores it),
// clears the path and rounds line ends and joins.
void beginIcon(cairo_t* cr, double cx, double cy, double s);
// Finishes a button icon's path: a dark outline first, then the cream shape, filled or as a line.
void finishIcon(cairo_t* cr, bool fill);

// Who holds a base or leads a unit. The frames of every owner art follow this order.
enum class Owner { Us, Neutral, Enemy1, Enemy2 };
Owner ownerOfFrame(int frame);  // 1 us, 2 neutral, 3 enemy1, 4 enemy2 (others: neutral)

// An owner's colours in a palette, and the marks that tell owners apart without colour, the
// same in every palette: the banner's shape and the pattern of the ring on the ground.
struct OwnerLook {
    Rgb main, light, dark;
    enum class Banner { None, Round, Triangle, Square } banner;
    enum class Ring { None, Solid, Striped, Dotted } ring;
};
const OwnerLook& ownerLook(Owner owner, Palette palette = Palette::Standard);

// Soil and ink used everywhere.
inline constexpr Rgb Ink = hex(0x2A1A10);   // outlines
inline constexpr Rgb Soil = hex(0x8A5A34);  // anthill earth
inline constexpr Rgb SoilDark = hex(0x5A3820);
inline constexpr Rgb Cream = hex(0xFFF4DC);
inline constexpr Rgb Gold = hex(0xF2C230);
inline constexpr Rgb GoldDark = hex(0xA87412);

// --- paths ---------------------------------------------------------------------------------
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star of `points` tips between the two radii, its first tip pointing up.
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
// A heart of the given width, its centre at (cx, cy).
void heart(cairo_t* cr, double cx, double cy, double size);

// --- fills ---------------------------------------------------------------------------------
// Fills the current path with a vertical gradient from `top` at y0 to `bottom` at y1.
void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1,
                  bool preserve = false);
// Fills the current path with a radial gradient around (cx, cy).
void fillRadial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double alpha = 1,
                bool preserve = false);
void strokeColor(cairo_t* cr, Rgb c, double width, double alpha = 1, bool preserve = false);
// A soft shadow: concentric translucent ellipses fading outwards.
void softShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);

// --- text ----------------------------------------------------------------------------------
struct TextLook {
    double size = 16;
    Rgb color = Cream;
    bool bold = true;
    Rgb outline = Ink;
    double outlineAlpha = 0.8;  // 0: no outline
    double spacing = 0;         // extra advance between letters
    Face face = Face::Body;     // titles and counts use the display face
};
// Text with no outline, for ink on a light panel.
inline TextLook plainText(double size, Rgb color, bool bold) {
    TextLook t;
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.outlineAlpha = 0;
    return t;
}
// Draws `text` centred on x with its baseline at y.
void centredText(cairo_t* cr, std::string_view text, double x, double baseline,
                 const TextLook& look);
double textWidth(cairo_t* cr, std::string_view text, const TextLook& look);

// --- curves --------------------------------------------------------------------------------
// A smooth curve through the points (Catmull-Rom, drawn as Bézier segments).
void smoothPath(cairo_t* cr, const std::vector<Point>& pts);
// The same curve as a dense polyline, for measuring and placing things along it.
std::vector<Point> smoothPolyline(const std::vector<Point>& pts, int stepsPerSegment = 12);

// --- figures -------------------------------------------------------------------------------
// The reinforcements' carrier, a bumblebee flying right, centred on the origin (about 34 x 36),
// with the player's ant hanging below it or not; `wingLift` raises the wings (radians).
void carrierBee(cairo_t* cr, bool withAnt, double wingLift);

// --- randomness ----------------------------------------------------------------------------
// A small seeded generator: the same seed always gives the same picture.
class Rng {
public:
    explicit Rng(std::uint64_t seed)
        : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {}
    double next();  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }
    int below(int n) { return static_cast<int>(next() * n); }

private:
    std::uint64_t state_;
};

// Smooth value noise in [0, 1] on a lattice of unit cells, and its sum over octaves.
double valueNoise(double x, double y, std::uint32_t seed);
double fractalNoise(double x, double y, std::uint32_t seed, int octaves);

// The frame's progress through an effect of `frames` frames: 0 on frame 1, 1 on the last.
double progress(int frame, int frames);
double clamp01(double v);
double smoothstep(double e0, double e1, double x);
// Keeps the drawing of a painter within the clip's bounds.
void clipToBounds(cairo_t* cr, const Clip& clip);

}  // namespace kelvorn::paint
