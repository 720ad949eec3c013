/*
 * Drives clips and a stage through their calls and compares what happened with expected values,
 * mostly short text logs in which the order of entries is the thing under test. The sections climb
 * from a lone clip's playhead to the tree, coordinates, hit testing, event delivery, stage input
 * and at last the stage's tick walk. Scripts and listeners write to the logs through captured
 * references or a captured this, so a log has to outlive the calls that fire them. Input tests
 * often move the pointer or clear the log first, so that only the step in question is compared.
 */
#include "platform/display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace kelvorn {
namespace {

// --- timeline ------------------------------------------------------------------------------------

// A clip whose every frame script writes its frame number to a log; its last frame is "end".
struct LoggingClip {
    ClipPtr clip;
    std::string log;

    // The scripts capture this and write to the member log, so the object has to stay where it was
    // built: a copy would share the clip, whose scripts would still write to the first object's
    // log.
    explicit LoggingClip(int frames) : clip(Clip::make("c", "", frames)) {
        for (int f = 1; f <= frames; ++f) {
            clip->setFrameScript(f, [this, f](Clip&) { log += std::to_string(f) + " "; });
        }
        // The label sits on the last frame whatever the count, so with 3 frames "label end" must
        // land on frame 3.
        clip->setLabel(frames, "end");
    }

    // Operations: "tick", "stop", "play", "next", "prev", "stopAt N", "playAt N", "label NAME".
    void run(const std::string& op) {
        // The first word picks the call, and a number or label is read only by the verbs that take
        // one. "stopAt -4" gives the verb and then -4, which reaches the clip unclamped so that
        // the clip's own limits are tested.
        std::istringstream in(op);
        std::string verb;
        in >> verb;
        if (verb == "tick") {
            clip->advanceTimeline();
        } else if (verb == "stop") {
            clip->stop();
        } else if (verb == "play") {
            clip->play();
        } else if (verb == "next") {
            clip->nextFrame();
        } else if (verb == "prev") {
            clip->prevFrame();
        } else if (verb == "stopAt" || verb == "playAt") {
            int frame = 0;
            in >> frame;
            if (verb == "stopAt") {
                clip->gotoAndStop(frame);
            } else {
                clip->gotoAndPlay(frame);
            }
        } else if (verb == "label") {
            std::string label;
            in >> label;
            clip->gotoAndStop(label);
        } else {
            // FAIL() returns from the enclosing function, which works only in one that returns
            // void. A misspelt operation thus fails its row instead of passing as a step that does
            // nothing.
            FAIL() << "unknown op " << op;
        }
    }
};

struct TimelineCase {
    const char* name;
    int frames;
    std::vector<std::string> ops;
    std::string scripts;  // frame numbers of the scripts that ran, in order
    int frame;
    bool playing;
};
// GoogleTest finds this overload by argument type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TimelineCase& c, std::ostream* os) {
    *os << c.name;
}

class DisplayTimelineTable : public ::testing::TestWithParam<TimelineCase> {};

// Each row gets a fresh clip, so its operations start before the first tick. The log shows which
// scripts ran and in what order, while frame and state are read only at the end.
TEST_P(DisplayTimelineTable, ScriptsAndPlayhead) {
    const auto& c = GetParam();
    LoggingClip lc(c.frames);
    for (const auto& op : c.ops) lc.run(op);
    EXPECT_EQ(lc.log, c.scripts);
    EXPECT_EQ(lc.clip->currentFrame(), c.frame);
    EXPECT_EQ(lc.clip->isPlaying(), c.playing);
}

// The first tick runs the current frame's script without moving, unless a jump has already used up
// that turn: "playAt 2" logs 2 at once and the next tick moves to 3, giving "2 3 ". A jump to the
// frame the clip is on runs no script but still sets the playing state, so "stopAt 1" then "playAt
// 1" ends playing. An unknown label changes neither frame nor state. The row name becomes part of
// the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Display, DisplayTimelineTable,
    ::testing::Values(
        TimelineCase{"FirstTickRunsFrameOneInPlace", 3, {"tick"}, "1 ", 1, true},
        TimelineCase{"SecondTickMovesOn", 3, {"tick", "tick"}, "1 2 ", 2, true},
        TimelineCase{
            "PlayWrapsPastLastFrame", 3, {"tick", "tick", "tick", "tick"}, "1 2 3 1 ", 1, true},
        TimelineCase{"StoppedClipStays", 3, {"tick", "stop", "tick", "tick"}, "1 ", 1, false},
        TimelineCase{"SingleFrameNeverMoves", 1, {"tick", "tick", "tick"}, "1 ", 1, true},
        TimelineCase{"GotoRunsTargetScript", 3, {"tick", "stopAt 3", "tick"}, "1 3 ", 3, false},
        TimelineCase{
            "GotoSameFrameRunsNothing", 3, {"tick", "stopAt 1", "playAt 1"}, "1 ", 1, true},
        TimelineCase{
            "GotoBeforeFirstTickTakesItsPlace", 3, {"stopAt 1", "tick", "tick"}, "1 ", 1, false},
        TimelineCase{
            "GotoAndPlayBeforeFirstTickThenMoves", 3, {"playAt 2", "tick"}, "2 3 ", 3, true},
        TimelineCase{"GotoClampsHigh", 3, {"tick", "stopAt 99"}, "1 3 ", 3, false},
        TimelineCase{"GotoClampsLow", 3, {"tick", "tick", "stopAt -4"}, "1 2 1 ", 1, false},
        TimelineCase{"GotoLabel", 3, {"label end"}, "3 ", 3, false},
        TimelineCase{"UnknownLabelIgnored", 3, {"tick", "label nowhere"}, "1 ", 1, true},
        TimelineCase{
            "NextFrameStopsAtLast", 3, {"tick", "next", "next", "next"}, "1 2 3 ", 3, false},
        TimelineCase{"PrevFrameStopsAtFirst", 3, {"stopAt 2", "prev", "prev"}, "2 1 ", 1, false}),
    [](const ::testing::TestParamInfo<TimelineCase>& row) { return row.param.name; });

