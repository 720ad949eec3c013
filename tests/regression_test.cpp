// Replays the inputs of the fuzz targets through the same entry functions the fuzzers call: the
// committed seeds and every input a fuzzer once broke the game with (tests/data/regressions/),
// so that the normal build, and the sanitizer build, keep each fixed fault fixed. Plus what the
// fixes promise, where the sanitizers are not there to tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "entries.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

struct FuzzTarget {
    const char* name;  // the fuzz target, and the folder of its inputs
    std::string (*entry)(const std::uint8_t*, std::size_t);
};

void PrintTo(const FuzzTarget& target, std::ostream* os) {
    *os << target.name;
}

std::vector<std::filesystem::path> inputsIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzRegression : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzRegression, EveryKeptInputKeepsEveryProperty) {
    const FuzzTarget& target = GetParam();
    const auto seeds = inputsIn(std::filesystem::path(KELVORN_FUZZ_CORPUS) / target.name);
    const auto kept =
        inputsIn(std::filesystem::path(KELVORN_TEST_DATA) / "regressions" / target.name);
    ASSERT_FALSE(seeds.empty()) << "no seed inputs for " << target.name;
    std::vector<std::filesystem::path> all = seeds;
    all.insert(all.end(), kept.begin(), kept.end());
    for (const auto& file : all) {
        const auto bytes = bytesOf(file);
        EXPECT_EQ(target.entry(bytes.data(), bytes.size()), "") << file;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression,
                         ::testing::Values(FuzzTarget{"fuzz_console", fuzz::consoleInput},
                                           FuzzTarget{"fuzz_store", fuzz::storeInput},
                                           FuzzTarget{"fuzz_replay", fuzz::replayInput}),
                         [](const ::testing::TestParamInfo<FuzzTarget>& row) {
                             return std::string(row.param.name);
                         });

// The console fuzzer once set money to 1e29, which the HUD could not write as a whole number
// (the conversion is undefined past a long long): amounts beyond a billion are refused now, and
// a billion itself shows in full. Warriors stop at 100,000: a send from a base of a billion
// would have made half a billion units.
struct AmountCase {
    const char* name;
    std::vector<const char*> before;  // lines that lead to the screen showing the amount
    const char* field;
    const char* after;    // the line that shows it
    const char* shownAt;  // the text that shows it
    const char* limit;    // the most the field takes
    const char* past;     // the least it refuses
};

void PrintTo(const AmountCase& row, std::ostream* os) {
    *os << row.name;
}

class FuzzFinding : public ::testing::TestWithParam<AmountCase> {};

TEST_P(FuzzFinding, AmountsPastTheirLimitAreRefusedAndTheLimitShowsInFull) {
    const AmountCase& row = GetParam();
    GameConfig config;
    config.skipIntro = true;
    config.logToStderr = false;
    Game game(config);
    Console console(game);
    for (const char* line : row.before) console.execute(line);
    const std::string set = std::string("set ") + row.field + " ";
    for (const std::string value : {"1e29", row.past}) {
        const auto refused = Json::parse(console.execute(set + value));
        ASSERT_TRUE(refused.has_value());
        EXPECT_FALSE(refused->get("ok")->asBool()) << value;
        EXPECT_NE(refused->get("error")->asString().find(row.limit), std::string::npos)
            << "the refusal names the limit: " << refused->get("error")->asString();
    }
    EXPECT_EQ(console.execute(set + row.limit), R"({"ok":true})");
    console.execute(row.after);
    const Clip* text = console.resolvePath(row.shownAt);
    ASSERT_TRUE(text->text.has_value());
    EXPECT_EQ(*text->text, row.limit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FuzzFinding,
    ::testing::Values(AmountCase{"Experience",
                                 {},
                                 "currentExp",
                                 "goto sl",
                                 "screen.expText",
                                 "1000000000",
                                 "1000000000.5"},
                      AmountCase{"Money",
                                 {"set maxLevel 6", "set selectedLevel 6", "goto game", "tick 1"},
                                 "money",
                                 "tick 1",
                                 "hud.money.money",
                                 "1000000000",
                                 "1000000001"},
                      AmountCase{"Warriors",
                                 {"set maxLevel 6", "set selectedLevel 6", "goto game", "tick 1"},
                                 "base.base1.warriors",
                                 "tick 1",
                                 "base1.warriorText",
                                 "100000",
                                 "100000.001"}),
    [](const ::testing::TestParamInfo<AmountCase>& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace kelvorn
