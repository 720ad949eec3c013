// The column of units on the march: the order a movement pass keeps, and what an arrival that
// fails leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "rules/march.h"

namespace kelvorn::testing {
namespace {

using Column = march::Column<int>;

// A released unit `id` standing `gap` pixels short of the end of a straight path, walking 4 a
// frame; one with a gap of 0 arrives on the next step.
march::Unit<int> walker(std::uint64_t id, double gap) {
    march::Unit<int> u;
    u.id = id;
    u.released = true;
    u.speed = 4;
    u.path = {{0, 0}, {100, 0}};
    u.at = {100 - gap, 0};
    u.target = static_cast<int>(id);
    return u;
}

std::vector<std::uint64_t> ids(const Column& column) {
    std::vector<std::uint64_t> out;
    for (const auto& u : column) out.push_back(u.id);
    return out;
}

class MarchColumn : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::uint64_t id = 1; id <= 6; ++id) column.add(walker(id, id % 2 == 0 ? 0 : 50));
    }
    Column column;
};

TEST_F(MarchColumn, APassTakesTheArrivedOutAndKeepsTheOrderOfTheRest) {
    std::vector<int> arrived;
    column.advance(1, [&](const march::Unit<int>& u) { arrived.push_back(u.target); });

    EXPECT_EQ(arrived, (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(ids(column), (std::vector<std::uint64_t>{1, 3, 5}));
    for (const auto& u : column) EXPECT_DOUBLE_EQ(u.at.x, 54);
    // Looked up by id after the close-up.
    ASSERT_NE(column.find(5), nullptr);
    EXPECT_EQ(column.find(5)->target, 5);
    EXPECT_EQ(column.find(4), nullptr);
}

// An arrival that throws: the units that arrived up to it (itself too) leave, the ones after it
// stay as they were, unmoved, and the column is whole for the next pass.
TEST_F(MarchColumn, AnArrivalThatThrowsLeavesAWholeColumn) {
    int calls = 0;
    EXPECT_THROW(column.advance(1,
                                [&](const march::Unit<int>&) {
                                    if (++calls == 2) throw std::runtime_error("arrival");
                                }),
                 std::runtime_error);

    EXPECT_EQ(ids(column), (std::vector<std::uint64_t>{1, 3, 5, 6}));
    EXPECT_DOUBLE_EQ(column.find(1)->at.x, 54);
    EXPECT_DOUBLE_EQ(column.find(3)->at.x, 54);
    EXPECT_DOUBLE_EQ(column.find(5)->at.x, 50);  // the pass stopped before it
    EXPECT_DOUBLE_EQ(column.find(6)->at.x, 100);
}

TEST_F(MarchColumn, UnitsNotYetReleasedStandStill) {
    Column waiting;
    auto u = walker(1, 0);
    u.released = false;
    waiting.add(u);
    int calls = 0;
    waiting.advance(1, [&](const march::Unit<int>&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(waiting.size(), 1u);
}

}  // namespace
}  // namespace kelvorn::testing
