// The battle's clips in the art library: the parts the rules reach by name, the frames they rely
// on, the effects that take themselves off, the pointer passing through what must not catch it,
// the HUD's layout on the 800 x 600 stage and the experience count-up of the result windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/exp_counter.h"
#include "abilities/exp_window.h"
#include "abilities/interf.h"
#include "art/library.h"
#include "art/reactive_clips.h"
#include "battlefield/entity.h"
#include "platform/runtime.h"
#include "rules/bomb_fuse.h"
#include "shell/game.h"

namespace kelvorn {
namespace {

// Supplies the last part of a parameterised test's name from the row. GoogleTest accepts only
// letters, digits and underscores there and needs the names within a suite to differ, so the
// `name` of a new table row must keep to that.
template <class Row>
std::string rowName(const ::testing::TestParamInfo<Row>& row) {
    return row.param.name;
}

// A stage with a catcher under everything: a click that nothing else takes lands on `field`.
class StageFixture {
protected:
    // The catcher goes on the stage before anything a test adds, so later clips lie above it. A
    // hit test that returns `field` therefore means that nothing above it took the pointer.
    StageFixture() {
        field = runtime.stage->addChild(Clip::make("field"));
        field->hitArea = HitShape::rect(0, 0, Stage::Width, Stage::Height);
    }

    // The stage point at the centre of a clip's hit area (or of its bounds without one).
    static Point centreOf(const Clip& c) {
        // The hit area is in the clip's own coordinates and `localToGlobal` carries the point to
        // the stage. A rectangle with x = 10 and w = 40 gives the local x 10 + 40 / 2 = 30; a
        // circle's x and y are already its centre.
        const HitShape& h = c.hitArea;
        if (h.kind == HitShape::Kind::Rect) return c.localToGlobal({h.x + h.w / 2, h.y + h.h / 2});
        if (h.kind == HitShape::Kind::Circle) return c.localToGlobal({h.x, h.y});
        return c.localToGlobal({c.boundsX + c.boundsW / 2, c.boundsY + c.boundsH / 2});
    }

