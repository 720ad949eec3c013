// The renderer, drawn offscreen with the software renderer and read back: clips land where the
// tree puts them, alpha and tint mix as they should, glow lights a halo, clips without a painter
// draw only their children, and the texture cache neither repaints what it holds nor grows
// without bound when texts keep changing.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/renderer.h"
#include "desktop/screenshot.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

// Each test hangs clips on the stage, calls shoot() to draw one frame through the camera, then
// probes single pixels with at() and compares them per channel. Painters are registered once for
// the suite, before the first test builds its clips, and are found by the art name a clip carries.
// Probe points sit a few pixels inside or outside a computed edge, so a misplaced, unturned or
// wrongly sized picture changes the colour found there. The cache test also reads the renderer's
// counters between frames.
constexpr std::uint32_t Background = 0x1E3A1E;

struct Rgb {
    int r, g, b;
};

// A painter that fills the clip's bounds with one colour.
void registerFill(const std::string& art, double r, double g, double b) {
    // The colour is captured by value because the painter runs long after this call has returned.
    paint::registerPainter(art, [r, g, b](const paint::PaintContext& ctx) {
        const Clip& c = ctx.clip;
        cairo_set_source_rgb(ctx.cr, r, g, b);
        cairo_rectangle(ctx.cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH);
        cairo_fill(ctx.cr);
    });
}

class DesktopRender : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        paint::registerBuiltinPainters();
        registerFill("test.red", 1, 0, 0);
        registerFill("test.white", 1, 1, 1);
    }

    DesktopRender() : stage(std::make_shared<Stage>()), camera(*stage) {}

    // A square of `size` centred on (x, y) inside `parent`.
    ClipPtr square(Clip& parent, const std::string& art, double x, double y, double size = 40) {
        auto c = Clip::make("sq", art);
        c->x = c->prevX = x;
        // The previous position equals the current one, so drawing between ticks cannot shift the
        // square off its probe points.
        c->y = c->prevY = y;
        // The origin lies in the middle of the bounds, so a rotation turns the square about its
        // centre: size 40 spans -20 to 20.
        c->boundsX = c->boundsY = -size / 2;
        c->boundsW = c->boundsH = size;
        parent.addChild(c);
        return c;
    }

    // Pixels are a snapshot: changes to the tree show in at() only after another call.
    void shoot() { pixels = camera.frame(); }
    Rgb at(int x, int y) const {
        // Rows are 800 pixels wide, so (100, 2) is index 1700. An index past the end throws, as
        // does any read before the first shoot(), but an x of 800 or more would silently read from
        // the next row.
        const std::uint32_t p = pixels.at(static_cast<std::size_t>(y) * 800 + x);
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    static void expectNear(Rgb got, Rgb want, int tolerance, const char* where) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }

    static constexpr Rgb Ground{0x1E, 0x3A, 0x1E};
    static constexpr Rgb Red{255, 0, 0};

    // Declared before the camera because members are built in this order and the camera's
    // constructor is given the stage.
    std::shared_ptr<Stage> stage;
    OffscreenCamera camera;
    std::vector<std::uint32_t> pixels;
};

TEST_F(DesktopRender, ClipsLandWhereTheTreePutsThem) {
    square(*stage, "test.red", 100, 100);
    // A square turned by 45 degrees inside a parent scaled by 2: a diamond 113 px across.
    auto parent = Clip::make("parent");
    parent->x = parent->prevX = 400;
    parent->y = parent->prevY = 300;
    parent->scaleX = parent->scaleY = 2;
    stage->addChild(parent);
    square(*parent, "test.red", 0, 0)->rotation = 45;
    shoot();

    expectNear(at(100, 100), Red, 2, "centre");
    // The square covers 80 to 120 on both axes, so 117 is 3 px inside and 123 is 3 px outside.
    expectNear(at(117, 117), Red, 2, "inside the corner");
    expectNear(at(123, 100), Ground, 2, "right of the square");
    expectNear(at(400, 300), Red, 2, "diamond centre");
    // The side is 40 * 2 = 80, so the diamond's tips lie 80 / sqrt(2), about 56.6 px, from its
    // centre; 52 is just inside.
    expectNear(at(400 + 52, 300), Red, 2, "diamond tip");
    expectNear(at(400, 300 - 52), Red, 2, "diamond top");
    // An unturned square would reach 40 px each way and cover (36, 36). The diamond does not, as
    // 36 + 36 = 72 exceeds 56.6.
    expectNear(at(400 + 36, 300 + 36), Ground, 2, "where the unturned corner would be");
}

TEST_F(DesktopRender, AlphaAndTintMixAsTheyShould) {
    square(*stage, "test.red", 100, 100)->alpha = 0.5;
    auto faded = Clip::make("faded");
    faded->alpha = 0.5;
    stage->addChild(faded);
    square(*faded, "test.red", 200, 100)->alpha = 0.5;
    auto tinted = square(*stage, "test.red", 300, 100);
    tinted->tint = {0x0000FF, 1};
    auto halfTinted = square(*stage, "test.red", 400, 100);
    halfTinted->tint = {0x0000FF, 0.5};
    square(*stage, "test.red", 500, 100)->visible = false;
    shoot();

    // Linear blend per channel, t = 0 giving a and t = 1 giving b. Ground to Red at 0.5 gives
    // (143, 29, 15).
    auto mix = [](Rgb a, Rgb b, double t) {
        return Rgb{static_cast<int>(std::lround(a.r + (b.r - a.r) * t)),
                   static_cast<int>(std::lround(a.g + (b.g - a.g) * t)),
                   static_cast<int>(std::lround(a.b + (b.b - a.b) * t))};
    };
    expectNear(at(100, 100), mix(Ground, Red, 0.5), 3, "half transparent");
    // 0.5 of the parent times 0.5 of the child leaves 0.25, so about (86, 44, 23).
    expectNear(at(200, 100), mix(Ground, Red, 0.25), 3, "alpha multiplies down the tree");
    expectNear(at(300, 100), Rgb{0, 0, 255}, 3, "wholly tinted");
    expectNear(at(400, 100), mix(Red, Rgb{0, 0, 255}, 0.5), 3, "half tinted");
    // Tolerance 0: a hidden clip must leave the ground exactly as it was.
    expectNear(at(500, 100), Ground, 0, "invisible");
}

