// Tweens, delayed calls, the per-frame ticker and the frame loop, stepped on a game clock.
#include "platform/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/curves.h"
#include "platform/runtime.h"
#include "platform/ticker.h"

namespace kelvorn {
namespace {

// Gives a test a clock at frame 0, a tweener bound to it and one clip to move. Nothing advances by
// itself: time passes only through ticks(), so expected values can be worked out from tick counts.
class TweenFixture : public ::testing::Test {
protected:
    // Moves the clock first and then runs the tweener's pass, so the pass sees the new frame.
    // Thirty ticks make one second here: a 1 s linear tween is halfway after ticks(15) and ends on
    // the 30th.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            clock.tick();
            tweens.advance();
        }
    }

    // Must stay declared above tweens: members are initialised in declaration order, and the
    // tweener is built from this clock.
    Clock clock;
    Tweener tweens{clock};
    ClipPtr clip = Clip::make("c");
    std::vector<std::string> log;
};

using TweenTest = TweenFixture;
using DelayedCallTest = TweenFixture;

// Sets the ease explicitly because the default is not linear. With a linear ease the expected
// values are plain proportions: 0 to 100 over 30 ticks gives 50 at tick 15.
TweenOptions linear(double delay = 0) {
    TweenOptions o;
    o.ease = Ease::Linear;
    o.delay = delay;
    return o;
}

// --- progress after k ticks --------------------------------------------------------------------

struct ProgressCase {
    // Becomes the suffix of the generated test's name, so it must be unique among the rows and use
    // only letters and digits, as GoogleTest requires of such names.
    const char* name;
    std::optional<Ease> ease;  // nullopt: options left at their defaults
    double delay;
    double duration;
    int ticks;
    double expectedX;  // x tweened from 0 to 100
};

class TweenProgress : public TweenFixture, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(TweenProgress, ValueAfterTicks) {
    const ProgressCase& c = GetParam();
    TweenOptions o;
    // A row without an ease leaves the field untouched, which is how the DefaultIsQuadOut row
    // checks the library's own default instead of one named here.
    if (c.ease) o.ease = *c.ease;
    o.delay = c.delay;
    tweens.to(clip, c.duration, {{Prop::X, 100}}, o);
    ticks(c.ticks);
    EXPECT_NEAR(clip->x, c.expectedX, 1e-9);
}

// Progress is ticks / 30 / duration, counted after the delay. Quad-out at 6/30 = 0.2 gives 1 -
// 0.8² = 0.36, so x is 36. Circ-out-in at 15 of 60 ticks is 0.25, inside its first half: 0.5 *
// sqrt(1 - 0.5²) = 0.4330, so 43.30. A 0.5 s delay takes 15 ticks, which leaves x at 0 on tick 15
// and at 50 on tick 30.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenProgress,
    ::testing::Values(ProgressCase{"LinearHalfway", Ease::Linear, 0, 1, 15, 50},
                      ProgressCase{"DefaultIsQuadOut", std::nullopt, 0, 1, 6, 36},
                      ProgressCase{"BackOutOvershoots", Ease::BackOut, 0, 1, 15, 108.76975},
                      ProgressCase{"CircOutInOverTwoSeconds", Ease::CircOutIn, 0, 2, 15,
                                   43.30127018922193},
                      ProgressCase{"StillDuringDelay", Ease::Linear, 0.5, 1, 15, 0},
                      ProgressCase{"CountsFromEndOfDelay", Ease::Linear, 0.5, 1, 30, 50},
                      ProgressCase{"StaysAtEnd", Ease::QuadIn, 0, 1, 45, 100}),
    [](const ::testing::TestParamInfo<ProgressCase>& row) { return std::string(row.param.name); });

TEST_F(TweenTest, CompletesExactlyOnTheLastTickFromAnyStartFrame) {
    // The frames must be listed in rising order, because the clock is shared by the rounds and the
    // loop below can only move it forward. Large frames matter since times derived from them round
    // differently, which could shift the last tick by one.
    for (int startFrame : {0, 37, 1001, 100003}) {
        while (clock.frame() < static_cast<std::uint64_t>(startFrame)) ticks(1);
        // Puts x back for this round; the round before left it at 0.3, and the check that it is
        // still below 0.3 after 29 ticks relies on a lower start.
        clip->x = 0.1;
        int done = 0;
        TweenOptions o = linear();
        o.onComplete = [&] { ++done; };
        tweens.to(clip, 1, {{Prop::X, 0.3}}, o);
        ticks(29);
        EXPECT_EQ(done, 0) << "from frame " << startFrame;
        EXPECT_LT(clip->x, 0.3);
        ticks(1);
        EXPECT_EQ(done, 1) << "from frame " << startFrame;
        EXPECT_EQ(clip->x, 0.3);  // the end value itself, not 0.1 + 0.2 * 1
        // Ticks past the end show that the completion runs once and is not repeated. They also
        // come before done leaves scope, which the callback captures by reference.
        ticks(5);
        EXPECT_EQ(done, 1);
    }
}