    // Declared before `field`, so the stage exists when the constructor body adds the catcher to
    // it.
    Runtime runtime;
    ClipPtr field;
};

// --- named parts ---------------------------------------------------------------------------------

struct PartsCase {
    // Serves both as the name looked up in the art library and as the test's name.
    std::string name;
    std::vector<std::string> parts;  // dotted paths that must exist
    std::vector<std::string> texts;  // dotted paths that must be text fields
};

// Needs no stage: the parts are looked up right after the clip is made, so they must exist before
// any frame has run.
class ClipsParts : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ClipsParts, HasEveryPartTheRulesReach) {
    const PartsCase& row = GetParam();
    // A name that the library does not know ends the row here, before `create` is asked for it.
    ASSERT_TRUE(art::known(row.name));
    auto clip = art::create(row.name);
    // A missing part does not end the test, so one run lists all the missing paths of a clip.
    for (const auto& path : row.parts) EXPECT_NE(clip->find(path), nullptr) << path;
    for (const auto& path : row.texts) {
        const Clip* text = clip->find(path);
        // Fatal, unlike the check of the parts above, because the next line reads through the
        // pointer.
        ASSERT_NE(text, nullptr) << path;
        // Only the presence of a text value counts; a field that holds an empty string passes.
        EXPECT_TRUE(text->text.has_value()) << path << " is not a text field";
    }
}

const std::vector<std::string> ButtonsOfPause{"onlyWnd.continueBtn", "onlyWnd.restartBtn",
                                              "onlyWnd.slBtn", "onlyWnd.morGamesBtn"};

// A row with two empty lists checks only that the name is known and can be made. The result panels
// are listed twice, inside MainInterface and under their own names, since the count-up tests make
// them on their own.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipsParts,
    ::testing::Values(
        PartsCase{"KelvornLeader1", {"anim"}, {}}, PartsCase{"Kelvorn1", {"anim"}, {}},
        PartsCase{"KelvornFly1", {"anim"}, {}}, PartsCase{"KelvornGreenLeader", {"anim"}, {}},
        PartsCase{"KelvornGreen", {"anim"}, {}}, PartsCase{"KelvornFlyGreen", {"anim"}, {}},
        PartsCase{"KelvornBlueLeader", {"anim"}, {}}, PartsCase{"KelvornBlue", {"anim"}, {}},
        PartsCase{"KelvornFlyBlue", {"anim"}, {}}, PartsCase{"AntHit", {}, {}},
        PartsCase{"ShieldEffect", {}, {}}, PartsCase{"CaptureEffect1", {}, {}},
        PartsCase{"CaptureEffect2", {}, {}}, PartsCase{"ActionCursor", {}, {}},
        PartsCase{"LevelInfo", {"lvl"}, {"lvl.lvl"}},
        PartsCase{"MainInterface",
                  {"menuBtn",
                   "useCatapultBtn",
                   "useDemoBangBtn",
                   "useBirdBtn",
                   "moreTroops",
                   "money",
                   "moneyIcon",
                   "moneyMinusMC",
                   "pauseWnd.curtain",
                   "pauseWnd.onlyWnd",
                   "pauseWnd.onlyWnd.continueBtn",
                   "pauseWnd.onlyWnd.restartBtn",
                   "pauseWnd.onlyWnd.slBtn",
                   "pauseWnd.onlyWnd.morGamesBtn",
                   "winWindow.curtain",
                   "winWindow.onlyWnd.restartBtn",
                   "winWindow.onlyWnd.slBtn",
                   "winWindow.onlyWnd.nextLevelBtn",
                   "winWindow.onlyWnd.shopBtn.attention",
                   "winWindow.onlyWnd.morGamesBtn",
                   "loseWindow.curtain",
                   "loseWindow.onlyWnd.restartBtn",
                   "loseWindow.onlyWnd.slBtn",
                   "loseWindow.onlyWnd.mmBtn",
                   "loseWindow.onlyWnd.morGamesBtn"},
                  {"money.money", "moneyMinusMC.moneyMinus", "useCatapultBtn.price.money",
                   "useDemoBangBtn.price.money", "useBirdBtn.price.money", "moreTroops.price.money",
                   "pauseWnd.onlyWnd.lvl.lvl", "winWindow.onlyWnd.expText",
                   "loseWindow.onlyWnd.expText"}},
        PartsCase{"Window_win",
                  {"restartBtn", "slBtn", "nextLevelBtn", "shopBtn.attention", "morGamesBtn"},
                  {"expText"}},
        PartsCase{"window_lose", {"restartBtn", "slBtn", "mmBtn", "morGamesBtn"}, {"expText"}},
        PartsCase{"icon_bird_bomber", {"price"}, {"price.money"}},
        PartsCase{"button_win_04", {"attention"}, {}}),
    rowName<PartsCase>);

// --- units ---------------------------------------------------------------------------------------

class ClipsUnits : public StageFixture, public ::testing::TestWithParam<std::string> {};

// Frames 1 to 8 of a unit stand for its headings. Sending the clip to one with `gotoAndPlay` must
// leave it stopped there, so a unit can be turned without a separate stop.
TEST_P(ClipsUnits, EveryHeadingStopsTheClip) {
    auto unit = art::create<GameEntity>(GetParam());
    runtime.stage->addChild(unit);
    // The loop below visits frames 1 to 8, so another frame count ends the test here.
    ASSERT_EQ(unit->totalFrames(), 8);
    for (int heading = 1; heading <= 8; ++heading) {
        unit->gotoAndPlay(heading);
        // Two ticks give a clip that failed to stop the time to run on: heading 3 would then no
        // longer show frame 3.
        runtime.tick();
        runtime.tick();
        EXPECT_EQ(unit->currentFrame(), heading);
        EXPECT_FALSE(unit->isPlaying()) << "heading " << heading;
    }
    // The cycle inside keeps running while the heading stands.
    Clip* anim = unit->anim();
    ASSERT_NE(anim, nullptr);
    EXPECT_GT(anim->totalFrames(), 1);
    // One tick must change the inner clip's frame. The check above for more than one frame matters
    // here, since a single-frame cycle could never show a difference.
    const int before = anim->currentFrame();
    runtime.tick();
    EXPECT_NE(anim->currentFrame(), before);
}

