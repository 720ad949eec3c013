// The column of units on the march: the order a movement pass keeps, and what an arrival that
// fails leaves behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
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

// The column against a plain list doing the same by the book (erase in place, search by value)
// under random adds, releases, removals and passes: the same units in the same order at the same
// places, and the same arrivals in the same order.
TEST(MarchColumnAgainstAPlainList, AgreesUnderRandomOperations) {
    using U = march::Unit<int>;
    std::mt19937 rng(7);
    Column column;
    std::vector<U> plain;
    std::uint64_t nextId = 1;
    const auto pick = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };
    for (int step = 0; step < 20000; ++step) {
        const int op = static_cast<int>(pick(10));
        if (op < 4) {
            U u = walker(nextId++, static_cast<double>(pick(40)));
            u.released = pick(2) == 0;
            u.path = {{0, 0}, {50, static_cast<double>(pick(30))}, {100, 0}};
            u.waypoint = static_cast<int>(pick(2)) + 1;
            column.add(u);
            plain.push_back(u);
        } else if (op < 6 && !plain.empty()) {
            const std::uint64_t id = plain[pick(plain.size())].id;
            int draws = 0;
            const auto* released = column.release(id, [&] { return 0.25 * ++draws; });
            ASSERT_NE(released, nullptr);
            EXPECT_EQ(draws, 1);
            for (U& u : plain) {
                if (u.id == id) {
                    u.released = true;
                    u.cycleDraw = 0.25;
                }
            }
        } else if (op < 7 && !plain.empty()) {
            const std::uint64_t id = plain[pick(plain.size())].id;
            column.remove(id);
            std::erase_if(plain, [id](const U& u) { return u.id == id; });
            EXPECT_EQ(column.find(id), nullptr);
        } else {
            std::vector<std::uint64_t> arrivedColumn, arrivedPlain;
            column.advance(1, [&](const U& u) { arrivedColumn.push_back(u.id); });
            for (auto it = plain.begin(); it != plain.end();) {
                if (it->released && it->step(1)) {
                    arrivedPlain.push_back(it->id);
                    it = plain.erase(it);
                } else {
                    ++it;
                }
            }
            ASSERT_EQ(arrivedColumn, arrivedPlain) << "step " << step;
        }
        ASSERT_EQ(column.size(), plain.size()) << "step " << step;
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_EQ(column[i].id, plain[i].id) << "step " << step;
            ASSERT_EQ(column[i].released, plain[i].released);
            ASSERT_DOUBLE_EQ(column[i].at.x, plain[i].at.x);
            ASSERT_DOUBLE_EQ(column[i].at.y, plain[i].at.y);
            ASSERT_EQ(column[i].waypoint, plain[i].waypoint);
            ASSERT_EQ(column[i].heading, plain[i].heading);
        }
    }
}

}  // namespace
}  // namespace kelvorn::testing