TEST(DisplayTimeline, LabelsAndFrameCount) {
    auto clip = Clip::make("c", "", 5);
    clip->setLabel(2, "open");
    clip->setLabel(4, "shut");
    clip->setLabel(2, "opened");  // replaces the frame's label
    EXPECT_EQ(clip->frameOfLabel("opened"), 2);
    // Frames count from 1, which leaves 0 free to mean that no frame has the label.
    EXPECT_EQ(clip->frameOfLabel("open"), 0);
    clip->gotoAndStop("shut");
    EXPECT_EQ(clip->currentLabel(), "shut");
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->currentLabel(), std::nullopt);  // labels name one frame, not the ones after
    clip->gotoAndStop(5);
    // Shortening the timeline pulls the playhead back to the new last frame, from 5 to 2, and the
    // label is then read from there.
    clip->setTotalFrames(2);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(clip->currentLabel(), "opened");
    // The frame count has a floor of 1, so the playhead has a frame to stand on even when 0 is
    // asked for.
    clip->setTotalFrames(0);
    EXPECT_EQ(clip->totalFrames(), 1);
}

TEST(DisplayTimeline, ScriptThatStopsTheClipHoldsTheFrame) {
    auto clip = Clip::make("c", "", 4);
    int runs = 0;
    clip->setFrameScript(2, [&](Clip& c) {
        ++runs;
        c.stop();
    });
    // Tick 1 stays on frame 1, tick 2 enters frame 2 and its script stops the clip, and ticks 3 to
    // 5 must neither move it nor run the script again.
    for (int i = 0; i < 5; ++i) clip->advanceTimeline();
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(runs, 1);
}