// The unit is put right under the tested point, so getting `field` back shows that the pointer
// went through it.
TEST_P(ClipsUnits, IgnoresThePointerFromItsFirstFrame) {
    auto unit = art::create<GameEntity>(GetParam());
    unit->x = 400;
    unit->y = 300;
    runtime.stage->addChild(unit);
    // The first frame must have run before the flags are read; the test promises nothing about the
    // time before it.
    runtime.tick();
    EXPECT_FALSE(unit->mouseEnabled);
    EXPECT_FALSE(unit->mouseChildren);
    EXPECT_EQ(runtime.stage->hitTest({400, 300}), field.get());
}

// These are the same nine unit names as in the parts table. A new unit belongs in both lists.
INSTANTIATE_TEST_SUITE_P(Table, ClipsUnits,
                         ::testing::Values("KelvornLeader1", "Kelvorn1", "KelvornFly1",
                                           "KelvornGreenLeader", "KelvornGreen", "KelvornFlyGreen",
                                           "KelvornBlueLeader", "KelvornBlue", "KelvornFlyBlue"));

// --- effects -------------------------------------------------------------------------------------

struct EffectCase {
    std::string name;
    // The frame on which the effect leaves its parent, and on which it must then stay.
    int removalFrame;
    int startFrame;  // the shield is played from its frame 2
};

class ClipsEffects : public StageFixture, public ::testing::TestWithParam<EffectCase> {};

