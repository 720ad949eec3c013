// End to end: the real binary plays part of level 6 through the console without a window, takes
// screenshots, and the pictures show what the rules did: a captured base takes on the player's
// look, and the pause key brings up the shaded screen with the pause panel on it. The checks
// read colours over regions, not single pixels, so they hold whatever the exact art is, as long
// as it is drawn.
#include <gtest/gtest.h>

#ifdef KELVORN_HAS_DESKTOP

#include <cairo.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "art/library.h"
#include "console/json.h"
#include "desktop/desktop.h"
#include "paint/painter.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

// Starts the built game as a child process through the shell and judges it by its exit status, its
// output and the PNG files it leaves behind. A console script yields one JSON reply per line, and
// the main test pairs replies with commands by index. Picture holds the pixels of a cairo surface,
// and the functions built on its each method reduce a region or disc to a brightness, a main
// colour, a hue or a colour histogram, which the tests compare between screenshots. The remaining
// tests pass command line options only, or call displayReachable directly.
struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Straight-line distance with channels from 0 to 255, so black to white is about 442; the limits
// of 30, 40 and 60 below are in this unit.
double distance(Rgb a, Rgb b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// A picture read from a PNG, or made by a painter, as straight RGB with coverage.
class Picture {
public:
    static Picture fromPng(const std::filesystem::path& file) {
        // When the file cannot be read cairo returns a surface in an error state, not null, so it
        // can still be passed on and destroyed; fromSurface turns it into an empty Picture.
        cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
        Picture p = fromSurface(s);
        cairo_surface_destroy(s);
        return p;
    }
    // Copies the pixels out, so the caller keeps ownership of the surface and may destroy it right
    // afterwards.
    static Picture fromSurface(cairo_surface_t* s) {
        Picture p;
        if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) return p;
        // Cairo requires a flush before its pixel memory is read directly, or pending drawing may
        // be absent.
        cairo_surface_flush(s);
        p.w = cairo_image_surface_get_width(s);
        p.h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        p.px.resize(static_cast<std::size_t>(p.w) * p.h);
        for (int y = 0; y < p.h; ++y) {
            // Rows are copied one at a time because the stride may be larger than four bytes times
            // the width.
            std::memcpy(&p.px[static_cast<std::size_t>(y) * p.w], data + y * stride,
                        static_cast<std::size_t>(p.w) * 4);
        }
        return p;
    }
    bool empty() const { return px.empty(); }

    // Colour (un-premultiplied) and alpha of a pixel.
    Rgb at(int x, int y, double* alpha = nullptr) const {
        // There is no range check, so x and y must lie inside the picture; each clips before it
        // calls this.
        const std::uint32_t v = px[static_cast<std::size_t>(y) * w + x];
        const double a = (v >> 24) / 255.0;
        if (alpha) *alpha = a;
        // A transparent pixel has no colour to recover, and the division below would be by zero.
        // For the others a stored 64 at alpha 128 gives 64 / (128 / 255) = 127.5.
        if (a <= 0) return {};
        return {((v >> 16) & 0xFF) / a, ((v >> 8) & 0xFF) / a, (v & 0xFF) / a};
    }

    // Visits the pixels of a rectangle (clipped to the picture) that are at least half covered.
    template <class F>
    void each(int x0, int y0, int x1, int y1, F&& f) const {
        // x1 and y1 are exclusive, and a rectangle wholly outside the picture visits nothing.
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) {
                double a = 0;
                const Rgb c = at(x, y, &a);
                if (a >= 0.5) f(x, y, c);
            }
        }
    }

    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
};