// The delay uses up 15 ticks, so 10 + 20 ticks put the tween halfway. From 50 to 100 that is 75; a
// start value taken at creation, 0, would give 50 instead.
TEST_F(TweenTest, DelayedTweenStartsFromTheValueAtItsStart) {
    tweens.to(clip, 1, {{Prop::X, 100}}, linear(0.5));
    ticks(10);
    clip->x = 50;  // moved by someone else during the delay
    ticks(20);     // 0.5 s into the tween
    EXPECT_NEAR(clip->x, 75, 1e-9);
}

// With neither duration nor delay there is nothing to wait for: the values are written and
// onComplete runs before to() returns. The handle is therefore already inactive when the caller
// gets it, and code in onComplete can't rely on having that handle.
TEST_F(TweenTest, ZeroDurationAppliesAndCompletesInsideTo) {
    clip->glow.alpha = 1;
    TweenOptions o;
    o.onComplete = [&] { log.push_back("done"); };
    const TweenHandle h = tweens.to(clip, 0, {{Prop::GlowAlpha, 0}, {Prop::ScaleX, 2}}, o);
    EXPECT_EQ(clip->glow.alpha, 0);
    EXPECT_EQ(clip->scaleX, 2);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_FALSE(h.active());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// A delay turns off the immediate path: 0.2 s is 6 ticks, so alpha keeps its 1 through tick 5,
// then the end value and the completion both come on tick 6.
TEST_F(TweenTest, ZeroDurationAfterDelayAppliesOnItsTick) {
    TweenOptions o = linear(0.2);
    o.onComplete = [&] { log.push_back("at " + std::to_string(clock.frame())); };
    tweens.to(clip, 0, {{Prop::Alpha, 0}}, o);
    ticks(5);
    EXPECT_EQ(clip->alpha, 1);
    ticks(1);
    EXPECT_EQ(clip->alpha, 0);
    EXPECT_EQ(log, std::vector<std::string>{"at 6"});
}

TEST_F(TweenTest, OverlappingTweensOnDifferentPropertiesBothRun) {
    tweens.to(clip, 1, {{Prop::X, 100}}, linear());
    tweens.to(clip, 1, {{Prop::Y, 50}, {Prop::Rotation, 90}}, linear());
    ticks(15);
    EXPECT_NEAR(clip->x, 50, 1e-9);
    EXPECT_NEAR(clip->y, 25, 1e-9);
    EXPECT_NEAR(clip->rotation, 45, 1e-9);
}

// Two tweens on one property do not cancel each other. Both write in each pass, in creation order,
// so the later one's value is what remains once it has started.
TEST_F(TweenTest, OnTheSamePropertyTheLaterTweenWritesLast) {
    tweens.to(clip, 1, {{Prop::X, 100}}, linear());
    tweens.to(clip, 1, {{Prop::X, -100}}, linear(0.5));
    ticks(15);
    EXPECT_NEAR(clip->x, 50, 1e-9);  // the later one starts here, from the first one's value
    ticks(15);
    // The first tween ends at 100 but the later one writes after it: 50 + (-150) * 0.5.
    EXPECT_NEAR(clip->x, -25, 1e-9);
    // Tick 45 is 15 ticks of delay plus 30 of duration, so the later tween ends here, on its exact
    // target.
    ticks(15);
    EXPECT_EQ(clip->x, -100);
}

TEST_F(TweenTest, TweenWithoutDelayStartsFromTheValueAtCreation) {
    // A chain: the second tween is made while the first is still under way; it takes over
    // from the value the clip has at that moment.
    tweens.to(clip, 1, {{Prop::X, 100}}, linear());
    ticks(15);
    // With no delay the start value is read inside this call, so it is 50, whatever the first
    // tween writes afterwards. Compare the delayed case, where it is read when the delay ends.
    tweens.to(clip, 1, {{Prop::X, 0}}, linear());
    ticks(15);
    // First tween ends at 100, the second (from 50 at creation) writes 25 after it.
    EXPECT_NEAR(clip->x, 25, 1e-9);
}

// The distance of 30 over 30 ticks makes x equal to the number of ticks actually run: 10 before
// the pause, none during its 5, then 20, 29 and 30. The completion thus comes on tick 35 of the
// clock.
TEST_F(TweenTest, PausedTweenHoldsAndKeepsItsRemainingTime) {
    int done = 0;
    TweenOptions o = linear();
    o.onComplete = [&] { ++done; };
    TweenHandle h = tweens.to(clip, 1, {{Prop::X, 30}}, o);
    ticks(10);
    h.pause();
    EXPECT_TRUE(h.paused());
    ticks(5);
    EXPECT_NEAR(clip->x, 10, 1e-9);
    h.resume();
    EXPECT_FALSE(h.paused());
    ticks(10);
    EXPECT_NEAR(clip->x, 20, 1e-9);
    ticks(9);
    EXPECT_EQ(done, 0);
    ticks(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip->x, 30);
}

TEST_F(TweenTest, KilledTweenStopsWithoutCompleting) {
    TweenOptions o = linear();
    o.onComplete = [&] { log.push_back("done"); };
    TweenHandle h = tweens.to(clip, 1, {{Prop::X, 30}}, o);
    ticks(10);
    h.kill();
    EXPECT_FALSE(h.active());
    ticks(30);
    EXPECT_NEAR(clip->x, 10, 1e-9);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, KillTweensOfSparesOtherClipsAndDelayedCalls) {
    ClipPtr other = Clip::make("other");
    TweenOptions o = linear();
    o.onComplete = [&] { log.push_back("clip"); };
    tweens.to(clip, 1, {{Prop::X, 30}}, o);
    tweens.glowTo(clip, 1, GlowFilter{0xFF0000, 1, 4, 4, 2, 1}, o);
    tweens.bezier(clip, 1, {10, 10}, {20, 0}, o);
    tweens.through(clip, 1, {{10, 10}, {20, 0}}, o);
    tweens.to(other, 1, {{Prop::X, 30}}, linear());
    tweens.delayedCall(1, [&] { log.push_back("call"); });
    ticks(10);
    // Clips are matched by address, so the four kinds of tween on this clip go, none of them
    // calling onComplete. The tween on the other clip and the delayed call, which has no clip,
    // make up the 2 left; both finish at tick 30.
    tweens.killTweensOf(clip.get());
    EXPECT_EQ(tweens.activeCount(), 2u);
    ticks(20);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
    EXPECT_EQ(other->x, 30);
}

TEST_F(TweenTest, KeepsItsClipAliveUntilItEnds) {
    ClipPtr local = Clip::make("held");
    std::weak_ptr<Clip> watch = local;
    // The pointer is moved in, leaving the test with just a weak one. From here the tween's own
    // reference keeps the clip alive, and the final tick must release it.
    tweens.to(std::move(local), 1, {{Prop::Alpha, 0}});
    ticks(29);
    EXPECT_FALSE(watch.expired());
    ticks(1);
    EXPECT_TRUE(watch.expired());
}

// Delayed calls count as active items alongside tweens. The count goes 3, then 2 on the kill, 1
// when the call fires at tick 15, and 0 when the 2 s tween ends at tick 60.
TEST_F(TweenTest, ActiveCountFollowsKillsAndCompletions) {
    TweenHandle a = tweens.to(clip, 1, {{Prop::X, 1}});
    tweens.to(clip, 2, {{Prop::Y, 1}});
    tweens.delayedCall(0.5, [] {});
    EXPECT_EQ(tweens.activeCount(), 3u);
    a.kill();
    EXPECT_EQ(tweens.activeCount(), 2u);
    ticks(15);
    EXPECT_EQ(tweens.activeCount(), 1u);
    ticks(45);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// --- glow and generic values -------------------------------------------------------------------

TEST_F(TweenTest, GlowTweensColourChannelByChannel) {
    // The start differs from the target in each field, so a field left out of the tween would
    // show. Strength starts at 1, not 0, hence 1 + (5 - 1) * 0.5 = 3 at the halfway check.
    clip->glow = GlowFilter{0x000000, 0, 0, 0, 1, 1};
    const GlowFilter target{0xFF8040, 1, 10, 20, 5, 3};
    tweens.glowTo(clip, 1, target, linear());
    ticks(1);
    EXPECT_EQ(clip->glow.quality, 3);  // set at the start, not tweened
    ticks(14);
    // 127.5, 64, 32 each rounded on its own channel.
    EXPECT_EQ(clip->glow.color, 0x804020u);
    EXPECT_NEAR(clip->glow.alpha, 0.5, 1e-9);
    EXPECT_NEAR(clip->glow.blurX, 5, 1e-9);
    EXPECT_NEAR(clip->glow.blurY, 10, 1e-9);
    EXPECT_NEAR(clip->glow.strength, 3, 1e-9);
    ticks(15);
    EXPECT_EQ(clip->glow.color, target.color);
    EXPECT_EQ(clip->glow.alpha, 1);
    EXPECT_EQ(clip->glow.strength, 5);
}

// Back-out at the halfway point is 1.0877, and 255 * 1.0877 is about 277, more than 8 bits hold.
// The channel must be limited to 255 before the colour is packed, or the excess would spill into
// the bits above red.
TEST_F(TweenTest, GlowColourOvershootStaysInItsChannel) {
    clip->glow = GlowFilter{0x000000, 0, 0, 0, 1, 1};
    TweenOptions o;
    o.ease = Ease::BackOut;
    tweens.glowTo(clip, 1, GlowFilter{0xFF0000, 1, 0, 0, 1, 1}, o);
    ticks(15);  // back-out is past 1 here: red would reach 277
    EXPECT_EQ(clip->glow.color, 0xFF0000u);
}

// The start comes from the getter, 10, so halfway to 20 is 15. The last value is compared exactly:
// the setter must be handed the target itself, not a computed near match.
TEST_F(TweenTest, ValueTweenRunsFromGetterToTarget) {
    double v = 10;
    TweenOptions o = linear();
    o.onComplete = [&] { log.push_back("done"); };
    tweens.value([&] { return v; }, [&](double n) { v = n; }, 20, 1, o);
    ticks(15);
    EXPECT_NEAR(v, 15, 1e-9);
    ticks(15);
    EXPECT_EQ(v, 20);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, ValueTweenEndsQuietlyWhenItsGuardGoes) {
    auto owner = std::make_shared<int>(0);
    double v = 0;
    int sets = 0;
    TweenOptions o = linear();
    o.onComplete = [&] { log.push_back("done"); };
    TweenHandle h = tweens.value([&] { return v; },
                                 [&](double n) {
                                     v = n;
                                     ++sets;
                                 },
                                 30, 1, o, owner);
    ticks(10);
    // Dropping the last owner is the only signal the tween gets. Later passes neither call the
    // setter nor complete; sets stays at 10, one per tick run so far. This is what lets a setter
    // refer to an object that may die before the tween does.
    owner.reset();
    ticks(30);
    EXPECT_EQ(sets, 10);
    EXPECT_NEAR(v, 10, 1e-9);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(h.active());
}

// --- curves ------------------------------------------------------------------------------------

TEST(TweenCurves, QuadraticBezierMeetsItsEndsAndBendsTowardTheControl) {
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so x = 25 + 25 = 50 and y = 0.5 * 100 = 50: the
    // curve goes halfway to the control point and does not touch it. The ends are compared
    // exactly.
    const Point p0{0, 0}, c{50, 100}, e{100, 0};
    const Point a = quadraticBezier(p0, c, e, 0), m = quadraticBezier(p0, c, e, 0.5),
                b = quadraticBezier(p0, c, e, 1);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    EXPECT_NEAR(m.x, 50, 1e-12);
    EXPECT_NEAR(m.y, 50, 1e-12);
    EXPECT_EQ(b.x, 100);
    EXPECT_EQ(b.y, 0);
}

// Used by two tests. The tween test takes the first point as the clip's starting position and
// passes on the rest.
const std::vector<Point> SwimPoints{{-32, 345}, {166, 420}, {300, 450},
                                    {550, 430}, {710, 321}, {850, 321}};

TEST(TweenCurves, SmoothPathPassesThroughEveryPointInOrder) {
    const SmoothPath path(SwimPoints);
    // Below any valid progress, so the strict comparison also accepts 0 for the first point. From
    // then on progress must rise from point to point.
    double previous = -1;
    for (std::size_t i = 0; i < SwimPoints.size(); ++i) {
        const double u = path.progressAt(i);
        EXPECT_GT(u, previous);
        previous = u;
        const Point p = path.at(u);
        EXPECT_NEAR(p.x, SwimPoints[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(p.y, SwimPoints[i].y, 1e-9) << "point " << i;
    }
    EXPECT_EQ(path.at(1).x, 850);
    EXPECT_EQ(path.at(1).y, 321);
}

TEST(TweenCurves, SmoothPathProgressIsSpreadByLength) {
    // Points very unevenly spaced: even steps of progress still cover nearly even stretches of
    // the curve (each stretch measured finely, so a bend does not shorten it to its chord).
    const SmoothPath path({{0, 0}, {10, 5}, {300, 40}, {320, 200}});
    constexpr int Steps = 50, Fine = 40;
    const double expected = path.length() / Steps;
    // Carried over from one step to the next, so the small chords join without gaps and together
    // cover the curve from 0 to 1.
    Point prev = path.at(0);
    for (int k = 0; k < Steps; ++k) {
        double stretch = 0;
        for (int f = 1; f <= Fine; ++f) {
            const Point p = path.at((k + static_cast<double>(f) / Fine) / Steps);
            stretch += std::hypot(p.x - prev.x, p.y - prev.y);
            prev = p;
        }
        EXPECT_NEAR(stretch, expected, expected * 0.05) << "step " << k;
    }
}

// Repeated points make stretches of length zero, where dividing by the length would give NaN. The
// second path has no length at all, and must still answer with its one position.
TEST(TweenCurves, SmoothPathSurvivesRepeatedPoints) {
    const SmoothPath path({{5, 5}, {5, 5}, {20, 5}, {20, 5}});
    const Point m = path.at(0.5);
    EXPECT_TRUE(std::isfinite(m.x) && std::isfinite(m.y));
    EXPECT_EQ(path.at(1).x, 20);
    const SmoothPath still({{3, 4}, {3, 4}});
    EXPECT_EQ(still.at(0.5).x, 3);
}

// After 10 + 20 ticks the flight is 15 ticks in, at 0.5. Starting from (20, 0), x is 5 + 25 + 25 =
// 55 and y is 50; from the old position x would have been 50.
TEST_F(TweenTest, BezierFromStartPositionThroughControlToEnd) {
    tweens.bezier(clip, 1, {50, 100}, {100, 0}, linear(0.5));
    ticks(10);
    clip->x = 20;  // where it is when the flight starts counts, not where it was made
    ticks(5 + 15);
    const Point expected = quadraticBezier({20, 0}, {50, 100}, {100, 0}, 0.5);
    EXPECT_NEAR(clip->x, expected.x, 1e-9);
    EXPECT_NEAR(clip->y, expected.y, 1e-9);
    ticks(15);
    EXPECT_EQ(clip->x, 100);
    EXPECT_EQ(clip->y, 0);
}

TEST_F(TweenTest, ThroughFollowsTheSmoothPathAndEndsOnTheLastPoint) {
    clip->x = SwimPoints[0].x;
    clip->y = SwimPoints[0].y;
    // Leaves out the first point because through() starts from where the clip stands. The
    // comparison path has to include that point, or the two curves would have different shapes and
    // lengths.
    const std::vector<Point> given(SwimPoints.begin() + 1, SwimPoints.end());
    const SmoothPath path(SwimPoints);
    int done = 0;
    TweenOptions o = linear();
    o.onComplete = [&] { ++done; };
    tweens.through(clip, 1, given, o);
    for (int k = 1; k < 30; ++k) {
        ticks(1);
        const Point p = path.at(k / 30.0);
        // ASSERT stops at the first tick that is off, since a wrong path would otherwise report a
        // failure for nearly each of the remaining ticks.
        ASSERT_NEAR(clip->x, p.x, 1e-9) << "tick " << k;
        ASSERT_NEAR(clip->y, p.y, 1e-9) << "tick " << k;
    }
    ticks(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(clip->x, 850);
    EXPECT_EQ(clip->y, 321);
}

// --- delayed calls -----------------------------------------------------------------------------

TEST_F(DelayedCallTest, FireInOrderOfTimeThenOfCreation) {
    tweens.delayedCall(0.3, [&] { log.push_back("0.3"); });
    tweens.delayedCall(0.1, [&] { log.push_back("0.1a"); });
    TweenOptions o = linear();
    o.onComplete = [&] { log.push_back("tween 0.1"); };
    // Due on tick 3 together with the two 0.1 calls and made between them, so its completion must
    // appear between theirs: tweens and calls share one order.
    tweens.to(clip, 0.1, {{Prop::X, 1}}, o);
    tweens.delayedCall(0.1, [&] { log.push_back("0.1b"); });
    tweens.delayedCall(0.2, [&] { log.push_back("0.2"); });
    ticks(9);
    EXPECT_EQ(log, (std::vector<std::string>{"0.1a", "tween 0.1", "0.1b", "0.2", "0.3"}));
}

TEST_F(DelayedCallTest, FiresExactlySixFramesAfterAnyFrame) {
    std::vector<std::uint64_t> late;
    int fired = 0;
    for (int f = 0; f < 900; ++f) {
        const std::uint64_t made = clock.frame();
        // made is captured by value because the call runs 6 ticks later, when that loop variable
        // is gone. Calls from several start frames are pending at the same time.
        tweens.delayedCall(0.2, [&, made] {
            ++fired;
            if (clock.frame() != made + 6) late.push_back(made);
        });
        ticks(1);
    }
    // Lets the calls made in the last rounds come due, so that the count can reach 900.
    ticks(6);
    EXPECT_EQ(fired, 900);
    EXPECT_EQ(late, std::vector<std::uint64_t>{});  // start frames whose call came off time
}

// A series makes the calls that delayed calls made one after the other would, at the same
// frames and in the same place among the other items (a call and a tween due with them, made
// after), through a pause, whatever frame it starts on.
TEST(DelayedSeries, RunsAsItsDelayedCallsWouldFromAnyFrame) {
    // Plays one scenario on its own clock and tweener and returns the log, so that the series and
    // the separate calls can be compared line by line, frame numbers included.
    const auto play = [](bool series, int startFrame) {
        Clock clock;
        Tweener tweens{clock};
        ClipPtr clip = Clip::make("c");
        std::vector<std::string> log;
        const auto note = [&](const std::string& what) {
            log.push_back(std::to_string(clock.frame()) + " " + what);
        };
        const auto ticks = [&](int n) {
            for (int i = 0; i < n; ++i) {
                clock.tick();
                tweens.advance();
            }
        };
        ticks(startFrame);
        std::vector<TweenHandle> group;
        if (series) {
            // First delay, interval and number of calls. The callback gets a rank counted from 0,
            // hence the + 1 to match the other branch, where rank runs from 1 to 5.
            group.push_back(tweens.delayedSeries(
                0.2, 0.2, 5, [&](int rank) { note("rank " + std::to_string(rank + 1)); }));
        } else {
            for (int rank = 1; rank <= 5; ++rank) {
                group.push_back(tweens.delayedCall(
                    rank * 0.2, [&, rank] { note("rank " + std::to_string(rank)); }));
            }
        }
        tweens.delayedCall(0.4, [&] { note("call due with rank 2"); });
        TweenOptions o;
        o.onComplete = [&] { note("tween due with rank 3"); };
        tweens.to(clip, 0.6, {{Prop::X, 1}}, o);
        // Paused between ranks 2 and 3, for 10 frames: the tween comes before rank 3 then.
        ticks(13);
        // Pausing the one series handle must equal pausing the five call handles. Ranks 1 and 2
        // have run by tick 13; rank 3 moves from 18 to 28, while the tween, not in the group,
        // still ends at 18.
        for (TweenHandle& h : group) h.pause();
        ticks(10);
        for (TweenHandle& h : group) h.resume();
        ticks(40);
        return log;
    };
    for (int start = 0; start < 40; ++start) {
        SCOPED_TRACE(start);
        const std::vector<std::string> calls = play(false, start);
        // Five ranks, the extra call and the tween. Checking the size first makes sure two empty
        // or cut-off logs can't pass as equal.
        ASSERT_EQ(calls.size(), 7u);
        EXPECT_EQ(play(true, start), calls);
    }
}

// Differs from a tween of zero duration, which completes inside to(): a delayed call never runs
// inside the delayedCall() that makes it, so the caller can finish its own work first.
TEST_F(DelayedCallTest, ZeroDelayWaitsForTheNextPass) {
    tweens.delayedCall(0, [&] { log.push_back("call"); });
    EXPECT_TRUE(log.empty());
    ticks(1);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
}

// The call was due on frame 15 and stood still for 7, so it fires on frame 22. While paused it
// remains active, so active() alone doesn't tell that an item is running.
TEST_F(DelayedCallTest, PausedCallFiresLaterByThePausedTime) {
    TweenHandle h = tweens.delayedCall(0.5, [&] { log.push_back("call"); });
    ticks(3);
    h.pause();
    h.pause();  // a second pause does not restart the paused time
    ticks(7);
    EXPECT_TRUE(h.active());
    EXPECT_TRUE(h.paused());
    h.resume();
    ticks(11);  // frame 21: one short of 15 + 7
    EXPECT_TRUE(log.empty());
    ticks(1);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
    EXPECT_FALSE(h.active());
}

TEST_F(DelayedCallTest, PausedCallThatIsDueDoesNotFire) {
    TweenHandle h = tweens.delayedCall(0.1, [&] { log.push_back("call"); });
    h.pause();
    ticks(30);
    EXPECT_TRUE(log.empty());
    h.resume();
    // The pause began before any tick, so the full 3 ticks are still owed after the resume,
    // although the original due frame is long past.
    ticks(3);
    EXPECT_EQ(log, std::vector<std::string>{"call"});
}

// A kill is final: repeating it does nothing, and a resume afterwards does not bring the call
// back.
TEST_F(DelayedCallTest, KilledCallNeverFires) {
    TweenHandle h = tweens.delayedCall(0.1, [&] { log.push_back("call"); });
    ticks(1);
    h.kill();
    h.kill();
    h.resume();
    EXPECT_FALSE(h.active());
    ticks(10);
    EXPECT_TRUE(log.empty());
}

TEST_F(DelayedCallTest, EmptyHandleIgnoresEverything) {
    TweenHandle h;
    h.pause();
    h.resume();
    h.kill();
    EXPECT_FALSE(h.active());
    EXPECT_FALSE(h.paused());
}

// The outer call runs on tick 3. What it makes waits for tick 4, even with a delay of 0, so a
// callback that keeps scheduling new calls can't hold up a pass forever.
TEST_F(DelayedCallTest, ItemsMadeDuringAPassFirstRunOnTheNext) {
    tweens.delayedCall(0.1, [&] {
        tweens.delayedCall(0, [&] { log.push_back("inner"); });
        tweens.to(clip, 1, {{Prop::X, 30}}, linear());
    });
    ticks(3);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clip->x, 0);
    ticks(1);
    EXPECT_EQ(log, std::vector<std::string>{"inner"});
    EXPECT_NEAR(clip->x, 1, 1e-9);  // counted from the pass that made it
}

// On tick 30 the first tween's completion runs before the other items of that pass. killAll() then
// drops the call due in the same pass, the y tween, the later call and the one just made. The call
// made after it survives and fires on tick 33.
TEST_F(DelayedCallTest, KillAllInsideACompletionDropsWhatWasPending) {
    TweenOptions o = linear();
    o.onComplete = [&] {
        log.push_back("done");
        tweens.delayedCall(0.1, [&] { log.push_back("before killAll"); });
        tweens.killAll();
        tweens.delayedCall(0.1, [&] { log.push_back("after killAll"); });
    };
    tweens.to(clip, 1, {{Prop::X, 30}}, o);
    tweens.delayedCall(1, [&] { log.push_back("due in the same pass"); });
    tweens.to(clip, 2, {{Prop::Y, 60}}, linear());
    tweens.delayedCall(2, [&] { log.push_back("later"); });
    ticks(30);
    EXPECT_EQ(log, std::vector<std::string>{"done"});
    EXPECT_EQ(tweens.activeCount(), 1u);
    ticks(60);
    EXPECT_EQ(log, (std::vector<std::string>{"done", "after killAll"}));
    EXPECT_NEAR(clip->y, 29, 1e-9);  // killed before its turn in that pass: tick 29's value
}

TEST_F(DelayedCallTest, KillAllOutsideAPassDropsEverything) {
    TweenHandle call = tweens.delayedCall(0.1, [&] { log.push_back("call"); });
    TweenHandle tween = tweens.to(clip, 1, {{Prop::X, 30}});
    tweens.killAll();
    EXPECT_FALSE(call.active());
    EXPECT_FALSE(tween.active());
    EXPECT_EQ(tweens.activeCount(), 0u);
    ticks(40);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clip->x, 0);
}

// --- ticker ------------------------------------------------------------------------------------

TEST(TickerTest, RunsSubscribersInOrderEveryTick) {
    Ticker t;
    std::string seen;
    t.subscribe([&] { seen += 'a'; });
    t.subscribe([&] { seen += 'b'; });
    t.run();
    t.run();
    EXPECT_EQ(seen, "abab");
}

TEST(TickerTest, RemovalDuringARunIsSafe) {
    Ticker t;
    std::string seen;
    // Declared ahead of the subscriptions because the second callback captures them by reference,
    // including d, which gets its value only later. They are filled in by the time run() is
    // called.
    TickId a = 0, b = 0, c = 0, d = 0;
    a = t.subscribe([&] { seen += 'a'; });
    b = t.subscribe([&] {
        seen += 'b';
        t.unsubscribe(a);  // an earlier one: nobody later is skipped
        t.unsubscribe(b);  // itself
        t.unsubscribe(d);  // a later one: not called in this run
    });
    c = t.subscribe([&] { seen += 'c'; });
    d = t.subscribe([&] { seen += 'd'; });
    t.run();
    EXPECT_EQ(seen, "abc");
    EXPECT_FALSE(t.subscribed(a));
    EXPECT_FALSE(t.subscribed(b));
    EXPECT_TRUE(t.subscribed(c));
    EXPECT_EQ(t.size(), 1u);
    t.run();
    EXPECT_EQ(seen, "abcc");
}

TEST(TickerTest, AddedDuringARunIsFirstCalledOnTheNextTick) {
    Ticker t;
    std::string seen;
    bool added = false;
    t.subscribe([&] {
        seen += 'a';
        // Without this flag the callback would add another subscriber on each run, and the second
        // run could not show the first one being called just once.
        if (!added) {
            added = true;
            t.subscribe([&] { seen += 'n'; });
        }
    });
    t.run();
    EXPECT_EQ(seen, "a");
    t.run();
    EXPECT_EQ(seen, "aan");
}

TEST(TickerTest, UnknownIdsAreHarmless) {
    Ticker t;
    const TickId a = t.subscribe([] {});
    // An id that was never handed out; removing it must leave the real subscriber alone, as must
    // removing an id twice leave the ticker usable.
    t.unsubscribe(a + 100);
    t.unsubscribe(a);
    t.unsubscribe(a);
    EXPECT_FALSE(t.subscribed(a));
    EXPECT_EQ(t.size(), 0u);
    t.run();
}

// --- runtime -----------------------------------------------------------------------------------

TEST(RuntimeTest, OneTickRunsClockTweensTickerThenTimelines) {
    Runtime rt;
    ASSERT_NE(rt.stage, nullptr);
    std::vector<std::string> order;
    ClipPtr c = rt.stage->addChild(Clip::make("c"));
    // Frame scripts run with the timelines, so this entry marks that stage of the tick. The two
    // entries below log the clock's frame: both read 1, which shows the clock moves before the
    // tweens and the ticker run.
    c->setFrameScript(1, [&](Clip&) { order.push_back("timeline"); });
    rt.tweens.delayedCall(0, [&] { order.push_back("tween@" + std::to_string(rt.clock.frame())); });
    rt.ticker.subscribe([&] { order.push_back("ticker@" + std::to_string(rt.clock.frame())); });
    rt.tick();
    EXPECT_EQ(order, (std::vector<std::string>{"tween@1", "ticker@1", "timeline"}));
}

TEST(RuntimeTest, PositionsAreRememberedBeforeTweensMoveThem) {
    Runtime rt;
    ClipPtr c = rt.stage->addChild(Clip::make("c"));
    rt.tweens.to(c, 1, {{Prop::X, 30}}, linear());
    rt.tick();
    // prevX holds where the clip stood before this tick's tweens wrote to it. Were it stored after
    // them, it would equal x and the movement within the tick would be lost.
    EXPECT_EQ(c->prevX, 0);
    EXPECT_NEAR(c->x, 1, 1e-9);
    rt.tick();
    EXPECT_NEAR(c->prevX, 1, 1e-9);
    EXPECT_NEAR(c->x, 2, 1e-9);
}

}  // namespace
}  // namespace kelvorn