TEST_F(DesktopRender, GlowLightsAHaloAroundTheShapeOnly) {
    auto glowing = square(*stage, "test.red", 200, 200);
    glowing->glow.color = 0xFFFF00;
    glowing->glow.alpha = 1;
    glowing->glow.blurX = glowing->glow.blurY = 10;
    glowing->glow.strength = 2;
    square(*stage, "test.red", 500, 200);
    shoot();

    expectNear(at(200, 200), Red, 2, "the sprite is drawn over its halo");
    // The edge is at 220, so this probe is 3 px out, within the blur of 10; the one at 245 is 25
    // px out.
    const Rgb near = at(200 + 23, 200);
    EXPECT_GT(near.g, Ground.g + 60) << "yellow just outside the edge";
    EXPECT_GT(near.r, Ground.r + 60);
    expectNear(at(200 + 45, 200), Ground, 2, "no glow far away");
    expectNear(at(500 + 23, 200), Ground, 2, "no glow around the plain square");
}

TEST_F(DesktopRender, AGlowingClipGlowsAsAWholeBehindAllItsParts) {
    auto button = Clip::make("button");  // draws nothing itself, like a button of parts
    button->x = button->prevX = 300;
    button->y = button->prevY = 300;
    button->glow = GlowFilter{0xFFFF00, 1, 10, 10, 3, 3};
    stage->addChild(button);
    square(*button, "test.white", 0, 0, 60);
    square(*button, "test.red", 0, 20, 10);  // a part lying on the first one
    shoot();

    // This point is on the white part, 5 px above the red one, which starts at y = 315. A yellow
    // halo around the red part alone would pull blue below 255 here.
    expectNear(at(300, 300 + 10), Rgb{255, 255, 255}, 2, "no halo of one part over another");
    expectNear(at(300, 300 + 20), Red, 2, "the top part");
    const Rgb outside = at(300 + 33, 300);
    EXPECT_GT(outside.r, Ground.r + 60) << "the whole glows";
    EXPECT_GT(outside.g, Ground.g + 60);
}

TEST_F(DesktopRender, ClipsWithoutAPainterDrawOnlyTheirChildren) {
    auto unknown = square(*stage, "test.noSuchArt", 100, 100, 60);
    square(*unknown, "test.white", 0, 0, 20);
    auto text = Clip::make("label");  // a text field without the text art still shows its text
    text->text = "MMMM";
    text->textStyle.size = 30;
    text->textStyle.color = 0xFFFFFF;
    text->x = text->prevX = 300;
    text->y = text->prevY = 80;
    text->boundsW = 120;
    text->boundsH = 40;
    stage->addChild(text);
    shoot();

    expectNear(at(100, 100), Rgb{255, 255, 255}, 2, "the child");
    // Inside the parent's 60 px bounds but outside the child's 20 px, so anything painted for the
    // unknown art would show.
    expectNear(at(100 + 20, 100), Ground, 0, "the parent has no look");
    int bright = 0;
    for (int y = 80; y < 120; ++y) {
        // The ground's green is 58, so only pixels largely covered by the white letters pass 200.
        for (int x = 300; x < 420; ++x) bright += at(x, y).g > 200 ? 1 : 0;
    }
    EXPECT_GT(bright, 200) << "the text is drawn";
}

TEST_F(DesktopRender, TheCacheReusesTexturesAndStaysBoundedUnderTextChurn) {
    for (int i = 0; i < 20; ++i) square(*stage, "test.red", 30 + 35 * i, 300, 30);
    auto counter = Clip::make("money", "text");
    counter->text = "0";
    counter->boundsW = 150;
    counter->boundsH = 32;
    stage->addChild(counter);
    shoot();
    Renderer& renderer = *camera.renderer();
    // A copy of the counters, so later frames can be measured against it.
    const auto first = renderer.stats();
    shoot();
    EXPECT_EQ(renderer.stats().rasterised, first.rasterised) << "an unchanged frame paints nothing";

    // Room for twice the first frame: the pictures in use fit, but old texts cannot pile up for
    // long.
    renderer.setCacheBudget(2 * first.bytes);
    for (int n = 1; n <= 40; ++n) {
        counter->text = std::to_string(n * 7);
        shoot();
    }
    const auto after = renderer.stats();
    EXPECT_LE(after.bytes, 2 * first.bytes);
    // The texts run from 7 to 280 without a repeat, so each of the 40 has to be painted at least
    // once.
    EXPECT_GE(after.rasterised, first.rasterised + 40);
    // Fewer textures than the 20 squares on screen, which look alike and can share one picture.
    EXPECT_LT(after.textures, 20u);
    expectNear(at(30, 300), Red, 2, "squares still drawn after evictions");
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