// Follows an effect from its start to its removal, then keeps the stage ticking to see that the
// removed clip no longer moves.
TEST_P(ClipsEffects, TakesItselfOffOnItsFrameAndStaysStill) {
    const EffectCase& row = GetParam();
    auto holder = runtime.stage->addChild(Clip::make("holder"));
    holder->x = 400;
    holder->y = 300;
    // This pointer keeps the effect alive after it has left its holder, so its frame and its
    // parent can still be read.
    auto effect = art::create<GameEntity>(row.name);
    holder->addChild(effect);
    // An effect with start frame 1 is left alone and must play by itself from the moment it is
    // made.
    if (row.startFrame > 1) effect->gotoAndPlay(row.startFrame);

    int ticks = 0;
    // The limit of 200 ticks ends the loop for an effect that never leaves; the assertion after it
    // then reports the failure.
    while (effect->parent() != nullptr && ticks < 200) {
        // While the effect is still on, its frame must lie below the removal frame. AntHit may be
        // seen here on frames up to 13 and must be gone by the end of the tick that brings it to
        // 14.
        EXPECT_LT(effect->currentFrame(), row.removalFrame);
        // Over a base, the effect lets presses through to it.
        EXPECT_EQ(runtime.stage->hitTest({400, 300}), field.get());
        runtime.tick();
        ++ticks;
    }
    ASSERT_EQ(effect->parent(), nullptr) << "still on after " << ticks << " ticks";
    EXPECT_EQ(effect->currentFrame(), row.removalFrame);
    EXPECT_EQ(holder->numChildren(), 0);

    // The 40 ticks outnumber the highest removal frame in the table, 31, so a clip that played on
    // would have had ample time to show it.
    for (int i = 0; i < 40; ++i) runtime.tick();
    EXPECT_EQ(effect->currentFrame(), row.removalFrame);
    EXPECT_FALSE(effect->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, ClipsEffects,
                         ::testing::Values(EffectCase{"AntHit", 14, 1},
                                           EffectCase{"ShieldEffect", 31, 2},
                                           EffectCase{"CaptureEffect1", 16, 1},
                                           EffectCase{"CaptureEffect2", 20, 1}),
                         rowName<EffectCase>);

// --- clips that call back whoever made them --------------------------------------------------

class ClipsCallbacks : public StageFixture, public ::testing::Test {};

// The bomb's look bursts on the frame on which the rules' fuse strikes, then takes itself off.
TEST_F(ClipsCallbacks, TheBombRestsThenFallsToItsBurstAndTakesItselfOff) {
    ClipPtr bomb = art::create("BirdBomb");
    runtime.stage->addChild(bomb);
    // Holds the bomb on its first frame; the 30 ticks that follow must not start the fall.
    bomb->gotoAndStop(1);  // at rest, as the bird bomber puts it
    for (int i = 0; i < 30; ++i) runtime.tick();
    EXPECT_EQ(bomb->currentFrame(), 1) << "it rests on frame 1";
    bomb->gotoAndPlay(2);
    // The number of ticks comes from the rules and the frame expected after them is written out.
    // Changing the length of the fuse or the burst's place in the clip without the other makes
    // this check fail.
    for (int i = 0; i < BombFuses::FallFrames; ++i) runtime.tick();
    EXPECT_EQ(bomb->currentFrame(), 19);
    // Runs the rest of the burst, with a limit so that a bomb that never leaves fails the next
    // check and does not hang the test.
    for (int i = 0; i < 60 && bomb->parent() != nullptr; ++i) runtime.tick();
    EXPECT_EQ(bomb->parent(), nullptr) << "taken off on its last frame";
}

TEST_F(ClipsCallbacks, TheAppleTellsItsMakerOnceItHasLeft) {
    std::vector<Clip*> left;
    // Notes the address of the clip at each call, so the test can tell which clip was reported and
    // how often.
    ClipPtr apple = art::makeApple([&](Clip& a) { left.push_back(&a); });
    runtime.stage->addChild(apple);
    runtime.tick();
    // The clip is stopped on frame 2, yet must be back on frame 1 within 20 ticks without calling
    // its maker.
    apple->gotoAndStop(2);  // shaking: back to floating, nobody told
    for (int i = 0; i < 20; ++i) runtime.tick();
    EXPECT_EQ(apple->currentFrame(), 1);
    EXPECT_TRUE(left.empty());
    apple->gotoAndStop(3);  // leaving
    for (int i = 0; i < 20; ++i) runtime.tick();
    // Comparing the whole list catches a missing call, a wrong clip and a repeated call: two calls
    // would give a list of two.
    EXPECT_EQ(left, std::vector<Clip*>{apple.get()});
}

// The same two clips made through `create`, which is given no function to call. They must run
// without one.
TEST_F(ClipsCallbacks, MadeByNameTheyPlayTheSameFramesAndCallNobody) {
    auto bomb = art::create("BirdBomb");
    runtime.stage->addChild(bomb);
    bomb->gotoAndPlay(2);
    for (int i = 0; i < 60 && bomb->parent() != nullptr; ++i) runtime.tick();
    EXPECT_EQ(bomb->parent(), nullptr);
    auto apple = art::create("l5_swim_object2");
    runtime.stage->addChild(apple);
    runtime.tick();
    // Frame 3 is the leaving frame of the test above. Here nobody is told, so after 20 ticks the
    // clip must still stand on it.
    apple->gotoAndStop(3);
    for (int i = 0; i < 20; ++i) runtime.tick();
    EXPECT_EQ(apple->currentFrame(), 3) << "nobody moves it on";
}

// --- the drag arrow and the banner -----------------------------------------------------------

class ClipsOverlays : public StageFixture, public ::testing::Test {};

// Goes through the frames one by one. Playing from a frame and ticking once must leave the arrow
// on it, so a caller can choose the length by choosing the frame.
TEST_F(ClipsOverlays, ActionCursorStandsOnEveryFrameAndGrowsUpward) {
    auto arrow = art::create("ActionCursor");
    arrow->x = 400;
    arrow->y = 300;
    runtime.stage->addChild(arrow);
    ASSERT_GE(arrow->totalFrames(), 20);
    // Starting from 0 also makes the first frame prove that it has some height.
    double lastLength = 0;
    for (int f = 1; f <= arrow->totalFrames(); ++f) {
        arrow->gotoAndPlay(f);
        runtime.tick();
        EXPECT_EQ(arrow->currentFrame(), f);
        EXPECT_FALSE(arrow->isPlaying());
        // Drawn upward from the registration point, longer on every frame.
        EXPECT_NEAR(arrow->boundsY + arrow->boundsH, 0, 1e-9) << "frame " << f;
        EXPECT_GT(arrow->boundsH, lastLength) << "frame " << f;
        lastLength = arrow->boundsH;
    }
    // A release over the arrow reaches what lies beneath it.
    EXPECT_EQ(runtime.stage->hitTest({400, 300 - lastLength / 2}), field.get());
}

// The middle of the drawing must lie on the clip's own origin, so that placing the banner at a
// point centres it there.
TEST_F(ClipsOverlays, LevelInfoIsCentredAndLetsThePointerThrough) {
    auto info = art::create("LevelInfo");
    info->x = 400;
    info->y = 300;
    runtime.stage->addChild(info);
    runtime.tick();
    EXPECT_NEAR(info->boundsX + info->boundsW / 2, 0, 1e-9);
    EXPECT_NEAR(info->boundsY + info->boundsH / 2, 0, 1e-9);
    EXPECT_EQ(runtime.stage->hitTest({400, 300}), field.get());
}

// --- the HUD -------------------------------------------------------------------------------------

// The HUD placed as the battle screen places it: at (0, 0) in a container at the stage centre,
// its windows hidden as the HUD controller hides them.
class HudFixture : public StageFixture {
protected:
    // Puts up the HUD without ticking, so a test can still look at its state before the first
    // frame.
    HudFixture() {
        auto container = runtime.stage->addChild(Clip::make("gameContainer"));
        // With the container at (400, 300), the HUD's own coordinates run from -400 to 400 across
        // the stage and from -300 to 300 down it.
        container->x = Stage::Width / 2;
        container->y = Stage::Height / 2;
        hud = art::create<MainInterface>("MainInterface");
        container->addChild(hud);
        for (Clip* w : {hud->pauseWnd(), hud->winWindow(), hud->loseWindow()}) {
            // A visible window's curtain would take the pointer ahead of the controls under test.
            // A missing window is passed over here and is left to the tests that assert it exists.
            if (w != nullptr) w->visible = false;
        }
    }

    // The edges count as inside, so a control may touch the stage border: x = 800 passes for a
    // limit of 800.
    static bool inside(Point p, double x0, double y0, double x1, double y1) {
        return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
    }

    std::shared_ptr<MainInterface> hud;
};

class ClipsHud : public HudFixture, public ::testing::Test {};

// Checks the money parts twice: before the first tick they catch the pointer, after it they let a
// full click through to the catcher.
TEST_F(ClipsHud, MoneyPartsPassTheClickToWhatLiesBelowFromTheFirstTick) {
    for (const char* name : {"money", "moneyIcon", "moneyMinusMC"}) {
        Clip* piece = hud->getChildByName(name);
        ASSERT_NE(piece, nullptr) << name;
        const Point at = centreOf(*piece);
        // Before the HUD's first frame the part's own shape catches the pointer.
        EXPECT_NE(runtime.stage->hitTest(at), field.get()) << name;
    }
    // Runs the HUD's first frame, which is what has to turn the pointer off for these parts.
    runtime.tick();
    for (const char* name : {"money", "moneyIcon", "moneyMinusMC"}) {
        Clip* piece = hud->getChildByName(name);
        const Point at = centreOf(*piece);
        int clicks = 0;
        // The handler refers to the local `clicks`, so it is taken off again before that variable
        // goes out of scope. This also keeps the count of one part apart from the next.
        const ListenerId id = field->on(ev::Click, [&](Event&) { ++clicks; });
        runtime.stage->pointerDown(at.x, at.y);
        runtime.stage->pointerUp(at.x, at.y);
        field->off(id);
        EXPECT_EQ(clicks, 1) << name;
        // The pieces inside must be switched off too, so that none of them can take the click in
        // place of the part.
        for (const auto& child : piece->children()) {
            EXPECT_FALSE(child->mouseEnabled) << name << "." << child->name;
        }
    }
}

TEST_F(ClipsHud, AbilityButtonsRestOnTheirFirstFrameWithTheirPriceTag) {
    // After two ticks, a button or price tag that played by itself would have left frame 1.
    runtime.tick();
    runtime.tick();
    for (const char* name : {"useCatapultBtn", "useDemoBangBtn", "useBirdBtn", "moreTroops"}) {
        Clip* b = hud->getChildByName(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->totalFrames(), 101) << name;
        EXPECT_EQ(b->currentFrame(), 1) << name;
        EXPECT_TRUE(b->buttonMode) << name;
        // With the pointer off for its children, a press on the price tag counts as a press on the
        // button itself.
        EXPECT_FALSE(b->mouseChildren) << name;
        Clip* price = b->getChildByName("price");
        ASSERT_NE(price, nullptr) << name;
        EXPECT_EQ(price->totalFrames(), 2) << name;
        EXPECT_EQ(price->currentFrame(), 1) << name;
    }
    // The bird's button, set playing, runs to its charged frame and stands there.
    Clip* bird = hud->useBirdBtn();
    // From frame 96 the charged frame 101 is five frames away. The other five of the ten ticks
    // show that the button stays there and does not start over.
    bird->gotoAndPlay(96);
    for (int i = 0; i < 10; ++i) runtime.tick();
    EXPECT_EQ(bird->currentFrame(), 101);
    EXPECT_FALSE(bird->isPlaying());
}

TEST_F(ClipsHud, WindowsStartShownInTheArtAndResultPanelsCountUp) {
    // A second HUD is needed because the fixture has already hidden the windows of its own. This
    // one is neither ticked nor put on the stage, so it shows the state in which the art is made.
    auto fresh = art::create<MainInterface>("MainInterface");
    for (Clip* w : {fresh->pauseWnd(), fresh->winWindow(), fresh->loseWindow()}) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->visible) << w->name;
    }
    // `dynamic_cast` of a null pointer gives null, so a missing panel fails here just as one of
    // the wrong type does.
    EXPECT_NE(dynamic_cast<ExpCounter*>(fresh->find("winWindow.onlyWnd")), nullptr);
    EXPECT_NE(dynamic_cast<ExpCounter*>(fresh->find("loseWindow.onlyWnd")), nullptr);
    EXPECT_FALSE(fresh->find("winWindow.onlyWnd.shopBtn.attention")->visible);
}

