// The screens around the battle, driven as a player drives them through the console: the start
// from the preloader through the splash to the cover, the credits and the erase question of the
// cover, the level select's looks and buttons, the final screen, and the mute button on every
// screen with its setting kept between runs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "art/library.h"
#include "console/console.h"
#include "console/json.h"
#include "shell/game.h"
#include "shell/level_select.h"
#include "shell/main_class.h"
#include "shell/preloader.h"
#include "temp_dir.h"
#include "widgets/link_buttons.h"

namespace kelvorn {
namespace {

// With the intro skipped the game starts on the cover; without it, on the preloader.
GameConfig quiet(bool skipIntro = true) {
    GameConfig config;
    config.skipIntro = skipIntro;
    config.logToStderr = false;
    return config;
}

// A game and its console, and what the player sees and hears.
class Shell {
public:
    explicit Shell(GameConfig config) : game(std::move(config)), console(game) {}

    // For commands that must succeed. A failure is recorded with the command and the raw reply,
    // and the test goes on with whatever reply there is.
    Json run(const std::string& line) {
        const std::string text = console.execute(line);
        auto reply = Json::parse(text);
        EXPECT_TRUE(reply && reply->get("ok") && reply->get("ok")->asBool())
            << line << " -> " << text;
        return reply ? *reply : Json::object();
    }
    // The path must resolve, as the result is not checked. Fetch a part again after changing
    // screens, because the new screen brings its own clips.
    Clip& part(const std::string& path) {
        Clip* c = console.resolvePath(path);
        return *c;
    }
    // Asks through execute() and not run(), since "not there" is a valid answer here and no
    // failure.
    bool has(const std::string& path) {
        return Json::parse(console.execute("tree " + path))->get("ok")->asBool();
    }
    std::string screen() const { return game.main->screenName(); }
    // Taking empties the recording, so each call gives the cues since the last one. Tests also
    // call it just to throw away what came before the step they examine.
    std::vector<std::string> sounds() { return game.recordingSound.take(); }
    // Takes the whole log and keeps only the link lines, so other messages logged up to then are
    // gone afterwards.
    std::vector<std::string> links() {
        std::vector<std::string> out;
        for (const std::string& line : game.log.take()) {
            if (line.starts_with("link: ")) out.push_back(line);
        }
        return out;
    }
    // Ticks until `done` holds, at most `cap` frames; the frames it took, or -1.
    template <class Pred>
    int tickUntil(Pred done, int cap) {
        for (int i = 0; i <= cap; ++i) {
            // Checked before the tick, so a condition that already holds gives 0 and moves no
            // time. That makes the result the exact number of ticks that were needed.
            if (done()) return i;
            game.tick();
        }
        return -1;
    }

