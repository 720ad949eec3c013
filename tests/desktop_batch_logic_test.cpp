// The pieces of batched drawing that need no screen: pictures halved, cropped and turned into
// halos; room on atlas pages given out and taken back; where two frames differ; and the pace of
// frames with and without a display that waits.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "desktop/atlas.h"
#include "desktop/frame.h"
#include "desktop/frame_pacer.h"
#include "desktop/pixels.h"

namespace kelvorn {
namespace {

// Runs the helpers behind batched drawing on plain data, so no window or renderer is opened.
// Pictures are vectors of 32-bit words with alpha in the top byte, packed by argb, and most pixel
// checks compare whole words. The frame tests build two Frames from copyAt and frameOf, pass them
// to changedAreas and ask covers which points lie in the returned boxes. The packer and pacer
// tests drive one object through a series of calls whose order matters, and the pacer gets its
// times as numbers, so nothing sleeps.
std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// --- pixels ------------------------------------------------------------------------------------

TEST(DesktopPixels, HalvingAveragesEachBlockCountingNothingBeyondTheEdge) {
    pix::Image img;
    img.w = 3;
    img.h = 2;
    // Premultiplied: an opaque red block, and a last column of half-covered white.
    img.px = {argb(255, 255, 0, 0), argb(255, 255, 0, 0), argb(128, 128, 128, 128),
              argb(255, 255, 0, 0), argb(255, 255, 0, 0), argb(128, 128, 128, 128)};
    // Every block is divided by four even when part of it lies past the edge, so the last column
    // becomes (128 + 128 + 0 + 0) / 4 = 64.
    const pix::Image half = pix::halve(img);
    // An odd width rounds up, so the third column gets a block of its own instead of being
    // dropped.
    ASSERT_EQ(half.w, 2);
    ASSERT_EQ(half.h, 1);
    EXPECT_EQ(half.px[0], argb(255, 255, 0, 0));
    // Two half-covered pixels and two transparent ones beyond the edge: a quarter covered.
    EXPECT_EQ(half.px[1], argb(64, 64, 64, 64));
}

struct CoverRow {
    const char* name;
    int shapeX, shapeY, shapeW, shapeH;  // the opaque part of a 20 x 10 image
    // Pixels added on each side of the shape before the box is clipped to the image.
    int margin;
    pix::Box want;
};

class DesktopCoverage : public ::testing::TestWithParam<CoverRow> {};

TEST_P(DesktopCoverage, FindsTheShapeWithItsMarginInsideTheImage) {
    const CoverRow& row = GetParam();
    pix::Image img;
    img.w = 20;
    img.h = 10;
    img.px.assign(200, 0);
    for (int y = row.shapeY; y < row.shapeY + row.shapeH; ++y) {
        // Alpha 1 of 255 with no colour: even the faintest pixel has to count as covered.
        for (int x = row.shapeX; x < row.shapeX + row.shapeW; ++x) img.px[y * 20 + x] = 0x01000000;
    }
    EXPECT_EQ(pix::coverage(img, row.margin), row.want);
}

// In the Middle row a margin of 1 turns 5, 3, 4, 2 into 4, 2, 6, 4. At the corner the box would
// start at -1, so it is cut to 3 x 3, and an empty picture gives an empty box instead of a bare
// margin.
INSTANTIATE_TEST_SUITE_P(Shapes, DesktopCoverage,
                         ::testing::Values(CoverRow{"Nothing", 0, 0, 0, 0, 1, {0, 0, 0, 0}},
                                           CoverRow{"Middle", 5, 3, 4, 2, 1, {4, 2, 6, 4}},
                                           CoverRow{"AtTheCorner", 0, 0, 2, 2, 1, {0, 0, 3, 3}},
                                           CoverRow{"Everything", 0, 0, 20, 10, 2, {0, 0, 20, 10}},
                                           CoverRow{"OnePixel", 19, 9, 1, 1, 0, {19, 9, 1, 1}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DesktopPixels, UnpremultiplyingGivesStraightColoursAndClearsTheTransparent) {
    pix::Image img;
    img.w = 3;
    img.h = 1;
    // Each colour is multiplied by 255 / alpha and rounded: 64 becomes 127.5 and then 128, 32
    // becomes 63.75 and then 64. The second pixel has colour but no alpha, which leaves nothing to
    // divide by, so it must come out as zero.
    img.px = {argb(128, 64, 32, 0), argb(0, 10, 10, 10), argb(255, 1, 2, 3)};
    pix::unpremultiply(img);
    EXPECT_EQ(img.px[0], argb(128, 128, 64, 0));
    EXPECT_EQ(img.px[1], 0u);
    EXPECT_EQ(img.px[2], argb(255, 1, 2, 3));
}

TEST(DesktopPixels, AHaloSpreadsTheShapeWithinItsRoomAndAroundItEvenly) {
    // A 10 x 10 opaque square with 16 pixels of room and a blur of 4.
    const std::vector<std::uint8_t> alpha(100, 255);
    const pix::Image halo = pix::halo(alpha, 10, 10, 16, 4);
    // 10 pixels of shape and 16 of room on both sides make 42, so the square covers 16 to 25 on
    // each axis.
    ASSERT_EQ(halo.w, 42);
    ASSERT_EQ(halo.h, 42);
    auto a = [&](int x, int y) { return static_cast<int>(halo.px[y * 42 + x] >> 24); };
    EXPECT_EQ(a(21, 21), 255) << "inside, doubled and capped";
    // Column 29 is the fourth pixel past the last opaque one, 25; its mirror image is column 12,
    // the fourth before 16.
    EXPECT_GT(a(16 + 10 + 3, 21), 0) << "just outside the edge";
    EXPECT_EQ(a(0, 21), 0) << "nothing reaches the border of the room";
    EXPECT_EQ(a(16 + 10 + 3, 21), a(16 - 4, 21)) << "left and right alike";
    EXPECT_EQ(a(21, 16 + 10 + 3), a(21, 16 - 4)) << "top and bottom alike";
    EXPECT_EQ(halo.px[21 * 42 + 21] & 0xFFFFFF, 0xFFFFFFu) << "white, for colour modulation";
}

// --- atlas pages -------------------------------------------------------------------------------

bool overlap(const pix::Box& a, const pix::Box& b) {
    // Strict comparisons let neighbours touch: a box ending at x 10 and one starting at x 10 do
    // not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(DesktopAtlas, PlacesNeverOverlapNorLeaveThePageUnderChurn) {
    ShelfPacker page(256);
    // A fixed seed repeats the same churn on each run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> size(4, 70);
    std::vector<pix::Box> live;
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        // Above 20 live boxes a release is forced, so there are never more than 21 at once; below
        // that about half of the rounds release one.
        if (!live.empty() && (rng() % 2 == 0 || live.size() > 20)) {
            const std::size_t i = rng() % live.size();
            // The box goes back exactly as allocate returned it, and before the erase, which would
            // leave a different box at index i.
            page.release(live[i]);
            live.erase(live.begin() + static_cast<long>(i));
            continue;
        }
        const auto place = page.allocate(size(rng), size(rng));
        if (!place) {
            ++refused;
            continue;
        }
        EXPECT_GE(place->x, 0);
        EXPECT_GE(place->y, 0);
        EXPECT_LE(place->x + place->w, 256);
        EXPECT_LE(place->y + place->h, 256);
        for (const pix::Box& other : live) ASSERT_FALSE(overlap(*place, other));
        live.push_back(*place);
    }
    // Given-back room is taken again: the page keeps serving while pictures come and go.
    EXPECT_LT(refused, 150);
    // Once the last box is back, a picture as large as the page has to fit, which fails if the old
    // division into shelves lingers.
    for (const pix::Box& b : live) page.release(b);
    EXPECT_TRUE(page.empty());
    EXPECT_EQ(page.usedArea(), 0);
    EXPECT_TRUE(page.allocate(256, 256).has_value()) << "an emptied page is whole again";
}

TEST(DesktopAtlas, RefusesWhatDoesNotFit) {
    ShelfPacker page(64);
    EXPECT_FALSE(page.allocate(65, 10));
    EXPECT_FALSE(page.allocate(10, 0));
    // This leaves 64 - 60 = 4 rows free, too few for the 8 x 8 picture that follows.
    ASSERT_TRUE(page.allocate(64, 60));
    EXPECT_FALSE(page.allocate(8, 8)) << "no shelf left below the full one";
}

// --- frame differences ---------------------------------------------------------------------------

PictureCopy copyAt(std::uint64_t id, float x, float y, float size = 20) {
    PictureCopy c;
    c.picture.id = id;
    c.picture.texture = reinterpret_cast<SDL_Texture*>(0x1);  // never drawn here
    // The corners run from top left clockwise, and the box limit test relies on corner 0 being the
    // top left.
    c.corners = {SDL_FPoint{x, y}, SDL_FPoint{x + size, y}, SDL_FPoint{x + size, y + size},
                 SDL_FPoint{x, y + size}};
    return c;
}

Frame frameOf(std::vector<PictureCopy> copies, std::uint32_t background = 0x102030) {
    Frame f;
    f.background = background;
    f.copies = std::move(copies);
    return f;
}

bool covers(const std::vector<pix::Box>& boxes, int x, int y) {
    // Right and bottom edges lie outside a box, so a point on a shared edge belongs to only one of
    // two neighbours.
    return std::any_of(boxes.begin(), boxes.end(), [&](const pix::Box& b) {
        return x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
    });
}

TEST(DesktopFrameDiff, TheSameFrameChangesNothing) {
    const Frame a = frameOf({copyAt(1, 10, 10), copyAt(2, 100, 100)});
    // The last argument is the largest number of boxes that may come back.
    EXPECT_TRUE(changedAreas(a, a, 8).empty());
}

TEST(DesktopFrameDiff, AMovedCopyDirtiesWhereItWasAndWhereItIsOnly) {
    const Frame a = frameOf({copyAt(1, 10, 10), copyAt(2, 100, 100), copyAt(3, 700, 500)});
    const Frame b = frameOf({copyAt(1, 10, 10), copyAt(2, 300, 200), copyAt(3, 700, 500)});
    const auto boxes = changedAreas(a, b, 8);
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(covers(boxes, 110, 110)) << "where it was";
    EXPECT_TRUE(covers(boxes, 310, 210)) << "where it is";
    EXPECT_FALSE(covers(boxes, 15, 15)) << "the copy below is left alone";
    EXPECT_FALSE(covers(boxes, 710, 510)) << "the copy above is left alone";
    // This point lies between the old square at 100 to 120 and the new one at 300 to 320 across,
    // so a single box around both would contain it.
    EXPECT_FALSE(covers(boxes, 200, 150)) << "two small changes make two boxes, not one large";
}

TEST(DesktopFrameDiff, ANewPictureOrColourAtTheSamePlaceCounts) {
    const Frame a = frameOf({copyAt(1, 10, 10), copyAt(2, 100, 100)});
    Frame b = a;
    b.copies[1].picture.id = 9;  // the same place, another picture (a new frame of an effect)
    EXPECT_TRUE(covers(changedAreas(a, b, 8), 110, 110));
    Frame c = a;
    c.copies[1].color.a = 100;  // fading
    EXPECT_TRUE(covers(changedAreas(a, c, 8), 110, 110));
    // The inserted copy pushes copy 2 from index 1 to index 2, so the two lists no longer line up
    // by position.
    const Frame d = frameOf({copyAt(1, 10, 10), copyAt(5, 400, 300), copyAt(2, 100, 100)});
    EXPECT_TRUE(covers(changedAreas(a, d, 8), 410, 310)) << "a copy put in between";
}

TEST(DesktopFrameDiff, ALargeChangeOrANewBackgroundRedrawsTheWholeStage) {
    const Frame a = frameOf({copyAt(1, 0, 0, 10)});
    // The new copy covers 700 x 600 of the 800 x 600 stage once clipped, 87.5 percent, and the
    // answer is the full stage and not that smaller box.
    const Frame b = frameOf({copyAt(2, 0, 0, 700)});
    const auto boxes = changedAreas(a, b, 8);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (pix::Box{0, 0, 800, 600}));
    // The copies are equal here, but the background shows wherever no copy lies, so its colour
    // alone forces a full redraw.
    const auto ground = changedAreas(a, frameOf({copyAt(1, 0, 0, 10)}, 0xFFFFFF), 8);
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0], (pix::Box{0, 0, 800, 600}));
}

