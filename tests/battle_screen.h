// A whole game driven as a player drives it: the shell with its screens, the console on top, and
// helpers to enter a level, read the `state` reply and reach the host, the scene and the HUD.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "abilities/interf.h"
#include "battlefield/game_level.h"
#include "battlefield/level_scene.h"
#include "console/console.h"
#include "console/json.h"
#include "shell/game.h"

namespace kelvorn::testing {

inline GameConfig battleConfig(std::uint64_t seed = 11) {
    GameConfig config;
    config.seed = seed;
    config.skipIntro = true;
    config.logToStderr = false;
    return config;
}

class BattleScreen : public ::testing::Test {
protected:
    Game game{battleConfig()};
    Console console{game};

    // Runs a console line; the reply must say ok.
    Json run(std::string_view line) {
        const std::string text = console.execute(line);
        auto reply = Json::parse(text);
        EXPECT_TRUE(reply && reply->isObject()) << line << " -> " << text;
        if (!reply || !reply->isObject()) return Json::object();
        const Json* ok = reply->get("ok");
        EXPECT_TRUE(ok && ok->isBool() && ok->asBool()) << line << " -> " << text;
        return *reply;
    }
    // Runs a console line that must be refused.
    void refused(std::string_view line) {
        const auto reply = Json::parse(console.execute(line));
        ASSERT_TRUE(reply && reply->get("ok")) << line;
        EXPECT_FALSE(reply->get("ok")->asBool()) << line;
    }

    // The `game` part of the snapshot (null outside the battle).
    Json battle() { return *run("state").get("game"); }

    // The battle screen while the shell shows it, its level and its HUD (null elsewhere).
    GameLevel* host() const { return shownBattle(*game.main); }
    Episode* scene() const { return host() != nullptr ? host()->currentScen.get() : nullptr; }
    MainInterface* hud() const { return host() != nullptr ? host()->hud() : nullptr; }

    // Enters the battle screen for a level and lets its first frame build and start it.
    void enterLevel(unsigned index) {
        game.main->selectedLevel = index;
        game.main->gotoScreen("game");
        game.tick();
        ASSERT_NE(scene(), nullptr);
        ASSERT_TRUE(scene()->updateSubscribed()) << "level " << index << " did not start";
    }

    // Advances frames until `done` holds, at most `cap` frames; true when it came.
    template <class Pred>
    bool tickUntil(Pred done, int cap) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            game.tick();
        }
        return done();
    }

    std::vector<std::string> sounds() { return game.recordingSound.take(); }
    std::vector<std::string> pages() { return game.tracker.take(); }
};

}  // namespace kelvorn::testing
