// The player's settings: the settings file read line by line (missing, empty, bad lines, unknown
// keys, values out of range, a directory that refuses writing), the mute choice carried over
// from the old settings store on the first start, the file written only when a setting changes,
// the volume reaching the sound player, and the headless game keeping away from the player's
// own file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "platform/settings_file.h"
#include "platform/store.h"
#include "rules/settings.h"
#include "shell/game.h"
#include "shell/main_class.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {

// Reads in binary so that comparisons hold byte for byte. A file that cannot be opened gives an
// empty string, not a failure, so a caller that cares whether the file exists has to check that
// separately.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parent directories are made first because an ofstream creates only the file itself. The
// stream is a temporary that closes at the end of its statement, so the text is in the file before
// the caller goes on. Existing content is replaced.
void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The braces fill SettingValues in member order, so the parameters have to stay in that order.
// Width and height default to 800 by 600, which lets the rows that say nothing about the window
// leave them out.
SettingValues values(int volume, bool muted, bool fullscreen, Palette palette, bool multiSend,
                     int width = 800, int height = 600) {
    return {volume, muted, fullscreen, palette, multiSend, width, height};
}

// --- the file, line by line -------------------------------------------------------------------

struct FileCase {
    const char* name;
    std::optional<std::string> text;  // none: no file
    SettingValues expected;
    // Counted from 1: in the BadLines row the second and fourth lines are bad, hence {2, 4}.
    std::vector<int> warnedLines;  // the lines warned about, in order
};

class SettingsFileTable : public ::testing::TestWithParam<FileCase> {};

// Each row runs the real path: a file in a fresh directory, the storage, then load(). The warnings
// are matched to warnedLines by position, so a missing, extra or misplaced warning fails the row.
TEST_P(SettingsFileTable, AppliesWhatItCanReadAndWarnsOnceAboutEachBadLine) {
    const FileCase& row = GetParam();
    testing::TempDir dir;
    FileSettingsStorage storage(dir.path());
    // An empty optional leaves the directory without a file, while an empty string makes a file of
    // no bytes. The Missing and Empty rows rely on that difference.
    if (row.text) writeFile(storage.file(), *row.text);
    Log log(false);
    RecordingSound sound;
    Settings settings(storage, sound, log);
    settings.load();

    EXPECT_EQ(settings.values(), row.expected);
    const std::vector<std::string> lines = log.take();
    // Asserted rather than expected, because the loop below uses one index for both vectors and
    // would run past the shorter one.
    ASSERT_EQ(lines.size(), row.warnedLines.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "settings.ini:" + std::to_string(row.warnedLines[i]) + ":";
        EXPECT_NE(lines[i].find(storage.file().string()), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(where), std::string::npos) << lines[i] << " should name " << where;
    }
    // Reading never writes: the file is as it was, or still not there.
    if (row.text) {
        EXPECT_EQ(readFile(storage.file()), *row.text);
    } else {
        EXPECT_FALSE(std::filesystem::exists(storage.file()));
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.ini"));
    }
    // The sound player got the volume and the mute the file holds.
    EXPECT_EQ(sound.volume(), row.expected.volume);
    EXPECT_EQ(sound.muted(), row.expected.muted);
}