    // Declared before the console, which is built from it: members are made in this order and
    // destroyed in reverse.
    Game game;
    Console console;
};

class ShellTest : public ::testing::Test {
protected:
    // gtest makes a new fixture for every test, so each one starts with its own game on the cover
    // and no progress from another test.
    Shell s{quiet()};
};
class CoverMenu : public ShellTest {};
class LevelSelectScreen : public ShellTest {};
class FinalScreenShown : public ShellTest {};

// Builds the log line expected for a page, with the window name before the address. The address
// comes from linkAddress(), so the tests check which page opens without repeating where it is.
std::string link(LinkPage page, const char* window = "_blank") {
    return "link: " + std::string(window) + " " + std::string(linkAddress(page));
}

// --- preloader, splash, cover ------------------------------------------------------------------

TEST(PreloaderStartUp, TheGameStartsAtThePreloaderThenSplashThenCover) {
    Shell s(quiet(false));
    ASSERT_EQ(s.screen(), "preloader");
    // Nothing to load here: the ant walks its trail in about a second and the play button shows.
    Clip& play = s.part("playButton");
    EXPECT_FALSE(play.visible);
    const int frames = s.tickUntil([&] { return play.visible; }, 60);
    ASSERT_GT(frames, 20);
    ASSERT_LT(frames, 40);
    EXPECT_EQ(s.part("screen").currentFrame(), Preloader::PlayFrame);
    EXPECT_FALSE(s.part("loading").visible);
    EXPECT_EQ(s.part("loading").currentFrame(), 100);
    // Thirty more ticks without a click: only the player may leave the preloader, so the screen
    // must not move on by itself.
    s.game.tick(30);
    EXPECT_EQ(s.screen(), "preloader") << "the preloader waits for the player";

    s.run("click playButton");
    ASSERT_EQ(s.screen(), "splash");
    // The splash plays its hundred frames once, then the cover comes.
    const int splash = s.tickUntil([&] { return s.screen() != "splash"; }, 200);
    EXPECT_EQ(splash, 100);
    EXPECT_EQ(s.screen(), "cover");
    EXPECT_TRUE(s.has("playBtn"));
}

TEST(PreloaderStartUp, TheBarAndTheAntFollowTheReportedWork) {
    Shell s(quiet(false));
    MainClass& shell = *s.game.main;
    // Reported before the first tick, because otherwise the preloader would walk its trail as if
    // there were nothing to load, as in the test above.
    shell.setLoadProgress(0, 4);  // before the first tick, as the window reports it
    Clip& preloader = s.part("screen");
    Clip& bar = s.part("loading");
    // Sixty ticks are more than the whole trail takes when nothing holds it back, so an ant still
    // on frame 1 is waiting for work to be reported.
    s.game.tick(60);
    EXPECT_EQ(bar.currentFrame(), 1) << "at least frame 1";
    EXPECT_EQ(preloader.currentFrame(), 1);
    shell.setLoadProgress(1, 4);
    // The bar jumps as soon as a report comes, without a tick: 1 of 4 is frame 25 of 100.
    EXPECT_EQ(bar.currentFrame(), 25);
    s.game.tick(60);
    EXPECT_EQ(preloader.currentFrame(), 49) << "a quarter of the way to frame 193";
    EXPECT_FALSE(s.part("playButton").visible);
    shell.setLoadProgress(4, 4);
    // Only the bar is at its end here. The ant still has to walk on from frame 49, and the play
    // button waits for it, which is why ticks are needed below.
    EXPECT_EQ(bar.currentFrame(), 100);
    const int frames = s.tickUntil([&] { return s.part("playButton").visible; }, 60);
    EXPECT_GT(frames, 0);
    EXPECT_LT(frames, 30);
    // Later reports no longer reach the bar: the preloader stopped listening.
    shell.setLoadProgress(1, 4);
    EXPECT_EQ(bar.currentFrame(), 100);
}

TEST(PreloaderStartUp, TheScreenAndTheSplashAreLinksAndPlayTheirPartOnly) {
    Shell s(quiet(false));
    s.game.tick(2);
    s.run("click 120 80");  // the hidden link over the screen
    // Reading the links also clears them, so the check after the second click sees that click's
    // link alone.
    EXPECT_EQ(s.links(), std::vector<std::string>{link(LinkPage::PublisherHome)});
    EXPECT_EQ(s.screen(), "preloader");
    s.tickUntil([&] { return s.part("playButton").visible; }, 60);
    s.run("click playButton");
    s.game.tick(10);
    s.run("click 400 300");
    EXPECT_EQ(s.links(), std::vector<std::string>{link(LinkPage::DeveloperHome)});
    EXPECT_EQ(s.screen(), "splash");
    // Nothing took the cues earlier, so this covers the whole run, the click on the play button
    // included.
    EXPECT_TRUE(s.sounds().empty());
}

TEST_F(CoverMenu, CreditsCloseOnTheCurtainAndNotOnTheLogo) {
    // Fetched once and used throughout: the credits are hidden and shown again as the same clips,
    // not rebuilt.
    Clip& cred = s.part("cred");
    Clip& wind = s.part("cred.wind");
    Clip& curtain = s.part("cred.curtain");
    EXPECT_FALSE(cred.visible);
    s.sounds();
    s.run("click cred_btn");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_TRUE(cred.visible);
    EXPECT_EQ(curtain.alpha, 0);
    // Sixteen ticks bring the window from -300 to its resting place at 300 and the curtain from
    // clear to half opaque.
    s.game.tick(16);
    EXPECT_DOUBLE_EQ(wind.y, 300);
    EXPECT_DOUBLE_EQ(curtain.alpha, 0.5);

    s.run("click cred.wind.actLogo");
    EXPECT_EQ(s.links(), std::vector<std::string>{link(LinkPage::DeveloperHome)});
    // Closing takes sixteen ticks as well, so a close started by the logo would be finished by
    // now. The unchanged position shows that none began.
    s.game.tick(16);
    EXPECT_TRUE(cred.visible);
    EXPECT_DOUBLE_EQ(wind.y, 300);

    s.run("click cred.curtain");
    // Half of the closing time. Hiding the credits at the click would cut the movement short, so
    // they must still be visible here.
    s.game.tick(8);
    EXPECT_TRUE(cred.visible) << "hidden only when the window is gone";
    s.game.tick(8);
    EXPECT_FALSE(cred.visible);
    EXPECT_DOUBLE_EQ(wind.y, -300);
    EXPECT_DOUBLE_EQ(curtain.alpha, 0);
    EXPECT_TRUE(s.sounds().empty()) << "closing plays no cue";
}

TEST_F(CoverMenu, EraseAsksFirstAndThenErases) {
    MainClass& shell = *s.game.main;
    shell.maxLevel = 9;
    shell.currentExp = 140;
    // Saves first so that the store holds something to erase; setting the fields alone changes
    // only the running game.
    shell.saveGame();
    MemoryStore& store = *s.game.memoryStores()->get(MainClass::StoreName);
    s.sounds();

    s.run("click deleteBtn");
    EXPECT_TRUE(s.part("confirm").visible);
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_EQ(store.committed().size(), 22u) << "nothing erased before the answer";
    // The console accepts the click, but the open question keeps it from the button beneath, so
    // the screen stays the same.
    s.run("click playBtn");
    EXPECT_EQ(s.screen(), "cover") << "the question takes every click but its answers";
    s.run("click confirm.noBtn");
    EXPECT_FALSE(s.part("confirm").visible);
    // Declining must leave both copies of the progress alone, the fields in the running game and
    // the entries in the store.
    EXPECT_EQ(shell.maxLevel, 9u);
    EXPECT_EQ(store.committed().size(), 22u);

    s.run("click deleteBtn");
    s.sounds();
    s.run("click confirm.yesBtn");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_FALSE(s.part("confirm").visible);
    // Erasing empties the store and resets the running game too. If the fields kept their values,
    // the next save would bring the old progress back.
    EXPECT_TRUE(store.committed().empty());
    EXPECT_EQ(shell.maxLevel, 0u);
    EXPECT_EQ(shell.currentExp, 0);
}

TEST_F(CoverMenu, OpenAllLevelsOpensTheLevelSelect) {
    s.sounds();
    s.run("click openLevelsBtn");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"clickSnd"});
    // maxLevel is the number of levels won, so 24 shows levels 1 to 24 as won and leaves level 25
    // open to play.
    EXPECT_EQ(s.game.main->maxLevel, 24u);
    s.run("click playBtn");
    EXPECT_EQ(s.part("lvl25").currentFrame(), LevelSelect::Open);
    EXPECT_EQ(s.part("lvl24").currentFrame(), LevelSelect::Won);
}

