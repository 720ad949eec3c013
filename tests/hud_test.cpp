// The HUD controller: the pause keys, the window buttons and where they lead, the hover effect of
// the buttons that have it, and the ability buttons forwarding to the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_screen.h"

namespace kelvorn {
namespace {

using testing::BattleScreen;

// The battle screen of a whole game, for the cases that need no table.
class HudScreen : public BattleScreen {};

// Looks for an exact cue anywhere in the list, for checks where other cues may play as well.
bool has(const std::vector<std::string>& cues, const std::string& cue) {
    return std::find(cues.begin(), cues.end(), cue) != cues.end();
}

// --- keys ----------------------------------------------------------------------------------------

struct KeyCase {
    const char* name;
    int code;
    // Whether the key opens and closes the pause; the rows with false must leave sound, level and
    // window untouched.
    bool toggles;
};

class HudKeys : public BattleScreen, public ::testing::WithParamInterface<KeyCase> {};

// A toggling key is pressed twice, and each press must give exactly one click cue. Reading
// sounds() empties the list, so the second comparison counts the second press alone.
TEST_P(HudKeys, OnlyEscapeAndPToggleThePauseWithTheClickCue) {
    enterLevel(5);
    sounds();
    run("key " + std::to_string(GetParam().code));
    // Both kinds of key wait the same 25 frames, so a window that opened late for a wrong key
    // would still be caught.
    game.tick(25);
    // This is the state after the first press; the last check asks battle() again because the
    // second press changes it.
    const Json windows = *battle().get("windows");
    if (!GetParam().toggles) {
        EXPECT_TRUE(sounds().empty());
        EXPECT_FALSE(scene()->levelPaused);
        EXPECT_FALSE(windows.get("pause")->asBool());
        return;
    }
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_TRUE(scene()->levelPaused);
    EXPECT_TRUE(windows.get("pause")->asBool());
    // The same key again resumes once the window has gone.
    run("key " + std::to_string(GetParam().code));
    game.tick(20);
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_FALSE(scene()->levelPaused);
    EXPECT_FALSE(battle().get("windows")->get("pause")->asBool());
}

INSTANTIATE_TEST_SUITE_P(Table, HudKeys,
                         ::testing::Values(KeyCase{"Escape", 27, true}, KeyCase{"P", 80, true},
                                           KeyCase{"C", 67, false}, KeyCase{"D", 68, false},
                                           KeyCase{"Q", 81, false}, KeyCase{"Space", 32, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& row) {
                             return std::string(row.param.name);
                         });

// Covers two ends in one run: first the level is won but its screen remains, then the screen
// itself has gone. Escape is tried in the first and P in the second.
TEST_F(HudScreen, PauseKeysRestOnceTheLevelHasEnded) {
    enterLevel(5);
    for (const BasePtr& base : scene()->baseMap) {
        if (owner::isEnemy(base->ownerCode)) run("set base." + base->baseName + ".owner us");
    }
    game.tick(25);
    ASSERT_TRUE(battle().get("windows")->get("win")->asBool());
    // Throws away the cues of the win, so that an empty list afterwards speaks for the key alone.
    sounds();
    run("key 27");
    game.tick(25);
    EXPECT_TRUE(sounds().empty()) << "the win window is up: nothing to pause";
    EXPECT_FALSE(battle().get("windows")->get("pause")->asBool());

    // Once the battle screen has gone, the HUD listens no more (the shell's own keys, M and F1,
    // listen on the stage for the whole run).
    const std::weak_ptr<Clip> oldHud = hud()->weak_from_this();
    // Leaves for the level selection and thereby removes the HUD; the sounds() call after it
    // clears this click's cue before P is pressed.
    run("click hud.winWindow.onlyWnd.slBtn");
    sounds();
    run("key 80");
    game.tick();
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(oldHud.expired());
}

// --- window buttons ------------------------------------------------------------------------------

struct ButtonCase {
    const char* name;
    const char* window;  // "pause", "win" or "lose"
    const char* button;
    // Name of the shell's screen the button leads to; "game" means a new battle screen, not the
    // old one.
    const char* screen;
    bool click;              // plays the click cue
    unsigned selectedAfter;  // from level 5
};

class HudWindowButtons : public BattleScreen, public ::testing::WithParamInterface<ButtonCase> {
protected:
    // Maps the window's key in the state to its clip under the HUD. The names don't follow one
    // pattern, and whatever is neither "pause" nor "win" becomes the lose window.
    static std::string clipOf(std::string_view window) {
        if (window == "pause") return "pauseWnd";
        return window == "win" ? "winWindow" : "loseWindow";
    }
    // Opens a window the way the game does: the pause key, or the level won or lost.
    void open(std::string_view window) {
        if (window == "pause") {
            run("key 27");
        } else {
            // A win takes the enemy bases and leaves neutral ones alone; a loss turns the player's
            // bases neutral, so no base is left to the player.
            const bool win = window == "win";
            for (const BasePtr& base : scene()->baseMap) {
                if (win && owner::isEnemy(base->ownerCode)) {
                    run("set base." + base->baseName + ".owner us");
                } else if (!win && base->ownerCode == owner::Us) {
                    run("set base." + base->baseName + ".owner neutral");
                }
            }
        }
        game.tick(25);  // the panel comes in
        ASSERT_TRUE(battle().get("windows")->get(window)->asBool()) << window;
    }
};

TEST_P(HudWindowButtons, LeadToTheirScreenWithTheLevelStopped) {
    const ButtonCase& row = GetParam();
    game.main->maxLevel = 5;
    enterLevel(5);
    open(row.window);
    std::weak_ptr<Clip> oldHost = host()->weak_from_this();
    // Held by a shared pointer so that the scene can still be asked, after the screen has changed,
    // whether it runs.
    std::shared_ptr<Episode> oldScene = host()->currentScen;
    sounds();

    // The path is put together from the row: "win" with "shopBtn" gives
    // hud.winWindow.onlyWnd.shopBtn.
    const Json reply = run("click hud." + clipOf(row.window) + ".onlyWnd." + row.button);
    // The reply names the clip that was hit, so another clip lying over the button would show up
    // here.
    EXPECT_NE(reply.get("hit")->asString().find(row.button), std::string::npos)
        << "the button itself takes the click";

    const auto cues = sounds();
    if (row.click) {
        ASSERT_FALSE(cues.empty());
        // Only the first cue is compared, as the next screen may add its own after it.
        EXPECT_EQ(cues.front(), "clickSnd");
    } else {
        EXPECT_FALSE(has(cues, "clickSnd"));
    }
    EXPECT_EQ(game.main->screenName(), row.screen);
    EXPECT_EQ(game.main->selectedLevel, row.selectedAfter);
    EXPECT_FALSE(oldScene->updateSubscribed());
    if (std::string_view(row.screen) == "game") {
        EXPECT_NE(host(), oldHost.lock().get()) << "a fresh battle screen";
        // The new level needs its first frame before its number is read from the state and it is
        // expected to be running.
        game.tick();
        EXPECT_EQ(battle().get("level")->asNumber(), row.selectedAfter);
        EXPECT_TRUE(scene()->updateSubscribed());
    } else {
        EXPECT_TRUE(battle().isNull());
    }
}

// WinNextLevel stands out twice: it is the only row without the click cue and the only one that
// moves the selection, from 5 to 6.
INSTANTIATE_TEST_SUITE_P(
    Table, HudWindowButtons,
    ::testing::Values(ButtonCase{"PauseRestart", "pause", "restartBtn", "game", true, 5},
                      ButtonCase{"PauseLevels", "pause", "slBtn", "sl", true, 5},
                      ButtonCase{"WinRestart", "win", "restartBtn", "game", true, 5},
                      ButtonCase{"WinLevels", "win", "slBtn", "sl", true, 5},
                      ButtonCase{"WinNextLevel", "win", "nextLevelBtn", "game", false, 6},
                      ButtonCase{"WinShop", "win", "shopBtn", "shop", true, 5},
                      ButtonCase{"LoseRestart", "lose", "restartBtn", "game", true, 5},
                      ButtonCase{"LoseLevels", "lose", "slBtn", "sl", true, 5},
                      ButtonCase{"LoseMainMenu", "lose", "mmBtn", "cover", true, 5}),
    [](const ::testing::TestParamInfo<ButtonCase>& row) { return std::string(row.param.name); });

// Unlike the other window buttons this one stays on the same screen: the window needs some frames
// to leave, and the level runs again after them.
TEST_F(HudScreen, ContinueButtonResumesTheLevel) {
    enterLevel(5);
    run("key 27");
    game.tick(25);
    sounds();
    run("click hud.pauseWnd.onlyWnd.continueBtn");
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"});
    game.tick(20);
    EXPECT_FALSE(scene()->levelPaused);
    EXPECT_FALSE(battle().get("windows")->get("pause")->asBool());
    EXPECT_EQ(game.main->screenName(), "game");
}

// --- hover effect --------------------------------------------------------------------------------

struct HoverCase {
    const char* name;
    const char* path;
    bool wobbles;
};

class HudHover : public BattleScreen, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(HudHover, OnlyTheMenuAndWindowButtonsWobble) {
    enterLevel(5);
    const std::string path = GetParam().path;
    // The window's buttons can only be hovered once the window is open, so these rows pause first;
    // the HUD's own buttons are tried in the running level.
    if (path.find("pauseWnd") != std::string::npos) {
        run("key 27");
        game.tick(25);
    }
    Clip* button = console.resolvePath(path);
    ASSERT_NE(button, nullptr);
    run("move " + path);
    // Keeps the largest scale seen over eight frames, because the effect swings and a single frame
    // could miss its peak. Starting from 1, a button that does not move ends at exactly 1.
    double widest = 1;
    for (int i = 0; i < 8; ++i) {
        game.tick();
        widest = std::max(widest, button->scaleX);
    }
    if (GetParam().wobbles) {
        // A tenth above normal size is the least that counts as a wobble.
        EXPECT_GT(widest, 1.1);
    } else {
        EXPECT_EQ(widest, 1);
    }
    // Leaving settles it back at 1 x 1.
    run("move 400 300");
    game.tick(20);
    // Checked for the still buttons too, which must not have been changed by the pointer coming
    // and going.
    EXPECT_DOUBLE_EQ(button->scaleX, 1);
    EXPECT_DOUBLE_EQ(button->scaleY, 1);
}

// The four ability buttons share the HUD with the menu button but have no hover effect; the pause
// window's four buttons all have it.
INSTANTIATE_TEST_SUITE_P(
    Table, HudHover,
    ::testing::Values(HoverCase{"Menu", "hud.menuBtn", true},
                      HoverCase{"Catapult", "hud.useCatapultBtn", false},
                      HoverCase{"Boom", "hud.useDemoBangBtn", false},
                      HoverCase{"Bird", "hud.useBirdBtn", false},
                      HoverCase{"Reinforcements", "hud.moreTroops", false},
                      HoverCase{"PauseContinue", "hud.pauseWnd.onlyWnd.continueBtn", true},
                      HoverCase{"PauseRestart", "hud.pauseWnd.onlyWnd.restartBtn", true},
                      HoverCase{"PauseLevels", "hud.pauseWnd.onlyWnd.slBtn", true},
                      HoverCase{"PauseMoreGames", "hud.pauseWnd.onlyWnd.morGamesBtn", true}),
    [](const ::testing::TestParamInfo<HoverCase>& row) { return std::string(row.param.name); });

// --- ability buttons -----------------------------------------------------------------------------

struct AbilityCase {
    const char* name;
    const char* button;
    const char* ability;  // its key in the state
};

class HudAbilities : public BattleScreen, public ::testing::WithParamInterface<AbilityCase> {};

TEST_P(HudAbilities, AClickArmsTheAbilityOfTheLevel) {
    enterLevel(5);
    Episode& level = *scene();
    // Charges are set straight to their maximum instead of waiting for them. All four are filled
    // in every row, so the set-up does not depend on which ability is tested.
    level.abilities[AbilityKind::Catapult].cooldown =
        level.abilities[AbilityKind::Catapult].cooldownMax;
    level.abilities[AbilityKind::Boom].cooldown = level.abilities[AbilityKind::Boom].cooldownMax;
    level.abilities[AbilityKind::Bomber].cooldown =
        level.abilities[AbilityKind::Bomber].cooldownMax;
    level.abilities[AbilityKind::Reinforcements].cooldown =
        level.abilities[AbilityKind::Reinforcements].cooldownMax;
    // Enough money for any of the four, and a round figure to compare with after the click.
    run("set money 1000");
    game.tick();
    const Json before = *battle().get("abilities")->get(GetParam().ability);
    // These three checks fix the starting point: a hidden, uncharged or already armed ability
    // would make the result after the click meaningless.
    ASSERT_TRUE(before.get("charged")->asBool());
    ASSERT_FALSE(before.get("hidden")->asBool());
    ASSERT_FALSE(before.get("armed")->asBool());

    run(std::string("click hud.") + GetParam().button);
    // Fetched again because the earlier value describes the state before the click.
    const Json after = *battle().get("abilities")->get(GetParam().ability);
    EXPECT_TRUE(after.get("armed")->asBool());
    // Tests only that money fell, so a changed price does not break the test.
    EXPECT_LT(battle().get("money")->asNumber(), 1000) << "the price is paid";
}

// Button and ability names differ: useDemoBangBtn arms "boom" and useBirdBtn arms "bomber", so the
// pairs have to be spelled out.
INSTANTIATE_TEST_SUITE_P(
    Table, HudAbilities,
    ::testing::Values(AbilityCase{"Catapult", "useCatapultBtn", "catapult"},
                      AbilityCase{"Boom", "useDemoBangBtn", "boom"},
                      AbilityCase{"Bird", "useBirdBtn", "bomber"},
                      AbilityCase{"Reinforcements", "moreTroops", "reinforcements"}),
    [](const ::testing::TestParamInfo<AbilityCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn
