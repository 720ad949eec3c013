// The small seam pieces: the diagnostic log, the log tracker and the seeded random source.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/random.h"
#include "platform/tracker.h"

namespace kelvorn {
namespace {

using Lines = std::vector<std::string>;

TEST(Log, KeepsEveryLineAndHandsOutEachOnce) {
    Log log{false};
    log.line("one");
    log.warn("two");
    EXPECT_EQ(log.take(), (Lines{"one", "warning: two"}));
    EXPECT_EQ(log.take(), Lines{});
    log.line("three");
    EXPECT_EQ(log.take(), Lines{"three"});
    EXPECT_EQ(log.lines(), (Lines{"one", "warning: two", "three"}));
}

TEST(Log, WritesToStandardErrorWhenAsked) {
    ::testing::internal::CaptureStderr();
    Log loud{true};
    loud.warn("disk full");
    Log quiet{false};
    quiet.line("not shown");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "kelvorn: warning: disk full\n");
}

TEST(Log, TrackerLogsAndRecordsEveryPage) {
    Log log{false};
    LogTracker tracker(log);
    tracker.trackPageview(
        "/level\xE2\x84\x96"
        "3");
    tracker.trackPageview("/game_completed");
    EXPECT_EQ(log.take(), (Lines{"page: /level\xE2\x84\x96"
                                 "3",
                                 "page: /game_completed"}));
    EXPECT_EQ(tracker.take(), (Lines{"/level\xE2\x84\x96"
                                     "3",
                                     "/game_completed"}));
    EXPECT_EQ(tracker.take(), Lines{});
}

// The first numbers of xoshiro256** seeded through splitmix64, worked out by a separate
// implementation: the same seed must give the same game on every machine.
TEST(SeededRandom, MatchesTheReferenceSequence) {
    SeededRandom r{1};
    EXPECT_EQ(r.next(), 0.7029218331588505);
    EXPECT_EQ(r.next(), 0.5204366199388569);
    EXPECT_EQ(r.next(), 0.5741057000197225);
    r.reseed(0);  // zero is a seed like any other
    EXPECT_EQ(r.next(), 0.6012629994179048);
    EXPECT_EQ(r.next(), 0.7477740925472398);
    r.reseed(12345);
    EXPECT_EQ(r.next(), 0.7438081631565894);
    EXPECT_EQ(r.next(), 0.13004553462783452);
}

TEST(SeededRandom, StaysInTheUnitInterval) {
    SeededRandom r{99};
    double lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const double v = r.next();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001);
    EXPECT_GT(hi, 0.999);
}

}  // namespace
}  // namespace kelvorn