// Where the HUD's controls lie on the stage, and that each takes a click at its centre.
struct PlaceCase {
    // Only labels the test; the control is found by `path`.
    std::string name;
    std::string path;
    double x0, y0, x1, y1;  // stage rectangle holding the control's shape
};

class ClipsHudPlaces : public HudFixture, public ::testing::TestWithParam<PlaceCase> {};

// Checks a control's place from its hit area, then that the control itself, and not something
// inside or above it, is hit at its centre.
TEST_P(ClipsHudPlaces, LiesInItsCornerAndTakesTheClick) {
    const PlaceCase& row = GetParam();
    Clip* c = hud->find(row.path);
    ASSERT_NE(c, nullptr);
    const HitShape& h = c->hitArea;
    // The corners below are worked out from x, y, w and h, which describe the shape only if it is
    // a rectangle.
    ASSERT_EQ(h.kind, HitShape::Kind::Rect);
    // Two opposite corners are enough for a rectangle that is not turned: if both lie inside, so
    // does the rest.
    EXPECT_TRUE(inside(c->localToGlobal({h.x, h.y}), row.x0, row.y0, row.x1, row.y1));
    EXPECT_TRUE(inside(c->localToGlobal({h.x + h.w, h.y + h.h}), row.x0, row.y0, row.x1, row.y1));
    runtime.tick();
    const Point at = centreOf(*c);
    EXPECT_EQ(runtime.stage->hitTest(at), c);
    // The pointer has to be moved onto the control first, because the hand cursor is asked of the
    // stage and not of the control.
    runtime.stage->pointerMove(at.x, at.y);
    EXPECT_TRUE(runtime.stage->handCursor());
}

