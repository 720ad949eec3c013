// The window's frames, drawn offscreen and read back: a frame draws only where it differs from
// the one shown and then shows what a whole redraw would; a frame that shows nothing new draws
// nothing; a small clip with its parts painted as one picture looks as the parts drawn apart; a
// crowd of sprites on the accelerated renderer takes a few calls; and the cache keeps what the
// frame uses, whatever its budget.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "desktop/renderer.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

void registerTestPainters() {
    paint::registerBuiltinPainters();
    auto fill = [](double r, double g, double b) {
        return [r, g, b](const paint::PaintContext& ctx) {
            const Clip& c = ctx.clip;
            cairo_set_source_rgb(ctx.cr, r, g, b);
            cairo_rectangle(ctx.cr, c.boundsX, c.boundsY, c.boundsW, c.boundsH);
            cairo_fill(ctx.cr);
        };
    };
    paint::registerPainter("redraw.ground", fill(0.2, 0.4, 0.2));
    paint::registerPainter("redraw.red", fill(1, 0, 0));
    // A disc whose shade depends on the frame, like a cycle of an animation.
    paint::registerPainter("redraw.disc", [](const paint::PaintContext& ctx) {
        const Clip& c = ctx.clip;
        cairo_set_source_rgba(ctx.cr, 0.1 * ctx.frame, 0.9, 1, 0.8);
        cairo_arc(ctx.cr, c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2, c.boundsW / 3, 0,
                  2 * M_PI);
        cairo_fill(ctx.cr);
    });
}

// An offscreen window with SDL's software renderer (or the accelerated one), as the game opens.
class Window {
public:
    explicit Window(Uint32 flags) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        started_ = true;
        window_ = SDL_CreateWindow("test", 0, 0, 800, 600, SDL_WINDOW_HIDDEN);
        if (window_ != nullptr) sdl = SDL_CreateRenderer(window_, -1, flags);
        if (sdl != nullptr) SDL_RenderSetLogicalSize(sdl, 800, 600);
    }
    ~Window() {
        if (sdl != nullptr) SDL_DestroyRenderer(sdl);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    std::string rendererName() const {
        SDL_RendererInfo info;
        return sdl != nullptr && SDL_GetRendererInfo(sdl, &info) == 0 ? info.name : "";
    }
    std::vector<std::uint32_t> pixels() const {
        std::vector<std::uint32_t> px(800 * 600);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 800 * 4);
        for (std::uint32_t& p : px) p |= 0xFF000000u;
        return px;
    }

    SDL_Renderer* sdl = nullptr;

private:
    bool started_ = false;
    SDL_Window* window_ = nullptr;
};

ClipPtr place(Clip& parent, const std::string& art, double x, double y, double size) {
    auto c = Clip::make("c", art, 10);
    c->stop();
    c->x = c->prevX = x;
    c->y = c->prevY = y;
    c->boundsX = c->boundsY = -size / 2;
    c->boundsW = c->boundsH = size;
    parent.addChild(c);
    return c;
}

// The largest difference of a channel between two frames, and how many pixels differ at all.
struct Difference {
    int largest = 0;
    int pixels = 0;
};

Difference compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i]) continue;
        ++d.pixels;
        for (int shift = 0; shift < 24; shift += 8) {
            const int x = static_cast<int>((a[i] >> shift) & 0xFF);
            const int y = static_cast<int>((b[i] >> shift) & 0xFF);
            d.largest = std::max(d.largest, std::abs(x - y));
        }
    }
    return d;
}

class DesktopRedraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { registerTestPainters(); }
    DesktopRedraw() : win(SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) {}

    Window win;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
};

TEST_F(DesktopRedraw, OnlyWhatChangedIsDrawnAndTheWindowShowsWhatAWholeRedrawWould) {
    ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
    auto ground = Clip::make("ground", "redraw.ground");
    ground->boundsW = 800;
    ground->boundsH = 600;
    stage->addChild(ground);
    std::vector<ClipPtr> discs;
    for (int i = 0; i < 40; ++i) {
        discs.push_back(place(*stage, "redraw.disc", 40 + (i * 83) % 720, 40 + (i * 47) % 520, 30));
    }
    auto turned = place(*stage, "redraw.red", 200, 300, 40);
    turned->rotation = 30;
    auto glowing = place(*stage, "redraw.red", 500, 200, 30);
    glowing->glow = GlowFilter{0xFFFF00, 1, 10, 10, 2, 1};
    auto label = Clip::make("label", "text");
    label->text = "12";
    label->textStyle.size = 20;
    label->x = label->prevX = 600;
    label->y = label->prevY = 450;
    label->boundsW = 80;
    label->boundsH = 30;
    stage->addChild(label);

    Renderer renderer(win.sdl);
    ASSERT_TRUE(renderer.drawChanges(*stage, 1, true));
    const auto wholeCalls = renderer.stats().calls;
    EXPECT_FALSE(renderer.drawChanges(*stage, 1, false)) << "nothing changed, nothing drawn";

    discs[3]->x += 37;           // moved
    discs[9]->gotoAndStop(4);    // another frame of its cycle
    discs[20]->visible = false;  // gone
    discs[27]->alpha = 0.5;      // fading
    label->text = "13";          // a count went up
    glowing->glow.alpha = 0.5;   // its halo dims
    ASSERT_TRUE(renderer.drawChanges(*stage, 1, false));
    EXPECT_LT(renderer.stats().calls, wholeCalls) << "a part of the frame costs less";
    const auto partial = win.pixels();

    ASSERT_TRUE(renderer.drawChanges(*stage, 1, true));
    const Difference d = compare(partial, win.pixels());
    EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
}

