// Player commands: the press on a base (and the armed abilities it serves), the drag arrow, the
// lit candidates, and the release that finds the target and sends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "abilities/interf.h"
#include "battle_fixture.h"
#include "episode_test_hud.h"

namespace kelvorn {
namespace {

using testing::BattleFixture;

// At 30 frames a second 0.2 s is 6 frames, so the seventh tick lets a tween reach its end before
// an exact check, such as the scale of 1 after a release.
constexpr int LightFrames = 7;  // a little over the 0.2 s of a light tween

// The map every case starts from: src is the player's ground base at (100, 300) with 10 warriors,
// and routes lead from it to a and b but not to far. Stage events drive most cases, so hit testing
// and listeners take part in the result.
class CommandsTest : public BattleFixture {
protected:
    // The base fixture's SetUp must come first, because ep is used right after it. The two route
    // calls put a before b in src's routeList, and OfTwoHitCandidatesTheLastTestedWins depends on
    // that order.
    void SetUp() override {
        BattleFixture::SetUp();
        ep->visible = true;  // as after the start routine
        src = addBase("base1", "ground", 10, 50, "us", 0.01, 100, 300);
        a = addBase("base2", "ground", 3, 50, "neutral", 0.01, 300, 300);
        b = addBase("base3", "ground", 3, 50, "neutral", 0.01, 300, 200);
        far = addBase("base4", "ground", 3, 50, "neutral", 0.01, 600, 500);
        route(src, a, {marker(200, 300)});
        route(src, b);
    }

    // The stage is still used after BattleFixture::TearDown, so that call has to leave
    // runtime.stage alive. In cases that make no HUD the pointer is null and nothing is removed.
    void TearDown() override {
        BattleFixture::TearDown();
        if (hud) runtime.stage->removeChild(hud.get());
    }

    // Presses at the base's own coordinates as stage coordinates, which match only while the scene
    // stands at the stage's origin. A case that moves the scene has to give its own stage point.
    void press(const BasePtr& base) { runtime.stage->pointerDown(base->x(), base->y()); }
    // Moves before letting go, so the pointer's last known position is the release point and hover
    // events have fired by then. No frame passes here, so tweens started by the press have not
    // moved unless the case ticks in between.
    void release(double x, double y) {
        runtime.stage->pointerMove(x, y);
        runtime.stage->pointerUp(x, y);
    }
    void drag(const BasePtr& from, double x, double y) {
        press(from);
        release(x, y);
    }

    // The base the player's units are sent to, or null when nothing was sent.
    BasePtr sentTo() const { return ep->playerUnits.empty() ? nullptr : ep->playerUnits[0].target; }

    // A lit candidate grows to 1.1 and an unlit one rests at 1, so 1.05 is the midpoint. The
    // answer means something only after LightFrames ticks, because the scale is tweened.
    static bool lit(const Base& base) { return base.art()->scaleX > 1.05; }