// Holds whatever SettingValues gives its members by itself. The other rows spell out the same
// defaults through values(), so changing a default in the struct means changing those rows too.
const SettingValues Defaults{};

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsFileTable,
    ::testing::Values(
        FileCase{"Missing", std::nullopt, Defaults, {}}, FileCase{"Empty", "", Defaults, {}},
        FileCase{"EveryKey",
                 "volume = 35\nmuted = true\nfullscreen = yes\npalette = colour-blind\n"
                 "multiSend = on\nwindowWidth = 1024\nwindowHeight = 768\n",
                 values(35, true, true, Palette::ColourBlind, true, 1024, 768),
                 {}},
        FileCase{"BadLines",
                 "volume = 40\nthis is not a setting\nmuted = true\n===\n",
                 values(40, true, false, Palette::Standard, false),
                 {2, 4}},
        FileCase{"UnknownKeys",
                 "colour = red\nvolume = 30\nspeed = 2\n",
                 values(30, false, false, Palette::Standard, false),
                 {1, 3}},
        FileCase{"ValuesOutOfRange",
                 "volume = 140\nwindowWidth = 10\nmuted = maybe\npalette = sepia\n"
                 "fullscreen = true\nwindowHeight = 99999\nvolume = -3\nvolume = 7.5\n",
                 values(100, false, true, Palette::Standard, false),
                 {1, 2, 3, 4, 6, 7, 8}},
        FileCase{"CommentsSectionsSpacesAndCase",
                 "# written by hand\n; another comment\n\n   VOLUME=55   \n[display]\n"
                 "fullscreen: TRUE\nmultisend = 1 ; inline comment\npalette = Colorblind\n",
                 values(55, false, true, Palette::ColourBlind, true),
                 {}},
        FileCase{"LaterLineWins",
                 "volume = 20\nvolume = 70\n",
                 values(70, false, false, Palette::Standard, false),
                 {}},
        FileCase{"ABadLaterLineKeepsTheEarlierValue",
                 "volume = 20\nvolume = loud\n",
                 values(20, false, false, Palette::Standard, false),
                 {2}},
        FileCase{"OverlongLineIsOneBadLine",
                 "volume = " + std::string(300, '9') + "\nmuted = true\n",
                 values(100, true, false, Palette::Standard, false),
                 {1}},
        FileCase{"NoNewlineAtTheEnd",
                 "muted = true\ngarbage",
                 values(100, true, false, Palette::Standard, false),
                 {2}},
        FileCase{"ByteOrderMark",
                 "\xEF\xBB\xBFvolume = 10\n",
                 values(10, false, false, Palette::Standard, false),
                 {}}),
    [](const ::testing::TestParamInfo<FileCase>& row) { return std::string(row.param.name); });

TEST(SettingsFile, AFileThatCannotBeReadWarnsAndTheDefaultsApply) {
    testing::TempDir dir;
    FileSettingsStorage storage(dir.path());
    std::filesystem::create_directories(storage.file());  // a directory where the file should be
    Log log(false);
    RecordingSound sound;
    Settings settings(storage, sound, log);
    // The callback offers an old mute of true while the defaults say false, so taking it over by
    // mistake would show in the values. A path that exists but cannot be read must not count as a
    // first start.
    settings.load([] { return std::optional<bool>(true); });
    EXPECT_EQ(settings.values(), Defaults) << "only a missing file takes the old mute over";
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cannot read " + storage.file().string()), std::string::npos)
        << lines[0];
}

