// The player's commands as text, the replay files (their layout, the damaged ones refused with the
// line named, the ten last plays and the fastest win kept), the recording of a play through the
// console and, with the automated player, every level played again to the same end, bit for bit.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battlefield/game_level.h"
#include "bot/bot.h"
#include "console/console.h"
#include "console/replay_run.h"
#include "console/snapshot.h"
#ifdef KELVORN_HAS_DESKTOP
#include "desktop/tick_loop.h"
#endif
#include "platform/clock.h"
#include "rules/commands.h"
#include "rules/replay.h"
#include "rules/replay_shelf.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"
#include "temp_dir.h"

namespace kelvorn {
namespace {}  // namespace

// GoogleTest finds this printer by argument-dependent lookup, which does not look into an unnamed
// namespace. It therefore stands in kelvorn itself, between the two unnamed blocks. A failed
// comparison of recorded commands then shows "62 send base1 base3" instead of raw bytes.
void PrintTo(const TimedCommand& c, std::ostream* os) {
    *os << c.frame << " " << formatCommand(c.command);
}

namespace {

// --- commands as text ----------------------------------------------------------------------------

struct CommandRow {
    // The instantiation turns this into the test's name, so it has to be unique within the table
    // and hold nothing but letters, digits and underscores. The name fields of the other tables
    // here follow the same rule.
    const char* name;
    Command command;
    const char* text;
};

class CommandText : public ::testing::TestWithParam<CommandRow> {};

// Checks both directions against one fixed text. A round trip alone would also pass if the writer
// and the parser agreed on a wrong spelling, and a replay file or console line written with the
// old words would then stop being understood.
TEST_P(CommandText, IsWrittenInTheConsolesWordsAndReadBackTheSame) {
    const CommandRow& row = GetParam();
    EXPECT_EQ(formatCommand(row.command), row.text);
    const auto read = parseCommand(row.text);
    // The streamed part is evaluated only when the assertion fails. That is why std::get may ask
    // for the refusal here: on success the variant holds a Command and the same call would throw.
    // The other variant checks below rely on this too.
    ASSERT_TRUE(std::holds_alternative<Command>(read)) << std::get<CommandRefusal>(read).reason;
    EXPECT_EQ(std::get<Command>(read), row.command);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, CommandText,
    ::testing::Values(CommandRow{"Send", Command::send("base1", "base3"), "send base1 base3"},
                      CommandRow{"Throw", Command::throwAt("base2", "base7"), "throw base2 base7"},
                      CommandRow{"ArmCatapult", Command::arm(AbilityId::Catapult), "arm catapult"},
                      CommandRow{"ArmBoom", Command::arm(AbilityId::Boom), "arm boom"},
                      CommandRow{"CancelBomber", Command::cancel(AbilityId::Bomber),
                                 "cancel bomber"},
                      CommandRow{"CancelReinforcements", Command::cancel(AbilityId::Reinforcements),
                                 "cancel reinforcements"},
                      CommandRow{"Apply", Command::apply("base12"), "apply base12"},
                      CommandRow{"Pause", Command::pause(), "pause"},
                      CommandRow{"Resume", Command::resume(), "resume"},
                      CommandRow{"TutorialOk", Command::tutorialOk(9), "tutorialOk 9"},
                      CommandRow{"Leave", Command::leave(), "leave"},
                      CommandRow{"Restart", Command::restart(), "restart"}),
    [](const auto& row) { return std::string(row.param.name); });

struct GarbageRow {
    const char* name;
    const char* text;
    // It is searched for as a substring, so a refusal can be reworded around it without breaking
    // the row.
    const char* reason;  // a part of the refusal's reason
};

class CommandGarbage : public ::testing::TestWithParam<GarbageRow> {};

// The parser reports bad text as a value, not by throwing, and the reason must point at what was
// wrong, since players and replay files both get to see it.
TEST_P(CommandGarbage, IsRefusedWithAReason) {
    const auto read = parseCommand(GetParam().text);
    ASSERT_TRUE(std::holds_alternative<CommandRefusal>(read)) << GetParam().text;
    EXPECT_NE(std::get<CommandRefusal>(read).reason.find(GetParam().reason), std::string::npos)
        << std::get<CommandRefusal>(read).reason;
}

// The grammar is strict so that a command has one spelling: words are case-sensitive, exactly one
// space parts them, nothing may trail, and the tutorial number takes neither a sign nor a leading
// zero. "tutorialOk 3" is fine while "03" and "+3" are refused. A looser parser would accept text
// that formatCommand never writes.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandGarbage,
    ::testing::Values(
        GarbageRow{"Empty", "", "no command"},
        GarbageRow{"UnknownWord", "attack base1 base2", "unknown command 'attack'"},
        GarbageRow{"OtherCase", "Send base1 base2", "unknown command"},
        GarbageRow{"MissingTarget", "send base1", "send FROM TO"},
        GarbageRow{"ExtraWord", "pause now", "'pause' is written pause"},
        GarbageRow{"TwoSpaces", "send  base1 base2", "one space apart"},
        GarbageRow{"TrailingSpace", "resume ", "one space apart"},
        GarbageRow{"ToItself", "send base1 base1", "not to itself"},
        GarbageRow{"OddBaseName", "apply base-1", "letters, digits"},
        GarbageRow{"LongBaseName",
                   "apply bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
                   "at most 64"},
        GarbageRow{"UnknownAbility", "arm laser", "catapult, boom, bomber, reinforcements"},
        GarbageRow{"TutorialZero", "tutorialOk 0", "1 to 9"},
        GarbageRow{"TutorialTen", "tutorialOk 10", "1 to 9"},
        GarbageRow{"TutorialLeadingZero", "tutorialOk 03", "1 to 9"},
        GarbageRow{"TutorialSign", "tutorialOk +3", "1 to 9"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- the file ------------------------------------------------------------------------------------

Replay sampleReplay() {
    Replay r;
    r.version = KELVORN_VERSION;
    r.level = 7;
    // Each of the four words is written as 16 hex digits, 64 in all. The values try the padding
    // and the full width: 1 must come out as 0000000000000001, 42 as 000000000000002a, and the
    // largest word as sixteen f's.
    r.random = {0x0123456789abcdefULL, 1, 0xffffffffffffffffULL, 42};
    r.upgrades = {1, 2, 3, 4, 5, 6, 1, 2, 3};
    r.frontier = 9;
    // Frames may repeat but never go back. The two commands at frame 124 make their order in the
    // file matter, because it is the only thing that says the throw came before the send.
    r.commands = {{0, Command::arm(AbilityId::Catapult)},
                  {124, Command::throwAt("base1", "base3")},
                  {124, Command::send("base2", "base3")},
                  {300, Command::pause()},
                  {310, Command::resume()}};
    return r;
}

// Besides the round trip, parts of the text itself are pinned: the format line, the padded random
// words and the order of the commands that share a frame. Files already on disk depend on these
// staying the same.
TEST(ReplayFile, IsReadBackAsItWasWritten) {
    const Replay r = sampleReplay();
    const std::string text = writeReplay(r);
    EXPECT_EQ(text.substr(0, text.find('\n')), "kelvorn-replay 1");
    EXPECT_NE(text.find("\nrandom 0123456789abcdef0000000000000001ffffffffffffffff"
                        "000000000000002a\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n124 throw base1 base3\n124 send base2 base3\n"), std::string::npos);
    const auto read = readReplay(text, KELVORN_VERSION);
    ASSERT_TRUE(std::holds_alternative<Replay>(read)) << std::get<ReplayFault>(read).text();
    EXPECT_EQ(std::get<Replay>(read), r);
}

struct DamageRow {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything. Each gets the
    // text of a good file and returns the spoilt one.
    std::string (*damage)(std::string text);
    // Counted from 1, like the line in the fault's message.
    std::size_t line;
    const char* message;  // a part of the fault's message
};

std::string replaceLine(std::string text, std::size_t line, const std::string& with) {
    std::size_t start = 0;
    for (std::size_t i = 1; i < line; ++i) start = text.find('\n', start) + 1;
    const std::size_t end = text.find('\n', start);
    return text.replace(start, end - start, with);
}

class DamagedReplay : public ::testing::TestWithParam<DamageRow> {};

TEST_P(DamagedReplay, IsRefusedNamingTheLine) {
    const std::string text = GetParam().damage(writeReplay(sampleReplay()));
    const auto read = readReplay(text, KELVORN_VERSION);
    ASSERT_TRUE(std::holds_alternative<ReplayFault>(read)) << GetParam().name;
    const ReplayFault& fault = std::get<ReplayFault>(read);
    EXPECT_EQ(fault.line, GetParam().line) << fault.text();
    EXPECT_NE(fault.message.find(GetParam().message), std::string::npos) << fault.text();
}

INSTANTIATE_TEST_SUITE_P(
    Table, DamagedReplay,
    ::testing::Values(
        DamageRow{"TruncatedInALine", [](std::string f) { return f.substr(0, f.size() - 4); }, 11,
                  "ends in the middle of a line"},
        DamageRow{"TruncatedInTheHeader",
                  [](std::string f) { return f.substr(0, f.find("upgrades")); }, 5,
                  "ends before its header"},
        DamageRow{"Empty", [](std::string) { return std::string(); }, 1, "not a replay file"},
        DamageRow{"WrongHeader", [](std::string f) { return replaceLine(f, 1, "kelvorn-save 1"); },
                  1, "not a replay file"},
        DamageRow{"FormatTwo", [](std::string f) { return replaceLine(f, 1, "kelvorn-replay 2"); },
                  1, "not a replay file"},
        DamageRow{"WrongVersion", [](std::string f) { return replaceLine(f, 2, "version 0.0.9"); },
                  2, "a replay of version 0.0.9"},
        DamageRow{"LevelPastTheLast", [](std::string f) { return replaceLine(f, 3, "level 25"); },
                  3, "0 to 24"},
        DamageRow{"RandomTooShort", [](std::string f) { return replaceLine(f, 4, "random 0123"); },
                  4, "64"},
        DamageRow{"RandomAllZero",
                  [](std::string f) { return replaceLine(f, 4, "random " + std::string(64, '0')); },
                  4, "not all zero"},
        DamageRow{"UpgradeOutOfRange",
                  [](std::string f) { return replaceLine(f, 5, "upgrades 1 1 1 1 1 1 1 1 7"); }, 5,
                  "nine levels"},
        DamageRow{"EightUpgrades",
                  [](std::string f) { return replaceLine(f, 5, "upgrades 1 1 1 1 1 1 1 1"); }, 5,
                  "nine levels"},
        DamageRow{"CommandDoesNotParse",
                  [](std::string f) { return replaceLine(f, 9, "124 send base2"); }, 9,
                  "send FROM TO"},
        DamageRow{"NoFrame", [](std::string f) { return replaceLine(f, 10, "pause"); }, 10,
                  "FRAME COMMAND"},
        DamageRow{"NegativeFrame", [](std::string f) { return replaceLine(f, 10, "-3 pause"); }, 10,
                  "FRAME COMMAND"},
        DamageRow{"FramesGoingBackwards",
                  [](std::string f) { return replaceLine(f, 11, "299 resume"); }, 11,
                  "frame 299 comes after frame 300"}),
    [](const auto& row) { return std::string(row.param.name); });

// --- what is kept --------------------------------------------------------------------------------

TEST(ReplayRetention, KeepsTheLastTenPlaysOfEachLevelAndItsFastestWin) {
    std::vector<ReplayName> names;
    // Level 3: fourteen plays, the fastest win the second, a win as fast later on.
    for (std::uint64_t seq = 1; seq <= 14; ++seq) {
        // Even plays are wins and odd ones losses, so the last ten hold both: recent plays are
        // kept whatever their result.
        const bool won = seq % 2 == 0;
        // Plays 2 and 12 tie at 900 frames, and every other play takes more than 2000. Play 12 is
        // among the last ten anyway, so play 2 can survive only if the earlier of two equal wins
        // counts as the fastest.
        const std::uint64_t frames = seq == 2 || seq == 12 ? 900 : 2000 + seq;
        names.push_back({3, seq, won ? LevelResult::Won : LevelResult::Lost, frames});
    }
    // One play of another level, which must neither use up one of level 3's ten places nor be
    // dropped for being the newest overall.
    names.push_back({4, 15, LevelResult::Left, 10});
    std::vector<std::uint64_t> kept;
    for (const ReplayName& n : replaysToKeep(names)) kept.push_back(n.sequence);
    // Sorted first, so the test does not depend on the order in which the kept names are returned.
    std::sort(kept.begin(), kept.end());
    // Plays 5 to 14 are the last ten of level 3, play 2 is its fastest win and play 15 belongs to
    // level 4. Plays 1, 3 and 4 go.
    EXPECT_EQ(kept, (std::vector<std::uint64_t>{2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
}

// The name alone carries what the retention rule needs, so deciding what to keep does not require
// opening the files. The level is padded to two digits and the play to six. Names that do not fit
// are turned down, which is what keeps other files in the folder from being counted or removed.
TEST(ReplayRetention, FileNamesCarryLevelPlayResultAndFramesAndNothingElseIsTaken) {
    const ReplayName n{7, 42, LevelResult::Won, 5400};
    EXPECT_EQ(replayFileName(n), "level07-000042-won-5400.replay");
    const auto back = parseReplayFileName("level07-000042-won-5400.replay");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->level, 7u);
    EXPECT_EQ(back->sequence, 42u);
    EXPECT_EQ(back->result, LevelResult::Won);
    EXPECT_EQ(back->frames, 5400u);
    for (const char* other : {"level07-000042-won-5400.replay.part", "level25-1-won-1.replay",
                              "level07-1-drawn-1.replay", "notes.txt", "level07-1-won.replay"}) {
        EXPECT_FALSE(parseReplayFileName(other)) << other;
    }
}

TEST(ReplayShelfFiles, WritesEachPlayAndRemovesTheOnesNoLongerKept) {
    testing::TempDir dir;
    ReplayShelf shelf;
    // The test never creates this folder; it has to come into being through the shelf.
    shelf.setFolder(dir.path() / "replays");
    Log log(false);
    Replay r = sampleReplay();
    for (int play = 0; play < 13; ++play) {
        const bool fastWin = play == 1;
        // Play numbers start at 1, so loop index 1 becomes play 2, the win in 100 frames. Indexes
        // 4, 7 and 10 are slower wins, for example play 5 with 1004 frames, and the rest are
        // losses.
        ASSERT_TRUE(shelf.keep(r, play % 3 == 1 ? LevelResult::Won : LevelResult::Lost,
                               fastWin ? 100 : 1000 + play, log));
    }
    // A file of another kind beside them is left alone.
    std::ofstream(dir.path() / "replays" / "notes.txt") << "mine\n";
    // The fourteenth play. It pushes play 4 out of the last ten and leaves play 2 standing only as
    // the fastest win.
    shelf.keep(r, LevelResult::Lost, 5000, log);
    std::vector<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "replays")) {
        files.push_back(e.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    // Ten recent plays, the fastest win and notes.txt. Names sort by level and then by padded play
    // number, so play 2 comes first, play 5 next, and the notes last.
    ASSERT_EQ(files.size(), 12u);
    EXPECT_EQ(files.front(), "level07-000002-won-100.replay");
    EXPECT_EQ(files[1], "level07-000005-won-1004.replay");
    EXPECT_EQ(files.back(), "notes.txt");
    ASSERT_TRUE(shelf.fastestWin(7));
    EXPECT_EQ(shelf.fastestWin(7)->frames, 100u);
    const auto read = shelf.readFastestWin(7, log);
    ASSERT_TRUE(read);
    // Every play stored the same replay, so this shows that the contents survive the disk; that
    // the right file was chosen is shown by the frame count above.
    EXPECT_EQ(*read, r);
    EXPECT_FALSE(shelf.fastestWin(8));
}

TEST(ReplayRun, ADamagedFileIsRefusedWithItsLineAndStatusTwo) {
    testing::TempDir dir;
    const auto file = dir.path() / "broken.replay";
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read back.
    std::ofstream(file) << replaceLine(writeReplay(sampleReplay()), 9, "124 launch base2");
    std::ostringstream out, err;
    EXPECT_EQ(runReplayFile(file.string(), out, err), 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("line 9: unknown command 'launch'"), std::string::npos) << err.str();
    std::ostringstream out2, err2;
    EXPECT_EQ(runReplayFile((dir.path() / "none.replay").string(), out2, err2), 2);
    EXPECT_NE(err2.str().find("cannot be read"), std::string::npos);
    // Nothing was written beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// The program itself: `kelvorn --replay FILE --headless`.
struct ProgramRun {
    // Stays -1 when the program did not exit by itself, for instance when a signal ended it, so a
    // crash cannot pass for an exit status.
    int status = -1;
    std::string out, err;
};

// Runs the built program through the shell with no input and its two output streams sent to files
// in dir. The paths are put between single quotes, so they may hold spaces but no single quote.
// The caller quotes the paths inside args.
ProgramRun runProgram(const std::string& args, const std::filesystem::path& dir) {
    const auto out = dir / "out.txt";
    const auto err = dir / "err.txt";
    const std::string cmd = "'" KELVORN_BINARY "' " + args + " </dev/null >'" + out.string() +
                            "' 2>'" + err.string() + "'";
    const int raw = std::system(cmd.c_str());
    ProgramRun run;
    // std::system returns a wait status, not the exit code, so it has to be unpacked before it is
    // compared.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.out = read(out);
    run.err = read(err);
    // Both files are removed before returning, because the caller counts what is left in the
    // directory to show that the program wrote nothing there.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

TEST(ReplayProgram, PrintsOneLineOfTheOutcomeOrRefusesADamagedFileWithStatusTwo) {
    testing::TempDir dir;
    Replay r = sampleReplay();
    r.level = 6;
    // The leave at frame 90 ends the play, which is why the line printed must say "left" and 90
    // frames. The send before it makes sure that a command which changes the battle is carried out
    // on the way.
    r.commands = {{30, Command::send("base1", "base3")}, {90, Command::leave()}};
    std::ofstream(dir.path() / "play.replay") << writeReplay(r);
    const ProgramRun ok = runProgram(
        "--replay '" + (dir.path() / "play.replay").string() + "' --headless", dir.path());
    EXPECT_EQ(ok.status, 0) << ok.err;
    ASSERT_EQ(std::count(ok.out.begin(), ok.out.end(), '\n'), 1) << ok.out;
    // The single newline is cut off first, leaving just the JSON object to parse.
    const auto line = Json::parse(ok.out.substr(0, ok.out.size() - 1));
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->get("ok")->asBool());
    EXPECT_EQ(line->get("level")->asNumber(), 6);
    EXPECT_EQ(line->get("result")->asString(), "left");
    EXPECT_EQ(line->get("frames")->asNumber(), 90);
    ASSERT_TRUE(line->get("state")->isObject());
    EXPECT_EQ(line->get("state")->get("level")->asNumber(), 6);

    std::ofstream(dir.path() / "old.replay") << replaceLine(writeReplay(r), 2, "version 0.0.1");
    const ProgramRun old = runProgram(
        "--replay '" + (dir.path() / "old.replay").string() + "' --headless", dir.path());
    EXPECT_EQ(old.status, 2);
    EXPECT_EQ(old.out, "");
    EXPECT_NE(old.err.find("line 2: a replay of version 0.0.1"), std::string::npos) << old.err;

    const ProgramRun withBot = runProgram("--replay x.replay --bot", dir.path());
    EXPECT_EQ(withBot.status, 2);
    // Only the two replay files stand in the directory: nothing was written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              2);
}

// --- recording a play ----------------------------------------------------------------------------

class Recording : public ::testing::Test {
protected:
    // The seed is fixed so that the recorded battles run the same way each time the tests do.
    GameConfig config() {
        GameConfig c;
        c.skipIntro = true;
        c.logToStderr = false;
        c.seed = 11;
        return c;
    }
    Game game{config()};
    // Declared after the game because it is built on a reference to it: members are constructed in
    // this order and destroyed in reverse.
    Console console{game};
    void run(const std::string& line) {
        const std::string reply = console.execute(line);
        // A failed ASSERT leaves only this helper, not the test that called it. The test goes on
        // with its next line, so the first failure reported is the one to look at.
        ASSERT_NE(reply.find("\"ok\":true"), std::string::npos) << line << ": " << reply;
    }
};

// The expected frames are running sums: 60 ticks and one for the drag give 61, 400 more give 461,
// then 10 and 20 and 20 give 471, 491 and 511. Frames spent paused are counted too, or the resume
// and the leave would carry smaller numbers.
TEST_F(Recording, ThePlayersActsAreKeptWithTheFramesTheyCameAt) {
    run("set maxLevel 24");
    run("set selectedLevel 5");
    run("set upgrade2 3");
    run("goto game");
    run("tick 60");
    run("drag base1 base3");  // the release comes one frame after the press
    run("tick 400");
    run("click hud.useCatapultBtn");
    // The second click on the same button takes the armed ability back. Since no tick lies between
    // them, arming, cancelling and the pause that follows all fall on frame 461 and must keep
    // their order.
    run("click hud.useCatapultBtn");
    run("key 27");
    run("tick 10");
    run("key 27");
    run("tick 20");
    run("click hud.menuBtn");
    run("tick 20");
    run("click hud.pauseWnd.onlyWnd.slBtn");
    const auto& played = game.main->replays().lastPlayed();
    ASSERT_TRUE(played);
    EXPECT_EQ(played->level, 5u);
    EXPECT_EQ(played->frontier, 24u);
    // Index 1 is upgrade2: the array counts from 0, the console's names from 1.
    EXPECT_EQ(played->upgrades[1], 3);
    std::vector<std::string> lines;
    for (const TimedCommand& c : played->commands) {
        lines.push_back(std::to_string(c.frame) + " " + formatCommand(c.command));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"61 send base1 base3", "461 arm catapult",
                                               "461 cancel catapult", "461 pause", "471 resume",
                                               "491 pause", "511 leave"}));
}

TEST_F(Recording, ADragOverSeveralBasesIsASendFromEachAndPlaysBackTheSame) {
    run("setting multiSend true");
    run("set maxLevel 24");
    run("set selectedLevel 5");
    run("goto game");
    run("tick 60");
    run("drag base1 base2 base3");
    run("tick 90");
    // Taken before leaving, while the battle is still on the screen. It stands at frame 152: 60
    // ticks, two for the drag, and 90 more.
    const snapshot::State played = console.state();
    run("goto sl");
    // A copy, taken after the move to the level select has ended the play.
    const Replay replay = *game.main->replays().lastPlayed();
    ASSERT_EQ(replay.commands.size(), 3u);
    // The drag passes base2 on its way: two frames from the press to the release.
    EXPECT_EQ(replay.commands[0], (TimedCommand{62, Command::send("base1", "base3")}));
    EXPECT_EQ(replay.commands[1], (TimedCommand{62, Command::send("base2", "base3")}));
    // No seed is given here, unlike in the recorded game, so the battle can end the same only
    // through what the replay itself carries.
    GameConfig fresh;
    fresh.skipIntro = true;
    fresh.logToStderr = false;
    Game again(fresh);
    const ReplayOutcome outcome = playReplay(again, replay);
    EXPECT_EQ(outcome.frames, 152u);
    // The states are compared as JSON text, so any field that differs shows up in the failure
    // message.
    EXPECT_EQ(outcome.state.dump(), snapshot::toJson(*played.game).dump());
}

TEST_F(Recording, WhileAReplayPlaysThePlayersOwnInputIsIgnored) {
    run("set maxLevel 24");
    run("set selectedLevel 5");
    run("goto game");
    run("tick 60");
    run("goto sl");
    const Replay empty = *game.main->replays().lastPlayed();
    // This plays the recording on the game's own screens, tick by tick as the console asks. The
    // free function playReplay used elsewhere in these tests runs one to its end and returns the
    // outcome.
    game.main->playReplay(empty);
    run("tick 5");
    // The console still answers ok, which run insists on: the input is delivered, and it is the
    // battle that must ignore it. No unit on the way and no ability armed show that it did.
    run("drag base1 base3");
    run("click hud.useCatapultBtn");
    const snapshot::State s = console.state();
    ASSERT_TRUE(s.game);
    EXPECT_EQ(s.game->unitsUs, 0u);
    EXPECT_FALSE(s.game->abilities[snapshot::Catapult].armed);
}

TEST_F(Recording, AReplayPlaysWithItsOwnUpgradesAndThePlayersComeBackAfterIt) {
    run("set upgrade3 4");
    Replay r = sampleReplay();
    r.level = 8;
    // All nine differ from the player's own values, upgrade3 at 4 and upgrade1 at 1, so a mix-up
    // in either direction would show.
    r.upgrades = {2, 2, 2, 2, 2, 2, 2, 2, 2};
    r.commands = {{20, Command::pause()}};
    game.main->playReplay(r);
    run("tick 30");
    EXPECT_EQ(game.main->upgrade(1), 2);
    EXPECT_EQ(game.main->upgrade(3), 2);
    EXPECT_EQ(console.state().game->level, 8u);
    EXPECT_TRUE(console.state().game->paused);
    run("goto sl");
    EXPECT_EQ(game.main->upgrade(1), 1);
    EXPECT_EQ(game.main->upgrade(3), 4);
    // The derived value has to be put back along with the level. The table counts from 0, so level
    // 4 is entry 3.
    EXPECT_EQ(game.main->moneyKoef, UpgradeValues3[3]);
    EXPECT_FALSE(game.main->replays().lastPlayed());
}

// --- the replay buttons
// ----------------------------------------------------------------------------

// The automated player plays `level` from where the console stands until it is won, within two
// hours of game time; false when it did not get there.
bool botWins(Console& console, unsigned level) {
    BotOptions options;
    options.firstLevel = level;
    options.lastLevel = level;
    Bot bot(console, options);
    // 216,000 frames, which is six times twenty minutes at 30 frames a second. It is a cap that
    // turns a bot that gets stuck into a failed test instead of an endless one.
    return bot.run(std::uint64_t{6} * 20 * 60 * 30);
}

TEST(ReplayButtons, TheResultWindowAndTheLevelSelectPlayTheWinAgainAndKeepNothingOfIt) {
    testing::TempDir dir;
    GameConfig config;
    config.seed = 8;
    config.logToStderr = false;
    config.saveDir = dir.path();
    Game game(config);
    Console console(game);
    ASSERT_TRUE(botWins(console, 5));
    const auto won = game.main->replays().fastestWin(5);
    ASSERT_TRUE(won);
    // The progress, the experience and the number of files are noted after the bot's win and
    // before the first replay, and compared again once the replays are over.
    const unsigned maxLevel = game.main->maxLevel;
    const double exp = game.main->currentExp;
    const auto files = [&dir] {
        return std::distance(std::filesystem::directory_iterator(dir.path() / "replays"),
                             std::filesystem::directory_iterator());
    };
    const auto kept = files();
    // The fastest win is named by its frames of play, as its best time counts them.
    EXPECT_EQ(game.main->records().bestFrames(5), won->frames);
    const auto playOut = [&game](GameLevel& battle) {
        // Stops at the frame the level ends in, or after 36,000 ticks. Running out of ticks is not
        // reported here, so callers check the result afterwards.
        for (int cap = 20 * 60 * 30; cap > 0 && !battle.levelResult(); --cap) game.tick();
    };

    const auto run = [&console](const std::string& line) {
        const std::string reply = console.execute(line);
        EXPECT_NE(reply.find("\"ok\":true"), std::string::npos) << line << ": " << reply;
    };
    // Played to its win from the level select's control on level 6's button (index 5).
    run("goto sl");
    run("click lvl6.replayBtn");
    GameLevel* screen = shownBattle(*game.main);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->playingReplay());
    const auto replayMarkShown = [&console] {
        // The mark may be missing altogether or present but hidden, and both count as not shown.
        const Clip* mark = console.findPath("hud.replayMark");
        return mark != nullptr && mark->visible;
    };
    // The HUD says it is a replay.
    EXPECT_TRUE(replayMarkShown());
    playOut(*screen);
    ASSERT_EQ(screen->levelResult(), LevelResult::Won);
    EXPECT_EQ(screen->currentScen->framesPlayed(), won->frames);
    const std::uint64_t frames = screen->levelFrames();
    // The win window is not there in the frame the level ends; these ticks give it time to open
    // before its button is clicked.
    run("tick 30");
    EXPECT_TRUE(console.state().game->winWindow);

    // Again from the win window: a new battle screen plays the same win.
    run("click hud.winWindow.onlyWnd.replayBtn");
    run("tick 1");
    GameLevel* again = shownBattle(*game.main);
    ASSERT_NE(again, nullptr);
    // Only the addresses are compared. The first screen may be gone by now, so it must not be used
    // through this pointer any more.
    EXPECT_NE(again, screen);
    EXPECT_TRUE(again->playingReplay());
    playOut(*again);
    EXPECT_EQ(again->levelResult(), LevelResult::Won);
    EXPECT_EQ(again->levelFrames(), frames);

    // Nothing of the replays was kept: no progress, no experience, no new replay file.
    run("goto sl");
    EXPECT_EQ(game.main->maxLevel, maxLevel);
    EXPECT_EQ(game.main->currentExp, exp);
    EXPECT_EQ(files(), kept);
    EXPECT_EQ(game.main->records().bestFrames(5), won->frames);
    EXPECT_EQ(game.main->selectedLevel, 5u);
    // A level never won offers nothing.
    EXPECT_EQ(console.findPath("lvl7.replayBtn"), nullptr);

    // Once a replayed level has ended, the win window leads on as after a play: its next level
    // is played, not replayed.
    run("click lvl6.replayBtn");
    // The replay lasts as many frames as it did before, so this reaches its end and leaves 30 more
    // for the win window.
    game.tick(frames + 30);
    run("click hud.winWindow.onlyWnd.nextLevelBtn");
    GameLevel* next = shownBattle(*game.main);
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->playingReplay());
    EXPECT_FALSE(replayMarkShown());
    EXPECT_EQ(console.state().game->level, 6u);
}

TEST(ReplayButtons, TheViewersPauseHoldsTheWholeGameAndTheReplayEndsAsRecorded) {
    GameConfig config;
    config.seed = 8;
    config.logToStderr = false;
    Game game(config);
    Console console(game);
    ASSERT_TRUE(botWins(console, 5));
    // Copied out, because the game is used for further plays while the recording is still needed.
    const Replay won = *game.main->replays().lastPlayed();
    const auto run = [&console](const std::string& line) {
        const std::string reply = console.execute(line);
        EXPECT_NE(reply.find("\"ok\":true"), std::string::npos) << line << ": " << reply;
    };

    game.main->playReplay(won);
    GameLevel* screen = shownBattle(*game.main);
    ASSERT_NE(screen, nullptr);
    run("tick 40");
    const std::uint64_t before = screen->levelFrames();
    run("key 27");
    EXPECT_TRUE(screen->replayHeld());
    EXPECT_TRUE(console.state().game->pauseWindow);
    run("tick 200");
    // The replay's commands are tied to frame numbers. If the count moved during the hold, later
    // commands would meet a different battle and the replay would drift from the play.
    EXPECT_EQ(screen->levelFrames(), before);
    run("click hud.pauseWnd.onlyWnd.continueBtn");
    EXPECT_FALSE(screen->replayHeld());
    EXPECT_FALSE(console.state().game->pauseWindow);
    std::uint64_t cap = 20 * 60 * 30;
    while (!screen->levelResult() && cap-- > 0) game.tick();
    EXPECT_EQ(screen->levelResult(), LevelResult::Won);
    // The recorded play's own frames: the hold took none of them.
    GameConfig fresh;
    fresh.skipIntro = true;
    fresh.logToStderr = false;
    Game other(fresh);
    // A second game plays the same recording without any hold and gives the count to compare with.
    EXPECT_EQ(screen->levelFrames(), playReplay(other, won).frames);

    // Held again and restarted from the pause window: the replay starts over.
    game.main->playReplay(won);
    run("tick 10");
    run("key 80");
    run("click hud.pauseWnd.onlyWnd.restartBtn");
    run("tick 1");
    GameLevel* restarted = shownBattle(*game.main);
    ASSERT_NE(restarted, nullptr);
    EXPECT_TRUE(restarted->playingReplay());
    EXPECT_FALSE(game.runtime.held);
    // One tick after the restart the count is 1, not 11, so the ten frames seen before are not
    // carried over. The hold must be lifted as well, or that tick would not have counted.
    EXPECT_EQ(restarted->levelFrames(), 1u);
}

#ifdef KELVORN_HAS_DESKTOP
// A replay watched at x4 in the window's loop: four ticks a tick time, the same end.
TEST(ReplayAtSpeed, AReplayWatchedAtX4EndsAsItWasPlayed) {
    GameConfig config;
    config.seed = 4;
    config.logToStderr = false;
    Game played(config);
    Console console(played);
    ASSERT_TRUE(botWins(console, 6));
    const Replay replay = *played.main->replays().lastPlayed();

    GameConfig fresh;
    fresh.skipIntro = true;
    fresh.logToStderr = false;
    Game atX1(fresh);
    const ReplayOutcome x1 = playReplay(atX1, replay);
    ASSERT_EQ(x1.result, LevelResult::Won);

    Game watched(fresh);
    watched.main->playReplay(replay);
    // Holding the screen by shared pointer keeps it alive after the shell moves on, since its
    // result and frame count are read once the loop is over.
    const auto screen =
        std::static_pointer_cast<GameLevel>(shownBattle(*watched.main)->shared_from_this());
    constexpr double T = 1.0 / FramesPerSecond;
    TickLoop loop(T, 4, 0);
    std::uint64_t tickTimes = 0;
    std::string state;
    while (!screen->levelResult() && tickTimes < 20'000) {
        ++tickTimes;
        // Tried again at each tick time, because the speed may not be changeable yet when the
        // replay starts. Those first tick times run at the starting speed.
        if (screen->speed() != 4 && screen->speedChangeable()) screen->setSpeed(4);
        // The time is made up from the tick count instead of read from a clock, so the test runs
        // as fast as it can and gives the same result on a slow machine.
        loop.run(
            static_cast<double>(tickTimes) * T, [&screen] { return screen->speed(); },
            [&] {
                watched.tick();
                if (screen->levelResult()) {
                    // Taken inside the tick that ends the level. One tick time can hold several
                    // ticks, and a later one would already have moved the state on.
                    state = snapshot::toJson(*snapshot::battleOf(*screen)).dump();
                    return false;
                }
                return true;
            });
    }
    EXPECT_EQ(screen->levelResult(), LevelResult::Won);
    EXPECT_EQ(screen->levelFrames(), x1.frames);
    EXPECT_EQ(state, x1.state.dump());
    // Shows that the speed-up took place. At a full x4, 4000 frames need about 1000 tick times,
    // and 3000 is below 4000; the slack allows for the slower start. At x1 this would fail.
    EXPECT_LT(tickTimes * 3, x1.frames);
}
#endif

// --- every level played again --------------------------------------------------------------------

struct PlayedLevel {
    Replay replay;
    std::string result;
    std::uint64_t frames = 0;
    std::string state;  // the `game` part at the end of the frame the level ended in
};

struct LevelRange {
    const char* name;
    // Both ends are included, so the number of levels is last - first + 1.
    unsigned first;
    unsigned last;
};

class ReplayOfBotPlay : public ::testing::TestWithParam<LevelRange> {};

TEST_P(ReplayOfBotPlay, EndsTheSameWayInTheSameStateBitForBit) {
    GameConfig config;
    config.seed = 5;
    config.logToStderr = false;
    Game game(config);
    Console console(game);
    BotOptions options;
    options.firstLevel = GetParam().first;
    options.lastLevel = GetParam().last;
    Bot bot(console, options);

    // Each play as it ends: the battle screen is looked at once its frame is over (a last level
    // won has taken the shell to the final screen by then; its battle screen lives on a frame).
    std::vector<PlayedLevel> plays;
    // Weak, so that watching a screen does not keep it alive longer than the game would.
    std::weak_ptr<Clip> lastScreen;
    // The result stays set in the frames after the end, so the screen already captured is
    // remembered and each play is taken once. The pointer is compared and never followed.
    const Clip* captured = nullptr;
    game.runtime.afterFrame.subscribe([&] {
        // When no battle is shown the last one is kept, which is how a screen that has just been
        // replaced can still be examined.
        if (GameLevel* shown = shownBattle(*game.main)) lastScreen = shown->weak_from_this();
        const auto screen = std::static_pointer_cast<GameLevel>(lastScreen.lock());
        if (!screen || screen.get() == captured || !screen->levelResult()) return;
        captured = screen.get();
        const auto& replay = game.main->replays().lastPlayed();
        ASSERT_TRUE(replay);
        PlayedLevel p;
        // Copied at once, because the next play takes its place as the last one played.
        p.replay = *replay;
        p.result = std::string(resultWord(*screen->levelResult()));
        p.frames = screen->levelFrames();
        p.state = snapshot::toJson(*snapshot::battleOf(*screen)).dump();
        plays.push_back(std::move(p));
    });
    // Two hours of game time for each of 25 levels, 5,400,000 frames. The same cap serves both
    // ranges.
    ASSERT_TRUE(bot.run(std::uint64_t{25} * 6 * 20 * 60 * 30));
    // At least one play a level. There can be more, as a level the bot loses and tries again adds
    // a play for each attempt, and those are checked as well.
    ASSERT_GE(plays.size(), GetParam().last - GetParam().first + 1);

    std::set<unsigned> levels;
    std::size_t commands = 0;
    for (const PlayedLevel& p : plays) {
        commands += p.replay.commands.size();
        SCOPED_TRACE("level " + std::to_string(p.replay.level) + ", " + p.result);
        levels.insert(p.replay.level);
        // Through the file: written, read back, played in a game of its own.
        const auto read = readReplay(writeReplay(p.replay), KELVORN_VERSION);
        ASSERT_TRUE(std::holds_alternative<Replay>(read));
        GameConfig fresh;
        fresh.skipIntro = true;
        fresh.logToStderr = false;
        // A new game for each play, so that nothing left over from an earlier replay can help or
        // spoil the next. Like the other fresh games here it gets no seed.
        Game again(fresh);
        const ReplayOutcome outcome = playReplay(again, std::get<Replay>(read));
        EXPECT_EQ(resultWord(outcome.result), p.result);
        EXPECT_EQ(outcome.frames, p.frames);
        EXPECT_EQ(outcome.state.dump(), p.state);
        // Nothing of the replay was kept: no new play, no progress.
        EXPECT_EQ(again.main->maxLevel, 0u);
        EXPECT_FALSE(again.main->replays().lastPlayed());
    }
    // The number of plays alone could hide a level that was skipped while another was repeated;
    // the set counts each level once.
    EXPECT_EQ(levels.size(), GetParam().last - GetParam().first + 1);
    // The plays were played, not waited through.
    EXPECT_GT(commands, 3 * plays.size());
}

// Together the two ranges cover levels 0 to 24, the full span a replay file accepts.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayOfBotPlay,
                         ::testing::Values(LevelRange{"Tutorials0To4", 0, 4},
                                           LevelRange{"Levels5To24", 5, 24}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn
