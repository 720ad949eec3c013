// The files the build makes for an installation: the game's icon, drawn by the painters, is one
// picture in the window, in every exported PNG size and in the SVG; the manual page carries every
// option that --help shows, and the project's version.
#include <gtest/gtest.h>
#include <stdio.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#ifdef KELVORN_HAS_DESKTOP
#include <cairo.h>

#include <stdexcept>

#include "paint/game_icon.h"
#include "temp_dir.h"
#endif

namespace kelvorn {
namespace {

std::string slurp(const std::string& file) {
    std::ifstream f(file);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::string helpText() {
    std::string out;
    FILE* pipe = ::popen("'" KELVORN_BINARY "' --help", "r");
    if (pipe == nullptr) return out;
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    ::pclose(pipe);
    return out;
}

// How the manual page writes a word of the help: hyphens and backslashes escaped.
std::string roff(const std::string& word) {
    std::string out;
    for (const char c : word) {
        if (c == '-') {
            out += "\\-";
        } else if (c == '\\') {
            out += "\\e";
        } else {
            out += c;
        }
    }
    return out;
}

TEST(ManualPage, ShowsEveryOptionOfTheHelpAndTheVersion) {
    const std::string page = slurp(KELVORN_SHARE_DIR "/man/man6/kelvorn.6");
    ASSERT_FALSE(page.empty()) << "no manual page in " KELVORN_SHARE_DIR;
    EXPECT_NE(page.find(".TH KELVORN 6 "), std::string::npos);
    EXPECT_NE(page.find("\"Kelvorn " KELVORN_VERSION "\""), std::string::npos);

    const std::string help = helpText();
    ASSERT_NE(help.find("usage: kelvorn"), std::string::npos) << help;
    // Every option named at the start of a help line is a bold tag of the page's OPTIONS.
    const std::regex optionLine("(^|\n)  (-[^ \n]*(?:, -[^ \n]*)?)");
    const std::regex name("-[-a-z]*[a-z]");
    int options = 0;
    for (auto it = std::sregex_iterator(help.begin(), help.end(), optionLine);
         it != std::sregex_iterator(); ++it) {
        const std::string names = (*it)[2];
        for (auto n = std::sregex_iterator(names.begin(), names.end(), name);
             n != std::sregex_iterator(); ++n) {
            ++options;
            EXPECT_NE(page.find("\\fB" + roff(n->str()) + "\\fR"), std::string::npos)
                << n->str() << " is not in the manual page";
        }
    }
    EXPECT_GE(options, 10);
    // Each usage line of the help is a line of the SYNOPSIS.
    const std::regex usageLine("(^|\n)(usage:)? +kelvorn ([^\n]*)");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), usageLine);
         it != std::sregex_iterator(); ++it) {
        EXPECT_NE(page.find("\\fBkelvorn\\fR " + roff((*it)[3])), std::string::npos)
            << (*it)[3] << " is not in the SYNOPSIS";
    }
}

#ifdef KELVORN_HAS_DESKTOP

// A PNG read back with cairo: premultiplied ARGB, row by row.
struct Png {
    int width = 0, height = 0;
    std::vector<std::uint32_t> px;
};

Png readPng(const std::string& file) {
    Png png;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        png.width = cairo_image_surface_get_width(s);
        png.height = cairo_image_surface_get_height(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < png.height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            png.px.insert(png.px.end(), row, row + png.width);
        }
    }
    cairo_surface_destroy(s);
    return png;
}

int channel(std::uint32_t p, int shift) {
    return static_cast<int>((p >> shift) & 0xFF);
}

// Straight alpha premultiplied again, as a PNG read back with cairo holds it.
std::uint32_t premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | mul((p >> 16) & 0xFF) << 16 | mul((p >> 8) & 0xFF) << 8 | mul(p & 0xFF);
}

