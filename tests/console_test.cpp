// The automation console: every reply is one JSON object, bad commands change nothing, and the
// commands of the contract do what it says; plus the real binary driven through a pipe.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "art/library.h"
#include "console/console.h"
#include "console/json.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

// A fixed seed makes runs repeatable, and skipping the intro puts a new game straight on the
// cover, where most cases begin.
GameConfig quietConfig(std::uint64_t seed = 7, bool skipIntro = true) {
    GameConfig config;
    config.seed = seed;
    config.skipIntro = skipIntro;
    config.logToStderr = false;
    return config;
}

// A final newline adds no empty entry, but a blank line in the middle does, so the reply counts
// below would also notice an empty reply.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> strings(const Json& list) {
    std::vector<std::string> out;
    for (const auto& item : list.asArray()) out.push_back(item.asString());
    return out;
}

// Drives the console the way a script does, with text in and JSON text out, and looks into the
// game directly only to confirm what the replies claim.
class ConsoleTest : public ::testing::Test {
protected:
    // Runs a line and reads the reply back; the reply must be one JSON object carrying "ok".
    Json run(std::string_view line) {
        // Replies are parsed back from text, so every case using run() also checks that the
        // console wrote valid JSON.
        const std::string text = console.execute(line);
        auto reply = Json::parse(text);
        EXPECT_TRUE(reply && reply->isObject()) << line << " -> " << text;
        // An empty object lets the case go on and report its other failures, where dereferencing
        // an empty result would end the program.
        if (!reply || !reply->isObject()) return Json::object();
        const Json* ok = reply->get("ok");
        EXPECT_TRUE(ok && ok->isBool()) << line << " -> " << text;
        return *reply;
    }
    // A missing or non-boolean "ok" counts as a failure, so a malformed reply cannot pass for a
    // success.
    static bool ok(const Json& reply) {
        const Json* v = reply.get("ok");
        return v && v->isBool() && v->asBool();
    }
    double number(std::string_view line, std::string_view field) {
        const Json reply = run(line);
        const Json* v = reply.get(field);
        EXPECT_TRUE(v && v->isNumber()) << line << " has no number " << field;
        // NaN equals nothing, so a missing field also fails the comparison made by the caller.
        return v && v->isNumber() ? v->asNumber() : std::nan("");
    }
    std::string text(const Json& reply, std::string_view field) {
        const Json* v = reply.get(field);
        // The marker keeps a missing field apart from a field holding an empty string; the bad
        // line cases check for both.
        return v && v->isString() ? v->asString() : std::string("<none>");
    }
    // Puts a button on the current screen: a clip at (x, y) taking the pointer on a w × h
    // rectangle whose top-left corner is (hx, hy) in its own coordinates.
    ClipPtr addButton(std::string name, double x, double y, double hx, double hy, double w,
                      double h) {
        auto button = Clip::make(std::move(name), "button");
        button->hitArea = HitShape::rect(hx, hy, w, h);
        // The bounds repeat the hit area because the pointer commands use both: they aim at the
        // clip's own origin if that is inside the hit area, and otherwise at the centre of the
        // bounds.
        button->boundsX = hx;
        button->boundsY = hy;
        button->boundsW = w;
        button->boundsH = h;
        // The button belongs to the screen shown now and goes away with it, so a case must not
        // change screens before using it.
        return art::placed(*game.main->screen(), button, x, y);
    }

    // The console refers to the game, so the game has to be declared first: members are built in
    // this order and destroyed in reverse.
    Game game{quietConfig()};
    Console console{game};
};

// --- bad lines ---------------------------------------------------------------------------------

struct BadLine {
    const char* name;
    const char* line;
};

class ConsoleBadLineTest : public ConsoleTest, public ::testing::WithParamInterface<BadLine> {};

// Compares the complete state and tree texts from before and after the bad line, so a command that
// failed halfway after changing something would be caught.
TEST_P(ConsoleBadLineTest, RefusedWithAnErrorAndChangesNothing) {
    // The counter is shared with the listener, which can outlive this function's locals because
    // the button belongs to the game in the fixture.
    auto clicks = std::make_shared<int>(0);
    addButton("btn", 100, 100, 0, 0, 50, 50)->on(ev::Click, [clicks](Event&) { ++*clicks; });
    // Moves off frame 0, so a bad line that reset the clock would be noticed.
    run("tick 3");
    const std::string stateBefore = console.execute("state");
    const std::string treeBefore = console.execute("tree");

    const Json reply = run(GetParam().line);
    EXPECT_FALSE(ok(reply));
    EXPECT_NE(text(reply, "error"), "<none>");
    EXPECT_FALSE(text(reply, "error").empty());

    EXPECT_EQ(console.execute("state"), stateBefore);
    EXPECT_EQ(console.execute("tree"), treeBefore);
    EXPECT_EQ(*clicks, 0);
    // A refused "quit now" must not end the script.
    EXPECT_FALSE(console.quitRequested());
}

// Many rows sit one step past a limit: 26 for maxLevel, 25 for selectedLevel, 0 and 7 for an
// upgrade level. The wait limit follows the tick limit of ten million: 333334 s x 30 is 10,000,020
// frames, while 333333 s would be 9,999,990.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleBadLineTest,
    ::testing::Values(
        BadLine{"TickNegative", "tick -1"}, BadLine{"TickJunk", "tick 1x"},
        BadLine{"TickTooMany", "tick 10000001"}, BadLine{"TickFraction", "tick 1.5"},
        BadLine{"TickTwoArgs", "tick 1 2"}, BadLine{"TickPlus", "tick +1"},
        BadLine{"WaitNan", "wait nan"}, BadLine{"WaitInf", "wait inf"},
        BadLine{"WaitNegative", "wait -1"}, BadLine{"WaitTooLong", "wait 333334"},
        BadLine{"WaitMissing", "wait"}, BadLine{"MaxLevelHigh", "set maxLevel 26"},
        BadLine{"SelectedLevelHigh", "set selectedLevel 25"},
        BadLine{"SelectedLevelFraction", "set selectedLevel 2.5"},
        BadLine{"UpgradeHigh", "set upgrade3 7"}, BadLine{"UpgradeZero", "set upgrade3 0"},
        BadLine{"UpgradeTen", "set upgrade10 2"}, BadLine{"ExpNegative", "set currentExp -1"},
        BadLine{"ExpNan", "set currentExp nan"}, BadLine{"UnknownField", "set nosuch 1"},
        BadLine{"SetNoValue", "set maxLevel"}, BadLine{"GotoNowhere", "goto nowhere"},
        BadLine{"GotoPreloader", "goto preloader"}, BadLine{"GotoNoLabel", "goto"},
        BadLine{"ClickMissingPath", "click nosuch.path"}, BadLine{"ClickEmptyStep", "click btn..x"},
        BadLine{"ClickBadNumber", "click 10 y"}, BadLine{"ClickThreeArgs", "click 1 2 3"},
        BadLine{"MoveNoArgs", "move"}, BadLine{"DragOneArg", "drag btn"},
        BadLine{"DragMissingTarget", "drag btn nosuch"}, BadLine{"KeyJunk", "key abc"},
        BadLine{"TreeMissing", "tree nosuch"}, BadLine{"ScreenshotHeadless", "screenshot shot.png"},
        BadLine{"QuitWithArg", "quit now"}, BadLine{"Unknown", "frobnicate"},
        BadLine{"CaseMatters", "TICK"}),
    [](const ::testing::TestParamInfo<BadLine>& row) { return std::string(row.param.name); });

