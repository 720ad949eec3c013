// The window's arithmetic and rules that need no screen: where a turned and scaled texture lands,
// drawing between ticks, texture resolutions, the game's key codes, and the pause on focus loss.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "battlefield/episode.h"
#include "battlefield/game_level.h"
#include "console/console.h"
#include "desktop/focus.h"
#include "desktop/geometry.h"
#include "desktop/input.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

// --- placing a texture ---------------------------------------------------------------------------

struct Transform {
    const char* name;
    double x, y, rotation, sx, sy;
    // An optional parent turned and scaled uniformly (a uniform parent keeps the child exact).
    double parentRotation = 0, parentScale = 1;
};

// Where a point of the destination rectangle ends up once the renderer turns it about the centre
// (and mirrors it top to bottom first when asked).
Point afterCopy(const draw::SpriteQuad& q, double u, double v) {
    // (u, v) in 0..1 across the texture; the texture's top row lands at the bottom when mirrored.
    const double px = q.x + u * q.w;
    const double py = q.y + (q.flipY ? 1 - v : v) * q.h;
    const double cx = q.x + q.centreX, cy = q.y + q.centreY;
    const double r = q.angle * std::numbers::pi / 180;
    const double dx = px - cx, dy = py - cy;
    return {cx + std::cos(r) * dx - std::sin(r) * dy, cy + std::sin(r) * dx + std::cos(r) * dy};
}

class DesktopGeometryPlace : public ::testing::TestWithParam<Transform> {};