TEST_F(CoverMenu, LinksOpenTheirPages) {
    s.run("click mg_btn");
    s.run("click morvane");
    EXPECT_EQ(s.links(), (std::vector<std::string>{link(LinkPage::PublisherHome),
                                                   link(LinkPage::PublisherHome)}));
    EXPECT_EQ(s.screen(), "cover");
    EXPECT_TRUE(s.sounds().empty());
}

TEST_F(CoverMenu, ALinkButtonAnswersOnlyInsideTheShell) {
    // The art makes a link button before any screen holds it; the shell showing it opens the page.
    auto loose = art::create("button_moregames_pause");
    loose->x = 40;
    loose->y = 40;
    // On the stage but outside the shell's screen, so the button's click has nobody above it to
    // open the page.
    s.game.runtime.stage->addChild(loose);
    const auto click = [&loose] {
        Event e;
        e.type = ev::Click;
        // Sent straight to the clip instead of through the console, so the result depends on where
        // the button hangs and not on what lies under the pointer.
        loose->dispatch(e);
    };
    click();
    EXPECT_TRUE(s.links().empty());
    loose->removeFromParent();
    // The same clip, now below the current screen. The local pointer keeps it alive between
    // leaving the stage and being added here.
    s.game.main->screen()->addChild(loose);
    click();
    EXPECT_EQ(s.links(), std::vector<std::string>{link(LinkPage::PublisherHome)});
}

