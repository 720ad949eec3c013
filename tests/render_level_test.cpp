// The level preview: `kelvorn --render-level N FILE` writes the map of level N as it starts, the
// same frame that `--screenshot FILE --level N --frames 2` writes but without the level banner
// over the middle of the map; bad levels are refused with status 2 and no file.
#include <gtest/gtest.h>

#ifdef KELVORN_HAS_DESKTOP

#include <cairo.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace kelvorn {
namespace {

struct Png {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;  // ARGB, rows top to bottom
    std::uint32_t at(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

Png readPng(const std::filesystem::path& file) {
    Png png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        png.w = cairo_image_surface_get_width(s);
        png.h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        png.px.resize(static_cast<std::size_t>(png.w) * png.h);
        for (int y = 0; y < png.h; ++y) {
            std::memcpy(&png.px[static_cast<std::size_t>(y) * png.w], data + y * stride,
                        static_cast<std::size_t>(png.w) * 4);
        }
    }
    cairo_surface_destroy(s);
    return png;
}

class RenderLevel : public ::testing::Test {
protected:
    int run(const std::string& args) {
        // In the test's directory, so that a file named on the line lands there.
        const std::string cmd = "cd '" + dir.path().string() +
                                "' && '" KELVORN_BINARY "' --save-dir save " + args +
                                " </dev/null >/dev/null 2>err.txt";
        const int raw = std::system(cmd.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

    testing::TempDir dir;
};

// Level 21 has bases all round the middle, so the banner's place is full of map.
TEST_F(RenderLevel, WritesTheStartingFrameWithoutTheBanner) {
    ASSERT_EQ(run("--render-level 21 preview.png"), 0);
    ASSERT_EQ(run("--screenshot shot.png --level 21 --frames 2"), 0);
    const Png preview = readPng(dir.path() / "preview.png");
    const Png shot = readPng(dir.path() / "shot.png");
    ASSERT_EQ(preview.w, 800);
    ASSERT_EQ(preview.h, 600);
    ASSERT_EQ(shot.w, 800);
    ASSERT_EQ(shot.h, 600);
    // The banner, fading in at one and a half times its size, covers at most this box round the
    // centre; everywhere else the two frames are the same, pixel for pixel.
    int differInside = 0, differOutside = 0;
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            const bool inBanner = x >= 230 && x < 570 && y >= 225 && y < 375;
            if (preview.at(x, y) != shot.at(x, y)) ++(inBanner ? differInside : differOutside);
        }
    }
    EXPECT_EQ(differOutside, 0) << "the preview is not the level's starting frame";
    EXPECT_GT(differInside, 1000) << "the banner is still on the preview";
}

struct BadLevel {
    const char* name;
    const char* args;
};

class RenderLevelRefuses : public RenderLevel, public ::testing::WithParamInterface<BadLevel> {};

TEST_P(RenderLevelRefuses, WithStatusTwoAndNoFile) {
    EXPECT_EQ(run(std::string("--render-level ") + GetParam().args), 2);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "map.png"));
}

INSTANTIATE_TEST_SUITE_P(
    RenderLevelBadLines, RenderLevelRefuses,
    ::testing::Values(BadLevel{"PastTheLastLevel", "25 map.png"},
                      BadLevel{"Negative", "-1 map.png"}, BadLevel{"NotANumber", "junk map.png"},
                      BadLevel{"NoFile", "3"}, BadLevel{"WithFrames", "3 map.png --frames 5"}),
    [](const ::testing::TestParamInfo<BadLevel>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn

#else

TEST(RenderLevel, NeedsTheDesktopBuild) {
    GTEST_SKIP() << "built without the desktop front end";
}

#endif  // KELVORN_HAS_DESKTOP