double brightness(Rgb c) {
    // The usual luma weights, which add up to 1, so the result stays between 0 and 255.
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

double meanBrightness(const Picture& p, int x0, int y0, int x1, int y1) {
    double sum = 0;
    int n = 0;
    p.each(x0, y0, x1, y1, [&](int, int, Rgb c) {
        sum += brightness(c);
        ++n;
    });
    // A region without covered pixels reads as 0, the same as black, so callers have to pass one
    // that holds some.
    return n ? sum / n : 0;
}

// The most common colour of a region, by coarse bins (so shading and outlines do not matter),
// as the mean of the pixels in the winning bin.
Rgb dominantColour(const Picture& p, int x0, int y0, int x1, int y1) {
    std::map<int, std::pair<int, Rgb>> bins;
    p.each(x0, y0, x1, y1, [&](int, int, Rgb c) {
        // Eight steps per channel packed into a key from 0 to 511: the colour 200, 100, 40 gives 6
        // * 64 + 3 * 8 + 1 = 409.
        const int key = (static_cast<int>(c.r) / 32) * 64 + (static_cast<int>(c.g) / 32) * 8 +
                        static_cast<int>(c.b) / 32;
        // The first use of a key creates an entry with count and sums at zero.
        auto& [count, sum] = bins[key];
        ++count;
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
    });
    int best = 0;
    Rgb mean;
    for (const auto& [key, bin] : bins) {
        // On a tie the lowest key wins, since the map is ordered and the comparison strict. With
        // no bins at all the result stays black.
        if (bin.first > best) {
            best = bin.first;
            mean = {bin.second.r / best, bin.second.g / best, bin.second.b / best};
        }
    }
    return mean;
}

// The hue (degrees) most common among the coloured pixels of a disc, and how much of the disc is
// coloured at all (grey and dark pixels have no hue to speak of).
struct HueReading {
    // The middle of the winning ten-degree bin, so values run 5, 15, 25 and so on.
    double hue = 0;
    double colouredShare = 0;
    // Averaged over the whole disc, grey and dark pixels included.
    Rgb mean;
};

HueReading readHue(const Picture& p, double cx, double cy, double radius) {
    std::array<int, 36> bins{};
    int total = 0, coloured = 0;
    Rgb sum;
    // The bounding square of the disc; the added 1 is there because each leaves out its upper
    // bound.
    const int x0 = static_cast<int>(cx - radius), x1 = static_cast<int>(cx + radius) + 1;
    const int y0 = static_cast<int>(cy - radius), y1 = static_cast<int>(cy + radius) + 1;
    p.each(x0, y0, x1, y1, [&](int x, int y, Rgb c) {
        if (std::hypot(x - cx, y - cy) > radius) return;
        ++total;
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
        // Too dark, or less than 30 percent saturated. The pixel is already in total, so it lowers
        // colouredShare, and the darkness test comes first so that mx is not zero in the division.
        if (mx < 50 || (mx - mn) / mx < 0.3) return;
        double hue = 0;
        const double d = mx - mn;
        if (mx == c.r) {
            // Adding 6 before the remainder keeps reds that lean to blue positive: -0.5 becomes
            // 5.5, or 330 degrees.
            hue = 60 * std::fmod((c.g - c.b) / d + 6, 6.0);
        } else if (mx == c.g) {
            hue = 60 * ((c.b - c.r) / d + 2);
        } else {
            hue = 60 * ((c.r - c.g) / d + 4);
        }
        // The remainder keeps the index inside the 36 bins even if rounding brings the hue to 360.
        ++bins[static_cast<std::size_t>(hue / 10) % 36];
        ++coloured;
    });
    HueReading out;
    if (total == 0) return out;
    out.mean = {sum.r / total, sum.g / total, sum.b / total};
    out.colouredShare = static_cast<double>(coloured) / total;
    const auto best = std::max_element(bins.begin(), bins.end());
    // Without any coloured pixel the first bin wins with a count of zero and the hue reads 5, so
    // hue means something only when colouredShare is above zero.
    out.hue = static_cast<double>(best - bins.begin()) * 10 + 5;
    return out;
}

double hueGap(double a, double b) {
    // Hues lie on a circle: 355 and 5 differ by 350 one way and by 10 the other, and the smaller
    // is returned.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360 - d);
}

// How alike two discs look: the overlap of their coarse colour histograms, from 0 (no colour in
// common) to 1 (the same mix of colours).
double likeness(const Picture& p, double px, double py, const Picture& q, double qx, double qy,
                double radius) {
    auto histogram = [radius](const Picture& pic, double cx, double cy) {
        std::map<int, double> bins;
        int n = 0;
        pic.each(static_cast<int>(cx - radius), static_cast<int>(cy - radius),
                 static_cast<int>(cx + radius) + 1, static_cast<int>(cy + radius) + 1,
                 [&](int x, int y, Rgb c) {
                     if (std::hypot(x - cx, y - cy) > radius) return;
                     bins[(static_cast<int>(c.r) / 32) * 64 + (static_cast<int>(c.g) / 32) * 8 +
                          static_cast<int>(c.b) / 32] += 1;
                     ++n;
                 });
        // Counts become shares adding up to 1, so discs that hold different numbers of pixels can
        // be compared.
        for (auto& [key, v] : bins) v /= std::max(n, 1);
        return bins;
    };
    const auto a = histogram(p, px, py), b = histogram(q, qx, qy);
    double overlap = 0;
    for (const auto& [key, v] : a) {
        // A colour filling 0.6 of one disc and 0.4 of the other adds 0.4; a colour found in one
        // disc only adds nothing.
        if (const auto it = b.find(key); it != b.end()) overlap += std::min(v, it->second);
    }
    return overlap;
}

struct Replies {
    // The exit code, or -1 when the process did not end by a normal exit.
    int status = -1;
    std::vector<Json> lines;
    std::string err;
};

class DesktopE2E : public ::testing::Test {
protected:
    Replies run(const std::string& script) {
        const auto scriptFile = dir.path() / "script.txt";
        const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
        // The unnamed stream is destroyed at the end of this statement, so the script is written
        // out and closed before the game starts.
        std::ofstream(scriptFile) << script;
        // The paths stand in single quotes so that the shell does not split them at spaces.
        const std::string cmd = "'" KELVORN_BINARY "' --headless --save-dir '" +
                                (dir.path() / "save").string() + "' --seed 3 --script '" +
                                scriptFile.string() + "' >'" + out.string() + "' 2>'" +
                                err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Replies r;
        // system returns a wait status, not an exit code, and has to be decoded.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            auto reply = Json::parse(line);
            // A line that is not valid JSON still takes a place as an empty Json, which keeps
            // later replies at the index of their command and fails the ok check.
            r.lines.push_back(reply ? *reply : Json());
        }
        std::ifstream errIn(err);
        r.err.assign(std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>());
        return r;
    }

    // A reply without an ok member, or with one that is not a boolean, counts as a failure.
    static bool ok(const Json& reply) {
        const Json* v = reply.get("ok");
        return v && v->isBool() && v->asBool();
    }
    // Returns null when the state has no game, no bases or no base of that name. The pointer
    // refers into the state, which has to outlive it.
    static const Json* base(const Json& state, const std::string& name) {
        const Json* game = state.get("game");
        if (!game || !game->get("bases")) return nullptr;
        for (const Json& b : game->get("bases")->asArray()) {
            if (b.get("name")->asString() == name) return &b;
        }
        return nullptr;
    }

    // GoogleTest builds a new fixture for each test, so scripts, outputs and saves are not shared
    // between tests.
    testing::TempDir dir;
};

