// The built-in painters, drawn into cairo surfaces and read back: every picture of the battle has
// a painter, stays inside the bounds the renderer sizes its texture by, shows something, and
// tells apart what the player must tell apart (owners, headings, cooldown, affordability).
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
#include "levels/level_def.h"
#include "paint/painter.h"

namespace kelvorn {
namespace {

// A painted frame: the clip's bounds at `scale` plus a margin all round, where nothing may fall.
struct Picture {
    int w = 0, h = 0, margin = 0;
    std::vector<std::uint32_t> px;  // premultiplied ARGB

    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    static int alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }
    bool insideBounds(int x, int y) const {
        return x >= margin && x < w - margin && y >= margin && y < h - margin;
    }
    int visibleInside() const {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += insideBounds(x, y) && alpha(at(x, y)) >= 24;
        return n;
    }
    int paintedOutside() const {
        int n = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) n += !insideBounds(x, y) && alpha(at(x, y)) > 0;
        return n;
    }
    // Mean brightness of the pixels inside the bounds, 0 to 255.
    double brightness() const {
        double sum = 0;
        int n = 0;
        for (int y = margin; y < h - margin; ++y) {
            for (int x = margin; x < w - margin; ++x) {
                const std::uint32_t p = at(x, y);
                sum += (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) / 3.0;
                ++n;
            }
        }
        return n ? sum / n : 0;
    }
    bool operator==(const Picture& o) const { return w == o.w && h == o.h && px == o.px; }
};

Picture paintFrame(const Clip& clip, int frame, double scale = 1) {
    constexpr int Margin = 6;
    Picture pic;
    pic.margin = Margin;
    pic.w = static_cast<int>(std::ceil(clip.boundsW * scale)) + 2 * Margin;
    pic.h = static_cast<int>(std::ceil(clip.boundsH * scale)) + 2 * Margin;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.w, pic.h);
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, Margin, Margin);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -clip.boundsX, -clip.boundsY);
    const paint::Painter* painter = paint::findPainter(clip.art);
    if (painter != nullptr) (*painter)(paint::PaintContext{cr, clip, frame});
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        pic.px.insert(pic.px.end(), row, row + pic.w);
    }
    cairo_surface_destroy(s);
    return pic;
}

// The clips of a battle; their parts with an art name and bounds are the pictures to check.
const std::vector<std::string> BattleClips{
    "BaseGround",       "BaseAir",           "BaseMine",           "KelvornLeader1",
    "Kelvorn1",         "KelvornFly1",       "KelvornGreenLeader", "KelvornGreen",
    "KelvornFlyGreen",  "KelvornBlueLeader", "KelvornBlue",        "KelvornFlyBlue",
    "AntHit",           "ShieldEffect",      "CaptureEffect1",     "CaptureEffect2",
    "ActionCursor",     "LevelInfo",         "MainInterface",      "KelvornJump1",
    "LoveEffect1",      "LoveEffect2",       "BirdShadow",         "BirdBomb",
    "Reinforcments",    "l5_swim_object1",   "l5_swim_object2",    "anim_mine_increment",
    "L11_woter_glisti",
};

// Parts that draw nothing of their own: their children (or text fields) are the picture.
const std::set<std::string> DrawNothing{"BaseGround",   "BaseAir",      "BaseMine",
                                        "moneyCounter", "moneyMinusMC", "L11_woter_glisti"};

// Animations that fade in or out, or rest unseen between flashes: some of their frames are
// empty by design. Every other picture is a state and must show on each of its frames.
const std::set<std::string> MayRestEmpty{
    "AntHit",     "ShieldEffect",        "CaptureEffect1",  "CaptureEffect2",
    "BirdBomb",   "LoveEffect1",         "LoveEffect2",     "L11_woter_glisti.sparkle",
    "BirdShadow", "anim_mine_increment", "l5_swim_object1", "l5_swim_object2"};

struct Part {
    ClipPtr root;  // keeps the part alive
    Clip* clip;
};

std::vector<Part> paintedParts() {
    paint::registerBuiltinPainters();
    std::vector<Part> parts;
    std::set<std::string> seen;
    for (const std::string& name : BattleClips) {
        ClipPtr root = art::create(name);
        std::function<void(Clip&)> walk = [&](Clip& c) {
            if (!c.art.empty() && c.art != "text" && c.art != "displayText" &&
                !DrawNothing.count(c.art) && c.boundsW > 0 && c.boundsH > 0 &&
                seen.insert(c.art).second) {
                parts.push_back({root, &c});
            }
            for (const ClipPtr& child : c.children()) walk(*child);
        };
        walk(*root);
    }
    return parts;
}

