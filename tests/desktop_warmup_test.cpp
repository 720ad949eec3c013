// The art is painted before it is needed: once the start-up work is done and a level's screen
// has been warmed as the window warms it, playing the level (the automated player's drags and
// abilities, every frame drawn) paints nothing with cairo but texts that changed.
#ifdef KELVORN_HAS_DESKTOP

#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>

#include "bot/bot.h"
#include "console/console.h"
#include "desktop/mixer.h"
#include "desktop/screenshot.h"
#include "desktop/startup_work.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

struct WarmRow {
    const char* name;
    unsigned level;  // 0-based, as the console's selectedLevel
};

// One renderer for all the levels, warmed once by the start-up work, as the window's is.
class DesktopWarmUp : public ::testing::TestWithParam<WarmRow> {
protected:
    static void SetUpTestSuite() {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        GameConfig config;
        config.logToStderr = false;
        starter_ = new Game(config);
        camera_ = new OffscreenCamera(*starter_->runtime.stage);
        camera_->frame();  // starts the offscreen renderer
        MixerSound mixer(false);
        StartupWork work(mixer, *camera_->renderer(), *starter_->main);
        while (!work.step(1.0)) {
        }
    }
    static void TearDownTestSuite() {
        delete camera_;
        delete starter_;
        camera_ = nullptr;
        starter_ = nullptr;
    }
    static Renderer& renderer() { return *camera_->renderer(); }

private:
    static Game* starter_;
    static OffscreenCamera* camera_;
};

Game* DesktopWarmUp::starter_ = nullptr;
OffscreenCamera* DesktopWarmUp::camera_ = nullptr;

TEST_P(DesktopWarmUp, PlayingALevelPaintsOnlyTextsThatChange) {
    GameConfig config;
    config.logToStderr = false;
    config.seed = 4;
    Game game(config);
    Console console(game);
    console.execute("set maxLevel " + std::to_string(GetParam().level + 1));

    BotOptions options;
    options.firstLevel = options.lastLevel = GetParam().level;
    options.maxAttempts = 1;
    Bot bot(console, options);
    ScreenWarmUp warmUp;
    bool inLevel = false, ended = false;
    bot.onReport([&ended](const BotLevelReport&) { ended = true; });
    std::map<std::string, int> painted;  // art (frame) painted during play
    int playFrames = 0;
    constexpr int MaxPlayFrames = 1800;
    for (int round = 0; round < 20000 && !ended && playFrames < MaxPlayFrames; ++round) {
        const int wait = bot.finished() ? 1 : bot.step();
        for (int t = 0; t < wait && !ended && playFrames < MaxPlayFrames; ++t) {
            console.execute("tick");
            const bool entered = warmUp.update(*game.main, *game.runtime.stage, renderer());
            const bool battle = game.main->screenName() == "game";
            if (entered && battle) {
                renderer().draw(*game.runtime.stage, 1);  // the level's first frame
                inLevel = true;
                renderer().onPaint([&painted](const Clip& clip, int frame) {
                    if (!clip.text) ++painted[clip.art + " (" + std::to_string(frame) + ")"];
                });
                continue;
            }
            if (!inLevel) continue;
            if (!battle) {
                ended = true;
                break;
            }
            renderer().draw(*game.runtime.stage, 1);
            ++playFrames;
        }
    }
    renderer().onPaint(nullptr);
    ASSERT_TRUE(inLevel) << "the level never started";
    EXPECT_GT(playFrames, 300) << "too short a play to show anything";
    std::string list;
    for (const auto& [art, count] : painted) list += "\n  " + art + " x" + std::to_string(count);
    EXPECT_TRUE(painted.empty()) << "painted during play:" << list;
}

INSTANTIATE_TEST_SUITE_P(Levels, DesktopWarmUp,
                         ::testing::Values(WarmRow{"FirstTutorial", 0}, WarmRow{"Mines", 5},
                                           WarmRow{"Lake", 10}, WarmRow{"Abilities", 16},
                                           WarmRow{"LastLevel", 23}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn

#endif  // KELVORN_HAS_DESKTOP