TEST_F(ConsoleTest, BlankAndCommentLinesGiveNoReply) {
    // The "\t\r" entry covers a blank line from a file with carriage returns. In "#tick 5" the
    // word after the sign is a real command, and the frame count below shows that it did not run.
    for (const char* line : {"", "   ", "\t\r", "# c", "   # indented comment", "#tick 5"}) {
        EXPECT_EQ(console.execute(line), "") << '"' << line << '"';
    }
    EXPECT_EQ(game.runtime.clock.frame(), 0u);
}

// The bytes FF and FE cannot occur in UTF-8, so quoting them as they are would make the reply
// invalid. Each has to turn into the replacement character U+FFFD, whose bytes are EF BF BD.
TEST_F(ConsoleTest, AStrayByteInACommandStillGivesReadableJson) {
    const Json reply = run("frob\xff\xfe");
    EXPECT_FALSE(ok(reply));
    EXPECT_NE(text(reply, "error").find("\xEF\xBF\xBD"), std::string::npos);
}

// --- long lines --------------------------------------------------------------------------------

// A refused line is quoted in its error at most MaxQuoted characters long: a junk line of
// megabytes once got a reply of megabytes.
struct LongLine {
    const char* name;
    const char* before;  // words before the junk
    const char* after;   // words after it
    bool quoted;         // the error quotes the junk (else it only says what is wrong)
    // The base and money setters work only during a level, so their rows need one running to get
    // past the "no battle" error.
    bool inBattle;       // a level is being played
};

// GoogleTest calls this to print a row; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const LongLine& row, std::ostream* os) {
    *os << row.name;
}

class ConsoleLongLineTest : public ConsoleTest, public ::testing::WithParamInterface<LongLine> {
protected:
    // Letters no message of the console holds twice in a row.
    static std::string junk(std::size_t size) {
        // Repeats "qrs". The pattern makes a quoted piece easy to recognise and keeps the
        // console's own words from looking like a long quote.
        std::string s;
        for (std::size_t i = 0; i < size; ++i) s += static_cast<char>('q' + i % 3);
        return s;
    }
    // The longest stretch of `error` that is a piece of `junk`.
    static std::size_t longestQuote(const std::string& error, const std::string& junk) {
        // Tries each position of the error as the start of a quote. The junk repeats every three
        // letters, so aligning with the first place a letter occurs is enough: any later stretch
        // beginning with "r" reads the same as the one at index 1.
        std::size_t longest = 0;
        for (std::size_t i = 0; i < error.size(); ++i) {
            std::size_t n = 0;
            const std::size_t at = junk.find(error.substr(i, 1));
            if (at == std::string::npos) continue;
            // Extends the match until the texts differ or one of them ends. Both bounds are tested
            // before the letters are read, so neither string is read past its end.
            while (i + n < error.size() && at + n < junk.size() && error[i + n] == junk[at + n])
                ++n;
            longest = std::max(longest, n);
        }
        return longest;
    }
};

TEST_P(ConsoleLongLineTest, TheErrorQuotesTheBeginningOfTheJunkOnly) {
    const LongLine& row = GetParam();
    if (row.inBattle) {
        run("goto game");
        run("tick");
    }
    const std::string state = console.execute("state");
    // Far longer than any limit on a message, so an uncut quote would break the size checks at
    // once.
    const std::string word = junk(50'000);
    const std::string line = std::string(row.before) + word + row.after;
    // run() would print the whole 50,000 character line on a failure, so the console is called
    // directly and the messages are cut to 300 characters.
    const std::string reply = console.execute(line);
    const auto parsed = Json::parse(reply);
    ASSERT_TRUE(parsed && parsed->isObject()) << reply.substr(0, 300);
    EXPECT_FALSE(ok(*parsed));
    const std::string error = text(*parsed, "error");
    EXPECT_LE(longestQuote(error, word), MaxQuoted) << error.substr(0, 300);
    // The quote limit alone would allow the same junk to be repeated, so the size of the whole
    // reply is bounded as well.
    EXPECT_LT(reply.size(), 600u) << error.substr(0, 300);
    if (row.quoted) {
        // The cut is marked, and the part shown is where the junk begins.
        EXPECT_NE(error.find(word.substr(0, MaxQuoted - 3) + "..."), std::string::npos) << error;
    }
    EXPECT_EQ(console.execute("state"), state);
}

// The rows place the junk in each position a command reads: its name, a number, a path, a field or
// a value. Where quoted is false the error has no need to repeat the word, as with an extra
// argument to tick or a base named while no battle runs.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleLongLineTest,
    ::testing::Values(LongLine{"UnknownCommand", "", "", true, false},
                      LongLine{"TickCount", "tick ", "", true, false},
                      LongLine{"TickExtraWord", "tick 1 ", "", false, false},
                      LongLine{"WaitSeconds", "wait ", "", true, false},
                      LongLine{"SetField", "set ", " 1", true, false},
                      LongLine{"SetLevelValue", "set maxLevel ", "", true, false},
                      LongLine{"SetExperience", "set currentExp ", "", true, false},
                      LongLine{"SetBaseOutsideTheBattle", "set base.", ".warriors 3", false, false},
                      LongLine{"Goto", "goto ", "", true, false},
                      LongLine{"ClickPath", "click ", "", true, false},
                      LongLine{"MoveDottedPath", "move screen.", "", false, false},
                      LongLine{"PressNumber", "press 10 ", "", true, false},
                      LongLine{"DragPaths", "drag playBtn ", "", true, false},
                      LongLine{"Key", "key ", "", true, false},
                      LongLine{"Tree", "tree ", "", true, false},
                      LongLine{"BaseName", "set base.", ".warriors 3", true, true},
                      LongLine{"BaseField", "set base.base1.", " 3", false, true},
                      LongLine{"BaseOwner", "set base.base1.owner ", "", true, true},
                      LongLine{"BaseWarriors", "set base.base1.warriors ", "", true, true},
                      LongLine{"Money", "set money ", "", true, true}),
    [](const ::testing::TestParamInfo<LongLine>& row) { return std::string(row.param.name); });