// --- navigation between the menus --------------------------------------------------------------

struct NavCase {
    std::string name;
    std::string from;
    unsigned maxLevel;
    std::string control;
    std::string to;
    std::vector<std::string> cues;  // the cues of the click (entering the shop adds its own)
};

class CoverAndMenusNavigation : public ShellTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(CoverAndMenusNavigation, EachButtonLeadsOnWithItsCue) {
    const NavCase& row = GetParam();
    // Set before the goto so that the screen is entered with this progress.
    s.game.main->maxLevel = row.maxLevel;
    s.game.main->selectedLevel = 0;
    s.run("goto " + row.from);
    s.game.tick();
    // Drops the cues of entering the starting screen, so that only those of the click are
    // compared.
    s.sounds();
    s.run("click " + row.control);
    EXPECT_EQ(s.screen(), row.to);
    EXPECT_EQ(s.sounds(), row.cues);
    // Levels are numbered from 0 here, so 24 is the last. With all 25 won, the next-level button
    // must not push the selection past it.
    EXPECT_LE(s.game.main->selectedLevel, 24u);
}

// The shop row expects two cues because the click is followed by the one for entering the shop.
// The way back has only one, since that entry cue was dropped before the click.
INSTANTIATE_TEST_SUITE_P(
    Table, CoverAndMenusNavigation,
    ::testing::Values(
        NavCase{"CoverPlay", "cover", 0, "playBtn", "sl", {"clickSnd"}},
        NavCase{"LevelSelectMenu", "sl", 0, "mmBtn", "cover", {"clickSnd"}},
        NavCase{"LevelSelectShop", "sl", 0, "shopBtn", "shop", {"clickSnd", "clickSnd"}},
        NavCase{"ShopBack", "shop", 0, "slBtn", "sl", {"clickSnd"}},
        NavCase{"AllWonNextLevelIsTheFinale", "sl", 25, "nlBtn", "final", {"clickSnd"}},
        NavCase{"FinalMenu", "final", 25, "mmBtn", "cover", {"clickSnd"}},
        NavCase{"FinalLevels", "final", 25, "slBtn", "sl", {"clickSnd"}}),
    [](const ::testing::TestParamInfo<NavCase>& row) { return row.param.name; });

// --- level select ----------------------------------------------------------------------------

struct LooksCase {
    std::string name;
    unsigned maxLevel;
    int won;   // buttons 1..won show won
    int open;  // the button that shows open (1..25), or 0
};

class LevelSelectLooks : public ShellTest, public ::testing::WithParamInterface<LooksCase> {};

TEST_P(LevelSelectLooks, TheButtonsShowWhatIsWonOpenAndLocked) {
    const LooksCase& row = GetParam();
    s.game.main->maxLevel = row.maxLevel;
    s.run("goto sl");
    for (int b = 1; b <= 25; ++b) {
        // With three won, buttons 1 to 3 show won, 4 shows open and 5 to 25 show locked. An open
        // value of 0 matches no button, which is how the row with everything won says that none is
        // open.
        const int expected = b <= row.won    ? LevelSelect::Won
                             : b == row.open ? LevelSelect::Open
                                             : LevelSelect::Locked;
        Clip& button = s.part("lvl" + std::to_string(b));
        EXPECT_EQ(button.currentFrame(), expected) << "lvl" << b;
        EXPECT_EQ(button.find("anim")->currentFrame(), 1) << "lvl" << b;
        EXPECT_EQ(button.find("label")->text, std::to_string(b));
    }
    EXPECT_EQ(s.part("nlBtn.label").text, row.maxLevel >= 25 ? "Finale" : "Next level");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelectLooks,
    ::testing::Values(LooksCase{"NewGame", 0, 0, 1}, LooksCase{"ThreeWon", 3, 3, 4},
                      LooksCase{"AllButTheLast", 24, 24, 25}, LooksCase{"AllWon", 25, 25, 0}),
    [](const ::testing::TestParamInfo<LooksCase>& row) { return row.param.name; });