    BasePtr src, a, b, far;
    std::shared_ptr<MainInterface> hud;
};

// --- press ---------------------------------------------------------------------------------------

TEST_F(CommandsTest, PressOnOwnBaseOpensACommandAndLightsTheRouteDestinations) {
    // Nothing refuses this press: the owner is "us", 10 warriors are more than one, and no ability
    // is armed. It should therefore open a command and prepare every route destination.
    press(src);
    ASSERT_TRUE(ep->dragArrow);
    EXPECT_TRUE(ep->commandOpen());
    EXPECT_EQ(ep->children().back(), ep->dragArrow);  // on top of the scene
    EXPECT_EQ(ep->dragArrow->x, 100);
    EXPECT_EQ(ep->dragArrow->y, 300);
    EXPECT_EQ(ep->pressPoint.x, 100);
    EXPECT_EQ(ep->selectedBase, src);
    // The lights are tweens, so the scales below would still read about 1 without these frames.
    tick(LightFrames);
    EXPECT_TRUE(lit(*a));
    EXPECT_TRUE(lit(*b));
    EXPECT_FALSE(lit(*far));
    EXPECT_FALSE(lit(*src));
    EXPECT_EQ(a->art()->glow.color, 0xFFFFFFu);
    EXPECT_NEAR(a->art()->glow.alpha, 1, 1e-9);
    // The hover listener goes on together with the light, on candidates alone. A base out of reach
    // must not react to the pointer during the drag.
    EXPECT_TRUE(a->art()->hasListener(ev::MouseOver));
    EXPECT_FALSE(far->art()->hasListener(ev::MouseOver));
}

// No route is added for base5, so its reach comes from being an air base. Walking baseMap checks
// the player's own bases and those src cannot reach as well.
TEST_F(CommandsTest, AirSourceLightsEveryBase) {
    auto air = addBase("base5", "air", 10, 50, "us", 0.01, 500, 100);
    press(air);
    tick(LightFrames);
    for (const auto& base : ep->baseMap) EXPECT_TRUE(lit(*base)) << base->baseName;
}

// One press on src with its owner and warrior count replaced; opens tells whether a command should
// start.
struct PressRow {
    const char* name;
    const char* who;
    double warriors;
    bool opens;
};

class CommandsPressRefusal : public CommandsTest, public ::testing::WithParamInterface<PressRow> {};

// The arrow, the open command and the lights have to agree. A refused press that still left one of
// them behind would leave the scene half in a command.
TEST_P(CommandsPressRefusal, OnlyOwnBasesWithMoreThanOneWarriorStartACommand) {
    // Owner and count are changed on src after the routes exist, so a refusal cannot come from a
    // lack of destinations.
    src->ownerCode = GetParam().who;
    src->warriorCount = GetParam().warriors;
    press(src);
    EXPECT_EQ(static_cast<bool>(ep->dragArrow), GetParam().opens);
    EXPECT_EQ(ep->commandOpen(), GetParam().opens);
    // Frames run in the refused rows too, so that a light started by mistake would have time to
    // show.
    tick(LightFrames);
    EXPECT_EQ(lit(*a), GetParam().opens);
}

// The limit is strict and works on fractions: 1 is refused and 1.5 opens. The rows for other
// owners keep 10 warriors, so there the owner alone causes the refusal.
INSTANTIATE_TEST_SUITE_P(Table, CommandsPressRefusal,
                         ::testing::Values(PressRow{"OwnWithOne", "us", 1, false},
                                           PressRow{"OwnWithLess", "us", 0.5, false},
                                           PressRow{"OwnWithOneAndAHalf", "us", 1.5, true},
                                           PressRow{"Opponent", "enemy1", 10, false},
                                           PressRow{"Neutral", "neutral", 10, false}),
                         [](const ::testing::TestParamInfo<PressRow>& p) {
                             return std::string(p.param.name);
                         });

// With basePressesOn false the press must leave no trace in the command state. The diagnostic is
// compared as a whole log line, so its text has to match exactly.
TEST_F(CommandsTest, PressWhileInputIsOffIsRefusedWithADiagnostic) {
    ep->basePressesOn = false;
    press(src);
    EXPECT_FALSE(ep->dragArrow);
    EXPECT_FALSE(ep->selectedBase);
    const auto& lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[MOUSE OFF]"), lines.end());
}

// The handler is called directly because press() needs a real base to aim at. FAIL leaves the test
// at once, so the text is compared only when a GameError was thrown.
TEST_F(CommandsTest, PressWithoutANameIsAnError) {
    try {
        ep->onDownBase("");
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "[Episode] : <onClickBase> : Wrong name.");
    }
}

TEST_F(CommandsTest, SecondPressReplacesAnOpenCommand) {
    // A release outside the scene and the HUD is never seen, so a command may still be open.
    ep->onDownBase("base1");
    // The second press comes with no release in between, so it has to take down the first arrow
    // and its listeners before it sets up its own.
    ep->onDownBase("base1");
    int arrows = 0;
    for (const auto& child : ep->children()) arrows += child->art == "ActionCursor" ? 1 : 0;
    EXPECT_EQ(arrows, 1);
    release(a->x(), a->y());
    EXPECT_EQ(sentTo(), a);
    // A send takes half of the 10 warriors, so one send gives 5 units. A leftover release listener
    // would send again from the remaining 5 and raise the count.
    EXPECT_EQ(ep->playerUnits.size(), 5u);  // one send, not two
}

// --- release -------------------------------------------------------------------------------------

struct DistanceRow {
    // The release is shifted from base a by dx along x alone, which makes dx the full distance to
    // that base.
    const char* name;
    double dx;
    bool sends;
};

class CommandsReleaseRadius : public CommandsTest,
                              public ::testing::WithParamInterface<DistanceRow> {};

// The radius is exclusive: 49 pixels hits and 50 misses. A hit is seen both in the target of the
// first unit and in the source dropping from 10 warriors to 5; a miss must leave the source at 10.
TEST_P(CommandsReleaseRadius, HitsWithinFiftyPixels) {
    drag(src, a->x() + GetParam().dx, a->y());
    EXPECT_EQ(sentTo(), GetParam().sends ? a : nullptr);
    EXPECT_EQ(src->warriorCount, GetParam().sends ? 5 : 10);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CommandsReleaseRadius,
    ::testing::Values(DistanceRow{"OnTheBase", 0, true}, DistanceRow{"FortyNine", 49, true},
                      DistanceRow{"Fifty", 50, false}, DistanceRow{"FarAway", 200, false}),
    [](const ::testing::TestParamInfo<DistanceRow>& p) { return std::string(p.param.name); });

TEST_F(CommandsTest, OfTwoHitCandidatesTheLastTestedWins) {
    // Base a stays at y = 300 and b moves to 260, so the release at y = 280 is 20 pixels from
    // each. The distance cannot prefer either of them, and only the order of testing is left to
    // decide.
    b->sceneClip->y = 260;  // both destinations within 50 pixels of (300, 280)
    drag(src, 300, 280);
    EXPECT_EQ(sentTo(), b);  // the later route
    // The first send left units in the list and 5 warriors at the source. sentTo reads the first
    // unit, so without clearing the list it would still report b.
    ep->playerUnits.clear();
    src->warriorCount = 10;
    // Swapping the routes makes a the last one tested, which shows that the order of routeList
    // decides and not the position or name of a base.
    std::swap(src->routeList[0], src->routeList[1]);
    drag(src, 300, 280);
    EXPECT_EQ(sentTo(), a);
}

// The same target, far, is tried from both kinds of source. From src it is ignored because no
// route leads there, and no warriors may be lost; from an air base it is a normal target.
TEST_F(CommandsTest, GroundSourceReachesOnlyItsRoutesAirSourceEveryBase) {
    drag(src, far->x(), far->y());
    EXPECT_EQ(sentTo(), nullptr);
    EXPECT_EQ(src->warriorCount, 10);

    auto air = addBase("base5", "air", 10, 50, "us", 0.01, 500, 100);
    drag(air, far->x(), far->y());
    EXPECT_EQ(sentTo(), far);
    EXPECT_EQ(air->warriorCount, 5);
}

// An air base may reinforce the player's own bases, so its owner check cannot be what rules out
// the source. The source has to be excluded as itself, or warriors would be sent from a base to
// itself.
TEST_F(CommandsTest, AirSourceReachesOwnBasesButReleaseOverItselfSendsNothing) {
    auto air = addBase("base5", "air", 10, 50, "us", 0.01, 500, 100);
    drag(air, air->x(), air->y());
    EXPECT_EQ(sentTo(), nullptr);
    EXPECT_EQ(air->warriorCount, 10);
    drag(air, src->x(), src->y());
    EXPECT_EQ(sentTo(), src);
}

// getDistance answers 10000 when either point has x = 0, which is far beyond the radius of 50. The
// first drag ends exactly on edge, at distance 0 by plain geometry, and still sends nothing.
TEST_F(CommandsTest, NothingAtXZeroIsEverHit) {
    auto edge = addBase("base5", "ground", 3, 50, "neutral", 0.01, 0, 400);
    route(src, edge);
    drag(src, 0, 400);
    EXPECT_EQ(sentTo(), nullptr);

    // Here the zero is on the pointer's side: the base has x = 20 and the release x = 0. Both
    // arguments of the distance therefore have to be covered.
    a->sceneClip->x = 20;
    drag(src, 0, 300);  // 20 pixels from the base, but at scene x = 0
    EXPECT_EQ(sentTo(), nullptr);
    EXPECT_EQ(src->warriorCount, 10);
}

TEST_F(CommandsTest, ReleaseClearsTheLightsTheArrowAndThePointerState) {
    press(src);
    // Lets the lights come fully on first, so the later checks show them really being undone and
    // not just never started.
    tick(LightFrames);
    release(a->x(), a->y());
    EXPECT_FALSE(ep->dragArrow);
    EXPECT_FALSE(ep->commandOpen());
    // If this listener stayed, a later release would be resolved again with no press behind it.
    EXPECT_FALSE(ep->hasListener(ev::MouseUp));
    EXPECT_FALSE(ep->selectedBase);
    EXPECT_FALSE(ep->attackedBase);
    EXPECT_TRUE(ep->selectedPath.empty());
    // The fade back is tweened too, so the resting values can be checked only after these frames.
    tick(LightFrames);
    for (const auto& base : {a, b}) {
        EXPECT_NEAR(base->art()->scaleX, 1, 1e-9);
        EXPECT_NEAR(base->art()->glow.alpha, 0, 1e-9);
        // Fading the alpha alone is not enough: the glow colour must also return from white to
        // 0x91E600, and both hover listeners must go, or a base could light up with no command
        // open.
        EXPECT_EQ(base->art()->glow.color, 0x91E600u);
        EXPECT_FALSE(base->art()->hasListener(ev::MouseOver));
        EXPECT_FALSE(base->art()->hasListener(ev::MouseOut));
    }
}

// (700, 100) is more than 50 pixels from every base. A miss closes the command but does not spend
// the armed catapult, so the player can try another drag.
TEST_F(CommandsTest, ReleaseOnNothingSendsNothingAndKeepsTheCatapultArmed) {
    ep->abilities[AbilityKind::Catapult].armed = true;
    drag(src, 700, 100);
    EXPECT_TRUE(ep->abilities[AbilityKind::Catapult].armed);
    EXPECT_EQ(src->warriorCount, 10);
    EXPECT_FALSE(ep->commandOpen());
}

// --- a release that no trail serves
// ----------------------------------------------------------------

struct NoTrailCase {
    // One release and its outcome. marked covers the clip and the sound together; sends covers
    // both marching units and a catapult throw.
    const char* name;
    const char* source;  // "ground" or "air"
    bool catapult;
    const char* on;  // where the release falls: "far" (no route), "route", "self", "nothing"
    bool marked;     // the "no trail" mark and the error cue
    bool sends;
};

class CommandsNoTrail : public CommandsTest, public ::testing::WithParamInterface<NoTrailCase> {};

// The mark belongs to one situation: a base was hit, it is not the source, and no trail from a
// ground source leads to it. Every other kind of miss has to stay silent.
TEST_P(CommandsNoTrail, OnlyAGroundReleaseOnABaseNoTrailReachesIsMarked) {
    const NoTrailCase& row = GetParam();
    BasePtr from = src;
    if (std::string(row.source) == "air")
        from = addBase("base5", "air", 10, 50, "us", 0.01, 500, 100);
    ep->abilities[AbilityKind::Catapult].armed = row.catapult;
    const std::string on = row.on;
    // The "far" point is (+12, -10) from the centre, about 15.6 pixels away. That is inside the
    // radius of 50 but off the centre, so a mark placed at the pointer can be told from one placed
    // on the base.
    const Point at = on == "far"     ? Point{far->x() + 12, far->y() - 10}
                     : on == "route" ? Point{a->x(), a->y()}
                     : on == "self"  ? Point{from->x(), from->y()}
                                     : Point{700, 100};
    // Empties the sound record, so the cues read after the drag belong to the drag alone.
    sound.take();
    drag(from, at.x, at.y);
    const std::vector<std::string> cues = sound.take();
    const bool cued = std::find(cues.begin(), cues.end(), "errorSnd") != cues.end();
    EXPECT_EQ(cued, row.marked);
    Clip* mark = ep->getChildByName("noTrailMark");
    EXPECT_EQ(mark != nullptr, row.marked);
    if (mark != nullptr) {
        EXPECT_DOUBLE_EQ(mark->x, far->x()) << "on the base, not where the pointer let go";
        EXPECT_DOUBLE_EQ(mark->y, far->y());
        // The mark lies over a base, so it must not take the presses meant for that base.
        EXPECT_FALSE(mark->mouseEnabled);
        // 40 frames are about 1.3 seconds, by which time the mark has to have removed itself.
        tick(40);
        EXPECT_EQ(ep->getChildByName("noTrailMark"), nullptr) << "it is short";
    }
    // A catapult throw puts no units on the road, so the first half misses it. It is recognised by
    // the source falling below its 10 warriors.
    const bool sent = !ep->playerUnits.empty() || from->warriorCount < 10;
    EXPECT_EQ(sent, row.sends);
    EXPECT_FALSE(ep->commandOpen());
}

// The first and last rows release on the same base and differ only in the catapult, which removes
// the need for a trail. The row on itself shows that a cancelled drag is not treated as an error.
INSTANTIATE_TEST_SUITE_P(
    Releases, CommandsNoTrail,
    ::testing::Values(NoTrailCase{"GroundOnABaseWithoutATrail", "ground", false, "far", true,
                                  false},
                      NoTrailCase{"GroundOnItsRoute", "ground", false, "route", false, true},
                      NoTrailCase{"GroundOnItself", "ground", false, "self", false, false},
                      NoTrailCase{"GroundOnOpenGround", "ground", false, "nothing", false, false},
                      NoTrailCase{"AirReachesEveryBase", "air", false, "far", false, true},
                      NoTrailCase{"CatapultReachesEveryBase", "ground", true, "far", false, true}),
    [](const ::testing::TestParamInfo<NoTrailCase>& row) { return std::string(row.param.name); });

TEST_F(CommandsTest, WhileAGroundCommandIsOpenTheMapFocusesOnTheBasesTrails) {
    press(src);
    Clip* focus = ep->getChildByName("routeFocus");
    ASSERT_NE(focus, nullptr);
    // The art name carries the level index and the source base, so each base of a level can have
    // its own picture.
    EXPECT_EQ(focus->art, "RouteFocus:" + std::to_string(ep->levelIndex()) + ":base1");
    EXPECT_FALSE(focus->mouseEnabled);
    EXPECT_LT(ep->childIndex(focus), ep->childIndex(ep->dragArrow.get())) << "under the arrow";
    // It takes no press or release meant for the bases beneath it.
    EXPECT_EQ(runtime.stage->hitTest({a->x(), a->y()}), a->art());
    release(a->x(), a->y());
    EXPECT_EQ(ep->getChildByName("routeFocus"), nullptr);

    auto air = addBase("base5", "air", 10, 50, "us", 0.01, 500, 100);
    press(air);
    EXPECT_EQ(ep->getChildByName("routeFocus"), nullptr) << "an air base reaches every base";
    // Closes the command opened by the air base, over a point where nothing is hit.
    release(700, 100);
}

// With the scene at x = 50 the press at 150 is scene x 100, which is src, and the release at 350
// is scene x 300, which is a. Left unconverted, 350 would be 50 pixels from a and miss, so the
// shift decides the result.
TEST_F(CommandsTest, ReleaseIsResolvedInSceneCoordinates) {
    ep->x = 50;  // the scene placed off the stage's origin
    runtime.stage->pointerDown(150, 300);
    release(350, 300);
    EXPECT_EQ(sentTo(), a);
}

TEST_F(CommandsTest, ReleaseOverTheHudResolvesTheCommand) {
    hud = testing::makeTestHud(*runtime.stage);
    ep->setHud(hud);
    auto panel = Clip::make("panel");
    panel->hitArea = HitShape::rect(-150, -20, 100, 40);  // over base2, in HUD coordinates
    hud->addChild(panel);
    // Proves that the panel really is the topmost object at the release point. Without this the
    // release could reach the scene directly, and the case would pass without involving the HUD.
    ASSERT_TRUE(testing::isInside(runtime.stage->hitTest({300, 300}), hud.get()));
    press(src);
    release(300, 300);
    EXPECT_EQ(sentTo(), a);
    // The HUD must not keep a release listener after the command, or later clicks on it would
    // count as releases.
    EXPECT_FALSE(hud->hasListener(ev::MouseUp));
}

// Hover changes the colour and blur of a candidate but does not end its light: after the pointer
// leaves, the glow is white again and the scale is still 1.1, because the command is still open.
TEST_F(CommandsTest, HoverOnACandidateTurnsItGreenAndBack) {
    press(src);
    tick(LightFrames);
    runtime.stage->pointerMove(a->x(), a->y());
    tick(LightFrames);
    EXPECT_EQ(a->art()->glow.color, 0x00FF00u);
    EXPECT_NEAR(a->art()->glow.blurX, 8, 1e-9);
    runtime.stage->pointerMove(700, 100);
    tick(LightFrames);
    EXPECT_EQ(a->art()->glow.color, 0xFFFFFFu);
    EXPECT_NEAR(a->art()->scaleX, 1.1, 1e-9);
}

TEST_F(CommandsTest, FailedReleaseIsDroppedWithADiagnostic) {
    ep->tutorialMode = true;
    // The exception comes from inside the release handler. It has to be caught there and logged,
    // with no warriors taken, so a broken tutorial step cannot stop the game.
    ep->tutorialReleaseRule = [](const BasePtr&, const BasePtr&) -> bool {
        throw std::runtime_error("broken step");
    };
    EXPECT_NO_THROW(drag(src, a->x(), a->y()));
    const auto& lines = log.lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "****SOMETHING GOES WRONG IN onUpBase"),
              lines.end());
    EXPECT_EQ(src->warriorCount, 10);
}