// The number of pixels of `png` further than one level from the icon of the same size.
int differingPixels(const Png& png, const std::vector<std::uint32_t>& icon) {
    int differing = 0;
    for (std::size_t i = 0; i < icon.size() && i < png.px.size(); ++i) {
        const std::uint32_t want = premultiply(icon[i]);
        for (const int shift : {0, 8, 16, 24}) {
            if (std::abs(channel(want, shift) - channel(png.px[i], shift)) > 1) {
                ++differing;
                break;
            }
        }
    }
    return differing;
}

TEST(GameIcon, IsAnOpaqueAnthillOnATransparentSquare) {
    constexpr int size = 64;
    const std::vector<std::uint32_t> px = paint::gameIconPixels(size);
    ASSERT_EQ(px.size(), static_cast<std::size_t>(size * size));
    auto alpha = [&](int x, int y) {
        return channel(px[static_cast<std::size_t>(y * size + x)], 24);
    };
    for (const auto& [x, y] :
         {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_EQ(alpha(x, y), 0) << "corner " << x << "," << y;
    }
    EXPECT_EQ(alpha(size / 2, size / 2), 255);
    int opaque = 0;
    for (const std::uint32_t p : px) opaque += channel(p, 24) == 255 ? 1 : 0;
    EXPECT_GT(opaque, size * size / 4);
    EXPECT_LT(opaque, size * size * 3 / 4);
}

TEST(GameIcon, StraightAlphaPixelsAreThePngsPicture) {
    // The window gets straight alpha, cairo's PNG writer un-premultiplies on its own: both must
    // come out as the same picture, half-transparent edges included.
    testing::TempDir dir;
    const std::string file = (dir.path() / "icon.png").string();
    paint::writeGameIconPng(file, 48);
    const Png png = readPng(file);
    ASSERT_EQ(png.width, 48);
    ASSERT_EQ(png.height, 48);
    const std::vector<std::uint32_t> icon = paint::gameIconPixels(48);
    EXPECT_EQ(differingPixels(png, icon), 0);
    int partial = 0;
    for (const std::uint32_t p : icon) partial += channel(p, 24) > 0 && channel(p, 24) < 255;
    EXPECT_GT(partial, 0) << "no half-transparent edge was compared";
}

TEST(GameIcon, RefusesBadSizesAndUnwritableFiles) {
    EXPECT_THROW(paint::gameIconPixels(0), std::invalid_argument);
    EXPECT_THROW(paint::gameIconPixels(4097), std::invalid_argument);
    EXPECT_THROW(paint::writeGameIconPng("/nonexistent-dir/icon.png", 16), std::runtime_error);
    EXPECT_THROW(paint::writeGameIconSvg("/nonexistent-dir/icon.svg", 16), std::runtime_error);
}

class ExportedIcon : public ::testing::TestWithParam<int> {};

TEST_P(ExportedIcon, IsTheWindowsPictureAtItsSize) {
    const int size = GetParam();
    const std::string dim = std::to_string(size) + "x" + std::to_string(size);
    const Png png =
        readPng(KELVORN_SHARE_DIR "/icons/hicolor/" + dim + "/apps/org.kelvorn.Kelvorn.png");
    ASSERT_EQ(png.width, size) << "no " << dim << " icon";
    ASSERT_EQ(png.height, size);
    EXPECT_EQ(differingPixels(png, paint::gameIconPixels(size)), 0);
}

INSTANTIATE_TEST_SUITE_P(ThemeSizes, ExportedIcon, ::testing::Values(16, 32, 48, 64, 128, 256, 512),
                         [](const ::testing::TestParamInfo<int>& row) {
                             return "px" + std::to_string(row.param);
                         });

TEST(GameIcon, ScalableIconIsVectorGraphics) {
    const std::string svg =
        slurp(KELVORN_SHARE_DIR "/icons/hicolor/scalable/apps/org.kelvorn.Kelvorn.svg");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("viewBox=\"0 0 128 128\""), std::string::npos);
    EXPECT_NE(svg.find("<path"), std::string::npos);
    // cairo falls back to an embedded bitmap for what SVG cannot say: none of that here.
    EXPECT_EQ(svg.find("<image"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

#endif

}  // namespace
}  // namespace kelvorn