TEST(PaintersCoverage, EveryBattlePictureHasAPainterThatKeepsInsideItsBounds) {
    const std::vector<Part> parts = paintedParts();
    ASSERT_GT(parts.size(), 40u);
    for (const Part& part : parts) {
        Clip& clip = *part.clip;
        SCOPED_TRACE(clip.art);
        ASSERT_TRUE(paint::hasPainter(clip.art));
        int shownFrames = 0;
        for (int f = 1; f <= clip.totalFrames(); ++f) {
            SCOPED_TRACE("frame " + std::to_string(f));
            clip.gotoAndStop(f);  // the drag arrow's bounds follow its frame
            const Picture pic = paintFrame(clip, f);
            EXPECT_EQ(pic.paintedOutside(), 0);
            const bool shown = pic.visibleInside() > 0;
            shownFrames += shown;
            if (!MayRestEmpty.count(clip.art)) {
                EXPECT_TRUE(shown);
            }
        }
        EXPECT_GT(shownFrames, 0);
    }
}

TEST(PaintersCoverage, PaintingIsAFunctionOfTheFrame) {
    // The renderer paints a frame once and keeps it: the same frame must always look the same.
    for (const Part& part : paintedParts()) {
        SCOPED_TRACE(part.clip->art);
        const int f = part.clip->totalFrames();
        part.clip->gotoAndStop(f);
        EXPECT_TRUE(paintFrame(*part.clip, f) == paintFrame(*part.clip, f));
    }
}

// Frames that must look different from each other, so the player can tell what they mean.
struct DistinctFrames {
    const char* name;
    const char* art;
    double x, y, w, h;
    std::vector<int> frames;
};

class PaintersDistinct : public ::testing::TestWithParam<DistinctFrames> {};

TEST_P(PaintersDistinct, EachFrameHasItsOwnLook) {
    paint::registerBuiltinPainters();
    const DistinctFrames& row = GetParam();
    auto clip = Clip::make("part", row.art, 101);
    clip->boundsX = row.x;
    clip->boundsY = row.y;
    clip->boundsW = row.w;
    clip->boundsH = row.h;
    std::vector<Picture> pics;
    for (int f : row.frames) pics.push_back(paintFrame(*clip, f));
    for (std::size_t i = 0; i < pics.size(); ++i) {
        for (std::size_t j = i + 1; j < pics.size(); ++j) {
            EXPECT_FALSE(pics[i] == pics[j])
                << "frames " << row.frames[i] << " and " << row.frames[j] << " look the same";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Painters, PaintersDistinct,
    ::testing::Values(
        DistinctFrames{"GroundBaseOwners", "Base1MC", -36, -36, 72, 72, {1, 2, 3, 4}},
        DistinctFrames{"AirBaseOwners", "baseAirAllTemp", -36, -36, 72, 72, {1, 2, 3, 4}},
        DistinctFrames{"MineOwners", "baseMineAllTemp", -36, -36, 72, 72, {1, 2, 3, 4}},
        DistinctFrames{"UnitHeadings", "Kelvorn1", -18, -18, 36, 36, {1, 2, 3, 4, 5, 6, 7, 8}},
        DistinctFrames{
            "FlyerHeadings", "KelvornFlyBlue", -18, -18, 36, 36, {1, 2, 3, 4, 5, 6, 7, 8}},
        DistinctFrames{"PriceTag", "price_tag", -24, -9, 48, 18, {1, 2}},
        DistinctFrames{"Carrier", "Reinforcments", -24, -20, 48, 40, {1, 2}},
        DistinctFrames{"Cooldown", "icon_catapult", -33, -33, 66, 66, {1, 25, 50, 75, 100, 101}}),
    [](const ::testing::TestParamInfo<DistinctFrames>& row) { return row.param.name; });

TEST(PaintersAbilityButtons, TheShadeOfTheCooldownLiftsAsTheButtonCharges) {
    paint::registerBuiltinPainters();
    for (const char* art :
         {"icon_catapult", "icon_population_boom", "icon_bird_bomber", "icon_reinforcements"}) {
        SCOPED_TRACE(art);
        auto clip = Clip::make("icon", art, 101);
        clip->boundsX = clip->boundsY = -33;
        clip->boundsW = clip->boundsH = 66;
        double last = -1;
        for (int f : {1, 34, 67, 100, 101}) {
            const double b = paintFrame(*clip, f).brightness();
            EXPECT_GT(b, last) << "frame " << f;
            last = b;
        }
    }
}

TEST(PaintersLevelGround, EveryLevelHasItsOwnGroundCoveringTheStage) {
    paint::registerBuiltinPainters();
    std::vector<Picture> grounds;
    for (const LevelDef& def : levelCatalogue()) {
        const std::string art = "LevelGround:" + std::to_string(def.index);
        SCOPED_TRACE(art);
        ASSERT_TRUE(paint::hasPainter(art));
        auto ground = Clip::make("ground", art);
        ground->boundsW = Stage::Width;
        ground->boundsH = Stage::Height;
        const Picture pic = paintFrame(*ground, 1, 0.125);
        EXPECT_EQ(pic.paintedOutside(), 0);
        int opaque = 0;
        for (int y = pic.margin; y < pic.h - pic.margin; ++y)
            for (int x = pic.margin; x < pic.w - pic.margin; ++x)
                opaque += pic.alpha(pic.at(x, y)) == 255;
        EXPECT_EQ(opaque, (pic.w - 2 * pic.margin) * (pic.h - 2 * pic.margin));
        for (const Picture& other : grounds) EXPECT_FALSE(pic == other);
        grounds.push_back(pic);
    }
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