TEST_F(ConsoleTest, ALongNumberIsQuotedShortToo) {
    // A hundred thousand digits overflow every number type, and they take the number parsing path
    // rather than the one for unknown words.
    const std::string digits(100'000, '9');
    for (const std::string& line : {"wait " + digits, "tick " + digits, "set maxLevel " + digits,
                                    "click 1" + digits + " 5"}) {
        const Json reply = run(line);
        EXPECT_FALSE(ok(reply));
        EXPECT_LT(text(reply, "error").size(), 400u) << line.substr(0, 20);
        // A hundred nines directly before the dots show that the cut fell inside the digits and
        // that the beginning was kept.
        EXPECT_NE(text(reply, "error").find(std::string(100, '9') + "..."), std::string::npos);
    }
    EXPECT_EQ(game.runtime.clock.frame(), 0u);
}

TEST_F(ConsoleTest, AQuoteIsCutBetweenCharacters) {
    // Three-byte characters after one byte: a cut at a byte count would split one.
    std::string word = "x";
    // U+2116 takes three bytes in UTF-8, and the single "x" shifts each of them off a multiple of
    // three.
    for (int i = 0; i < 300; ++i) word += "\u2116";
    const std::string error = text(run("goto " + word), "error");
    EXPECT_EQ(error.find("\xEF\xBF\xBD"), std::string::npos) << "a broken character";
    const std::string shown = quoteText(word);
    // The shown part is 1 + 65 x 3 = 196 bytes. One more whole character would make 199, which no
    // longer fits together with the dots, so the quote stops early and does not split the
    // character.
    EXPECT_EQ(shown, word.substr(0, 1 + 65 * 3) + "...");
    EXPECT_NE(error.find(shown), std::string::npos) << error;
    // Text of exactly MaxQuoted bytes is left alone. One byte more and the result is again
    // MaxQuoted long, because the three dots count towards the limit.
    EXPECT_EQ(quoteText(std::string(MaxQuoted, 'a')), std::string(MaxQuoted, 'a'));
    EXPECT_EQ(quoteText(std::string(MaxQuoted + 1, 'a')).size(), MaxQuoted);
}

TEST_F(ConsoleTest, AScreenshotErrorQuotesTheFileShort) {
    // The hook puts the full file name into its own message, so the console has to shorten the
    // name inside a text it did not write, while the reason after it stays readable.
    console.setScreenshotHook([](const std::string& file) {
        throw CommandError{"screenshot: cannot write '" + file + "': file name too long"};
    });
    const std::string file(20'000, 'f');
    const std::string error = text(run("screenshot " + file), "error");
    EXPECT_EQ(error, "screenshot: cannot write '" + std::string(MaxQuoted - 3, 'f') +
                         "...': file name too long");
    // A message of any length from elsewhere is cut too.
    console.addCommand("shout", [](const Console::Args&, Json&) {
        throw CommandError{std::string(1'000'000, 'a')};
    });
    // The general limit applies to whatever a command throws, including commands added from
    // outside that never call quoteText.
    EXPECT_EQ(text(run("shout"), "error").size(), MaxErrorText);
}

// --- time --------------------------------------------------------------------------------------

TEST_F(ConsoleTest, TickAndWaitCountFrames) {
    // The replies give the total frame count, so each number builds on the line before: 1, then 1
    // + 5 = 6, and one second adds 30 to reach 36. A tick of 0 and a wait of 0 are accepted and
    // move nothing.
    EXPECT_EQ(number("tick", "frame"), 1);
    EXPECT_EQ(number("tick 5", "frame"), 6);
    EXPECT_EQ(number("tick 0", "frame"), 6);
    EXPECT_EQ(number("wait 1", "frame"), 36);
    EXPECT_EQ(number("wait 0.1", "frame"), 39);   // 3 frames, not 4 from 0.1 * 30 rounding up
    EXPECT_EQ(number("wait 0.05", "frame"), 41);  // 1.5 frames round up to 2
    EXPECT_EQ(number("wait 0", "frame"), 41);
    // Extra spaces around and between the words are ignored.
    EXPECT_EQ(number("  tick   2  ", "frame"), 43);
    EXPECT_EQ(game.runtime.clock.frame(), 43u);
    EXPECT_EQ(number("state", "frame"), 43);
}

struct WaitRow {
    const char* name;
    const char* seconds;
    // The frames the wait should add, not the total shown in the reply.
    std::uint64_t frames;
};

void PrintTo(const WaitRow& row, std::ostream* os) {
    *os << row.name;
}

class ConsoleWaitTest : public ConsoleTest, public ::testing::WithParamInterface<WaitRow> {};

// ceil(S x 30) frames, a product within rounding of a whole number counting as that number, and
// any time longer than none at least one frame.
TEST_P(ConsoleWaitTest, MovesCeilOfThirtyTimesSFramesAndAnyTimeAtLeastOne) {
    // Starting at frame 4 tells a wait that adds frames from one that sets the count.
    run("tick 4");
    // The seconds are passed on as written, so forms such as "-0" and "5e-324" go through the
    // console's own number parsing.
    const Json reply = run(std::string("wait ") + GetParam().seconds);
    ASSERT_TRUE(ok(reply)) << text(reply, "error");
    EXPECT_EQ(game.runtime.clock.frame(), 4 + GetParam().frames);
    EXPECT_EQ(reply.get("frame")->asNumber(), static_cast<double>(4 + GetParam().frames));
}

// 0.0333333333333 x 30 falls just short of 1 and counts as 1 frame, and 0.05 x 30 = 1.5 goes up to
// 2. 1e-12 x 30 is within rounding of 0 but still gives 1, because the rule for a time above zero
// comes before the rounding to a whole number.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleWaitTest,
    ::testing::Values(WaitRow{"None", "0", 0}, WaitRow{"NegativeZero", "-0", 0},
                      WaitRow{"SmallestNumber", "5e-324", 1}, WaitRow{"Tiny", "1e-300", 1},
                      WaitRow{"WithinRoundingOfNone", "1e-12", 1},
                      WaitRow{"AMicrosecond", "0.000001", 1}, WaitRow{"AHundredth", "0.01", 1},
                      WaitRow{"OneFrame", "0.0333333333333", 1},
                      WaitRow{"AFrameAndAHalf", "0.05", 2}, WaitRow{"ATenth", "0.1", 3},
                      WaitRow{"ASecond", "1", 30}),
    [](const ::testing::TestParamInfo<WaitRow>& row) { return std::string(row.param.name); });

// The first check asks only for a place strictly between the ends, so it holds whatever the easing
// is. After the full second the tween must land exactly on 300.
TEST_F(ConsoleTest, TimeMovesTweensOnlyWhenTold) {
    auto clip = art::placed(*game.main->screen(), Clip::make("mover"), 0, 0);
    game.runtime.tweens.to(clip, 1.0, {{Prop::X, 300}});
    run("wait 0.5");
    EXPECT_GT(clip->x, 0);
    EXPECT_LT(clip->x, 300);
    run("wait 0.5");
    EXPECT_DOUBLE_EQ(clip->x, 300);
}

// --- state and set -----------------------------------------------------------------------------

TEST_F(ConsoleTest, StateHasTheTopLevelFieldsInOrder) {
    const Json state = run("state");
    // The keys are collected in the order they appear in the reply, and a vector comparison also
    // fails on a changed order or an added field.
    std::vector<std::string> keys;
    for (const auto& [k, v] : state.asObject()) keys.push_back(k);
    // The contract's fields first, in its order; the player's settings and the owners' colours
    // come after them.
    EXPECT_EQ(keys, (std::vector<std::string>{"ok", "frame", "screen", "selectedLevel", "maxLevel",
                                              "currentExp", "upgrades", "game", "settings",
                                              "ownerColours"}));
    EXPECT_EQ(text(state, "screen"), "cover");
    EXPECT_EQ(state.get("upgrades")->asArray().size(), 9u);
    // The game field is present but null outside a battle, so a script can rely on the key being
    // there.
    EXPECT_TRUE(state.get("game")->isNull());
}

TEST_F(ConsoleTest, SetChangesTheShellFields) {
    // 24 and 25 are the highest values accepted, and the bad lines show that one more is refused.
    // The experience may be a fraction.
    EXPECT_TRUE(ok(run("set selectedLevel 24")));
    EXPECT_TRUE(ok(run("set maxLevel 25")));
    EXPECT_TRUE(ok(run("set currentExp 12.5")));
    // The values are checked twice, in the state reply and in the shell itself, so a setter that
    // changed only one of them would be found.
    const Json state = run("state");
    EXPECT_EQ(state.get("selectedLevel")->asNumber(), 24);
    EXPECT_EQ(state.get("maxLevel")->asNumber(), 25);
    EXPECT_EQ(state.get("currentExp")->asNumber(), 12.5);
    EXPECT_EQ(game.main->selectedLevel, 24u);
    EXPECT_EQ(game.main->maxLevel, 25u);
    EXPECT_EQ(game.main->currentExp, 12.5);
}

// Ties an upgrade number to the shell field it controls and to the table holding that field's
// values. The member pointer lets one test body read nine different fields.
struct UpgradeRow {
    int n;
    double MainClass::*field;
    const UpgradeTable* table;
};

class ConsoleUpgradeTest : public ConsoleTest, public ::testing::WithParamInterface<UpgradeRow> {};

TEST_P(ConsoleUpgradeTest, SetsTheLevelAndItsCoefficient) {
    const auto& row = GetParam();
    // 6 is the highest level and 1 the lowest. Going back down to 1 shows that the coefficient is
    // looked up again and not built up from the previous level.
    for (int level : {4, 6, 1}) {
        const std::string line =
            "set upgrade" + std::to_string(row.n) + " " + std::to_string(level);
        ASSERT_TRUE(ok(run(line))) << line;
        EXPECT_EQ(game.main->upgrade(row.n), level);
        // Levels count from 1 and the table from 0, so level 4 reads entry 3.
        EXPECT_EQ((*game.main).*row.field, (*row.table)[static_cast<std::size_t>(level - 1)]);
        // Copies the array out, because the reply it belongs to is a temporary that is gone at the
        // end of this statement.
        const Json upgrades = *run("state").get("upgrades");
        // The other eight upgrades must still be at level 1, which catches a setter that writes to
        // its neighbour.
        for (int m = 1; m <= 9; ++m) {
            EXPECT_EQ(upgrades.asArray()[static_cast<std::size_t>(m - 1)].asNumber(),
                      m == row.n ? level : 1)
                << "upgrade" << m;
        }
    }
}

// Upgrade 9 drives two coefficients and a row holds one, so the row takes the first and
// UpgradeNineSetsBothOfItsCoefficients covers the other.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsoleUpgradeTest,
    ::testing::Values(UpgradeRow{1, &MainClass::increaseRateKoef, &UpgradeValues1},
                      UpgradeRow{2, &MainClass::unitSpeedKoef, &UpgradeValues2},
                      UpgradeRow{3, &MainClass::moneyKoef, &UpgradeValues3},
                      UpgradeRow{4, &MainClass::addMaxWarriorAmount, &UpgradeValues4},
                      UpgradeRow{5, &MainClass::addExpKoef, &UpgradeValues5},
                      UpgradeRow{6, &MainClass::reinfAmount, &UpgradeValues6},
                      UpgradeRow{7, &MainClass::bombDamage, &UpgradeValues7},
                      UpgradeRow{8, &MainClass::addPopulation, &UpgradeValues8},
                      UpgradeRow{9, &MainClass::bonusTimeKoef, &UpgradeValues91}),
    [](const ::testing::TestParamInfo<UpgradeRow>& row) {
        return "Upgrade" + std::to_string(row.param.n);
    });