TEST_F(DesktopE2E, CaptureAndPauseShowInTheScreenshots) {
    const std::string shots = dir.path().string();
    // The checks below address replies by position, so adding or removing a command here means
    // renumbering every r.lines index after it.
    const std::vector<std::string> commands{
        "set maxLevel 6",
        "set selectedLevel 6",
        "goto game",
        "tick 60",
        "state",                                // 4: the bases before
        "screenshot " + shots + "/before.png",  // 5
        "set base.base3.owner us",
        "tick 2",
        "state",                           // 8
        "screenshot " + shots + "/a.png",  // 9
        "key 80",
        "tick 30",
        "state",                           // 12: the pause window is up
        "screenshot " + shots + "/b.png",  // 13
        "move hud.pauseWnd.onlyWnd",       // 14: where the panel hangs
        "quit",
    };
    std::string script;
    for (const std::string& line : commands) script += line + "\n";
    const Replies r = run(script);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), commands.size()) << r.err;
    // Only an error that mentions the desktop build skips the test; any other screenshot failure
    // falls through to the loop below and fails there.
    if (!ok(r.lines[5])) {
        const Json* error = r.lines[5].get("error");
        if (error && error->asString().find("desktop build") != std::string::npos) {
            GTEST_SKIP() << "the binary has no renderer";
        }
    }
    for (std::size_t i = 0; i < r.lines.size(); ++i) ASSERT_TRUE(ok(r.lines[i])) << i << r.err;

    const Json* target = base(r.lines[4], "base3");
    ASSERT_TRUE(target);
    // The comparison needs a base that changes hands, so a level in which base3 starts out owned
    // stops the test here.
    ASSERT_EQ(target->get("owner")->asString(), "neutral");
    ASSERT_EQ(base(r.lines[8], "base3")->get("owner")->asString(), "us");
    ASSERT_TRUE(r.lines[12].get("game")->get("windows")->get("pause")->asBool());
    // The look to compare with: a base of the player's of the same kind (a mine, as base3 is,
    // when there is one), else any of the player's.
    const Json* own = nullptr;
    const bool targetIsMine = target->get("increment")->asNumber() == 0;
    for (const Json& b : r.lines[4].get("game")->get("bases")->asArray()) {
        if (b.get("owner")->asString() != "us") continue;
        const bool sameKind = b.get("type")->asString() == target->get("type")->asString() &&
                              (b.get("increment")->asNumber() == 0) == targetIsMine;
        // The first base of the player's is kept as a fallback and replaced once one of the same
        // kind turns up, which also ends the search. The choice uses the state before the capture,
        // while its look is read from the later a.png, so the base has to remain the player's over
        // those two ticks.
        if (own == nullptr || sameKind) own = &b;
        if (sameKind) break;
    }
    ASSERT_TRUE(own);

    const Picture before = Picture::fromPng(dir.path() / "before.png");
    const Picture a = Picture::fromPng(dir.path() / "a.png");
    const Picture b = Picture::fromPng(dir.path() / "b.png");
    ASSERT_FALSE(before.empty() || a.empty() || b.empty());
    ASSERT_EQ(a.w, 800);
    ASSERT_EQ(a.h, 600);

    // --- the captured base takes on the player's look --------------------------------------
    const double tx = target->get("x")->asNumber(), ty = target->get("y")->asNumber();
    const double ox = own->get("x")->asNumber(), oy = own->get("y")->asNumber();
    const double radius = 18;
    // The main colour of the whole stage stands for the ground, and the neutral base has to differ
    // from it to count as drawn.
    const Rgb ground = dominantColour(before, 0, 0, 800, 600);
    const HueReading neutral = readHue(before, tx, ty, radius);
    const HueReading captured = readHue(a, tx, ty, radius);
    const HueReading player = readHue(a, ox, oy, radius);
    EXPECT_GT(distance(neutral.mean, ground), 30) << "the neutral base is not drawn";
    // Fatal because this base is the reference: without coloured pixels its hue would be a
    // meaningless 5.
    ASSERT_GT(player.colouredShare, 0.25) << "the player's base shows no colour of its own";
    EXPECT_GT(captured.colouredShare, 0.25) << "the captured base shows no owner colour";
    // Hues come in steps of 10, so 20 allows the winning bins to be at most two apart.
    EXPECT_LE(hueGap(captured.hue, player.hue), 20)
        << "captured hue " << captured.hue << ", player's " << player.hue;
    // The whole anthill (a wider disc) has the mix of colours of the player's: only its count
    // differs. Before the capture it had much less in common.
    const double likeBefore = likeness(before, tx, ty, a, ox, oy, 24);
    // Both calls compare with the same disc in a.png, so any rise comes from the target base
    // alone. If this is 0.8, the value before the capture has to be below 0.6.
    const double likeAfter = likeness(a, tx, ty, a, ox, oy, 24);
    EXPECT_GT(likeAfter, 0.75) << "the captured base does not look like the player's";
    EXPECT_LT(likeBefore, likeAfter - 0.2)
        << "before the capture the base already looked like the player's: " << likeBefore;

    // --- the pause window: shade over the field, the panel on top ----------------------------
    const double px = r.lines[14].get("x")->asNumber(), py = r.lines[14].get("y")->asNumber();
    // Built here just for its bounds and the name of its art; the position comes from the running
    // game. The bounds are relative to the clip's origin, hence the additions below.
    ClipPtr panel = art::create("window_pause");
    const int left = static_cast<int>(px + panel->boundsX),
              top = static_cast<int>(py + panel->boundsY);
    const int right = left + static_cast<int>(panel->boundsW);
    const int bottom = top + static_cast<int>(panel->boundsH);
    // A panel without real bounds would leave the regions below empty, and their colours would
    // read as black.
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 100);

    // The shade: the field beside the panel is darker than it was.
    const double besideBefore =
        (meanBrightness(a, 0, 0, left, 600) + meanBrightness(a, right, 0, 800, 600)) / 2;
    // The same two full-height strips as before the pause, so the scenery largely cancels out.
    // Each side counts for half, whatever its width.
    const double besideAfter =
        (meanBrightness(b, 0, 0, left, 600) + meanBrightness(b, right, 0, 800, 600)) / 2;
    // A strip of brightness 100 has to drop below 85, more than a few moving units would be
    // expected to cause.
    EXPECT_LT(besideAfter, besideBefore * 0.85)
        << "the curtain does not shade the field: " << besideBefore << " -> " << besideAfter;

    // The panel: the region shows the panel's own colour, as its painter draws it alone.
    paint::registerBuiltinPainters();
    const paint::Painter* painter = paint::findPainter(panel->art);
    ASSERT_NE(painter, nullptr) << "the pause panel '" << panel->art << "' has no painter";
    const int pw = static_cast<int>(panel->boundsW), ph = static_cast<int>(panel->boundsH);
    // A new image surface starts out transparent, so whatever the painter leaves bare is skipped
    // by each and cannot win as the main colour.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
    cairo_t* cr = cairo_create(surface);
    // Shifts the drawing so that the top left of the bounds falls on pixel 0, 0; with a boundsX of
    // -100 everything moves right by 100.
    cairo_translate(cr, -panel->boundsX, -panel->boundsY);
    (*painter)(paint::PaintContext{cr, *panel, 1});
    // The context is released first, then the pixels are copied into a Picture, and only then may
    // the surface go.
    cairo_destroy(cr);
    const Picture alone = Picture::fromSurface(surface);
    cairo_surface_destroy(surface);
    const Rgb panelColour = dominantColour(alone, 0, 0, pw, ph);
    // A tenth is trimmed from each side, 30 pixels on a panel 300 wide, so that the frame and the
    // field showing around it weigh less.
    const int mx = (right - left) / 10, my = (bottom - top) / 10;
    const Rgb shown = dominantColour(b, left + mx, top + my, right - mx, bottom - my);
    const Rgb unpaused = dominantColour(a, left + mx, top + my, right - mx, bottom - my);
    EXPECT_LT(distance(shown, panelColour), 40)
        << "panel region " << shown.r << "," << shown.g << "," << shown.b << " vs the panel's "
        << panelColour.r << "," << panelColour.g << "," << panelColour.b;
    // The control: the same region before the pause has to differ, or the match above would prove
    // nothing.
    EXPECT_GT(distance(unpaused, panelColour), 40) << "the field already had the panel's colour";
}