// --- tutorial hooks ------------------------------------------------------------------------------

TEST_F(CommandsTest, InTutorialModeTheRulesDecideAndSkipTheUsualTests) {
    ep->tutorialMode = true;
    int pressed = 0;
    std::vector<std::string> after;
    ep->tutorialPressHook = [&](const BasePtr&) { ++pressed; };
    // The rule is asked with the source and the target and accepts base3 only. Base a is also on a
    // route and would be served in a normal battle, so its refusal comes from this rule.
    ep->tutorialReleaseRule = [](const BasePtr&, const BasePtr& target) {
        return target->baseName == "base3";
    };
    ep->tutorialAfterSend = [&](const BasePtr& s, const BasePtr& t) {
        after.push_back(s->baseName + ">" + t->baseName);
        EXPECT_FALSE(ep->selectedBase);  // the pointer state is cleared first
    };
    drag(src, a->x(), a->y());  // not what the step asks for
    EXPECT_EQ(sentTo(), nullptr);
    EXPECT_TRUE(after.empty());

    drag(src, b->x(), b->y());
    // The press hook runs for both drags, including the one whose release was refused, while the
    // hook after the send runs only for the accepted one.
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(sentTo(), b);
    EXPECT_EQ(after, std::vector<std::string>{"base1>base3"});
}