TEST_F(ConsoleTest, UpgradeThreeAtFourGivesIncomeForty) {
    run("set upgrade3 4");
    EXPECT_EQ(game.main->moneyKoef, 40);
}

TEST_F(ConsoleTest, UpgradeNineSetsBothOfItsCoefficients) {
    // Level 5 reads entry 4 of both tables, so the two coefficients cannot drift apart.
    run("set upgrade9 5");
    EXPECT_EQ(game.main->bonusTimeKoef, UpgradeValues91[4]);
    EXPECT_EQ(game.main->bonusMoneyKoef, UpgradeValues92[4]);
}

// --- extensions --------------------------------------------------------------------------------

TEST_F(ConsoleTest, ExtensionsAddFieldsSettersRootsAndCommands) {
    // The extension runs after the console has filled the state. Its "game" value replaces the
    // null that was there, and "extra" is added as a new field.
    console.addStateExtension([](Json& state) {
        state.set("game", Json::object().set("money", 200.0));
        state.set("extra", true);
    });
    const Json state = run("state");
    EXPECT_EQ(state.get("game")->get("money")->asNumber(), 200);
    EXPECT_TRUE(state.get("extra")->asBool());

    std::vector<std::string> seen;
    // A setter name ending in a dot serves every field that begins with it and receives the full
    // name, so "base.base3.owner" arrives whole and the setter splits it itself.
    console.addSetter("base.", [&](std::string_view field, const std::string& value) {
        // Throws before recording anything, and the console turns the CommandError into a refused
        // reply. That is why seen holds only the accepted value at the end.
        if (value == "bad") throw CommandError{"bad value"};
        seen.push_back(std::string(field) + "=" + value);
    });
    EXPECT_TRUE(ok(run("set base.base3.owner us")));
    EXPECT_FALSE(ok(run("set base.base3.owner bad")));
    EXPECT_FALSE(ok(run("set base. us")));  // the prefix alone names no field
    EXPECT_EQ(seen, std::vector<std::string>{"base.base3.owner=us"});

    // A later setter of a built-in field wins.
    console.addSetter("maxLevel",
                      [](std::string_view, const std::string&) { throw CommandError{"replaced"}; });
    EXPECT_EQ(text(run("set maxLevel 3"), "error"), "replaced");

    // This clip is never put on the stage, so it can be found only through the root and the
    // fallback registered below.
    auto level = Clip::make("level");
    art::part(*level, "base3", "base", 10, 20);
    // The root is a function and not a fixed pointer, so a path can follow a clip that is rebuilt
    // or is absent for a while.
    console.addPathRoot("level", [&]() -> Clip* { return level.get(); });
    EXPECT_EQ(console.resolvePath("level.base3"), level->find("base3"));
    // The fallback is handed the first step of a path, which makes a bare "base3" work without
    // "level.". When it finds nothing either, as for base4, the path is an error.
    console.addPathFallback([&](std::string_view first) { return level->getChildByName(first); });
    EXPECT_EQ(console.resolvePath("base3"), level->find("base3"));
    EXPECT_THROW(console.resolvePath("base4"), CommandError);

    // A command with a built-in name replaces it: "tick 1 2" is refused by the normal tick, and
    // here it answers with its two arguments.
    console.addCommand("tick", [](const Console::Args& args, Json& reply) {
        reply.set("args", static_cast<int>(args.size()));
    });
    EXPECT_EQ(number("tick 1 2", "args"), 2);
}