TEST_F(DesktopRedraw, ASmallClipWithItsPartsLooksAsThePartsDrawnApart) {
    ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
    auto unit = place(*stage, "redraw.red", 300, 300, 24);
    auto cycle = place(*unit, "redraw.disc", 0, 0, 24);
    cycle->gotoAndStop(3);
    unit->scaleX = -1;  // mirrored, as a unit walking the other way

    Renderer renderer(win.sdl);
    renderer.draw(*stage, 1);
    EXPECT_EQ(renderer.stats().copies, 1u) << "one picture for the unit and its cycle";
    const auto together = win.pixels();

    cycle->alpha = 0.9999;  // no longer a plain part: drawn on its own
    renderer.draw(*stage, 1);
    EXPECT_EQ(renderer.stats().copies, 2u);
    const Difference d = compare(together, win.pixels());
    EXPECT_LE(d.largest, 3);
}

TEST_F(DesktopRedraw, TheCacheKeepsWhatTheFrameUsesWhateverItsBudget) {
    ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
    Renderer renderer(win.sdl);
    renderer.setCacheBudget(1);
    std::vector<ClipPtr> discs;
    for (int i = 0; i < 9; ++i) {
        discs.push_back(place(*stage, "redraw.disc", 60 + 80 * i, 300, 40));
        discs.back()->gotoAndStop(i + 1);
    }
    renderer.draw(*stage, 1);
    const auto px = win.pixels();
    for (int i = 0; i < 9; ++i) {
        const std::uint32_t centre = px[300 * 800 + 60 + 80 * i];
        EXPECT_GT((centre >> 8) & 0xFF, 150u) << "disc " << i << " is drawn";
    }
    EXPECT_EQ(renderer.stats().textures, 9u) << "all in use: none went";
    discs.resize(1);
    while (stage->numChildren() > 1) stage->removeChild(stage->children().back().get());
    renderer.draw(*stage, 1);
    EXPECT_EQ(renderer.stats().textures, 1u) << "the rest go once unused";
}

TEST_F(DesktopRedraw, PicturesPaintedAheadForEveryBattleGoOnlyWhenNothingElseCan) {
    ASSERT_NE(win.sdl, nullptr) << SDL_GetError();
    Renderer renderer(win.sdl);
    auto ahead = Clip::make("ahead", "redraw.disc", 10);
    ahead->boundsX = ahead->boundsY = -20;
    ahead->boundsW = ahead->boundsH = 40;
    for (int f = 1; f <= 10; ++f) renderer.prewarm(*ahead, f, true);  // what battles need
    const auto kept = renderer.stats();
    renderer.setCacheBudget(kept.bytes * 3);
    // Screen after screen of other pictures, each drawn once: more than the budget holds.
    auto disc = place(*stage, "redraw.disc", 400, 300, 30);
    for (int n = 0; n < 40; ++n) {
        disc->boundsW = disc->boundsH = 30 + n;  // another picture every time
        renderer.draw(*stage, 1);
    }
    EXPECT_GT(renderer.stats().rasterised, kept.rasterised + 39);
    EXPECT_LE(renderer.stats().bytes, kept.bytes * 3);
    const auto painted = renderer.stats().rasterised;
    renderer.prewarm(*ahead, 0, true);
    for (int f = 1; f <= 10; ++f) renderer.prewarm(*ahead, f, true);
    EXPECT_EQ(renderer.stats().rasterised, painted) << "the pictures painted ahead are all there";

    renderer.setCacheBudget(1);  // no room even for them: they go too
    renderer.draw(*stage, 1);
    EXPECT_EQ(renderer.stats().textures, 1u) << "only the picture in use stays";
}

TEST(DesktopBatching, ACrowdOnTheAcceleratedRendererTakesAFewCalls) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading, where the leak checker cannot name it.
    GTEST_SKIP() << "not under the sanitizers";
#endif
    registerTestPainters();
    Window win(SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (win.sdl == nullptr || win.rendererName() == "software") {
        GTEST_SKIP() << "no accelerated renderer here";
    }
    auto stage = std::make_shared<Stage>();
    for (int i = 0; i < 300; ++i) {
        auto unit = place(*stage, "redraw.red", 20 + (i * 37) % 760, 20 + (i * 53) % 560, 24);
        place(*unit, "redraw.disc", 0, 0, 24)->gotoAndStop(1 + i % 8);
    }
    Renderer renderer(win.sdl);
    renderer.draw(*stage, 1);
    EXPECT_EQ(renderer.stats().copies, 300u);
    EXPECT_LE(renderer.stats().calls, 4u) << "a clear, a fill and the crowd from one atlas page";
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