// --- armed abilities -----------------------------------------------------------------------------

TEST_F(CommandsTest, ArmedCatapultOnAnAirBaseCancelsAndRefunds) {
    auto air = addBase("base5", "air", 10, 50, "us", 0.01, 500, 100);
    ep->abilities[AbilityKind::Catapult].armed = true;
    // From zero, the balance after the press is the refund itself. The same is done for the other
    // armed abilities.
    ep->money = 0;
    press(air);
    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);
    EXPECT_EQ(ep->money, ep->abilities[AbilityKind::Catapult].price);
    EXPECT_FALSE(ep->dragArrow);
    EXPECT_FALSE(ep->commandOpen());
    // An ActionCursor child would mean that the press cancelled the catapult and still began a
    // drag.
    for (const auto& child : ep->children()) EXPECT_NE(child->art, "ActionCursor");
}

TEST_F(CommandsTest, ArmedCatapultFromGroundTargetsEveryBaseAndThrows) {
    ep->abilities[AbilityKind::Catapult].armed = true;
    press(src);
    tick(LightFrames);
    // src has two routes, yet the whole baseMap lights up, since an armed catapult widens a ground
    // base's reach to that of an air base.
    for (const auto& base : ep->baseMap) EXPECT_TRUE(lit(*base)) << base->baseName;
    release(far->x(), far->y());                               // no route leads there
    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);  // thrown
    EXPECT_TRUE(ep->playerUnits.empty());                      // nobody marches
}