// The four ability buttons share one strip at the bottom left, so the table does not fix their
// order. A button covering the centre of another would still fail, since the hit test would return
// the wrong clip.
INSTANTIATE_TEST_SUITE_P(
    Table, ClipsHudPlaces,
    ::testing::Values(PlaceCase{"menu", "menuBtn", 728, 0, 800, 64},
                      PlaceCase{"catapult", "useCatapultBtn", 0, 528, 310, 600},
                      PlaceCase{"boom", "useDemoBangBtn", 0, 528, 310, 600},
                      PlaceCase{"bird", "useBirdBtn", 0, 528, 310, 600},
                      PlaceCase{"reinforcements", "moreTroops", 0, 528, 310, 600}),
    rowName<PlaceCase>);

// Measured by its bounds and not by a hit area, because the counter is there to be seen and lets
// clicks pass.
TEST_F(ClipsHud, MoneyCounterSitsInTheTopLeftCorner) {
    Clip* money = hud->money();
    ASSERT_NE(money, nullptr);
    const Point a = money->localToGlobal({money->boundsX, money->boundsY});
    const Point b =
        money->localToGlobal({money->boundsX + money->boundsW, money->boundsY + money->boundsH});
    EXPECT_TRUE(inside(a, 0, 0, 220, 56));
    EXPECT_TRUE(inside(b, 0, 0, 220, 56));
}