// --- screens -----------------------------------------------------------------------------------

TEST_F(ConsoleTest, GotoShowsOneScreenAtATime) {
    for (const char* label : {"sl", "shop", "game", "final", "cover"}) {
        const Json reply = run(std::string("goto ") + label);
        EXPECT_EQ(text(reply, "screen"), label);
        EXPECT_EQ(text(run("state"), "screen"), label);
        // A single child proves that the previous screen was taken down and not merely covered.
        ASSERT_EQ(game.main->numChildren(), 1);
        EXPECT_EQ(game.main->children().front()->name, label);
        EXPECT_EQ(game.main->currentLabel().value_or(""), label);
    }
}

TEST_F(ConsoleTest, RestartBuildsTheBattleScreenAgain) {
    run("goto game");
    Clip* before = game.main->screen();
    // The weak pointer shows whether the old screen was really destroyed. Comparing addresses
    // would not do, since the new screen may be given the same memory.
    std::weak_ptr<Clip> old = before->weak_from_this();
    EXPECT_EQ(text(run("goto restart"), "screen"), "game");
    EXPECT_EQ(game.main->screenName(), "game");
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(game.main->numChildren(), 1);
}

TEST(ConsoleShell, TheIntroRunsFromPreloaderThroughSplashToCover) {
    // The intro is left on here, so the game starts at the preloader and each step has to be made
    // by hand.
    Game game(quietConfig(7, false));
    EXPECT_EQ(game.main->screenName(), "preloader");
    game.main->playOn();
    EXPECT_EQ(game.main->screenName(), "splash");
    game.main->nextScreen();
    EXPECT_EQ(game.main->screenName(), "cover");
}

TEST(ConsoleShell, UnknownLabelsAreLoggedAndIgnored) {
    Game game(quietConfig());
    // Drops the lines written at startup, so the single line counted below is the one about the
    // unknown label.
    game.log.take();
    game.main->gotoScreen("nowhere");
    EXPECT_EQ(game.main->screenName(), "cover");
    EXPECT_EQ(game.log.take().size(), 1u);
}

TEST(ConsoleShell, AScreenThatMovesOnWhileBuildingLeavesTheLaterScreen) {
    Game game(quietConfig());
    game.main->setScreenFactory([](MainClass& shell, std::string_view label) -> ClipPtr {
        // Asks for another screen while the factory is still building this one, so "final" is
        // returned only after "cover" has already been shown.
        if (label == "final") shell.gotoScreen("cover");
        return Clip::make(std::string(label) + "Screen");
    });
    game.main->gotoScreen("final");
    EXPECT_EQ(game.main->screenName(), "cover");
    // The late "finalScreen" clip has to be thrown away. Adding it would leave two screens, or put
    // the older request on top of the newer one.
    ASSERT_EQ(game.main->numChildren(), 1);
    EXPECT_EQ(game.main->children().front()->name, "coverScreen");
}