// A release over the source is not a throw, so nothing is spent and the ability stays armed for
// the next drag.
TEST_F(CommandsTest, ArmedCatapultOverTheSourceThrowsNothing) {
    ep->abilities[AbilityKind::Catapult].armed = true;
    drag(src, src->x(), src->y());
    EXPECT_TRUE(ep->abilities[AbilityKind::Catapult].armed);
}

// The armed flags before the press, the base pressed, and the flags expected afterwards. bird
// stands for the Bomber ability and love for Boom.
struct AbilityRow {
    const char* name;
    bool bird, reinforcements, love, catapult;
    const char* pressed;  // "own" or "enemy"
    bool birdAfter, reinforcementsAfter, loveAfter, catapultAfter;
    double refund;  // price given back, by ability: 1 bird, 2 love, 0 none
};

class CommandsArmedAbility : public CommandsTest,
                             public ::testing::WithParamInterface<AbilityRow> {};

// One press serves one ability. They are asked in the order Bomber, Reinforcements, Boom,
// Catapult; the first armed one takes the press, and the later ones keep their flags. None of
// these presses may open a drag.
TEST_P(CommandsArmedAbility, PressServesTheArmedAbilitiesInOrder) {
    const AbilityRow& row = GetParam();
    auto enemy = addBase("base5", "ground", 10, 50, "enemy1", 0.01, 500, 100);
    ep->abilities[AbilityKind::Bomber].armed = row.bird;
    ep->abilities[AbilityKind::Reinforcements].armed = row.reinforcements;
    ep->abilities[AbilityKind::Boom].armed = row.love;
    ep->abilities[AbilityKind::Catapult].armed = row.catapult;
    ep->money = 0;
    press(std::string(row.pressed) == "own" ? src : enemy);
    EXPECT_EQ(ep->abilities[AbilityKind::Bomber].armed, row.birdAfter);
    EXPECT_EQ(ep->abilities[AbilityKind::Reinforcements].armed, row.reinforcementsAfter);
    EXPECT_EQ(ep->abilities[AbilityKind::Boom].armed, row.loveAfter);
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].armed, row.catapultAfter);
    // The expected refund is read from the ability's own price, so changing a price does not break
    // the table.
    const double refund = row.refund == 1   ? ep->abilities[AbilityKind::Bomber].price
                          : row.refund == 2 ? ep->abilities[AbilityKind::Boom].price
                                            : 0;
    EXPECT_EQ(ep->money, refund);
    EXPECT_FALSE(ep->dragArrow);
    EXPECT_FALSE(ep->commandOpen());
}