TEST_F(LevelSelectScreen, ALockedButtonDoesNothing) {
    s.game.main->maxLevel = 3;
    s.game.main->selectedLevel = 1;
    s.run("goto sl");
    s.sounds();
    // With three levels won, level 4 is the open one and 6 is locked. The pointer is moved there
    // first, as a locked button must not start its animation either.
    s.run("move lvl6");
    s.game.tick(5);
    EXPECT_FALSE(s.part("lvl6.anim").isPlaying());
    s.run("click lvl6");
    EXPECT_TRUE(s.sounds().empty());
    EXPECT_EQ(s.screen(), "sl");
    EXPECT_EQ(s.game.main->selectedLevel, 1u);
}

TEST_F(LevelSelectScreen, AnOpenButtonStartsItsLevel) {
    s.game.main->maxLevel = 3;
    s.run("goto sl");
    s.sounds();
    s.run("click lvl2");
    EXPECT_EQ(s.sounds(), std::vector<std::string>{"clickSnd"});
    EXPECT_EQ(s.screen(), "game");
    // The buttons are labelled from 1 and selectedLevel counts from 0, so lvl2 gives 1.
    EXPECT_EQ(s.game.main->selectedLevel, 1u);
}

TEST_F(LevelSelectScreen, NextLevelStartsTheFrontierWhicheverWasPlayedLast) {
    s.game.main->maxLevel = 6;
    // A level already won and played last, chosen so that starting from it would give a wrong
    // answer. The frontier is index 6, the seventh level.
    s.game.main->selectedLevel = 2;
    s.run("goto sl");
    s.run("click nlBtn");
    EXPECT_EQ(s.screen(), "game");
    EXPECT_EQ(s.game.main->selectedLevel, 6u);
}

TEST_F(LevelSelectScreen, TheAntDancesWhileThePointerIsOverAnOpenButton) {
    s.game.main->maxLevel = 2;
    s.run("goto sl");
    Clip& anim = s.part("lvl2.anim");
    s.run("move lvl2");
    s.game.tick(5);
    // Kept as the expected value for later, so the test needs to know only that the animation
    // moved, not how far.
    const int danced = anim.currentFrame();
    EXPECT_GT(danced, 1);
    s.run("move 400 590");
    s.game.tick(5);
    EXPECT_EQ(anim.currentFrame(), danced) << "it stops where it is";
}

TEST_F(FinalScreenShown, ShowsTheTotalAndLinksToTheDownload) {
    MainClass& shell = *s.game.main;
    shell.maxLevel = 25;
    // The fraction tells cutting off from rounding: the text must say 321, where rounding would
    // give 322.
    shell.currentExp = 321.75;
    shell.upgrade3 = 4;
    shell.upgrade9 = 2;
    s.run("goto final");
    EXPECT_EQ(s.part("expText").text, "Experience left to spend: 321");
    // Upgrades start at level 1, and that first level is not counted as bought: 4 and 2 make 3 + 1
    // = 4, not 6.
    EXPECT_EQ(s.part("upgrades").text, "Upgrade levels bought: 4 of 45");
    s.run("click addGameBtn");
    EXPECT_EQ(s.links(), std::vector<std::string>{link(LinkPage::Download)});
    EXPECT_EQ(s.screen(), "final");
}

// --- the mute button -------------------------------------------------------------------------

struct MuteCase {
    std::string name;
    std::string screen;
    unsigned level;  // for the battle
    std::string button;
};

class MuteEverywhere : public ShellTest, public ::testing::WithParamInterface<MuteCase> {};