TEST(ConsoleShell, HoverEffectWobblesAndSettlesAtScaleOne) {
    Game game(quietConfig());
    auto button = art::placed(*game.main->screen(), Clip::make("btn"), 0, 0);
    game.main->onOverEffect(button.get());
    // First 0.15 s: wider only. Next 0.15 s: narrower and taller. Then back to 1 × 1 by 0.45 s.
    double widest = 0, narrowest = 2, tallest = 0;
    // 0.15 s is 4.5 frames, so frames 1 to 4 lie in the first phase and 6 to 9 in the second.
    // Frame 5 straddles the change and is not judged. The effect ends after 13.5 frames, so 15 are
    // enough to see it settle.
    for (int frame = 1; frame <= 15; ++frame) {
        game.tick();
        if (frame <= 4) {
            widest = std::max(widest, button->scaleX);
            EXPECT_EQ(button->scaleY, 1) << frame;
        } else if (frame >= 6 && frame <= 9) {
            // narrowest starts at 2, above any scale expected here, so the first sample always
            // replaces it.
            narrowest = std::min(narrowest, button->scaleX);
            tallest = std::max(tallest, button->scaleY);
        }
    }
    EXPECT_GT(widest, 1.1);
    EXPECT_LT(narrowest, 0.95);
    EXPECT_GT(tallest, 1.1);
    EXPECT_DOUBLE_EQ(button->scaleX, 1);
    EXPECT_DOUBLE_EQ(button->scaleY, 1);
    game.main->onOverEffect(nullptr);  // nothing under the pointer: nothing happens
}

// --- drains ------------------------------------------------------------------------------------

TEST_F(ConsoleTest, PagesSoundsAndLogDrainInOrder) {
    // Startup may already have written to the log, so it is emptied first.
    game.log.take();
    game.main->trackPageview("/level№3");
    game.main->trackPageview("/level_completed№3");
    game.main->playSnd("clickSnd");
    game.main->playSnd("winSnd");
    game.log.line("hello");

    // The raw text is needed here because parsing would hide whether the sign was written as
    // itself or as an escape.
    const std::string raw = console.execute("pages");
    EXPECT_NE(raw.find("/level№3"), std::string::npos) << "non-ASCII text passes unescaped";
    EXPECT_EQ(strings(*Json::parse(raw)->get("pages")),
              (std::vector<std::string>{"/level№3", "/level_completed№3"}));
    EXPECT_EQ(strings(*run("sounds").get("sounds")),
              (std::vector<std::string>{"clickSnd", "winSnd"}));
    const auto logged = strings(*run("log").get("lines"));
    ASSERT_FALSE(logged.empty());
    // Looks for the word inside the last line only, so a prefix on the line or earlier messages do
    // not matter.
    EXPECT_NE(logged.back().find("hello"), std::string::npos);

    // Reading empties each list, so a script sees every entry once. The second read of all three
    // must find nothing.
    EXPECT_TRUE(run("pages").get("pages")->asArray().empty());
    EXPECT_TRUE(run("sounds").get("sounds")->asArray().empty());
    EXPECT_TRUE(run("log").get("lines")->asArray().empty());
}

// --- tree and paths ----------------------------------------------------------------------------

TEST_F(ConsoleTest, TreeDescribesTheDisplayTree) {
    // The reply's top object is the stage and the root clip is its first child. The tree is copied
    // out of the temporary reply, because the references below point into it.
    const Json tree = *run("tree").get("tree");
    const Json& root = tree.get("children")->asArray().at(0);
    EXPECT_EQ(text(root, "name"), "root");
    // The label of the root is the name of the screen shown. The screen itself has no label and
    // reports null instead of leaving the key out.
    EXPECT_EQ(text(root, "label"), "cover");
    const Json& screen = root.get("children")->asArray().at(0);
    EXPECT_EQ(text(screen, "name"), "cover");
    EXPECT_TRUE(screen.get("label")->isNull());
    EXPECT_EQ(screen.get("frame")->asNumber(), 1);
    EXPECT_FALSE(screen.get("text")) << "only text fields carry text";

    const Json title = *run("tree screen.playBtn.label").get("tree");
    EXPECT_EQ(text(title, "text"), "Play");
    for (const char* key : {"name", "visible", "frame", "label", "x", "y", "alpha", "children"}) {
        EXPECT_TRUE(title.get(key)) << key;
    }
    // The path a `hit` reply names resolves too.
    EXPECT_EQ(console.resolvePath("root.cover.playBtn.label"),
              console.resolvePath("playBtn.label"));
}

// --- pointer -----------------------------------------------------------------------------------

class ConsolePointerTest : public ConsoleTest {
protected:
    void record(const ClipPtr& clip) {
        for (auto type : {ev::MouseDown, ev::MouseUp, ev::Click, ev::MouseOver}) {
            // The clip's name is copied into the listener, so the record does not need the clip to
            // stay alive. The events list belongs to the fixture, which outlives the case.
            clip->on(type, [this, type, name = clip->name](Event&) {
                events.push_back(name + ":" + std::string(type));
            });
        }
    }
    std::vector<std::string> events;
};

// The hit area spans -20 to 20 and -10 to 10 around the clip's origin, so the origin itself can be
// clicked and the bounds are not used. One click gives the full order of a real one: over, down,
// up, click.
TEST_F(ConsolePointerTest, ClickByPathAimsAtTheRegistrationPoint) {
    auto btn = addButton("btn", 100, 120, -20, -10, 40, 20);
    record(btn);
    const Json reply = run("click btn");
    EXPECT_EQ(text(reply, "hit"), "root.cover.btn");
    EXPECT_EQ(reply.get("x")->asNumber(), 100);
    EXPECT_EQ(reply.get("y")->asNumber(), 120);
    EXPECT_EQ(events, (std::vector<std::string>{"btn:mouseOver", "btn:mouseDown", "btn:mouseUp",
                                                "btn:click"}));
}

// The hit area starts at (10, 20), so the origin at (100, 120) would miss. The centre of the
// bounds is 10 + 40 / 2 = 30 and 20 + 20 / 2 = 30 further on, which gives (130, 150).
TEST_F(ConsolePointerTest, APointOutsideTheHitAreaAimsAtTheCentreOfTheBounds) {
    auto btn = addButton("btn", 100, 120, 10, 20, 40, 20);
    record(btn);
    const Json reply = run("click screen.btn");
    EXPECT_EQ(reply.get("x")->asNumber(), 130);
    EXPECT_EQ(reply.get("y")->asNumber(), 150);
    EXPECT_EQ(text(reply, "hit"), "root.cover.btn");
    EXPECT_EQ(events.back(), "btn:click");
}