// A wrong kind of base cancels and refunds: Bomber on an own base, Boom on an opponent. The rows
// with two armed abilities use a base that suits the first, which shows that the second is left
// waiting for its own press.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandsArmedAbility,
    ::testing::Values(AbilityRow{"BirdOnOpponent", true, false, false, false, "enemy", false, false,
                                 false, false, 0},
                      AbilityRow{"BirdOnOwnCancels", true, false, false, false, "own", false, false,
                                 false, false, 1},
                      AbilityRow{"BirdBeforeReinforcements", true, true, false, false, "enemy",
                                 false, true, false, false, 0},
                      AbilityRow{"ReinforcementsOnOwn", false, true, false, false, "own", false,
                                 false, false, false, 0},
                      AbilityRow{"ReinforcementsBeforeBoom", false, true, true, false, "own", false,
                                 false, true, false, 0},
                      AbilityRow{"BoomOnOwn", false, false, true, false, "own", false, false, false,
                                 false, 0},
                      AbilityRow{"BoomOnOpponentCancels", false, false, true, false, "enemy", false,
                                 false, false, false, 2},
                      AbilityRow{"BoomBeforeCatapult", false, false, true, true, "own", false,
                                 false, false, true, 0}),
    [](const ::testing::TestParamInfo<AbilityRow>& p) { return std::string(p.param.name); });

