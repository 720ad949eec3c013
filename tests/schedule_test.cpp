// The battle's clock of timed rules: it must make its calls on the very frames, and in the very
// order, that the game clock's delayed calls made them before the rules had a clock of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/tween.h"
#include "rules/schedule.h"

namespace kelvorn {
namespace {

// The game clock's delayed calls, and the battle's schedule, behind one face.
struct OnTweener {
    using Handle = TweenHandle;
    Clock clock;
    Tweener tweens{clock};
    Handle after(double seconds, std::function<void()> fn) {
        return tweens.delayedCall(seconds, std::move(fn));
    }
    Handle series(double first, double every, int count, std::function<void(int)> fn) {
        return tweens.delayedSeries(first, every, count, std::move(fn));
    }
    void tick() {
        clock.tick();
        tweens.advance();
    }
    void clear() { tweens.killAll(); }
    std::uint64_t frame() const { return clock.frame(); }
    // A call that is due runs on the next pass: one frame left, unless it is held.
    static std::uint64_t framesLeft(const Handle& h) {
        if (!h.active()) return 0;
        const auto left = static_cast<std::uint64_t>(
            std::max(0.0, std::ceil(h.secondsLeft() * FramesPerSecond - 1e-6)));
        return h.paused() ? left : std::max<std::uint64_t>(1, left);
    }
};

struct OnSchedule {
    using Handle = ScheduleHandle;
    Schedule schedule;
    Handle after(double seconds, std::function<void()> fn) {
        return schedule.afterSeconds(seconds, std::move(fn));
    }
    Handle series(double first, double every, int count, std::function<void(int)> fn) {
        return schedule.series(Schedule::framesFor(first), Schedule::framesFor(every), count,
                               std::move(fn));
    }
    void tick() { schedule.step(); }
    void clear() { schedule.clear(); }
    std::uint64_t frame() const { return schedule.frame(); }
    static std::uint64_t framesLeft(const Handle& h) { return h.framesLeft(); }
};

// A script of bookings, pauses, resumes and kills drawn from a seed, some of them made from
// inside the calls, played on either clock; what happened, frame by frame.
template <class Clock>
std::vector<std::string> play(unsigned seed, int frames) {
    Clock c;
    std::mt19937 draws(seed);
    std::vector<std::string> log;
    std::vector<typename Clock::Handle> handles;
    constexpr double Delays[] = {0, 0.2, 0.5, 1.0 / 3, 2, 2.6, 3.5, 5};
    auto pick = [&](int n) { return static_cast<int>(draws() % static_cast<unsigned>(n)); };
    int made = 0;
    std::function<void(const std::string&)> act;
    // What a call does when it runs: notes itself, and now and then books, kills, pauses or
    // clears. The draws are taken in the order the calls run, the same on both clocks as long as
    // they run in the same order.
    act = [&](const std::string& label) {
        log.push_back(std::to_string(c.frame()) + " " + label);
        const int what = pick(20);
        if (what == 0) {
            const int n = ++made;
            handles.push_back(
                c.after(Delays[pick(8)], [&, n] { act("inner " + std::to_string(n)); }));
        } else if (what == 1 && !handles.empty()) {
            handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))].kill();
        } else if (what == 2 && !handles.empty()) {
            handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))].pause();
        } else if (what == 3 && pick(10) == 0) {
            log.push_back("clear");
            c.clear();
        }
    };
    for (int f = 0; f < frames; ++f) {
        const int what = pick(8);
        const int n = ++made;
        if (what == 0) {
            handles.push_back(
                c.after(Delays[pick(8)], [&, n] { act("call " + std::to_string(n)); }));
        } else if (what == 1) {
            handles.push_back(c.series(Delays[pick(8)], 0.2, 1 + pick(6), [&, n](int rank) {
                act("series " + std::to_string(n) + "." + std::to_string(rank));
            }));
        } else if (what == 2 && !handles.empty()) {
            handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))].pause();
        } else if (what == 3 && !handles.empty()) {
            handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))].resume();
        } else if (what == 4 && !handles.empty() && pick(3) == 0) {
            handles[static_cast<std::size_t>(pick(static_cast<int>(handles.size())))].kill();
        }
        c.tick();
        std::string left = std::to_string(c.frame()) + " left";
        for (const auto& h : handles) {
            left += " " + std::to_string(Clock::framesLeft(h)) + (h.paused() ? "p" : "");
        }
        log.push_back(left);
    }
    return log;
}

class ScheduleAsTheGameClock : public testing::TestWithParam<unsigned> {};

TEST_P(ScheduleAsTheGameClock, MakesTheSameCallsOnTheSameFramesInTheSameOrder) {
    const std::vector<std::string> before = play<OnTweener>(GetParam(), 400);
    const std::vector<std::string> now = play<OnSchedule>(GetParam(), 400);
    for (std::size_t i = 0; i < std::min(now.size(), before.size()); ++i) {
        ASSERT_EQ(now[i], before[i]) << "entry " << i;
    }
    EXPECT_EQ(now.size(), before.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScheduleAsTheGameClock, testing::Range(1u, 41u));

TEST(Schedule, WaitsInWholeFramesOfTheGameClock) {
    EXPECT_EQ(Schedule::framesFor(0), 0u);
    EXPECT_EQ(Schedule::framesFor(0.2), 6u);
    EXPECT_EQ(Schedule::framesFor(3 * 0.2 + 2), 78u);  // a hair over 2.6 s
    EXPECT_EQ(Schedule::framesFor(1.0 / 3), 10u);
    EXPECT_EQ(Schedule::framesFor(0.21), 7u);
    EXPECT_EQ(Schedule::framesFor(-1), 0u);
    // Even no wait waits for the next frame.
    Schedule s;
    int made = 0;
    s.after(0, [&] { ++made; });
    EXPECT_EQ(made, 0);
    s.step();
    EXPECT_EQ(made, 1);
}

TEST(Schedule, AClearFromInsideACallStopsTheRestOfItsFrame) {
    Schedule s;
    std::vector<std::string> log;
    s.after(2, [&] {
        log.push_back("first");
        s.clear();
        s.after(1, [&] { log.push_back("booked after the clear"); });
    });
    s.after(2, [&] { log.push_back("second"); });
    s.after(5, [&] { log.push_back("later"); });
    for (int f = 0; f < 10; ++f) s.step();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "booked after the clear"}));
    EXPECT_EQ(s.pending(), 0u);
}

TEST(Schedule, ACallThatThrowsLeavesTheOthersOfItsFrameForTheNext) {
    Schedule s;
    std::vector<std::string> log;
    s.after(1, [] { throw std::runtime_error("broken"); });
    s.after(1, [&] { log.push_back("after the throw"); });
    EXPECT_THROW(s.step(), std::runtime_error);
    EXPECT_TRUE(log.empty());
    s.step();
    EXPECT_EQ(log, std::vector<std::string>{"after the throw"});
}

}  // namespace
}  // namespace kelvorn