TEST_F(ConsolePointerTest, AnObjectOnTopBlocksWhatLiesUnder) {
    auto btn = addButton("btn", 100, 100, 0, 0, 50, 50);
    auto cover = addButton("curtain", 0, 0, 0, 0, 800, 600);
    record(btn);
    // A path only chooses where to aim. The click then goes through normal hit testing, so the
    // reply names the curtain lying over the button and the button gets no event at all.
    EXPECT_EQ(text(run("click btn"), "hit"), "root.cover.curtain");
    EXPECT_TRUE(events.empty());
    cover->visible = false;
    EXPECT_EQ(text(run("click 110 110"), "hit"), "root.cover.btn");
    EXPECT_EQ(events.back(), "btn:click");
    // The curtain would cover (5, 5) if it were visible, so the null hit also shows that a hidden
    // clip takes no pointer.
    EXPECT_TRUE(run("move 5 5").get("hit")->isNull());
}

TEST_F(ConsolePointerTest, PressMoveReleaseAndDrag) {
    auto a = addButton("a", 100, 100, 0, 0, 50, 50);
    auto b = addButton("b", 300, 100, 0, 0, 50, 50);
    record(a);
    record(b);
    run("press a");
    run("release b");
    // The button goes down on a and up on b, so neither receives a click. The move to b is part of
    // the release, and its mouseOver therefore comes before its mouseUp.
    EXPECT_EQ(events,
              (std::vector<std::string>{"a:mouseOver", "a:mouseDown", "b:mouseOver", "b:mouseUp"}));
    events.clear();
    const std::uint64_t frame = game.runtime.clock.frame();
    const Json reply = run("drag a b");
    EXPECT_EQ(text(reply, "hit"), "root.cover.b");
    // A drag lets one frame pass, so code that follows the pointer by frame sees it held; press
    // and release sent separately leave the time to the script.
    EXPECT_EQ(game.runtime.clock.frame(), frame + 1);
    EXPECT_EQ(events,
              (std::vector<std::string>{"a:mouseOver", "a:mouseDown", "b:mouseOver", "b:mouseUp"}));
    EXPECT_EQ(game.runtime.stage->mouseX(), 300);
}

// The listener sits on the stage itself, so a key needs no screen or focused object to arrive, and
// the code is passed on unchanged.
TEST_F(ConsoleTest, KeyGoesToTheStage) {
    std::vector<int> codes;
    game.runtime.stage->on(ev::KeyDown, [&](Event& e) { codes.push_back(e.keyCode); });
    EXPECT_TRUE(ok(run("key 27")));
    EXPECT_TRUE(ok(run("key 80")));
    EXPECT_EQ(codes, (std::vector<int>{27, 80}));
}

TEST_F(ConsoleTest, ScreenshotGoesThroughTheHook) {
    std::vector<std::string> files;
    // Without a hook the command is refused, as the bad lines show. With one, the file name
    // reaches it unchanged and is repeated in the reply.
    console.setScreenshotHook([&](const std::string& f) { files.push_back(f); });
    EXPECT_EQ(text(run("screenshot out.png"), "file"), "out.png");
    EXPECT_EQ(files, std::vector<std::string>{"out.png"});
}

// --- whole scripts -----------------------------------------------------------------------------

const char* const Script =
    "# a small tour\n"
    "tick 3\n"
    "state\n"
    "set upgrade3 4\n"
    "goto sl\n"
    "tree\n"
    "click 400 300\n"
    "frobnicate\n"
    "\n"
    "wait 1.5\n"
    "goto restart\n"
    "state\n"
    "sounds\n"
    "pages\n"
    "quit\n"
    "tick\n";

std::string runScript(std::uint64_t seed) {
    // Each run gets its own game and console, so nothing carries over from one run to the next.
    Game game(quietConfig(seed));
    Console console(game);
    std::istringstream in(Script);
    std::ostringstream out;
    // A script with a refused command still ends with 0: a bad line is reported in its reply and
    // not in the result of the run.
    EXPECT_EQ(runConsole(console, in, out), 0);
    return out.str();
}

TEST(ConsoleScript, OneReplyPerCommandUntilQuitAndTheSameEveryRun) {
    const std::string first = runScript(7);
    const auto replies = lines(first);
    // Thirteen commands up to and including quit each answer once. The tick after quit would make
    // a fourteenth reply if it were still read.
    ASSERT_EQ(replies.size(), 13u);  // comments and the blank line answer nothing; quit ends it
    for (const auto& line : replies) {
        auto reply = Json::parse(line);
        ASSERT_TRUE(reply && reply->isObject() && reply->get("ok")) << line;
    }
    // Compares the whole output byte for byte, so any use of the real time or of an unseeded
    // random number would show.
    EXPECT_EQ(runScript(7), first);
}

// --- JSON --------------------------------------------------------------------------------------

TEST(ConsoleJson, NumbersAreShortAndExact) {
    EXPECT_EQ(Json(5).dump(), "5");
    EXPECT_EQ(Json(12.5).dump(), "12.5");
    EXPECT_EQ(Json(0.1).dump(), "0.1");
    EXPECT_EQ(Json(-3).dump(), "-3");
    // JSON has no form for NaN or infinity, so both are written as null to keep the reply
    // readable.
    EXPECT_EQ(Json(std::nan("")).dump(), "null");
    EXPECT_EQ(Json(std::numeric_limits<double>::infinity()).dump(), "null");
    // Values that need many digits or lie at the ends of the range. 0.1 + 0.2 has to come back as
    // the very same double and not as 0.3, so the short form may not lose a bit.
    for (double d :
         {0.1 + 0.2, 1.0 / 3, 1e300, 5e-324, -123456.789, std::numeric_limits<double>::max()}) {
        const auto back = Json::parse(Json(d).dump());
        ASSERT_TRUE(back && back->isNumber());
        EXPECT_EQ(back->asNumber(), d) << Json(d).dump();
    }
}