TEST_P(MuteEverywhere, TheButtonTogglesAllSoundAndShowsTheSetting) {
    const MuteCase& row = GetParam();
    s.game.main->maxLevel = row.level;
    s.game.main->selectedLevel = row.level;
    s.run("goto " + row.screen);
    s.game.tick(2);
    Clip& mute = s.part(row.button);
    EXPECT_EQ(mute.currentFrame(), 1);
    s.sounds();
    s.run("click " + row.button);
    EXPECT_TRUE(s.game.services.sound.muted());
    EXPECT_EQ(mute.currentFrame(), 2);
    EXPECT_TRUE(s.sounds().empty()) << "the toggle plays no cue";
    // The next screen shows the setting it finds.
    s.run("goto cover");
    // Fetched anew because goto builds a new cover; this button has to read the setting when it
    // appears, not hear of the change.
    EXPECT_EQ(s.part("muteBtn").currentFrame(), 2);
    s.run("click muteBtn");
    EXPECT_FALSE(s.game.services.sound.muted());
    EXPECT_EQ(s.part("muteBtn").currentFrame(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, MuteEverywhere,
                         ::testing::Values(MuteCase{"Cover", "cover", 0, "muteBtn"},
                                           MuteCase{"LevelSelect", "sl", 0, "muteBtn"},
                                           MuteCase{"Shop", "shop", 0, "muteBtn"},
                                           MuteCase{"Final", "final", 25, "muteBtn"},
                                           MuteCase{"Battle", "game", 6, "hud.muteBtn"}),
                         [](const ::testing::TestParamInfo<MuteCase>& row) {
                             return row.param.name;
                         });

TEST(MuteSetting, IsKeptInTheSettingsFileAndSurvivesANewGameAndAnErase) {
    testing::TempDir dir;
    GameConfig config = quiet();
    config.saveDir = dir.path() / "save";
    config.configDir = dir.path() / "config";
    {
        // Each start has its own scope, so the mute can pass to the next one only through the
        // files in the two directories.
        Shell s(config);
        EXPECT_FALSE(s.game.services.sound.muted());
        s.run("click muteBtn");
        ASSERT_TRUE(s.game.services.sound.muted());
        s.run("click deleteBtn");
        s.run("click confirm.yesBtn");
        EXPECT_TRUE(s.game.services.sound.muted()) << "erasing the progress keeps the setting";
    }
    {
        Shell s(config);
        EXPECT_TRUE(s.game.services.sound.muted());
        EXPECT_EQ(s.part("muteBtn").currentFrame(), 2);
        // Turns the sound back on, so the third start shows that this direction is saved as well.
        s.run("click muteBtn");
    }
    Shell s(config);
    EXPECT_FALSE(s.game.services.sound.muted());
    // The save store keeps its own keys only, and the old settings store is no longer written.
    Log log(false);
    SqliteStoreProvider disk(config.saveDir, log);
    // Both stores are read straight from the disk, past the game, so a stray mute key would be
    // seen even if the game ignored it.
    EXPECT_FALSE(disk.open(MainClass::StoreName)->get(MainClass::MutedKey).has_value());
    EXPECT_FALSE(disk.open(MainClass::SettingsStoreName)->get(MainClass::MutedKey).has_value());
}

TEST(MuteSetting, StaysOutOfTheProgressStore) {
    Shell s(quiet());
    s.run("click muteBtn");
    // Without a save the store would be empty and the missing key would prove nothing. The count
    // of 22 below shows that the progress really was written.
    s.run("goto shop");  // the shop saves the game
    MemoryStoreProvider& stores = *s.game.memoryStores();
    EXPECT_EQ(stores.get(MainClass::StoreName)->committed().count("muted"), 0u);
    EXPECT_EQ(stores.get(MainClass::StoreName)->committed().size(), 22u);
    // No config directory was given, so the settings are expected in memory; the cast checks that
    // and gives access to the text that would have gone to the file.
    const auto* kept = dynamic_cast<MemorySettingsStorage*>(s.game.settingsStorage.get());
    ASSERT_NE(kept, nullptr);
    ASSERT_TRUE(kept->text().has_value());
    EXPECT_NE(kept->text()->find("muted = true"), std::string::npos) << *kept->text();
}

}  // namespace
}  // namespace kelvorn