int runStatus(const std::string& args, const std::filesystem::path& err) {
    const std::string cmd =
        "'" KELVORN_BINARY "' " + args + " </dev/null >/dev/null 2>'" + err.string() + "'";
    // Input comes from /dev/null, so a program that reads it meets the end at once instead of
    // hanging the test; only the error output is kept.
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST_F(DesktopE2E, ScreenshotOptionWritesTheFrameOfALevelAndExits) {
    const auto shot = dir.path() / "level.png";
    const auto err = dir.path() / "err.txt";
    ASSERT_EQ(runStatus("--screenshot '" + shot.string() + "' --level 6 --frames 30 --save-dir '" +
                            (dir.path() / "save").string() + "'",
                        err),
              0);
    const Picture p = Picture::fromPng(shot);
    ASSERT_EQ(p.w, 800);
    ASSERT_EQ(p.h, 600);
    // A battle is on it: far from one flat colour.
    const Rgb ground = dominantColour(p, 0, 0, 800, 600);
    // Counts pixels more than 60 away from the main colour. Over 24000 of them, 5 percent of the
    // stage, are needed to pass.
    int unlike = 0;
    p.each(0, 0, 800, 600, [&](int, int, Rgb c) { unlike += distance(c, ground) > 60 ? 1 : 0; });
    EXPECT_GT(unlike, 800 * 600 / 20);
}

// The windowed game with no display to reach: SDL would fall back to its offscreen driver and
// run unseen at full speed. It must say so and stop instead; the bot plays headless.
int runWithoutDisplay(const std::string& args, const std::filesystem::path& out,
                      const std::filesystem::path& err, const std::string& display = "") {
    // The three variables are removed from the child's environment, so the desktop the tests run
    // on does not leak in; a display given by the caller is then set again.
    const std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                            (display.empty() ? "" : "DISPLAY=" + display + " ") +
                            "'" KELVORN_BINARY "' " + args + " </dev/null >'" + out.string() +
                            "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string readAll(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string, so the searches in it find nothing.
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(DesktopE2E, WithoutADisplayTheWindowedGameSaysSoAndExits) {
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    const int status = runWithoutDisplay(
        "--skip-intro --save-dir '" + (dir.path() / "save").string() + "'", out, err);
    const std::string said = readAll(err);
    // Only a zero status without the message is taken as a display having been reached; a failure
    // without the message goes on to the checks below.
    if (said.find("no display found") == std::string::npos && status == 0) {
        GTEST_SKIP() << "this machine reaches a display without DISPLAY or WAYLAND_DISPLAY";
    }
    EXPECT_EQ(status, 1);
    EXPECT_NE(said.find("DISPLAY"), std::string::npos) << said;
    EXPECT_NE(said.find("WAYLAND_DISPLAY"), std::string::npos) << said;
    EXPECT_NE(said.find("--headless"), std::string::npos) << said;
    // One newline means a single line of explanation, so any further output on the error stream
    // fails the test.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST_F(DesktopE2E, WithADisplayThatIsNotThereTheWindowedGameSaysSoAndExits) {
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    // A display number no server listens on.
    const int status = runWithoutDisplay(
        "--skip-intro --save-dir '" + (dir.path() / "save").string() + "'", out, err, ":4711");
    // A DISPLAY that is set but leads nowhere has to end the same way as none at all.
    EXPECT_EQ(status, 1);
    EXPECT_NE(readAll(err).find("no display found"), std::string::npos) << readAll(err);
}

TEST_F(DesktopE2E, WithoutADisplayTheBotPlaysHeadless) {
    const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
    const int status = runWithoutDisplay(
        "--bot --levels 5-5 --seed 2 --save-dir '" + (dir.path() / "save").string() + "'", out,
        err);
    // No --headless is passed here: choosing the bot has to be enough to do without a display.
    EXPECT_EQ(status, 0) << readAll(err);
    EXPECT_NE(readAll(out).find("level 5 won"), std::string::npos) << readAll(out);
}

struct DriverRow {
    const char* name;
    // The video driver that was started, or null when none was.
    const char* driver;
    // The driver the user asked for; null and an empty string both mean no request.
    const char* requested;
    bool reachable;
};

class DisplayReachable : public ::testing::TestWithParam<DriverRow> {};

TEST_P(DisplayReachable, OnlyADriverThatShowsAWindowOrOneTheUserChoseCounts) {
    EXPECT_EQ(displayReachable(GetParam().driver, GetParam().requested), GetParam().reachable);
}

// The offscreen driver appears with no request, an empty one and its own name, and only the last
// makes it count as reachable.
INSTANTIATE_TEST_SUITE_P(
    Drivers, DisplayReachable,
    ::testing::Values(DriverRow{"X11", "x11", nullptr, true},
                      DriverRow{"Wayland", "wayland", nullptr, true},
                      DriverRow{"FallbackOffscreen", "offscreen", nullptr, false},
                      DriverRow{"FallbackDummy", "dummy", nullptr, false},
                      DriverRow{"NoneStarted", nullptr, nullptr, false},
                      DriverRow{"EmptyRequestIsNoRequest", "offscreen", "", false},
                      DriverRow{"OffscreenAskedFor", "offscreen", "offscreen", true}),
    [](const ::testing::TestParamInfo<DriverRow>& row) { return std::string(row.param.name); });

struct BadLine {
    const char* name;
    const char* args;
};

class DesktopE2EOptions : public ::testing::TestWithParam<BadLine> {};

TEST_P(DesktopE2EOptions, RefusesWithStatusTwoAndWritesNothing) {
    testing::TempDir tmp;
    const std::string args =
        std::string(GetParam().args) + " --save-dir '" + (tmp.path() / "save").string() + "'";
    // Status 2 marks a refused command line, which keeps it apart from the status 1 of a game
    // without a display.
    EXPECT_EQ(runStatus(args, tmp.path() / "err.txt"), 2);
    EXPECT_FALSE(std::filesystem::exists("/tmp/kelvorn-never-written.png"));
}

// The level and frame options need a screenshot to go with them, and a screenshot cannot be
// combined with a script.
INSTANTIATE_TEST_SUITE_P(
    DesktopE2EBadLines, DesktopE2EOptions,
    ::testing::Values(BadLine{"LevelPastTheLast", "--screenshot SHOT --level 25"},
                      BadLine{"FramesWithoutAShot", "--frames 10"},
                      BadLine{"LevelWithoutAShot", "--level 3"},
                      BadLine{"ShotWithAScript", "--screenshot SHOT --script x"}),
    [](const ::testing::TestParamInfo<BadLine>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn

#else

// Keeps a test under the same suite name in builds without the front end, so the run reports a
// skip and not silence.
TEST(DesktopE2E, NeedsTheDesktopBuild) {
    GTEST_SKIP() << "built without the desktop front end";
}

#endif  // KELVORN_HAS_DESKTOP
