// Replays the inputs of the fuzz targets through the same entry functions the fuzzers call: the
// committed seeds and every input a fuzzer once broke the game with (tests/data/regressions/),
// so that the normal build, and the sanitizer build, keep each fixed fault fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "entries.h"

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
                                           FuzzTarget{"fuzz_store", fuzz::storeInput}),
                         [](const ::testing::TestParamInfo<FuzzTarget>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace
}  // namespace kelvorn