TEST(DesktopFrameDiff, ManyScatteredChangesStayWithinTheBoxLimitAndAllAreCovered) {
    std::vector<PictureCopy> before, after;
    for (int i = 0; i < 30; ++i) {
        const float x = static_cast<float>(20 + (i * 97) % 740);
        const float y = static_cast<float>(20 + (i * 61) % 540);
        before.push_back(copyAt(static_cast<std::uint64_t>(i + 1), x, y, 8));
        // Moved by 3 pixels, each 8 pixel copy overlaps its old place, and 30 such changes have to
        // be merged into at most 6 boxes.
        after.push_back(copyAt(static_cast<std::uint64_t>(i + 1), x + 3, y, 8));
    }
    const auto boxes = changedAreas(frameOf(before), frameOf(after), 6);
    EXPECT_LE(boxes.size(), 6u);
    for (const PictureCopy& c : after) {
        EXPECT_TRUE(covers(boxes, static_cast<int>(c.corners[0].x) + 4,
                           static_cast<int>(c.corners[0].y) + 4));
    }
}

// --- pacing --------------------------------------------------------------------------------------

TEST(DesktopPacing, WithoutVsyncFramesComeOneIntervalApartAndALateOneBringsNoBurst) {
    FramePacer pacer(0.016, false);
    EXPECT_DOUBLE_EQ(pacer.waitBefore(0), 0) << "the first frame goes at once";
    pacer.presented(1.000);
    // The next frame is due at 1.000 + 0.016 = 1.016, which is 0.012 after 1.004.
    EXPECT_NEAR(pacer.waitBefore(1.004), 0.012, 1e-9);
    pacer.presented(1.016);
    // This frame was due at 1.032, and the next stays due at 1.048, 0.015 from now, so lateness
    // does not add up.
    pacer.presented(1.033);  // a millisecond late: the cadence holds
    EXPECT_NEAR(pacer.waitBefore(1.033), 0.015, 1e-9);
    // Far past the due time of 1.048 the cadence starts afresh from 1.500.
    pacer.presented(1.500);  // a stall
    EXPECT_NEAR(pacer.waitBefore(1.500), 0.016, 1e-9) << "no frames to make up";
}

