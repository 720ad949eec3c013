// The golden transcripts: whole sessions of the console recorded from an earlier build (the
// automated player's campaign for two seeds; a script through the shell, the shop and levels 5 to
// 24 with sends, the four abilities and pauses), played again command for command. Every recorded
// reply must come back with the same fields and the same numbers; replies may only gain fields.
// tests/golden/record.cpp writes the files; record again only when a change of replies is meant.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "golden/transcript.h"
#include "platform/display.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

// A game that is drawn makes the clips that only the eye needs (the units' looks, the effects,
// the flights); one that is not makes none. Both give every recorded reply.
struct GoldenRow {
    const char* transcript;
    bool drawn;
};

class GoldenReplies : public ::testing::TestWithParam<GoldenRow> {};

TEST_P(GoldenReplies, EveryRecordedReplyComesBackTheSame) {
    const std::string name = GetParam().transcript;
    std::ifstream in(std::string(KELVORN_TEST_DATA) + "/golden/" + name + ".txt");
    ASSERT_TRUE(in) << name;
    const golden::Transcript t = golden::read(in);
    ASSERT_FALSE(t.entries.empty());

    GameConfig config;
    config.seed = t.seed;
    config.skipIntro = t.skipIntro;
    config.logToStderr = false;
    config.drawn = GetParam().drawn;
    Game game(config);
    Console console(game);
    std::size_t checked = 0;
    for (std::size_t i = 0; i < t.entries.size(); ++i) {
        const golden::Entry& e = t.entries[i];
        const std::string reply = console.execute(e.command);
        if (!e.reply) continue;
        const auto expected = Json::parse(*e.reply);
        const auto actual = Json::parse(reply);
        ASSERT_TRUE(expected && actual) << "command " << i + 1 << ": " << e.command;
        const std::string d = golden::difference(*expected, *actual);
        ASSERT_TRUE(d.empty()) << "command " << i + 1 << " (" << e.command << "): " << d;
        ++checked;
    }
    EXPECT_GT(checked, 0u);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, GoldenReplies,
                         ::testing::Values(GoldenRow{"campaign_seed1", false},
                                           GoldenRow{"campaign_seed2", false},
                                           GoldenRow{"levels_5_to_24", false},
                                           GoldenRow{"campaign_seed1", true},
                                           GoldenRow{"levels_5_to_24", true}),
                         [](const ::testing::TestParamInfo<GoldenRow>& row) {
                             std::string name = row.param.transcript;
                             std::erase(name, '_');
                             return name + (row.param.drawn ? "Drawn" : "");
                         });

// The same sessions with the clips that play without scripts stepped on every walk instead of
// counting walks: every reply and, every few commands, the whole display tree (each clip's
// frame, label, place and text) come out the same.
struct TreeRow {
    const char* transcript;
    std::size_t every;  // a tree every this many commands
};

class LazyTimelines : public ::testing::TestWithParam<TreeRow> {};

TEST_P(LazyTimelines, GiveTheSameTreesAndRepliesAsSteppingEveryClip) {
    std::ifstream in(std::string(KELVORN_TEST_DATA) + "/golden/" + GetParam().transcript + ".txt");
    ASSERT_TRUE(in);
    const golden::Transcript t = golden::read(in);
    // One game after the other: the shell's hosts are still one per process.
    const auto play = [&t](bool lazy, std::uint64_t& walks) {
        GameConfig config;
        config.seed = t.seed;
        config.skipIntro = t.skipIntro;
        config.logToStderr = false;
        // Drawn, so that the units' looks and the effects are in the trees too.
        config.drawn = true;
        Game game(config);
        game.runtime.stage->setLazyTimelines(lazy);
        Console console(game);
        std::vector<std::string> seen;
        for (std::size_t i = 0; i < t.entries.size(); ++i) {
            seen.push_back(console.execute(t.entries[i].command));
            if (i % GetParam().every == 0) seen.push_back(console.execute("tree"));
        }
        walks = game.runtime.stage->walks();
        return seen;
    };
    std::uint64_t walks = 0;
    const std::vector<std::string> lazy = play(true, walks);
    const std::vector<std::string> eager = play(false, walks);
    ASSERT_EQ(lazy.size(), eager.size());
    for (std::size_t i = 0; i < lazy.size(); ++i) ASSERT_EQ(lazy[i], eager[i]) << "reply " << i;
    EXPECT_GT(walks, 10000u);
}

INSTANTIATE_TEST_SUITE_P(Transcripts, LazyTimelines,
                         ::testing::Values(TreeRow{"campaign_seed1", 40},
                                           TreeRow{"levels_5_to_24", 10}),
                         [](const ::testing::TestParamInfo<TreeRow>& row) {
                             std::string name = row.param.transcript;
                             std::erase(name, '_');
                             return name;
                         });

struct DiffRow {
    const char* name;
    const char* expected;
    const char* actual;
    bool same;
};

class GoldenDifference : public ::testing::TestWithParam<DiffRow> {};

TEST_P(GoldenDifference, AReplyMayGainFieldsButNotChangeOrLoseOne) {
    const auto e = Json::parse(GetParam().expected);
    const auto a = Json::parse(GetParam().actual);
    ASSERT_TRUE(e && a);
    EXPECT_EQ(golden::difference(*e, *a).empty(), GetParam().same) << golden::difference(*e, *a);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, GoldenDifference,
    ::testing::Values(
        DiffRow{"Same", R"({"ok":true,"a":[1,{"b":2}]})", R"({"ok":true,"a":[1,{"b":2}]})", true},
        DiffRow{"NewField", R"({"ok":true})", R"({"ok":true,"speed":1})", true},
        DiffRow{"NewFieldDeepDown", R"({"g":{"b":[{"n":1}]}})", R"({"g":{"b":[{"n":1,"m":2}]}})",
                true},
        DiffRow{"MissingField", R"({"ok":true,"frame":3})", R"({"ok":true})", false},
        DiffRow{"LastDigit", R"({"w":5.006700000000153})", R"({"w":5.006700000000154})", false},
        DiffRow{"ArrayGrew", R"({"s":["a"]})", R"({"s":["a","b"]})", false},
        DiffRow{"TypeChanged", R"({"n":null})", R"({"n":0})", false}),
    [](const ::testing::TestParamInfo<DiffRow>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn
