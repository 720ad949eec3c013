// Sending from several bases, played through the console on level 7 (index 6) as a player
// drags: switched off, a drag over other own bases is a single drag; switched on, each own base
// the drag passes over lights up and sends as a single drag from it would on release. Also the
// keys of the battle: R asks before the level restarts.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

// Level 7's start: base1 (ours, 12) and base2 (ours, a mine with 5) on the left; base1's routes
// lead to base2, base4 and base3, base2's to base3, base1 and base4; base5's to base4, base3 and
// base6.
class Battle : public ::testing::Test {
protected:
    Battle() {
        GameConfig config;
        config.skipIntro = true;
        config.logToStderr = false;
        game = std::make_unique<Game>(config);
        console = std::make_unique<Console>(*game);
        run("set maxLevel 24");
        run("set selectedLevel 6");
        run("goto game");
        run("tick 40");  // the banner has gone and the level is in play
    }

    Json run(const std::string& line) {
        const std::string text = console->execute(line);
        auto reply = Json::parse(text);
        EXPECT_TRUE(reply && reply->get("ok")->asBool()) << line << " -> " << text;
        return reply ? *reply : Json::object();
    }
    const Json& gameState() {
        state_ = run("state");
        return *state_.get("game");
    }
    std::map<std::string, double> warriors() {
        std::map<std::string, double> out;
        for (const Json& b : gameState().get("bases")->asArray()) {
            out[b.get("name")->asString()] = b.get("warriors")->asNumber();
        }
        return out;
    }
    double unitsOfUs() { return gameState().get("units")->get("us")->asNumber(); }

    std::unique_ptr<Game> game;
    std::unique_ptr<Console> console;
    Json state_;
};

struct SweepCase {
    const char* name;
    bool multiSend;
    std::vector<std::string> setup;  // console commands before the drag
    std::string drag;
    std::map<std::string, double> sent;  // warriors each base sends (others send none)
};

class SeveralBaseSending : public Battle, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(SeveralBaseSending, EachAddedBaseSendsAsASingleDragFromItWould) {
    const SweepCase& row = GetParam();
    run(std::string("setting multiSend ") + (row.multiSend ? "on" : "off"));
    for (const std::string& line : row.setup) run(line);
    const std::map<std::string, double> before = warriors();
    run(row.drag);
    const std::map<std::string, double> after = warriors();
    double total = 0;
    for (const auto& [name, count] : before) {
        const auto it = row.sent.find(name);
        const double expected = it == row.sent.end() ? 0 : it->second;
        total += expected;
        // The drag lasts a frame per point, so the bases grow a little meanwhile.
        EXPECT_NEAR(count - after.at(name), expected, 0.2) << name;
    }
    EXPECT_EQ(unitsOfUs(), total) << "one unit for every warrior sent";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SeveralBaseSending,
    ::testing::Values(
        // base2 holds 5: half of all but one, rounded up, is 2; base1 holds 12: 6.
        SweepCase{"OffADragOverOwnBasesIsASingleDrag",
                  false,
                  {},
                  "drag base2 base1 base3",
                  {{"base2", 2}}},
        SweepCase{"OnTheBasePassedOverSendsToo",
                  true,
                  {},
                  "drag base2 base1 base3",
                  {{"base2", 2}, {"base1", 6}}},
        SweepCase{"OnTwoPointsAreASingleDrag", true, {}, "drag base2 base3", {{"base2", 2}}},
        SweepCase{
            "OnOtherOwnersBasesAreNotAdded", true, {}, "drag base1 base3 base4", {{"base1", 6}}},
        // base1 has no route to base6 and sends nothing; base5 has one and sends.
        SweepCase{"OnEachFindsItsOwnTarget",
                  true,
                  {"set base.base5.owner us", "set base.base5.warriors 9"},
                  "drag base1 base5 base6",
                  {{"base5", 4}}},
        SweepCase{"OffTheSameDragSendsNothing",
                  false,
                  {"set base.base5.owner us", "set base.base5.warriors 9"},
                  "drag base1 base5 base6",
                  {}},
        // Released over the base it passed: the pressed base reinforces it, which does not send
        // to itself.
        SweepCase{"OnReleasedOverAnAddedBase", true, {}, "drag base2 base1", {{"base2", 2}}},
        SweepCase{"OnABaseOfOneWarriorIsNotAdded",
                  true,
                  {"set base.base1.warriors 1"},
                  "drag base2 base1 base3",
                  {{"base2", 2}}}),
    [](const ::testing::TestParamInfo<SweepCase>& row) { return std::string(row.param.name); });

