// The window's start-up work: the cues are made and the battle's art painted a slice at a time,
// and the shell's load progress climbs from 0 to done as it goes.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/mixer.h"
#include "desktop/screenshot.h"
#include "desktop/startup_work.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

TEST(DesktopStartup, MakesTheCuesAndPaintsTheArtReportingProgress) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    GameConfig config;
    config.logToStderr = false;
    Game game(config);
    OffscreenCamera camera(*game.runtime.stage);
    camera.frame();  // starts the offscreen renderer
    ASSERT_NE(camera.renderer(), nullptr);
    const auto paintedBefore = camera.renderer()->stats().rasterised;

    MixerSound mixer(false);
    ASSERT_TRUE(mixer.isOpen());
    EXPECT_EQ(mixer.loadedCues(), 0u);
    StartupWork work(mixer, *camera.renderer(), *game.main);
    EXPECT_FALSE(game.main->loadFinished());
    EXPECT_DOUBLE_EQ(game.main->loadFraction(), 0);

    double last = 0;
    int slices = 0;
    while (!work.step(0.0)) {  // one item per slice
        const double now = game.main->loadFraction();
        EXPECT_GT(now, last);
        last = now;
        ASSERT_LT(++slices, 10000);
    }
    EXPECT_TRUE(game.main->loadFinished());
    EXPECT_EQ(static_cast<std::size_t>(slices) + 1, work.total());
    EXPECT_EQ(mixer.loadedCues(), MixerSound::cueCount());
    EXPECT_GT(camera.renderer()->stats().rasterised, paintedBefore + 100);
}

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
