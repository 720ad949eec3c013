// Every level of the catalogue against the level design written down as data (tests/data/
// levels.txt): each base's name, type, owner, warriors, cap and increment in declaration order,
// and the target and markers of each of its routes in list order. A typo in any level fails here
// with the level, the base and the value that differ.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "levels/level_def.h"

namespace kelvorn {
namespace {

// Reads the written design into the same BaseDef and RouteDef structures that the game's catalogue
// uses, then compares the two. A row passes from readDesignedLevels to parseBase and on to
// parseRoute, and routes are turned back into text by routeText for the comparison. The parsed
// design sits in one static object shared by the tests; trouble met while reading it is kept as
// text and reported by one test, so reading itself does not stop at a bad row. The row parser is
// also tested alone, on literal rows.
constexpr int LevelCount = 25;

// One route written the way the design writes it: "base2 direct", "base2 via pnt5, pnt6".
std::string routeText(const RouteDef& route) {
    std::string text = route.target;
    if (route.markers.empty()) return text + " direct";
    text += " via ";
    for (std::size_t i = 0; i < route.markers.size(); ++i) {
        if (i > 0) text += ", ";
        text += route.markers[i];
    }
    return text;
}

// The list order is kept, so comparing two results also compares the order of the routes, and a
// mismatch prints as readable text.
std::vector<std::string> routeTexts(const std::vector<RouteDef>& routes) {
    std::vector<std::string> texts;
    for (const RouteDef& route : routes) texts.push_back(routeText(route));
    return texts;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Without this return a blank string would pass npos to substr as its start, which throws.
    // Only spaces count as blank; tabs stay.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A number as the data file writes it ("12", "0.015"); anything else is a fault of the file.
bool parseNumber(const std::string& word, double& value) {
    // strtod consumes nothing of an empty word, so the end test below would hold and the word
    // would pass as 0.
    if (word.empty()) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    // The whole word must be consumed: "12x" stops at the x and "eight" stops at its first letter,
    // so both are refused.
    return end == word.c_str() + word.size();
}

// "base2 direct" or "base2 via pnt5, pnt6" back into a route; false when it is neither.
bool parseRoute(const std::string& text, RouteDef& route) {
    std::istringstream words(text);
    std::string how;
    if (!(words >> route.target >> how)) return false;
    route.markers.clear();
    // Nothing may follow "direct", so "base2 direct pnt1" is refused.
    if (how == "direct") return !(words >> how);
    if (how != "via") return false;
    std::string marker;
    while (words >> marker) {
        // The stream splits at white space, so "pnt5, pnt6" arrives as "pnt5," and "pnt6". An
        // extracted word has at least one character, which back() needs.
        if (marker.back() == ',') marker.pop_back();
        route.markers.push_back(marker);
    }
    return !route.markers.empty();
}

// The designed levels by index, read once. Lines the reader cannot make sense of are collected
// with their line numbers, so a fault in the data file fails the test instead of hiding a level.
struct DesignedLevels {
    // A level whose heading was read but which has no bases is present with an empty list.
    std::map<int, std::vector<BaseDef>> levels;
    std::vector<std::string> faults;
};

bool parseBase(const std::string& line, BaseDef& base) {
    const auto bar = line.find('|');
    if (bar == std::string::npos) return false;
    std::istringstream fields(line.substr(0, bar));
    std::string warriors, cap, increment, extra;
    // Exactly six fields must stand before the bar: a missing one fails the chain, and a seventh
    // is caught by reading into extra. The numbers are taken as words first so that parseNumber
    // can judge each as a whole.
    if (!(fields >> base.name >> base.type >> base.owner >> warriors >> cap >> increment) ||
        (fields >> extra)) {
        return false;
    }
    if (!parseNumber(warriors, base.warriors) || !parseNumber(cap, base.cap) ||
        !parseNumber(increment, base.increment)) {
        return false;
    }
    const std::string routes = trimmed(line.substr(bar + 1));
    // The caller may pass a base that already holds routes, as the test that parses two rows into
    // one object does.
    base.routes.clear();
    if (routes == "-") return true;
    std::istringstream entries(routes);
    std::string entry;
    // For "base2 direct; ;" the second entry is a single space, which parseRoute refuses. An empty
    // column yields no entry at all and is refused by the last return.
    while (std::getline(entries, entry, ';')) {
        RouteDef route;
        if (!parseRoute(entry, route)) return false;
        base.routes.push_back(route);
    }
    return !base.routes.empty();
}

DesignedLevels readDesignedLevels() {
    DesignedLevels design;
    const std::filesystem::path file = std::filesystem::path(KELVORN_TEST_DATA) / "levels.txt";
    std::ifstream in(file);
    if (!in) {
        design.faults.push_back(file.string() + " cannot be read");
        return design;
    }
    std::string line;
    int lineNumber = 0;
    // A value of -1 means no usable heading is in force, so any base row met then is reported as a
    // fault.
    int current = -1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // The blank test comes first because line[0] is looked at only once the line is known to
        // hold something.
        if (trimmed(line).empty() || line[0] == '#') continue;
        if (line.rfind("level ", 0) == 0) {
            double index = 0;
            // The range is checked before the conversion to int used for the lookup. After a bad
            // or repeated heading the rows below it become faults too, instead of joining the
            // previous level.
            if (!parseNumber(trimmed(line.substr(6)), index) || index < 0 || index >= LevelCount ||
                design.levels.count(int(index))) {
                design.faults.push_back(where + "a bad or repeated level heading: " + line);
                current = -1;
                continue;
            }
            current = int(index);
            // Indexing creates the entry even when no base follows, which lets a second heading
            // for the same level be recognised.
            design.levels[current];
            continue;
        }
        BaseDef base;
        if (current < 0) {
            design.faults.push_back(where + "a base outside a level: " + line);
        } else if (!parseBase(line, base)) {
            design.faults.push_back(where + "not a base declaration: " + line);
        } else {
            design.levels[current].push_back(base);
        }
    }
    return design;
}

// The file is read on the first call, whichever test makes it; the reference stays valid for later
// callers.
const DesignedLevels& designedLevels() {
    static const DesignedLevels design = readDesignedLevels();
    return design;
}

TEST(LevelData, TheDesignFileHoldsEveryLevelAndOnlyBaseDeclarations) {
    const DesignedLevels& design = designedLevels();
    // Each fault becomes a failure of its own, so one run lists them all.
    for (const std::string& fault : design.faults) ADD_FAILURE() << fault;
    for (int index = 0; index < LevelCount; ++index) {
        EXPECT_TRUE(design.levels.count(index)) << "level" << index << " is not in the file";
    }
    ASSERT_EQ(levelCatalogue().size(), std::size_t(LevelCount));
}

// The reader itself: a malformed route or row must be refused, not read as something else.
struct MalformedRow {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* line;
};

// gtest finds this through the argument's namespace; without it a failing row would be printed as
// raw bytes.
void PrintTo(const MalformedRow& row, std::ostream* out) {
    *out << row.name;
}

class LevelDataReader : public ::testing::TestWithParam<MalformedRow> {};

TEST_P(LevelDataReader, RefusesAMalformedRow) {
    BaseDef base;
    EXPECT_FALSE(parseBase(GetParam().line, base)) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    LevelData, LevelDataReader,
    ::testing::Values(MalformedRow{"NoRouteColumn", "base1 ground us 8 8 0.01"},
                      MalformedRow{"MissingIncrement", "base1 ground us 8 8 | base2 direct"},
                      MalformedRow{"ExtraField", "base1 ground us 8 8 0.01 x | base2 direct"},
                      MalformedRow{"WordForNumber", "base1 ground us eight 8 0.01 | -"},
                      MalformedRow{"EmptyRoutes", "base1 ground us 8 8 0.01 |"},
                      MalformedRow{"ViaWithoutMarkers", "base1 ground us 8 8 0.01 | base2 via"},
                      MalformedRow{"NeitherDirectNorVia", "base1 ground us 8 8 0.01 | base2 pnt1"},
                      MalformedRow{"DirectWithMarkers",
                                   "base1 ground us 8 8 0.01 | base2 direct pnt1"},
                      MalformedRow{"EmptyEntry", "base1 ground us 8 8 0.01 | base2 direct; ;"}),
    [](const ::testing::TestParamInfo<MalformedRow>& row) { return row.param.name; });

TEST(LevelData, ReadsARowAsTheDesignWritesIt) {
    BaseDef base;
    ASSERT_TRUE(parseBase(
        "base3  ground enemy1   2     3 0     | base2 via pnt16, pnt15; base4 direct", base));
    EXPECT_EQ(base.name, "base3");
    EXPECT_EQ(base.type, "ground");
    EXPECT_EQ(base.owner, "enemy1");
    EXPECT_EQ(base.warriors, 2);
    EXPECT_EQ(base.cap, 3);
    EXPECT_EQ(base.increment, 0);
    EXPECT_EQ(routeTexts(base.routes),
              (std::vector<std::string>{"base2 via pnt16, pnt15", "base4 direct"}));
    // The same base is used again on purpose: the two routes of the first row must be gone after a
    // "-" row.
    ASSERT_TRUE(parseBase("base4  air    neutral  1     8 0.02  | -", base));
    EXPECT_TRUE(base.routes.empty());
}

class LevelAsDesigned : public ::testing::TestWithParam<int> {};

TEST_P(LevelAsDesigned, BasesAndRoutesMatchTheDesign) {
    const int index = GetParam();
    const auto designed = designedLevels().levels.find(index);
    // Stops the test here, since the iterator is dereferenced below.
    ASSERT_NE(designed, designedLevels().levels.end()) << "level" << index << " is not designed";
    ASSERT_LT(std::size_t(index), levelCatalogue().size());
    const std::vector<BaseDef>& expected = designed->second;
    const std::vector<BaseDef>& actual = levelCatalogue()[std::size_t(index)].bases;

    // Comparing the whole lists of names shows a missing, extra or misplaced base at once. The
    // values are then matched by name, so one misplaced base does not make every later one differ.
    std::vector<std::string> expectedNames, actualNames;
    for (const BaseDef& base : expected) expectedNames.push_back(base.name);
    for (const BaseDef& base : actual) actualNames.push_back(base.name);
    EXPECT_EQ(actualNames, expectedNames) << "the bases in declaration order";

    for (const BaseDef& want : expected) {
        const BaseDef* have = findBase(levelCatalogue()[std::size_t(index)], want.name);
        if (have == nullptr) continue;  // reported with the names above
        SCOPED_TRACE("level" + std::to_string(index) + " " + want.name);
        EXPECT_EQ(have->type, want.type);
        EXPECT_EQ(have->owner, want.owner);
        // The numbers are compared exactly, without tolerance.
        EXPECT_EQ(have->warriors, want.warriors);
        EXPECT_EQ(have->cap, want.cap);
        EXPECT_EQ(have->increment, want.increment);
        EXPECT_EQ(routeTexts(have->routes), routeTexts(want.routes));
    }
}

// The upper bound of Range is exclusive, so the indices run from 0 to 24.
INSTANTIATE_TEST_SUITE_P(Catalogue, LevelAsDesigned, ::testing::Range(0, LevelCount),
                         [](const ::testing::TestParamInfo<int>& index) {
                             return "level" + std::to_string(index.param);
                         });

}  // namespace
}  // namespace kelvorn