TEST_F(Battle, ABasePassedOverLightsUpUntilTheRelease) {
    run("setting multiSend on");
    Clip& look = *console->resolvePath("base1.base");
    run("press base2");
    run("move base1");
    run("tick 10");
    EXPECT_EQ(look.glow.color, 0xFFD21Eu);
    EXPECT_GT(look.glow.alpha, 0.5);
    run("move base3");
    run("tick 10");
    EXPECT_EQ(look.glow.color, 0xFFD21Eu) << "it stays lit when the pointer moves on";
    run("release base3");
    run("tick 10");
    EXPECT_LT(look.glow.alpha, 0.1) << "the release clears it";
    // Off, passing over it does not light it.
    run("setting multiSend off");
    run("press base2");
    run("move base1");
    run("tick 10");
    EXPECT_NE(look.glow.color, 0xFFD21Eu);
    run("release base1");
}

// --- R restarts, after asking ---------------------------------------------------------------

TEST_F(Battle, RPausesTheLevelAndAsksBeforeItRestarts) {
    run("pages");
    run("key 82");
    const Json& g = gameState();
    EXPECT_TRUE(g.get("paused")->asBool());
    EXPECT_TRUE(console->resolvePath("hud.pauseWnd")->visible);
    EXPECT_TRUE(console->resolvePath("hud.pauseWnd.restartAsk")->visible);
    // "Keep playing": the question goes, the level stays paused behind the pause window.
    run("click hud.pauseWnd.restartAsk.noBtn");
    EXPECT_FALSE(console->resolvePath("hud.pauseWnd.restartAsk")->visible);
    EXPECT_TRUE(gameState().get("paused")->asBool());
    EXPECT_TRUE(run("pages").get("pages")->asArray().empty()) << "nothing restarted";
    // Asked again while paused, "Restart" starts the level anew.
    run("key 82");
    run("click hud.pauseWnd.restartAsk.yesBtn");
    run("tick 2");
    const Json pages = run("pages");
    ASSERT_EQ(pages.get("pages")->asArray().size(), 1u);
    EXPECT_EQ(pages.get("pages")->asArray()[0].asString(), "/level\u21166");
    EXPECT_FALSE(gameState().get("paused")->asBool());
}

TEST_F(Battle, EscapeTakesTheQuestionAwayWithThePause) {
    run("key 82");
    run("key 27");
    run("tick 30");  // the pause window slides away
    EXPECT_FALSE(gameState().get("paused")->asBool());
    run("key 27");  // paused again: no question left over
    EXPECT_FALSE(console->resolvePath("hud.pauseWnd.restartAsk")->visible);
}

TEST_F(Battle, RDoesNothingOnceTheLevelHasEnded) {
    for (const char* b : {"base3", "base4", "base5", "base6", "base7", "base8", "base9"}) {
        run(std::string("set base.") + b + ".owner us");
    }
    run("tick 5");
    ASSERT_TRUE(gameState().get("windows")->get("win")->asBool());
    run("key 82");
    EXPECT_FALSE(console->resolvePath("hud.pauseWnd.restartAsk")->visible);
}

TEST_F(Battle, F1PausesTheLevelBehindTheShortcuts) {
    run("key 112");
    EXPECT_TRUE(gameState().get("paused")->asBool());
    EXPECT_TRUE(console->resolvePath("hud.keysWnd")->visible);
    run("key 27");  // taken by the shortcuts: the level stays paused
    EXPECT_TRUE(gameState().get("paused")->asBool());
    EXPECT_FALSE(Json::parse(console->execute("tree hud.keysWnd"))->get("ok")->asBool());
}

TEST_F(Battle, ThePausePanelOpensTheSettings) {
    run("key 27");
    run("click hud.pauseWnd.onlyWnd.settingsBtn");
    ASSERT_TRUE(console->resolvePath("hud.settingsWnd")->visible);
    run("click hud.settingsWnd.multiSendToggle");
    EXPECT_TRUE(game->main->settings().multiSend());
    run("click hud.settingsWnd.closeBtn");
    EXPECT_FALSE(console->resolvePath("hud.settingsWnd")->visible);
    EXPECT_TRUE(gameState().get("paused")->asBool()) << "back at the pause window";
}

}  // namespace
}  // namespace kelvorn