// --- the drag arrow ------------------------------------------------------------------------------

struct ArrowRow {
    const char* name;
    double length;
    int frame;  // 0: the last frame
};

class CommandsArrowFrame : public CommandsTest, public ::testing::WithParamInterface<ArrowRow> {};

TEST_P(CommandsArrowFrame, StretchesWithTheDrag) {
    press(src);
    ASSERT_TRUE(ep->dragArrow);
    // The arrow needs enough frames for the results 1, 2, 3 and the last to differ from one
    // another.
    if (ep->dragArrow->totalFrames() < 10) ep->dragArrow->setTotalFrames(10);
    // Starting from frame 5 means that no row can pass merely because the arrow was already on the
    // expected frame.
    ep->dragArrow->gotoAndStop(5);
    runtime.stage->pointerMove(src->x() + GetParam().length, src->y());
    ep->updateArrow();
    const int expected = GetParam().frame == 0 ? ep->dragArrow->totalFrames() : GetParam().frame;
    EXPECT_EQ(ep->dragArrow->currentFrame(), expected);
    EXPECT_FALSE(ep->dragArrow->isPlaying());
}

// The rows fit one frame for each 7 pixels, with halves going up: 42 / 7 = 6 gives frame 1, 45.5 /
// 7 = 6.5 counts as 7 and gives 2, and 52.5 / 7 = 7.5 counts as 8 and gives 3. Shorter drags hold
// at frame 1, longer ones at the last.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandsArrowFrame,
    ::testing::Values(ArrowRow{"NoDrag", 0, 1}, ArrowRow{"ThirtyFive", 35, 1},
                      ArrowRow{"FortyTwo", 42, 1}, ArrowRow{"HalfGoesUp", 45.5, 2},
                      ArrowRow{"FortyNine", 49, 2}, ArrowRow{"AnotherHalf", 52.5, 3},
                      ArrowRow{"PastTheLast", 1000, 0}),
    [](const ::testing::TestParamInfo<ArrowRow>& p) { return std::string(p.param.name); });