TEST_P(DesktopGeometryPlace, TextureCornersLandWhereTheTreeMapsThem) {
    const Transform& t = GetParam();
    const draw::Affine parent =
        draw::Affine{}.child(400, 300, t.parentRotation, t.parentScale, t.parentScale);
    const draw::Affine m = parent.child(t.x, t.y, t.rotation, t.sx, t.sy);
    const double bx = -20, by = -10, bw = 60, bh = 30;
    const auto quad = draw::placeRect(m, bx, by, bw, bh);
    ASSERT_TRUE(quad.has_value());
    for (const auto& [u, v] :
         {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {0.5, 0.25}}) {
        const Point want = m.apply({bx + u * bw, by + v * bh});
        const Point got = afterCopy(*quad, u, v);
        EXPECT_NEAR(got.x, want.x, 1e-6) << u << "," << v;
        EXPECT_NEAR(got.y, want.y, 1e-6) << u << "," << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    DesktopTransforms, DesktopGeometryPlace,
    ::testing::Values(Transform{"plain", 10, 20, 0, 1, 1}, Transform{"scaled", 10, 20, 0, 2, 0.5},
                      Transform{"turned", -30, 5, 30, 1, 1},
                      Transform{"turnedAndScaled", -30, 5, 135, 1.5, 1.5},
                      Transform{"mirroredX", 0, 0, 0, -1, 1},
                      Transform{"mirroredYTurned", 0, 0, 70, 1, -2},
                      Transform{"insideTurnedParent", 40, 0, 20, 1.2, 0.8, 90, 2},
                      Transform{"nonUniformTurned", 5, 5, 45, 3, 0.5}),
    [](const ::testing::TestParamInfo<Transform>& row) { return std::string(row.param.name); });

TEST(DesktopGeometry, AFlattenedClipPlacesNothing) {
    EXPECT_FALSE(draw::placeRect(draw::Affine{}.child(0, 0, 0, 0, 1), 0, 0, 10, 10));
    EXPECT_FALSE(draw::placeRect(draw::Affine{}.child(0, 0, 30, 1, 0), 0, 0, 10, 10));
}

// --- between two ticks ---------------------------------------------------------------------------

TEST(DesktopGeometry, ClipsAreDrawnBetweenTicksUnlessTheyJumped) {
    Clip walker;
    walker.prevX = 100;
    walker.prevY = 200;
    walker.x = 104;
    walker.y = 197;
    EXPECT_NEAR(draw::drawPosition(walker, 0).x, 100, 1e-9);
    EXPECT_NEAR(draw::drawPosition(walker, 0.5).x, 102, 1e-9);
    EXPECT_NEAR(draw::drawPosition(walker, 0.5).y, 198.5, 1e-9);
    EXPECT_NEAR(draw::drawPosition(walker, 1).x, 104, 1e-9);
    EXPECT_NEAR(draw::drawPosition(walker, 7).x, 104, 1e-9);  // never past where it is

    Clip jumper;  // placed anew: its previous position says nothing
    jumper.prevX = 0;
    jumper.prevY = 0;
    jumper.x = 10;
    jumper.y = 300;
    EXPECT_NEAR(draw::drawPosition(jumper, 0.25).x, 10, 1e-9);
    EXPECT_NEAR(draw::drawPosition(jumper, 0.25).y, 300, 1e-9);
}

TEST(DesktopGeometry, ResolutionFollowsTheScaleBucketAndStaysWithinTheCap) {
    EXPECT_DOUBLE_EQ(draw::resolutionFor(1, 64, 64), 1);  // shown at its size: pixel for pixel
    EXPECT_DOUBLE_EQ(draw::resolutionFor(0.3, 64, 64), 1);
    EXPECT_DOUBLE_EQ(draw::resolutionFor(1.17, 64, 64), 1);  // a hovered button keeps its picture
    EXPECT_DOUBLE_EQ(draw::resolutionFor(1.5, 64, 64), 2);   // the level banner, grown
    EXPECT_DOUBLE_EQ(draw::resolutionFor(3, 64, 64), 4);
    EXPECT_DOUBLE_EQ(draw::resolutionFor(50, 64, 64), 4);
    EXPECT_DOUBLE_EQ(draw::resolutionFor(1, 800, 600), 1);
    EXPECT_DOUBLE_EQ(draw::resolutionFor(2, 800, 600), 2);
    // The full-stage curtain at a large window scale is held to the pixel budget.
    const double res = draw::resolutionFor(4, 800, 600);
    EXPECT_LE(800 * res * 600 * res, draw::MaxTexturePixels * 1.0001);
    EXPECT_LE(5000 * draw::resolutionFor(1, 5000, 2), draw::MaxTextureSide + 1e-9);
}

TEST(DesktopGeometry, SmallClipsArePaintedFinerAndHalvedLargeOnesAtTheirSize) {
    EXPECT_EQ(draw::supersamplingFor(1, 24, 24), 2);
    EXPECT_EQ(draw::supersamplingFor(4, 220, 90), 2);
    EXPECT_EQ(draw::supersamplingFor(1, 800, 600), 1);    // the ground
    EXPECT_EQ(draw::supersamplingFor(1, 3000, 2), 1);     // twice as fine would be too wide
    EXPECT_EQ(draw::supersamplingFor(2.5, 420, 420), 1);  // or hold too many pixels
}

// --- keys --------------------------------------------------------------------------------------

struct KeyRow {
    const char* name;
    SDL_Keycode key;
    int code;
};

class DesktopKeys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(DesktopKeys, MapToTheGamesKeyCodes) {
    EXPECT_EQ(gameKeyCode(GetParam().key), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    DesktopKeyTable, DesktopKeys,
    ::testing::Values(KeyRow{"Escape", SDLK_ESCAPE, 27}, KeyRow{"P", SDLK_p, 80},
                      KeyRow{"A", SDLK_a, 65}, KeyRow{"Z", SDLK_z, 90}, KeyRow{"Zero", SDLK_0, 48},
                      KeyRow{"Nine", SDLK_9, 57}, KeyRow{"Unmapped", SDLK_VOLUMEUP, 0}),
    [](const ::testing::TestParamInfo<KeyRow>& row) { return std::string(row.param.name); });

// --- focus loss ---------------------------------------------------------------------------------

class DesktopFocus : public ::testing::Test {
protected:
    DesktopFocus() : game(config()), console(game) {}

    static GameConfig config() {
        GameConfig c;
        c.seed = 3;
        c.skipIntro = true;
        c.logToStderr = false;
        return c;
    }

    void startLevel(int level) {
        for (const std::string& line : {std::string("set maxLevel ") + std::to_string(level),
                                        std::string("set selectedLevel ") + std::to_string(level),
                                        std::string("goto game"), std::string("tick 60")}) {
            const std::string reply = console.execute(line);
            ASSERT_NE(reply.find("\"ok\":true"), std::string::npos) << line << " -> " << reply;
        }
        ASSERT_NE(shownBattle(*game.main), nullptr);
        ASSERT_TRUE(shownBattle(*game.main)->currentScen);
        game.recordingSound.take();
    }
    Episode& level() { return *shownBattle(*game.main)->currentScen; }
    bool pauseWindowShown() {
        const std::string reply = console.execute("state");
        return reply.find("\"pause\":true") != std::string::npos;
    }

    Game game;
    Console console;
};

TEST_F(DesktopFocus, LosingFocusPausesTheRunningLevelWithoutTheClick) {
    startLevel(6);
    EXPECT_TRUE(pauseOnFocusLoss(*game.main));
    EXPECT_TRUE(level().levelPaused);
    EXPECT_TRUE(pauseWindowShown());
    EXPECT_TRUE(game.recordingSound.take().empty());
    // Already paused: nothing more happens, and the window stays up.
    EXPECT_FALSE(pauseOnFocusLoss(*game.main));
    EXPECT_TRUE(level().levelPaused);
    EXPECT_TRUE(pauseWindowShown());
}

TEST_F(DesktopFocus, ATutorialIsLeftAlone) {
    startLevel(6);
    level().tutorialMode = true;
    EXPECT_FALSE(pauseOnFocusLoss(*game.main));
    EXPECT_FALSE(level().levelPaused);
    EXPECT_FALSE(pauseWindowShown());
}

TEST_F(DesktopFocus, AnEndedLevelIsLeftAlone) {
    startLevel(6);
    // Take every opponent base: the win test stops the level at the next frame.
    std::vector<std::string> opponents;
    for (const BasePtr& base : level().baseMap) {
        if (base->ownerCode != "us" && base->ownerCode != "neutral")
            opponents.push_back(base->baseName);
    }
    ASSERT_FALSE(opponents.empty());
    for (const std::string& name : opponents) console.execute("set base." + name + ".owner us");
    console.execute("tick 5");
    ASSERT_FALSE(level().updateSubscribed());
    EXPECT_FALSE(pauseOnFocusLoss(*game.main));
    EXPECT_FALSE(pauseWindowShown());
}

TEST_F(DesktopFocus, OutsideABattleNothingHappens) {
    EXPECT_EQ(shownBattle(*game.main), nullptr);
    EXPECT_FALSE(pauseOnFocusLoss(*game.main));
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