struct VsyncRow {
    const char* name;
    double presentGap;  // seconds between presents as they come back
    bool stillTrusted;
};

class DesktopVsync : public ::testing::TestWithParam<VsyncRow> {};

TEST_P(DesktopVsync, PresentsThatComeBackAtOnceLoseTheirTrust) {
    FramePacer pacer(1.0 / 60, true);
    double t = 10;
    // Three times the threshold, so the verdict has settled by the time it is read.
    for (int i = 0; i < 3 * FramePacer::FastPresentsToDistrust; ++i) {
        pacer.presented(t);
        t += GetParam().presentGap;
    }
    EXPECT_EQ(pacer.pacedByPresent(), GetParam().stillTrusted);
    if (!GetParam().stillTrusted) {
        // The loop moved t on once after the last present, so taking the gap off again gives the
        // time of that present. Distrusted, the pacer has to wait by itself, though presents come
        // back after half a millisecond.
        EXPECT_GT(pacer.waitBefore(t - GetParam().presentGap), 0.01);
    }
}

// Gaps longer than the interval mean slow drawing, not a display that fails to wait, so 1/30 keeps
// the trust.
INSTANTIATE_TEST_SUITE_P(Displays, DesktopVsync,
                         ::testing::Values(VsyncRow{"RealDisplay", 1.0 / 60, true},
                                           VsyncRow{"SlowFrames", 1.0 / 30, true},
                                           VsyncRow{"VirtualDisplay", 0.0005, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(DesktopPacing, AnUnknownRefreshRateCountsAsSixtyHertz) {
    // The rate becomes seconds per frame by division, so zero and negative rates need the
    // fallback, and so does one as absurdly high as 100000.
    EXPECT_DOUBLE_EQ(refreshInterval(0), 1.0 / 60);
    EXPECT_DOUBLE_EQ(refreshInterval(-1), 1.0 / 60);
    EXPECT_DOUBLE_EQ(refreshInterval(100000), 1.0 / 60);
    EXPECT_DOUBLE_EQ(refreshInterval(144), 1.0 / 144);
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