TEST(ConsoleJson, StringsAreEscaped) {
    EXPECT_EQ(Json("a\"b\\c\n\t\x01\x1f").dump(), R"("a\"b\\c\n\t\u0001\u001f")");
    EXPECT_EQ(Json("/level№3").dump(), "\"/level№3\"");
    // C3 announces a two-byte character, but "(" cannot continue one. Only the stray byte is
    // replaced, and the bracket after it survives.
    EXPECT_EQ(Json("bad\xc3(").dump(), R"("bad\ufffd(")");
    const std::string tricky = "q\"\\\x02№\r";
    EXPECT_EQ(Json::parse(Json(tricky).dump())->asString(), tricky);
}

TEST(ConsoleJson, ObjectsKeepInsertionOrderAndSetReplaces) {
    Json o = Json::object();
    // Setting "b" again changes its value but leaves it in first place, so a replaced state field
    // does not move in the reply.
    o.set("b", 1).set("a", Json::array().push(true).push(nullptr)).set("b", "x");
    EXPECT_EQ(o.dump(), R"({"b":"x","a":[true,null]})");
    EXPECT_EQ(Json::parse(o.dump()), o);
}

TEST(ConsoleJson, ParseRejectsWhatIsNotJson) {
    // Includes forms that looser parsers accept: trailing commas, a leading zero or plus, text
    // after the value, and half of a surrogate pair.
    for (const char* bad : {"", "{", "[1,]", "{\"a\":1,}", "01", "1.", ".5", "nan", "+1",
                            "\"\x01\"", "\"\\x\"", "{} x", "tru", "\"\\ud800\""}) {
        EXPECT_FALSE(Json::parse(bad)) << bad;
    }
    EXPECT_EQ(Json::parse(R"( {"a" : [1, -2.5e3, "\u2116\ud83d\ude00"]} )")->dump(),
              "{\"a\":[1,-2500,\"№😀\"]}");
}

// --- the real binary ---------------------------------------------------------------------------

class ConsoleProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this array, so it must be a writable array and not a
        // pointer to a literal. Each case gets its own directory.
        char tmpl[] = "/tmp/kelvorn-console-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override {
        // The error code form does not throw, so a directory that cannot be removed does not turn
        // a passed case into a failed one.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    struct Result {
        int status = -1;
        std::string out, err;
    };
    // Runs the binary through the shell with its standard streams in files; `input` is piped in.
    Result runBinary(const std::string& args, const std::string& input = "") {
        const auto in = dir / "in.txt", out = dir / "out.txt", err = dir / "err.txt";
        // The temporary stream closes at the end of this statement, so the input is on disk before
        // the shell reads it.
        std::ofstream(in) << input;
        // The paths are quoted for the shell, but args is inserted as it stands, so callers quote
        // their own paths. The program is last in the pipe, which makes its exit status the one
        // the shell returns.
        const std::string cmd = "cat '" + in.string() + "' | '" KELVORN_BINARY "' " + args + " >'" +
                                out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(cmd.c_str());
        Result r;
        // system returns an encoded status, so the exit code has to be unpacked. A shell that did
        // not exit normally gives -1, which matches none of the expected codes.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(out);
        r.err = slurp(err);
        return r;
    }
    static std::string slurp(const std::filesystem::path& p) {
        // A file that does not exist reads as an empty string.
        std::ifstream f(p);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path dir;
};

TEST_F(ConsoleProcessTest, HeadlessRepliesOneJsonObjectPerCommand) {
    const std::string args = "--headless --save-dir '" + (dir / "save").string() + "' --seed 7";
    const std::string script =
        "# comment\nstate\ntick 2\nfrobnicate\nset nosuch 1\n\ngoto sl\nlog\nwait 1\n";
    const Result r = runBinary(args, script);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto replies = lines(r.out);
    // Seven commands answer; the comment and the blank line do not. The two refused ones count,
    // because they get a reply like the others.
    ASSERT_EQ(replies.size(), 7u) << r.out;
    for (const auto& line : replies) {
        auto reply = Json::parse(line);
        ASSERT_TRUE(reply && reply->isObject() && reply->get("ok")) << line;
    }
    // --skip-intro is not given here, so the program starts at the preloader.
    EXPECT_EQ(Json::parse(replies[0])->get("screen")->asString(), "preloader");
    EXPECT_FALSE(Json::parse(replies[2])->get("ok")->asBool());
    // 2 frames from tick and 30 from one second of wait. The other commands, goto included, move
    // no time.
    EXPECT_EQ(Json::parse(replies[6])->get("frame")->asNumber(), 32);

    // The same seed and commands give the same replies; a script file works as stdin does.
    std::ofstream(dir / "script.txt") << script;
    const Result again = runBinary(args + " --script '" + (dir / "script.txt").string() + "'");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, r.out);
}

TEST_F(ConsoleProcessTest, QuitEndsTheProgramAndSkipIntroStartsAtTheCover) {
    const Result r = runBinary("--headless --skip-intro --save-dir '" + dir.string() + "'",
                               "state\nquit\nstate\n");
    EXPECT_EQ(r.status, 0);
    const auto replies = lines(r.out);
    // The state after quit stays in the pipe unanswered.
    ASSERT_EQ(replies.size(), 2u) << r.out;
    EXPECT_EQ(Json::parse(replies[0])->get("screen")->asString(), "cover");
}

TEST_F(ConsoleProcessTest, HelpAndVersionExitZero) {
    for (const char* flag : {"--help", "-h"}) {
        const Result help = runBinary(flag);
        EXPECT_EQ(help.status, 0) << flag;
        EXPECT_NE(help.out.find("--headless"), std::string::npos) << flag;
    }
    for (const char* flag : {"--version", "-v"}) {
        const Result version = runBinary(flag);
        EXPECT_EQ(version.status, 0) << flag;
        // The version text must be the whole output with one newline, so a script can read it
        // directly.
        EXPECT_EQ(version.out, "kelvorn " KELVORN_VERSION "\n") << flag;
    }
    // A flag that takes no value is refused with one, with the same exit code as any bad command
    // line.
    const Result valued = runBinary("--version=1");
    EXPECT_EQ(valued.status, 2);
}

TEST_F(ConsoleProcessTest, BadCommandLinesExitTwoWithAMessageOnStderr) {
    // The seed must be a whole, non-negative number with nothing after it, and neither a missing
    // value nor a stray word is ignored.
    for (const char* args : {"--frobnicate", "--headless --seed 7x", "--headless --seed -1",
                             "--headless --seed", "--headless stray"}) {
        const Result r = runBinary(args, "state\n");
        EXPECT_EQ(r.status, 2) << args;
        // A state command is waiting on the input, so an empty output shows that the arguments are
        // checked before any command runs.
        EXPECT_TRUE(r.out.empty()) << args;
        EXPECT_FALSE(r.err.empty()) << args;
    }
    const Result missing = runBinary("--headless --script '" + (dir / "none.txt").string() + "'");
    // A script that cannot be opened is a failure as well, but the exact code is left open here.
    // Nothing may be written to the output in that case either.
    EXPECT_NE(missing.status, 0);
    EXPECT_TRUE(missing.out.empty());
}

}  // namespace
}  // namespace kelvorn