// A shown window: its curtain shades the whole stage, its panel lies on the stage at rest and
// each of its buttons takes the click at its centre with a hand cursor.
struct WindowCase {
    // Names the window's clip inside the HUD as well as the test.
    std::string name;
    std::vector<std::string> buttons;
};

class ClipsHudWindows : public HudFixture, public ::testing::TestWithParam<WindowCase> {};

TEST_P(ClipsHudWindows, CurtainPanelAndButtonsTakeTheirClicks) {
    const WindowCase& row = GetParam();
    Clip* window = hud->getChildByName(row.name);
    ASSERT_NE(window, nullptr);
    // Shows only the window under test; the fixture keeps the other two hidden, so their curtains
    // cannot interfere.
    window->visible = true;
    runtime.tick();
    Clip* curtain = window->getChildByName("curtain");
    Clip* panel = window->getChildByName("onlyWnd");
    ASSERT_TRUE(curtain && panel);
    // The curtain covers the stage, even the HUD's own controls.
    for (Point p : {Point{2, 2}, Point{798, 2}, Point{2, 598}, Point{798, 598}, Point{764, 32}}) {
        EXPECT_EQ(runtime.stage->hitTest(p), curtain) << p.x << "," << p.y;
    }
    // At rest the panel's top lies 100 px below the stage top and the panel stays on the stage.
    ASSERT_EQ(panel->y, -200);
    const Point top = panel->localToGlobal({panel->boundsX, panel->boundsY});
    const Point bottom =
        panel->localToGlobal({panel->boundsX + panel->boundsW, panel->boundsY + panel->boundsH});
    EXPECT_NEAR(top.y, 100, 1e-9);
    EXPECT_TRUE(inside(top, 0, 0, 800, 600) && inside(bottom, 0, 0, 800, 600));

    for (const auto& name : row.buttons) {
        Clip* b = panel->getChildByName(name);
        ASSERT_NE(b, nullptr) << name;
        const Point at = centreOf(*b);
        // Passes only if the panel lies above the curtain, which covers the same point.
        EXPECT_EQ(runtime.stage->hitTest(at), b) << name;
        runtime.stage->pointerMove(at.x, at.y);
        EXPECT_TRUE(runtime.stage->handCursor()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClipsHudWindows,
    ::testing::Values(WindowCase{"pauseWnd", {"continueBtn", "restartBtn", "slBtn", "morGamesBtn"}},
                      WindowCase{"winWindow",
                                 {"nextLevelBtn", "restartBtn", "slBtn", "shopBtn", "morGamesBtn"}},
                      WindowCase{"loseWindow", {"restartBtn", "slBtn", "mmBtn", "morGamesBtn"}}),
    rowName<WindowCase>);

// --- the experience count-up -----------------------------------------------------------------

struct CountCase {
    // `award` is the exact amount given to the panel and `shown` the text it must end on after
    // rounding.
    std::string name;
    double award;
    std::string shown;
};

// Gives each row a game of its own, with the log to stderr and the intro switched off.
class ClipsCountUp : public ::testing::TestWithParam<CountCase> {
protected:
    static GameConfig quiet() {
        GameConfig config;
        config.logToStderr = false;
        config.skipIntro = true;
        return config;
    }

    Game game{quiet()};
};

// Follows the count-up by frames, 30 to the second: the wait, the lit count, the end of the count
// and the light going out. Both result panels go through it in turn within one game.
TEST_P(ClipsCountUp, WaitsASecondThenCountsToTheRoundedAward) {
    const CountCase& row = GetParam();
    for (const char* panelName : {"Window_win", "window_lose"}) {
        SCOPED_TRACE(panelName);
        auto panel = art::create<ExpWindow>(panelName);
        panel->services = &game.services;
        game.runtime.stage->addChild(panel);
        Clip* text = panel->getChildByName("expText");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(panel->obj.t1, 0);
        // Taken with the panel in place but before `setExp`, so the later comparison shows whether
        // the count gave back what it had subscribed.
        const std::size_t subscriptions = game.runtime.ticker.size();

        panel->setExp(row.award);
        // The text is reset by the call itself, before any tick.
        EXPECT_EQ(text->text, "0");
        // These 30 frames are the waiting second, during which neither the text nor the light may
        // change.
        for (int frame = 1; frame <= 30; ++frame) {
            game.tick();
            ASSERT_EQ(text->text, "0") << "frame " << frame;
            ASSERT_EQ(text->glow.alpha, 0) << "frame " << frame;
        }
        game.tick(10);  // 1.33 s: lit, and counting
        EXPECT_EQ(text->glow.color, 0x00CCFFu);
        EXPECT_EQ(text->glow.alpha, 1);
        EXPECT_EQ(text->glow.blurX, 2);
        EXPECT_EQ(text->glow.blurY, 2);
        EXPECT_EQ(text->glow.strength, 4);
        EXPECT_EQ(text->glow.quality, 1);
        // The value halfway through is not written out here. The check is that the text agrees
        // with the counter at this moment, rounded by the panel's own function.
        EXPECT_EQ(text->text, std::to_string(ExpWindow::shown(panel->obj.t1)));

        // 30 + 10 + 21 = 61 frames, or about 2.03 s.
        game.tick(21);  // just past 2 s: the count is over
        // The counter ends on the exact award and only the text is rounded: for 13.4 the counter
        // holds 13.4 and the text reads 13.
        EXPECT_EQ(panel->obj.t1, row.award);
        EXPECT_EQ(text->text, row.shown);
        EXPECT_EQ(game.runtime.ticker.size(), subscriptions);

        // 61 + 20 = 81 frames, or 2.7 s; the light's end at 2.55 s falls between frames 76 and 77.
        game.tick(20);  // past 2.55 s: the light is out
        EXPECT_EQ(text->glow.alpha, 0);
        EXPECT_EQ(text->glow.blurX, 5);
        EXPECT_EQ(text->glow.color, 0x00CCFFu);
        // The text no longer follows the counter.
        panel->obj.t1 = 99;
        // No row shows 99, so a text still tied to the counter would give itself away on this
        // tick.
        game.tick();
        EXPECT_EQ(text->text, row.shown);
        // Clears the stage for the second panel, which runs in the same game.
        panel->removeFromParent();
    }
}

// The 12.5 row tells rounding up from rounding to the even neighbour, which would give 12. The
// 13.5 row cannot, as both ways give 14. The award of 0 still has to go through the wait and the
// light.
INSTANTIATE_TEST_SUITE_P(Table, ClipsCountUp,
                         ::testing::Values(CountCase{"below_half_rounds_down", 13.4, "13"},
                                           CountCase{"half_rounds_up", 13.5, "14"},
                                           CountCase{"half_above_even_rounds_up", 12.5, "13"},
                                           CountCase{"whole", 120, "120"},
                                           CountCase{"nothing", 0, "0"}),
                         rowName<CountCase>);

TEST(ClipsCountUpLifetime, APanelGoneMidCountLeavesNothingBehind) {
    GameConfig config;
    config.logToStderr = false;
    config.skipIntro = true;
    Game game(config);
    // Taken before the panel exists, so the final comparison covers its making as well as its
    // count.
    const std::size_t subscriptions = game.runtime.ticker.size();
    {
        // The panel is never put on the stage, so no parent holds it and this pointer is the
        // test's only hold on it. The closing brace gives that up.
        auto panel = art::create<ExpWindow>("Window_win");
        panel->services = &game.services;
        panel->setExp(50);
        // 35 frames are about 1.17 s: the wait is over and the count is running.
        game.tick(35);
    }
    // Goes on to frame 95, well past the 2.55 s at which a full run ends, so any step still
    // waiting would come due after the panel is gone.
    game.tick(60);
    EXPECT_EQ(game.runtime.ticker.size(), subscriptions);
}

}  // namespace
}  // namespace kelvorn