struct HeadingRow {
    const char* name;
    double dx, dy;
    double rotation;  // degrees, clockwise from pointing up
};

class CommandsArrowHeading : public CommandsTest,
                             public ::testing::WithParamInterface<HeadingRow> {};

TEST_P(CommandsArrowHeading, PointsFromTheBaseTowardsThePointer) {
    press(src);
    runtime.stage->pointerMove(src->x() + GetParam().dx, src->y() + GetParam().dy);
    ep->updateArrow();
    // Brings any rotation into 0 to 360 before comparing, since fmod keeps the sign: -90 becomes
    // 270, and 450 becomes 90.
    const double turned = std::fmod(std::fmod(ep->dragArrow->rotation, 360) + 360, 360);
    EXPECT_NEAR(turned, GetParam().rotation, 1e-9);
}

// Stage y grows downwards, so dy = 80 points down and reads 180, while (60, -60) points up and
// right and reads 45.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandsArrowHeading,
    ::testing::Values(HeadingRow{"Right", 80, 0, 90}, HeadingRow{"Down", 0, 80, 180},
                      HeadingRow{"Left", -80, 0, 270}, HeadingRow{"Up", 0, -80, 0},
                      HeadingRow{"UpRight", 60, -60, 45}),
    [](const ::testing::TestParamInfo<HeadingRow>& p) { return std::string(p.param.name); });

TEST_F(CommandsTest, TheFrameTurnsTheArrowWhileACommandIsOpen) {
    shell->selectedLevel = 5;
    auto enemy = addBase("base5", "ground", 10, 50, "enemy1", 0.01, 500, 100);
    (void)enemy;
    // Starts the running scene, so that a frame alone moves the arrow; unlike the cases above,
    // updateArrow is not called here.
    ep->startScene();
    press(src);
    runtime.stage->pointerMove(src->x(), src->y() + 80);
    tick(1);
    EXPECT_NEAR(std::fmod(ep->dragArrow->rotation, 360), 180, 1e-9);
}

// --- distance ------------------------------------------------------------------------------------

struct DistanceFnRow {
    const char* name;
    Point a, b;
    double expected;
};

// getDistance is a static function, so these rows need no battle behind them.
class CommandsDistance : public ::testing::TestWithParam<DistanceFnRow> {};

TEST_P(CommandsDistance, IsEuclideanExceptAtXZero) {
    EXPECT_DOUBLE_EQ(Episode::getDistance(GetParam().a, GetParam().b), GetParam().expected);
}

// A zero or missing x gives 10000 instead of a small or undefined number, so such a point falls
// outside the hit radius. FirstAtXZero would be about 3.2 by plain geometry. The NaN row matters
// because NaN would otherwise spread into the result.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandsDistance,
    ::testing::Values(DistanceFnRow{"ThreeFourFive", {3, 0}, {6, 4}, 5},
                      DistanceFnRow{"SamePoint", {7, 7}, {7, 7}, 0},
                      DistanceFnRow{"FirstAtXZero", {0, 5}, {3, 4}, 10000},
                      DistanceFnRow{"SecondAtXZero", {3, 4}, {0, 4}, 10000},
                      DistanceFnRow{
                          "Missing", {std::numeric_limits<double>::quiet_NaN(), 0}, {3, 4}, 10000}),
    [](const ::testing::TestParamInfo<DistanceFnRow>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace kelvorn