TEST(DisplayTimeline, ScriptThatJumpsBackLoopsBetweenFrames) {
    auto clip = Clip::make("c", "", 4);
    std::string log;
    clip->setLabel(2, "loop");
    for (int f = 1; f <= 4; ++f) {
        clip->setFrameScript(f, [&log, f](Clip&) { log += std::to_string(f); });
    }
    // Takes the place of the frame 3 script set in the loop above; if both were kept, the log
    // would hold an extra 3 on each pass.
    clip->setFrameScript(3, [&log](Clip& c) {
        log += "3";
        c.gotoAndPlay("loop");  // runs frame 2's script at once
    });
    // The first two ticks log 1 and 2. Each of the other three steps from frame 2 to 3, logs 3 and
    // jumps back, which logs 2 within the same tick: "12" and then "32" three times.
    for (int i = 0; i < 5; ++i) clip->advanceTimeline();
    EXPECT_EQ(log, "12323232");
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST(DisplayTimeline, ScriptMayReplaceItselfWhileRunning) {
    auto clip = Clip::make("c", "", 2);
    std::string log;
    // The outer script replaces itself and then uses its captured log, so the callable has to stay
    // alive until it returns. Tick 1 logs a, tick 2 is on the empty frame 2, and tick 3 wraps to
    // frame 1 and logs b from the new script.
    clip->setFrameScript(1, [&log](Clip& c) {
        c.setFrameScript(1, [&log](Clip&) { log += "b"; });
        log += "a";  // still running the replaced script's captures
    });
    clip->advanceTimeline();
    clip->advanceTimeline();
    clip->advanceTimeline();
    EXPECT_EQ(log, "ab");
}

TEST(DisplayTimeline, StopAllChildrenReachesEveryDepthButNotTheClip) {
    auto top = Clip::make("top", "", 2);
    auto mid = top->addChild(Clip::make("mid", "", 2));
    auto leaf = mid->addChild(Clip::make("leaf", "", 2));
    top->stopAllChildren();
    EXPECT_TRUE(top->isPlaying());
    EXPECT_FALSE(mid->isPlaying());
    EXPECT_FALSE(leaf->isPlaying());
    // With top stopped and its descendants stopped too, playAllChildren must start the lower clips
    // and leave top as it is, the mirror of the stop above.
    top->stop();
    top->playAllChildren();
    EXPECT_FALSE(top->isPlaying());
    EXPECT_TRUE(leaf->isPlaying());
}

// --- tree ----------------------------------------------------------------------------------------

TEST(DisplayTree, AddChildMovesAndOrders) {
    auto a = Clip::make("a");
    auto b = Clip::make("b");
    auto x = Clip::make("x");
    auto y = Clip::make("y");
    auto z = Clip::make("z");
    a->addChild(x);
    a->addChild(y);
    // Place 0 is the bottom, so the order is now z, x, y. Adding z again takes it out first and
    // gives x, y, z, which is why its index becomes 2 and not 3.
    a->addChildAt(z, 0);
    EXPECT_EQ(a->childIndex(z.get()), 0);
    a->addChild(z);  // adding again moves it on top
    EXPECT_EQ(a->childIndex(z.get()), 2);
    // Places outside the list are clamped: -3 means the bottom here, and 99 below means the top of
    // b's empty list.
    a->addChildAt(z, -3);
    EXPECT_EQ(a->childIndex(z.get()), 0);
    b->addChildAt(x, 99);  // taken from a first
    EXPECT_EQ(x->parent(), b.get());
    EXPECT_EQ(a->childIndex(x.get()), -1);
    EXPECT_EQ(a->numChildren(), 2);
    x->removeFromParent();
    EXPECT_EQ(x->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
}

TEST(DisplayTree, AddingAnAncestorUnderItsDescendantIsIgnored) {
    auto a = Clip::make("a");
    auto b = a->addChild(Clip::make("b"));
    // A parent holds its children by shared pointers, so letting a under b would close a ring that
    // keeps itself alive and gives upward walks no end. The call must leave both lists as they
    // were, as must adding a to itself.
    b->addChild(a);
    a->addChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(a->numChildren(), 1);
}

TEST(DisplayTree, ChildOutlivingItsParentHasNoParent) {
    auto child = Clip::make("child");
    {
        // This scope holds the only reference to the parent, so it dies at the closing brace while
        // the child lives on. The child's parent must then read as null and not as a stale
        // address.
        auto parent = Clip::make("parent");
        parent->addChild(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

class DisplayTreeNames : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        root = stage->addChild(Clip::make());  // an unnamed application root
        wnd = root->addChild(Clip::make("onlyWnd"));
        wnd->addChild(Clip::make("lvl"));  // first "lvl": the one find() takes
        deep = wnd->addChild(Clip::make("lvl"));
        // The look-up returns the first of the two clips named "lvl", so leaf hangs under that one
        // while deep is its sibling. A search that took the second match would not find leaf.
        leaf = wnd->getChildByName("lvl")->addChild(Clip::make("lvl"));
    }
    std::shared_ptr<Stage> stage;
    ClipPtr root, wnd, deep, leaf;
};

TEST_F(DisplayTreeNames, FindFollowsFirstMatches) {
    // The search starts among root's children, follows one name per step and does not go back to
    // try a later sibling. It returns a plain pointer, while childPtr gives a shared one.
    EXPECT_EQ(root->find("onlyWnd.lvl.lvl"), leaf.get());
    EXPECT_EQ(root->find("onlyWnd"), wnd.get());
    EXPECT_EQ(root->find("onlyWnd.lvl.lvl.lvl"), nullptr);
    EXPECT_EQ(root->find("onlyWnd.nope"), nullptr);
    EXPECT_EQ(root->find("onlyWnd..lvl"), nullptr);
    EXPECT_EQ(root->find(""), nullptr);
    EXPECT_EQ(root->childPtr("onlyWnd"), wnd);
}

TEST_F(DisplayTreeNames, PathSkipsStageAndUnnamed) {
    EXPECT_EQ(leaf->path(), "onlyWnd.lvl.lvl");
    EXPECT_EQ(root->path(), "");
    EXPECT_EQ(leaf->stage(), stage.get());
    // Off the stage a named root is a step of its own.
    auto loose = Clip::make("loose");
    // Adding wnd here takes it from root with its whole subtree. Since loose is not under a stage,
    // leaf loses its stage without being touched itself.
    loose->addChild(wnd);
    EXPECT_EQ(leaf->path(), "loose.onlyWnd.lvl.lvl");
    EXPECT_EQ(leaf->stage(), nullptr);
}

// Records its own arrival on the stage next to the event's.
class ArrivalClip : public Clip {
public:
    // The listener belongs to the clip itself, so the captured this stays valid as long as the
    // listener can run. The name is read on arrival, not when the listener is added.
    ArrivalClip(std::string n, std::vector<std::string>& log) : Clip(std::move(n)), log_(log) {
        on(ev::AddedToStage, [this](Event&) { log_.push_back("event:" + name); });
    }

protected:
    void onAddedToStage() override { log_.push_back("hook:" + name); }

private:
    // Held by reference, so the vector has to outlive the clip; the tests declare the log before
    // the stage for that reason.
    std::vector<std::string>& log_;
};

// A clip gets its event first and then its hook, and both come before its children's turn, so a
// child can count on its parents having finished arriving.
TEST(DisplayTree, AttachingUnderStageTellsEachClipParentsFirst) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>();
    auto holder = stage->addChild(Clip::make("holder"));
    auto top = std::make_shared<ArrivalClip>("top", log);
    auto kid = top->addChild(std::make_shared<ArrivalClip>("kid", log));
    kid->addChild(std::make_shared<ArrivalClip>("grandkid", log));
    EXPECT_TRUE(log.empty());  // not on a stage yet

    holder->addChild(top);
    EXPECT_EQ(log, (std::vector<std::string>{"event:top", "hook:top", "event:kid", "hook:kid",
                                             "event:grandkid", "hook:grandkid"}));
    log.clear();
    stage->addChild(top);  // a move on the same stage is no arrival
    EXPECT_TRUE(log.empty());
}

// When top's handler runs, top is already on the stage, so the new clip arrives as soon as it is
// added. The walk that is telling top's subtree must then not tell it again, or the log would hold
// four entries instead of two.
TEST(DisplayTree, ClipAddedByAnArrivalHandlerArrivesOnce) {
    std::vector<std::string> log;
    auto stage = std::make_shared<Stage>();
    auto top = Clip::make("top");
    top->on(ev::AddedToStage, [&](Event& e) {
        e.currentTarget->addChild(std::make_shared<ArrivalClip>("late", log));
    });
    stage->addChild(top);
    EXPECT_EQ(log, (std::vector<std::string>{"event:late", "hook:late"}));
}

// --- geometry ------------------------------------------------------------------------------------

TEST(DisplayTransform, RotationIsClockwiseAndOrderIsTranslateRotateScale) {
    auto outer = Clip::make("outer");
    outer->x = 100;
    outer->y = 50;
    outer->rotation = 90;
    auto inner = outer->addChild(Clip::make("inner"));
    inner->x = 10;
    inner->scaleX = 2;
    inner->scaleY = 3;

    // (1, 1) in inner: scaled to (2, 3), moved to (12, 3), turned a quarter clockwise (y down)
    // to (-3, 12), moved to (97, 62).
    const Point g = inner->localToGlobal({1, 1});
    EXPECT_NEAR(g.x, 97, 1e-9);
    EXPECT_NEAR(g.y, 62, 1e-9);
    const Point back = inner->globalToLocal(g);
    EXPECT_NEAR(back.x, 1, 1e-9);
    EXPECT_NEAR(back.y, 1, 1e-9);

    // With a scale of 0 the transform has no inverse, and the result is NaN, which lies inside no
    // shape, rather than a made-up point.
    inner->scaleX = 0;
    EXPECT_TRUE(std::isnan(inner->globalToLocal({0, 0}).x));
}

TEST(DisplayTransform, HitShapeEdges) {
    // Rectangles include their left and top edges and leave out the right and bottom ones: x runs
    // from 10 up to but not including 10 + 30 = 40. Two that touch therefore never both take a
    // point on the shared edge.
    const auto r = HitShape::rect(10, 20, 30, 40);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_TRUE(r.contains(39.9, 59.9));
    EXPECT_FALSE(r.contains(40, 30));
    EXPECT_FALSE(r.contains(20, 60));
    EXPECT_FALSE(r.contains(9.9, 30));
    const auto c = HitShape::circle(0, 0, 5);
    // The circle includes its rim: (3, 4) is exactly 5 from the centre, while (3.6, 3.6) gives
    // 25.92 against 25 and is outside.
    EXPECT_TRUE(c.contains(3, 4));
    EXPECT_FALSE(c.contains(3.6, 3.6));
    // A shape left at its default takes no point, and neither does a rectangle of zero width, so a
    // clip without a hit area has to be hit through its children.
    EXPECT_FALSE(HitShape{}.contains(0, 0));
    EXPECT_FALSE(HitShape::rect(0, 0, 0, 10).contains(0, 5));
}

// --- hit testing ---------------------------------------------------------------------------------

ClipPtr shapeClip(Clip& parent, std::string name, double x, double y, HitShape shape) {
    // Adds on top of the parent's list, so the order of calls is the stacking order in the hit
    // tests. The clip is returned so that a flag can be set in the same statement.
    auto c = parent.addChild(Clip::make(std::move(name)));
    c->x = x;
    c->y = y;
    c->hitArea = shape;
    return c;
}

// A stage, bottom to top:
//   back     the whole stage, takes every point nothing else takes
//   btn      at (100, 100), mouseChildren false, no shape of its own; children: icon (0..50
//   square),
//            label (50..100 x 0..20, not mouseEnabled), ghost (invisible, 0..50 x 60..110)
//   overlay  not mouseEnabled, its own square 300..400 x 0..100; child knob 300..320 x 0..20
//   hidden   invisible square 500..600 x 0..100
//   spun     at (600, 300), turned 90 degrees, scaleX 2: local 0..50 x 0..10 covers
//            x 590..600, y 300..400 on the stage
//   dead     mouseChildren and mouseEnabled false, child square 0..100 x 400..500
//   ball     circle of radius 20 at (400, 500)
class DisplayHitTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {
protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        // Added first and so at the bottom: a point that passes through the clips above must end
        // here, which tells "passed through" apart from "hit nothing".
        shapeClip(*stage, "back", 0, 0, HitShape::rect(0, 0, Stage::Width, Stage::Height));
        auto btn = shapeClip(*stage, "btn", 100, 100, {});
        btn->mouseChildren = false;
        shapeClip(*btn, "icon", 0, 0, HitShape::rect(0, 0, 50, 50));
        shapeClip(*btn, "label", 0, 0, HitShape::rect(50, 0, 50, 20))->mouseEnabled = false;
        shapeClip(*btn, "ghost", 0, 0, HitShape::rect(0, 60, 50, 50))->visible = false;
        auto overlay = shapeClip(*stage, "overlay", 0, 0, HitShape::rect(300, 0, 100, 100));
        overlay->mouseEnabled = false;
        shapeClip(*overlay, "knob", 0, 0, HitShape::rect(300, 0, 20, 20));
        shapeClip(*stage, "hidden", 0, 0, HitShape::rect(500, 0, 100, 100))->visible = false;
        auto spun = shapeClip(*stage, "spun", 600, 300, HitShape::rect(0, 0, 50, 10));
        // A local point (x, y) is scaled to (2x, y), turned to (-y, 2x) and moved by (600, 300).
        // Stage point (595, 395) thus comes from local (47.5, 5), inside the 50 by 10 square;
        // without the scale x would be 95 and miss.
        spun->rotation = 90;
        spun->scaleX = 2;
        auto dead = shapeClip(*stage, "dead", 0, 0, {});
        dead->mouseChildren = false;
        dead->mouseEnabled = false;
        shapeClip(*dead, "deadKid", 0, 0, HitShape::rect(0, 400, 100, 100));
        shapeClip(*stage, "ball", 400, 500, HitShape::circle(0, 0, 20));
    }
    std::shared_ptr<Stage> stage;
};

TEST_P(DisplayHitTest, TopClipUnderPoint) {
    const std::string where = GetParam().first;
    const std::string expected = GetParam().second;
    std::istringstream in(where);
    double px = 0, py = 0;
    in >> px >> py;
    Clip* hit = stage->hitTest({px, py});
    // Comparing paths and not names also shows which level was hit: btn's children must report
    // "btn" itself, while knob reports "overlay.knob".
    EXPECT_EQ(hit ? hit->path() : "(none)", expected) << "at " << where;
}

// btn stands at (100, 100), so its children are shifted by that much: (160, 105) is (60, 5) in btn
// and lies on label, and (110, 170) is (10, 70) and lies on ghost. The first counts for btn
// although label takes no mouse, the second does not because ghost is invisible.
INSTANTIATE_TEST_SUITE_P(
    Display, DisplayHitTest,
    ::testing::Values(std::pair{"110 110", "btn"},         // a child shape makes the parent hit
                      std::pair{"160 105", "btn"},         // so does a mouse-disabled one
                      std::pair{"110 170", "back"},        // but not an invisible one
                      std::pair{"305 5", "overlay.knob"},  // child of a mouse-disabled clip
                      std::pair{"350 50", "back"},         // the disabled clip passes the pointer
                      std::pair{"550 50", "back"},         // invisible clips never hit
                      std::pair{"595 350", "spun"},        // rotated and scaled
                      std::pair{"605 350", "back"},        // where it would lie unrotated
                      std::pair{"595 395", "spun"},        // scaleX stretches along y now
                      std::pair{"50 450", "back"},         // fully mouse-dead subtree
                      std::pair{"410 510", "ball"},        // inside the circle
                      std::pair{"418 518", "back"},        // inside its box, outside the circle
                      std::pair{"900 50", "(none)"}),      // off the stage
    [](const auto& row) {
        // GoogleTest allows only letters, digits and underscores in these names, so "110 110"
        // becomes "At_110_110".
        std::string n = row.param.first;
        for (char& ch : n) {
            if (ch == ' ') ch = '_';
        }
        return "At_" + n;
    });

TEST(DisplayHitTestSelf, ParentHitAreaUnderChildrenAndDisabledSelf) {
    auto stage = std::make_shared<Stage>();
    auto panel = shapeClip(*stage, "panel", 0, 0, HitShape::rect(0, 0, 100, 100));
    auto chip = shapeClip(*panel, "chip", 10, 10, HitShape::rect(0, 0, 10, 10));
    EXPECT_EQ(stage->hitTest({15, 15}), chip.get());
    EXPECT_EQ(stage->hitTest({50, 50}), panel.get());
    panel->mouseEnabled = false;
    EXPECT_EQ(stage->hitTest({15, 15}), chip.get());
    // With the panel passing the pointer on, nothing is left at this point, and the stage does not
    // offer itself as the hit.
    EXPECT_EQ(stage->hitTest({50, 50}), nullptr);
    // Only the visible flag takes a subtree out of hit testing; a fully transparent panel still
    // lets its chip be hit.
    panel->alpha = 0;
    EXPECT_EQ(stage->hitTest({15, 15}), chip.get());
}

// --- events --------------------------------------------------------------------------------------

class DisplayEvents : public ::testing::Test {
protected:
    void SetUp() override {
        top = Clip::make("top");
        mid = top->addChild(Clip::make("mid"));
        leaf = mid->addChild(Clip::make("leaf"));
        // These listeners are added before those of the tests, so on the same clip their entry
        // comes first in the log.
        for (const auto& c : {top, mid, leaf}) {
            c->on("ping",
                  [this](Event& e) { log += e.currentTarget->name + "<" + e.target->name + " "; });
        }
    }
    // Sets only the type and whether it bubbles; dispatch fills in target and currentTarget, which
    // the listeners read. The event is a local, so what it keeps alive is let go on return.
    void ping(bool bubbles) {
        Event e;
        e.type = "ping";
        e.bubbles = bubbles;
        leaf->dispatch(e);
    }
    ClipPtr top, mid, leaf;
    std::string log;
};

TEST_F(DisplayEvents, BubblesUpToTheRootWithTargetAndCurrentTarget) {
    ping(true);
    EXPECT_EQ(log, "leaf<leaf mid<leaf top<leaf ");
    log.clear();
    ping(false);
    EXPECT_EQ(log, "leaf<leaf ");
}

// Stopping keeps the event from the next clip up but not from the remaining listeners of the
// current one, so "after" still runs and top gets nothing.
TEST_F(DisplayEvents, StopPropagationFinishesTheClipThenStops) {
    mid->on("ping", [this](Event& e) {
        log += "stopper ";
        e.stopPropagation();
    });
    mid->on("ping", [this](Event&) { log += "after "; });
    ping(true);
    EXPECT_EQ(log, "leaf<leaf mid<leaf stopper after ");
}

TEST_F(DisplayEvents, ListenerRemovingItselfRunsOnce) {
    int runs = 0;
    // Declared before the listener and captured by reference, because the id is known only once
    // on() has returned; by the time an event arrives it is filled in.
    ListenerId id = 0;
    id = leaf->on("ping", [&](Event&) {
        ++runs;
        leaf->off(id);
    });
    ping(false);
    ping(false);
    EXPECT_EQ(runs, 1);
}

TEST_F(DisplayEvents, ListenerRemovedOrAddedDuringDeliveryWaitsForNextEvent) {
    leaf->offAll("ping");
    std::string calls;
    ListenerId second = 0;
    // In the first ping this listener removes the second before its turn, so b never runs, and
    // adds an n that must not join the delivery under way. In the second ping it takes off the
    // same id again, which does nothing, and the waiting n runs after it.
    leaf->on("ping", [&](Event&) {
        calls += "a";
        leaf->off(second);
        leaf->on("ping", [&](Event&) { calls += "n"; });
    });
    second = leaf->on("ping", [&](Event&) { calls += "b"; });
    ping(false);
    EXPECT_EQ(calls, "a");
    ping(false);
    EXPECT_EQ(calls, "aan");  // the first adds another "n" that waits for the third
}

TEST_F(DisplayEvents, ListenerDroppingTheLastReferenceToItsClip) {
    leaf->offAll("ping");
    leaf->on("ping", [this](Event& e) {
        e.currentTarget->removeFromParent();
        // The fixture and the parent held the clip, and both have now let go. The event's target
        // has to own it, or the rest of this listener and the names read by mid and top would use
        // a dead clip.
        leaf.reset();  // the event's target is all that keeps it alive now
        log += "gone ";
    });
    std::weak_ptr<Clip> watch = leaf;
    ping(true);
    // The bubble path was fixed before the clip left its parent.
    EXPECT_EQ(log, "gone mid<leaf top<leaf ");
    EXPECT_TRUE(watch.expired());
}

TEST_F(DisplayEvents, OffAllAndHasListener) {
    EXPECT_TRUE(mid->hasListener("ping"));
    mid->offAll("ping");
    EXPECT_FALSE(mid->hasListener("ping"));
    ping(true);
    EXPECT_EQ(log, "leaf<leaf top<leaf ");
    // An empty listener is not registered, and 0 is returned in place of an id.
    EXPECT_EQ(leaf->on("ping", Listener{}), 0u);
}

TEST_F(DisplayEvents, EmitIsANonBubblingSignalFromSelf) {
    leaf->on("SceneLoaded", [this](Event& e) { log += e.target->name + (e.bubbles ? "^" : "."); });
    top->on("SceneLoaded", [this](Event&) { log += "top"; });
    // The target is filled in as leaf, the mark is "." because the event does not bubble, and
    // top's listener for the same type stays silent.
    leaf->emit("SceneLoaded");
    EXPECT_EQ(log, "leaf.");
}

// --- stage input ---------------------------------------------------------------------------------

// stage > win (0..400 square) > { btnA (0..100 square), btnB (200..300 square) }; btnA is a
// button. Every clip logs pointer events it receives: "type:receiver<target".
class DisplayStage : public ::testing::Test {
protected:
    void SetUp() override {
        stage = std::make_shared<Stage>();
        stage->name = "stage";
        win = shapeClip(*stage, "win", 0, 0, HitShape::rect(0, 0, 400, 400));
        btnA = shapeClip(*win, "btnA", 0, 0, HitShape::rect(0, 0, 100, 100));
        btnA->buttonMode = true;
        btnB = shapeClip(*win, "btnB", 0, 0, HitShape::rect(200, 0, 100, 100));
        // The cast gives the list one element type; a Stage pointer beside Clip pointers would not
        // deduce.
        for (Clip* c : {static_cast<Clip*>(stage.get()), win.get(), btnA.get(), btnB.get()}) {
            for (auto type : {ev::MouseOver, ev::MouseOut, ev::MouseDown, ev::MouseUp, ev::Click,
                              ev::KeyDown}) {
                c->on(type, [this, type](Event& e) {
                    log.push_back(std::string(type) + ":" + e.currentTarget->name + "<" +
                                  (e.target ? e.target->name : "?"));
                });
            }
        }
    }
    std::shared_ptr<Stage> stage;
    ClipPtr win, btnA, btnB;
    std::vector<std::string> log;
    using Log = std::vector<std::string>;
};

TEST_F(DisplayStage, OverAndOutFollowTheChain) {
    // Clips newly under the pointer are told from the stage inwards, and the ones it leaves from
    // the innermost outwards. These events do not bubble: each clip gets its own, with itself as
    // the target.
    EXPECT_EQ(stage->pointerMove(50, 50), btnA.get());
    EXPECT_EQ(log, (Log{"mouseOver:stage<stage", "mouseOver:win<win", "mouseOver:btnA<btnA"}));
    EXPECT_TRUE(stage->handCursor());
    log.clear();

    stage->pointerMove(60, 60);  // same chain: nothing
    EXPECT_TRUE(log.empty());

    // The old and new chains share stage and win, so only the differing ends are told. The hand
    // goes as well, since btnB is not in button mode.
    EXPECT_EQ(stage->pointerMove(250, 50), btnB.get());
    EXPECT_EQ(log, (Log{"mouseOut:btnA<btnA", "mouseOver:btnB<btnB"}));
    EXPECT_FALSE(stage->handCursor());
    log.clear();

    // The point is on the stage but outside win, so no clip is hit and the whole chain is left,
    // stage included. The mouse position is still kept.
    EXPECT_EQ(stage->pointerMove(600, 500), nullptr);
    EXPECT_EQ(log, (Log{"mouseOut:btnB<btnB", "mouseOut:win<win", "mouseOut:stage<stage"}));
    EXPECT_DOUBLE_EQ(stage->mouseX(), 600);
    EXPECT_DOUBLE_EQ(stage->mouseY(), 500);
}

TEST_F(DisplayStage, MovedClipLeavesOnlyTheChainItEntered) {
    stage->pointerMove(50, 50);
    auto elsewhere = stage->addChildAt(Clip::make("elsewhere"), 0);
    elsewhere->on(ev::MouseOut, [this](Event&) { log.push_back("wrong out"); });
    // The stage has to remember the clips it entered and not work out the chain again from btnA's
    // present parents, or elsewhere would be told of a pointer it never had. The next point is
    // still in win, so win and stage get no event.
    elsewhere->addChild(btnA);  // still on the stage, but not where the pointer is
    log.clear();
    stage->pointerMove(350, 350);
    EXPECT_EQ(log, (Log{"mouseOut:btnA<btnA"}));
}

struct ClickCase {
    const char* name;
    Point press;
    Point release;
    std::vector<std::string> expected;
};
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the stage and its logging listeners from the fixture and adds only the row, so the click
// tests run on the same layout as the others.
class DisplayStageClick : public DisplayStage, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(DisplayStageClick, ClickOnlyWhenPressAndReleaseHitTheSameClip) {
    const auto& c = GetParam();
    // Moving to the press point first gets the hover events out of the way before the log is
    // cleared.
    stage->pointerMove(c.press.x, c.press.y);
    log.clear();
    stage->pointerDown(c.press.x, c.press.y);
    stage->pointerUp(c.release.x, c.release.y);
    // A release elsewhere also moves the pointer and logs outs and overs. The prefix "mouseO"
    // matches mouseOver and mouseOut but neither mouseDown nor mouseUp.
    std::erase_if(log, [](const std::string& s) { return s.rfind("mouseO", 0) == 0; });
    EXPECT_EQ(log, c.expected);
}

// Down and up go to whatever is hit at their own point and bubble from there; a click follows only
// when both hits are the same clip. (50, 50) and (90, 90) are both in btnA, while (150, 150) lies
// in win alone, so there the up goes to win without a click. Where no clip is hit the stage stands
// in as the target, and pressing and releasing on it counts as a click too.
INSTANTIATE_TEST_SUITE_P(
    Display, DisplayStageClick,
    ::testing::Values(
        ClickCase{"SameButton",
                  {50, 50},
                  {90, 90},
                  {"mouseDown:btnA<btnA", "mouseDown:win<btnA", "mouseDown:stage<btnA",
                   "mouseUp:btnA<btnA", "mouseUp:win<btnA", "mouseUp:stage<btnA", "click:btnA<btnA",
                   "click:win<btnA", "click:stage<btnA"}},
        ClickCase{"OtherButton",
                  {50, 50},
                  {250, 50},
                  {"mouseDown:btnA<btnA", "mouseDown:win<btnA", "mouseDown:stage<btnA",
                   "mouseUp:btnB<btnB", "mouseUp:win<btnB", "mouseUp:stage<btnB"}},
        ClickCase{"ReleaseOnParent",
                  {50, 50},
                  {150, 150},
                  {"mouseDown:btnA<btnA", "mouseDown:win<btnA", "mouseDown:stage<btnA",
                   "mouseUp:win<win", "mouseUp:stage<win"}},
        ClickCase{"EmptyStage",
                  {600, 500},
                  {700, 500},
                  {"mouseDown:stage<stage", "mouseUp:stage<stage", "click:stage<stage"}}),
    [](const ::testing::TestParamInfo<ClickCase>& row) { return row.param.name; });

TEST_F(DisplayStage, PressedClipRemovedBetweenPressAndRelease) {
    stage->pointerDown(50, 50);
    btnA->removeFromParent();
    // Drops the test's own reference, so the pressed clip is really gone at the release. The same
    // point now hits win, which was not the one pressed.
    btnA.reset();
    log.clear();
    EXPECT_EQ(stage->pointerUp(50, 50), win.get());
    EXPECT_EQ(log, (Log{"mouseUp:win<win", "mouseUp:stage<win"}));  // and no click
}

TEST_F(DisplayStage, ButtonThatRemovesItselfOnPress) {
    btnA->on(ev::MouseDown, [this](Event&) {
        btnA->removeFromParent();
        btnA.reset();
    });
    // The call returns null because the clip that was hit died in its own handler, though the
    // event went on up to the stage with the clip still readable as its target.
    EXPECT_EQ(stage->pointerDown(50, 50), nullptr);
    EXPECT_EQ(log.back(), "mouseDown:stage<btnA");  // still bubbled
    EXPECT_EQ(stage->pointerMove(50, 50), win.get());
}

TEST_F(DisplayStage, KeyDownGoesToFocusThenStage) {
    stage->setFocus(btnB.get());
    stage->keyDown(80);
    EXPECT_EQ(log, (Log{"keyDown:btnB<btnB", "keyDown:win<btnB", "keyDown:stage<btnB"}));
    int code = 0;
    stage->on(ev::KeyDown, [&](Event& e) { code = e.keyCode; });
    log.clear();
    // The test still holds btnB, so it is alive and was the last to get the focus. Keys must go to
    // the stage all the same, because a clip off the stage does not receive them.
    btnB->removeFromParent();
    stage->keyDown(27);
    EXPECT_EQ(log, (Log{"keyDown:stage<stage"}));
    EXPECT_EQ(code, 27);
}

// --- the tick walk -------------------------------------------------------------------------------

TEST(DisplayStageTick, WalkIsParentsFirstBottomToTopAndSkipsRemovedClips) {
    auto stage = std::make_shared<Stage>();
    std::string order;
    auto named = [&](Clip& parent, const std::string& n) {
        // Two frames let the second tick show that a clip moves on: it then logs its name with
        // "@2" instead of its name alone.
        auto c = parent.addChild(Clip::make(n, "", 2));
        c->setFrameScript(1, [&order, n](Clip&) { order += n + " "; });
        c->setFrameScript(2, [&order, n](Clip&) { order += n + "@2 "; });
        return c;
    };
    auto a = named(*stage, "a");
    auto a1 = named(*a, "a1");
    named(*a1, "a1x");
    named(*a, "a2");
    auto b = named(*stage, "b");
    auto c = named(*stage, "c");
    named(*c, "c1");
    // b's first script takes c (with its child) off the stage before the walk gets there.
    b->setFrameScript(1, [&order, c](Clip&) {
        order += "b ";
        c->removeFromParent();
    });
    // The script of b still holds c, so c is alive when the walk reaches its place. It and c1 must
    // be skipped for having left the stage, not for having died.
    c.reset();
    stage->advanceTimelines();
    EXPECT_EQ(order, "a a1 a1x a2 b ");
    order.clear();
    // Clips that ran in the first tick now move to frame 2 in the same order, and c and its child
    // stay silent because nothing put them back.
    stage->advanceTimelines();
    EXPECT_EQ(order, "a@2 a1@2 a1x@2 a2@2 b@2 ");
}

}  // namespace
}  // namespace kelvorn