TEST(SettingsFile, AnUnwritableDirectoryWarnsOnceAndTheSettingsHoldForTheRun) {
    testing::TempDir dir;
    // A plain file stands where the settings' directory would be made: no user can write there.
    writeFile(dir.path() / "blocked", "");
    FileSettingsStorage storage(dir.path() / "blocked" / "kelvorn");
    Log log(false);
    RecordingSound sound;
    Settings settings(storage, sound, log);
    settings.load();
    // Both calls change a value, the mute from false to true and the volume from 100 to 20, so
    // both give a reason to write. A warning for each failed write would leave two lines in the
    // log.
    settings.setMuted(true);
    settings.setVolume(20);
    EXPECT_TRUE(settings.muted());
    EXPECT_TRUE(sound.muted());
    EXPECT_EQ(sound.volume(), 20);
    const auto lines = log.take();
    ASSERT_EQ(lines.size(), 1u) << "warned once, not at every change";
    EXPECT_NE(lines[0].find("cannot"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("this run"), std::string::npos) << lines[0];
}

// The memory storage counts its writes, so the test can tell a write that was skipped from one
// that stored the same text again.
TEST(SettingsFile, IsWrittenOnlyWhenAChangeChangesSomething) {
    MemorySettingsStorage storage;
    Log log(false);
    RecordingSound sound;
    Settings settings(storage, sound, log);
    settings.load();
    EXPECT_EQ(storage.writes(), 0) << "starting writes nothing";
    // These calls and the "off" below repeat the defaults: volume 100, sound on, the standard
    // palette and multiSend off. Comparing with the current value before saving is what keeps the
    // count at 0.
    settings.setVolume(100);
    settings.setMuted(false);
    settings.setPalette(Palette::Standard);
    // set() takes the value as text and answers with an empty string when it accepts it, otherwise
    // with a message. Accepting a value and writing the file are separate things: this one is
    // accepted and still writes nothing.
    EXPECT_EQ(settings.set("multiSend", "off"), "");
    EXPECT_EQ(storage.writes(), 0) << "a setting set to what it is changes nothing";
    settings.setMultiSend(true);
    EXPECT_EQ(storage.writes(), 1);
    EXPECT_NE(settings.set("volume", "loud"), "");
    EXPECT_EQ(storage.writes(), 1) << "a refused value writes nothing";
}

TEST(SettingsFile, AChangeRewritesTheFileWholeAndItReadsBackCleanly) {
    testing::TempDir dir;
    FileSettingsStorage storage(dir.path() / "kelvorn");
    writeFile(storage.file(), "volume = 30\nnonsense\npalette = colour-blind\nwindowWidth = 5\n");
    Log log(false);
    RecordingSound sound;
    Settings settings(storage, sound, log);
    settings.load();
    // Drops the warnings load() gave for the two bad lines. Whether the new file is clean is
    // judged from the separate reading below, not from this log.
    log.take();
    settings.setMultiSend(true);

    const SettingsReading back = readSettingsText(readFile(storage.file()), "again");
    EXPECT_TRUE(back.warnings.empty()) << ::testing::PrintToString(back.warnings);
    // The volume and the palette come from the old file and multiSend from the change. The refused
    // width of 5 is gone, and the width reads back as 800.
    EXPECT_EQ(back.values, values(30, false, false, Palette::ColourBlind, true));
    // No temporary file is left beside it.
    int files = 0;
    // The iterator leaves out the "." and ".." entries, so a count of one means the settings file
    // stands alone in its directory.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "kelvorn")) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(SettingsFile, EveryValueReadsBackAsItWasWritten) {
    // Between them the second and third sets give every setting a value other than its default. A
    // key that the writer left out would read back as the default and fail the comparison; with
    // the defaults alone it would go unnoticed.
    for (const SettingValues& v :
         {Defaults, values(0, true, true, Palette::ColourBlind, true, 320, 240),
          values(55, false, true, Palette::Standard, true, 7680, 4320)}) {
        const SettingsReading back = readSettingsText(settingsText(v), "text");
        EXPECT_EQ(back.values, v);
        EXPECT_TRUE(back.warnings.empty());
    }
}

TEST(SettingsFile, TheDirectoryFollowsXdgConfigHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings because the pointers getenv returned may stop being valid once setenv or
    // unsetenv runs. The optional keeps "was not set" apart from "was set to nothing".
    const std::optional<std::string> xdg =
        oldXdg ? std::optional<std::string>(oldXdg) : std::nullopt;
    const std::optional<std::string> home =
        oldHome ? std::optional<std::string>(oldHome) : std::nullopt;

    ::setenv("XDG_CONFIG_HOME", "/somewhere/config", 1);
    // The program's directory goes straight under XDG_CONFIG_HOME, whereas under a home directory
    // ".config" comes in between, as the next check shows.
    EXPECT_EQ(defaultConfigDir(), std::filesystem::path("/somewhere/config/kelvorn"));
    ::setenv("XDG_CONFIG_HOME", "relative/config", 1);  // not absolute: counts as unset
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(defaultConfigDir(), std::filesystem::path("/home/player/.config/kelvorn"));
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    // Without HOME the user's entry in the password database gives the home.
    const std::optional<std::filesystem::path> fallback = defaultConfigDir();
    // Asserted because the lines below look inside the optional. They check only the end of the
    // path and that it is absolute, since the home itself depends on who runs the test.
    ASSERT_TRUE(fallback.has_value()) << "this user has a home in the password database";
    EXPECT_EQ(fallback->filename(), "kelvorn");
    EXPECT_EQ(fallback->parent_path().filename(), ".config");
    EXPECT_TRUE(fallback->is_absolute()) << *fallback;
    ::setenv("HOME", "not/absolute", 1);  // a relative HOME counts as unset too
    // The relative HOME has to give the same path as no HOME at all, so the result from the
    // password database serves as the expected value.
    EXPECT_EQ(defaultConfigDir(), fallback);

    // The environment belongs to the whole process, so tests that run later would see the values
    // set here. XDG_CONFIG_HOME is already unset at this point and needs nothing more if it was
    // not set before.
    if (xdg) ::setenv("XDG_CONFIG_HOME", xdg->c_str(), 1);
    if (home) ::setenv("HOME", home->c_str(), 1);
}

// --- the game's settings --------------------------------------------------------------------

GameConfig quiet() {
    GameConfig config;
    config.skipIntro = true;
    config.logToStderr = false;
    return config;
}

// The old settings store as an earlier version left it.
void keepOldMute(const std::filesystem::path& saveDir, bool muted) {
    Log log(false);
    SqliteStoreProvider disk(saveDir, log);
    const auto old = disk.open(MainClass::SettingsStoreName);
    // The old store holds the mute as a number, 1 for muted and 0 for sound on, not as a boolean.
    old->set(MainClass::MutedKey, muted ? 1 : 0);
    ASSERT_TRUE(old->commit());
}

TEST(MuteCarryOver, TheFirstStartWithoutASettingsFileTakesTheOldStoresMute) {
    testing::TempDir dir;
    GameConfig config = quiet();
    config.saveDir = dir.path() / "save";
    config.configDir = dir.path() / "config";
    keepOldMute(config.saveDir, true);
    const std::filesystem::path file = config.configDir / "settings.ini";
    {
        // Each start has its own scope, so one Game is gone before the next begins and only what
        // is on disk passes between them.
        Game game(config);
        EXPECT_TRUE(game.main->muted());
        EXPECT_TRUE(game.services.sound.muted());
        EXPECT_FALSE(std::filesystem::exists(file)) << "carrying over writes nothing";
    }
    {
        // There is still no settings file, so the mute has to come from the old store a second
        // time. Carrying over without writing works only as long as that store is left in place.
        Game game(config);
        EXPECT_TRUE(game.main->muted()) << "still there at the next start";
        // The first real change writes every setting, so the mute that came from the old store
        // reaches the file along with the volume of 60.
        game.main->settings().setVolume(60);  // the player changes something
    }
    EXPECT_NE(readFile(file).find("muted = true"), std::string::npos) << readFile(file);
    // From now on the file decides, whatever the old store says.
    keepOldMute(config.saveDir, false);
    // The old store now says sound on and the file says muted. Staying muted shows that the old
    // store no longer counts once the file exists.
    Game game(config);
    EXPECT_TRUE(game.main->muted());
    EXPECT_EQ(game.main->settings().volume(), 60);
}

TEST(MuteCarryOver, AFileWithoutTheMuteKeepsTheDefaultWhateverTheOldStoreSays) {
    testing::TempDir dir;
    GameConfig config = quiet();
    config.saveDir = dir.path() / "save";
    config.configDir = dir.path() / "config";
    keepOldMute(config.saveDir, true);
    // The file exists but says nothing about the mute. The carry-over hangs on the missing file,
    // not on the missing key, so the old store's true must not come through.
    writeFile(config.configDir / "settings.ini", "volume = 80\n");
    Game game(config);
    EXPECT_FALSE(game.main->muted());
    EXPECT_EQ(game.main->settings().volume(), 80);
}

TEST(MuteCarryOver, AnOldStoreSayingSoundOnStartsWithSound) {
    testing::TempDir dir;
    GameConfig config = quiet();
    config.saveDir = dir.path() / "save";
    config.configDir = dir.path() / "config";
    // Stores an explicit 0, which guards against a carry-over that takes the mere presence of the
    // key for a mute.
    keepOldMute(config.saveDir, false);
    Game game(config);
    EXPECT_FALSE(game.main->muted());
}

// --- through the console --------------------------------------------------------------------

class SettingsConsole : public ::testing::Test {
protected:
    // The recorder has to be in the config before the Game is built from it; the tests then read
    // from this object what the game sent to the player. The console comes last because it works
    // on the finished game.
    SettingsConsole() {
        GameConfig config = quiet();
        config.sound = &sound;
        game = std::make_unique<Game>(config);
        console = std::make_unique<Console>(*game);
    }
    // For commands that must succeed: a refusal or an unreadable reply is recorded as a failure
    // together with the command and the raw text. EXPECT is used because gtest's ASSERT needs a
    // function that returns void.
    Json run(const std::string& line) {
        const std::string text = console->execute(line);
        auto reply = Json::parse(text);
        EXPECT_TRUE(reply && reply->get("ok")->asBool()) << line << " -> " << text;
        return reply ? *reply : Json::object();
    }
    // The counterpart of run() for commands that must be refused. A reply without an error text
    // gives an empty string, in which the callers' searches find nothing, so the test fails there.
    std::string refusal(const std::string& line) {
        auto reply = Json::parse(console->execute(line));
        EXPECT_FALSE(reply->get("ok")->asBool()) << line;
        const Json* error = reply->get("error");
        return error ? error->asString() : "";
    }
    // Both names must be present in the reply, since the results of get() are used without a
    // check. Callers keep the reply in a variable while they use the reference.
    const Json& field(const Json& j, const char* a, const char* b) { return *j.get(a)->get(b); }

    // Declared before the game so that it is destroyed after it, as the game was given its
    // address. The console refers to the game and is declared last for the same reason.
    RecordingSound sound;
    std::unique_ptr<Game> game;
    std::unique_ptr<Console> console;
};

TEST_F(SettingsConsole, StateGivesEverySettingAndTheOwnersColours) {
    const Json state = run("state");
    EXPECT_EQ(field(state, "settings", "volume").asNumber(), 100);
    EXPECT_FALSE(field(state, "settings", "muted").asBool());
    EXPECT_FALSE(field(state, "settings", "fullscreen").asBool());
    EXPECT_EQ(field(state, "settings", "palette").asString(), "standard");
    EXPECT_FALSE(field(state, "settings", "multiSend").asBool());
    EXPECT_EQ(field(state, "settings", "windowWidth").asNumber(), 800);
    EXPECT_EQ(field(state, "settings", "windowHeight").asNumber(), 600);
    EXPECT_EQ(field(state, "ownerColours", "us").asString(), "#ec6e24");
    EXPECT_EQ(field(state, "ownerColours", "enemy1").asString(), "#46b23a");

    run("setting palette colour-blind");
    const Json after = run("state");
    // The expected colours come from the palette's own table, so this checks that the state
    // follows the chosen palette and does not pin down particular colours.
    const auto& blind = ownerColours(Palette::ColourBlind);
    // One index serves both OwnerNames and the colour table, so the two must list the owners in
    // the same order.
    for (std::size_t i = 0; i < OwnerCount; ++i) {
        EXPECT_EQ(field(after, "ownerColours", std::string(OwnerNames[i]).c_str()).asString(),
                  colourText(blind[i].main));
    }
}

TEST_F(SettingsConsole, SettingTakesTheFilesNamesAndRefusesWhatTheFileWouldNot) {
    const Json reply = run("setting multiSend on");
    EXPECT_TRUE(field(reply, "settings", "multiSend").asBool());
    run("setting windowWidth 1280");
    // Looked up in the game itself, to show that the command changed the setting and not only its
    // reply.
    EXPECT_EQ(game->main->settings().values().windowWidth, 1280);
    // One above the highest volume, 100. The refusals below differ in kind: a value the palette
    // does not have, a name that is no setting, and a command without a value.
    EXPECT_NE(refusal("setting volume 101").find("out of range"), std::string::npos);
    EXPECT_NE(refusal("setting palette sepia").find("palette"), std::string::npos);
    EXPECT_NE(refusal("setting loudness 3").find("unknown setting"), std::string::npos);
    EXPECT_NE(refusal("setting volume").find("usage"), std::string::npos);
    EXPECT_EQ(game->main->settings().volume(), 100) << "a refusal changes nothing";
}

TEST_F(SettingsConsole, TheVolumeReachesTheSoundPlayer) {
    // Starts from a value that is no multiple of ten, which shows that the buttons add and
    // subtract instead of rounding: 35 goes to 25, then 35, then 45.
    run("setting volume 35");
    EXPECT_EQ(sound.volume(), 35);
    // The settings window's controls: − and + step by ten, the bar takes the point clicked.
    run("click settingsBtn");
    run("click settingsWnd.volumeDownBtn");
    EXPECT_EQ(sound.volume(), 25);
    run("click settingsWnd.volumeUpBtn");
    run("click settingsWnd.volumeUpBtn");
    EXPECT_EQ(sound.volume(), 45);
    Clip& bar = *console->resolvePath("settingsWnd.volumeBar");
    // The points lie one unit inside each end so that the clicks still hit the bar, and they are
    // converted because click takes stage coordinates. Being slightly inside is also why the
    // checks allow 1 and 99 besides 0 and 100.
    const Point left = bar.localToGlobal({bar.boundsX + 1, 0});
    const Point right = bar.localToGlobal({bar.boundsX + bar.boundsW - 1, 0});
    run("click " + std::to_string(left.x) + " " + std::to_string(left.y));
    EXPECT_LE(sound.volume(), 1);
    run("click " + std::to_string(right.x) + " " + std::to_string(right.y));
    EXPECT_GE(sound.volume(), 99);
    // Frames count from 1 and the volume from 0, so silence is frame 1 and full volume is frame
    // 101.
    EXPECT_EQ(bar.currentFrame(), sound.volume() + 1) << "the bar shows the volume";
    ASSERT_FALSE(sound.volumes().empty());
    EXPECT_EQ(sound.volumes().back(), sound.volume());
    // Muting leaves the volume as it is.
    run("click settingsWnd.muteToggle");
    EXPECT_TRUE(sound.muted());
    EXPECT_EQ(sound.volume(), game->main->settings().volume());
}

TEST_F(SettingsConsole, TheWindowShowsSettingsChangedElsewhere) {
    run("click settingsBtn");
    Clip& toggle = *console->resolvePath("settingsWnd.muteToggle");
    // The two controls number their frames the opposite way round: the window's toggle shows sound
    // on as frame 2, while the mute button shows it as frame 1.
    EXPECT_EQ(toggle.currentFrame(), 2) << "sound on";
    run("key 77");  // M
    EXPECT_TRUE(game->main->muted());
    // The clip was looked up before the key was pressed and is not fetched again, so the open
    // window itself has to follow the change.
    EXPECT_EQ(toggle.currentFrame(), 1);
    EXPECT_EQ(*toggle.getChildByName("label")->text, "Off");
    EXPECT_EQ(console->resolvePath("muteBtn")->currentFrame(), 2) << "the mute button follows";
    run("key 77");
    EXPECT_FALSE(game->main->muted());
    EXPECT_EQ(console->resolvePath("muteBtn")->currentFrame(), 1);
}

TEST_F(SettingsConsole, TheShortcutsWindowTakesTheNextKeyAndDoesNothingElse) {
    run("key 112");  // F1
    ASSERT_TRUE(console->resolvePath("keysWnd")->visible);
    run("key 77");  // taken by the window: it closes, the sound stays on
    EXPECT_FALSE(game->main->muted());
    // Uses execute() directly because a refusal is the expected answer here and run() would count
    // it as a failure. A path that no longer resolves shows that the window was removed, not just
    // hidden.
    EXPECT_FALSE(Json::parse(console->execute("tree keysWnd"))->get("ok")->asBool());
    run("key 191");  // ?
    run("click keysWnd.closeBtn");
    EXPECT_FALSE(Json::parse(console->execute("tree keysWnd"))->get("ok")->asBool());
}

TEST_F(SettingsConsole, TheHeadlessCoverOffersNoQuit) {
    EXPECT_FALSE(console->resolvePath("quitBtn")->visible);
    // The console accepts the click even though the button is hidden, so only the flag tells that
    // nothing came of it.
    run("click quitBtn");
    EXPECT_FALSE(game->main->quitRequested());
}

TEST(CoverQuit, TheDesktopCoversQuitButtonAsksTheGameToEnd) {
    GameConfig config = quiet();
    config.offerQuit = true;
    Game game(config);
    Console console(game);
    ASSERT_TRUE(console.resolvePath("quitBtn")->visible);
    console.execute("click quitBtn");
    EXPECT_TRUE(game.main->quitRequested());
}

// --- the real program -----------------------------------------------------------------------

struct ProgramRun {
    // Stays -1 until the program has been run, so an unused result cannot pass for success.
    int status = -1;
    std::string out;
};

// The paths are put in single quotes for the shell, but extra goes in as it is, so that it can
// hold several arguments or none; a caller quotes any path inside it. Both runs of a test share
// in.txt and out.txt, which is why the output is read into memory before returning.
ProgramRun runHeadless(const testing::TempDir& dir, const std::string& extra,
                       const std::string& input) {
    const auto in = dir.path() / "in.txt";
    const auto out = dir.path() / "out.txt";
    writeFile(in, input);
    // The player's config directory is this temporary one: nothing of the real player's.
    const std::string cmd = "XDG_CONFIG_HOME='" + (dir.path() / "xdg").string() + "' HOME='" +
                            (dir.path() / "home").string() +
                            "' '" KELVORN_BINARY "' --headless --skip-intro --save-dir '" +
                            (dir.path() / "save").string() + "' " + extra + " <'" + in.string() +
                            "' >'" + out.string() + "' 2>/dev/null";
    ProgramRun r;
    // system() returns once the shell has finished, so the output file is complete when it is
    // read. Zero means the program ran and ended normally with exit code 0.
    r.status = std::system(cmd.c_str());
    r.out = readFile(out);
    return r;
}

TEST(HeadlessSettings, LeaveThePlayersSettingsFileAloneUnlessToldWhereItIs) {
    testing::TempDir dir;
    writeFile(dir.path() / "xdg" / "kelvorn" / "settings.ini", "volume = 7\n");
    // The state is asked for before the volume is set, so the 100 in the output is what the
    // program started with. The setting that follows gives it a reason to write.
    const ProgramRun plain = runHeadless(dir, "", "state\nsetting volume 30\n");
    ASSERT_EQ(plain.status, 0);
    EXPECT_NE(plain.out.find("\"volume\":100"), std::string::npos)
        << "the player's file is not read: " << plain.out;
    EXPECT_EQ(readFile(dir.path() / "xdg" / "kelvorn" / "settings.ini"), "volume = 7\n")
        << "nor written";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "home" / ".config"));

    // The same command with a directory named. Finding volume = 30 there shows that the first run
    // kept off the player's file by choice and not because the command has no effect.
    const ProgramRun told = runHeadless(dir, "--config-dir '" + (dir.path() / "cfg").string() + "'",
                                        "setting volume 30\n");
    ASSERT_EQ(told.status, 0);
    EXPECT_NE(readFile(dir.path() / "cfg" / "settings.ini").find("volume = 30"), std::string::npos);
}

}  // namespace
}  // namespace kelvorn
