// What the four abilities do once applied: the catapult's throw and landings, the population
// boom, the bird's bomb and the reinforcement carriers; with their clips, timings and tutorial
// hooks, during a pause and after the level stops.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ability_fixture.h"

namespace kelvorn {
namespace {

using testing::Ability;
using testing::AbilityFixture;

constexpr int FramesPerSec = 30;

// Adding 0.5 before the cast rounds to the nearest tick instead of cutting down, so a product a
// hair under 21 still gives 21. This holds for times of zero or more.
int frames(double seconds) {
    return static_cast<int>(seconds * FramesPerSec + 0.5);
}

// Starts each test in a running level with no income and an empty cue list, so that what a test
// counts afterwards comes from its own actions. Tests move time with tick(), at 30 ticks a second.
class AbilityTest : public AbilityFixture {
protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        startLevel();
        ep->moneyIncrement = 0;
        // cues() hands over the cues played so far and empties the list, while sound.cues() reads
        // it and leaves it as it is. Here it drops whatever starting the level played.
        cues();
    }

    // Ticks until `cue` has been played `times` times since the last call to cues() (at most
    // `limit` ticks); the number of ticks taken, or -1.
    int ticksUntil(std::string_view cue, long times, int limit = 600) {
        long seen = 0;
        for (int t = 1; t <= limit; ++t) {
            tick();
            seen += count(cues(), cue);
            if (seen >= times) return t;
        }
        return -1;
    }
};

class CatapultTest : public AbilityTest {};
class BoomTest : public AbilityTest {};
class BomberTest : public AbilityTest {};
class ReinforcementsTest : public AbilityTest {};

// --- catapult -----------------------------------------------------------------------------------

struct ThrowRow {
    const char* name;
    // The thrower's count before the throw. Half of it, rounded up, flies: 2.5 gives 1.25, so 2
    // ants leave and 0.5 stays behind.
    double warriors;
    int ants;
    double kept;
};

class CatapultThrow : public AbilityTest, public ::testing::WithParamInterface<ThrowRow> {};

// Follows one throw to its last landing: the warriors leave the base at once, the ants wait hidden
// and start 6 ticks apart, and each takes one of the target's 100 defenders. Neither base grows,
// so the counts stay exact.
TEST_P(CatapultThrow, ThrowsHalfRoundedUpOneAntEveryFifthOfASecond) {
    const ThrowRow& row = GetParam();
    auto target = addBase("base3", "ground", 100, 200, "enemy1", 0, 600, 100);
    own->warriorCount = row.warriors;
    own->increment = 0;
    arm(Ability::Catapult);
    cues();
    ep->throwAnts(own, target);

    EXPECT_FALSE(ep->abilities[AbilityKind::Catapult].armed);
    EXPECT_EQ(ep->abilities[AbilityKind::Catapult].cooldown, 0);
    EXPECT_NEAR(own->warriorCount, row.kept, 1e-12);
    const auto ants = clipsOf("KelvornJump1");
    ASSERT_EQ(static_cast<int>(ants.size()), row.ants);
    for (const auto& ant : ants) EXPECT_FALSE(ant->visible);
    EXPECT_EQ(rng.draws(), static_cast<std::size_t>(4 * row.ants));

    // The k-th ant leaves k/5 s after the throw, with its cue.
    tick(frames(0.2) - 1);
    EXPECT_FALSE(ants[0]->visible);
    tick();
    EXPECT_TRUE(ants[0]->visible);
    EXPECT_EQ(count(sound.cues(), "catapultSnd"), 1);

    // The last of N lands 0.2 * N + 2 s after the throw.
    const int lastLanding = frames(0.2 * row.ants + 2);
    // For five ants the last landing is due on tick 90. With 6 ticks gone, 82 more reach tick 88,
    // after the fourth landing on 84; the next 3 pass 90.
    tick(lastLanding - frames(0.2) - 2);
    EXPECT_EQ(count(sound.cues(), "catapultLandSnd"), row.ants - 1);
    tick(3);
    EXPECT_EQ(count(sound.cues(), "catapultLandSnd"), row.ants);
    EXPECT_EQ(count(sound.cues(), "catapultSnd"), row.ants);
    EXPECT_TRUE(clipsOf("KelvornJump1").empty());
    EXPECT_DOUBLE_EQ(target->warriorCount, 100 - row.ants);
}

INSTANTIATE_TEST_SUITE_P(Catapult, CatapultThrow,
                         ::testing::Values(ThrowRow{"Two", 2, 1, 1},
                                           ThrowRow{"TwoAndAHalf", 2.5, 2, 0.5},
                                           ThrowRow{"Ten", 10, 5, 5}, ThrowRow{"Eleven", 11, 6, 5}),
                         [](const ::testing::TestParamInfo<ThrowRow>& p) {
                             return std::string(p.param.name);
                         });

// Sends a single ant and checks its path against numbers worked by hand. Each offset is 50 times
// the difference of two draws: 0.75 and 0.25 give 25, 0.2 and 0.6 give -20. Two warriors make one
// ant, so all four scripted draws are its own.
TEST_F(CatapultTest, FlightArcsFromTheSpreadStartAndGrowsFacingItsWay) {
    auto target = addBase("base3", "ground", 100, 200, "enemy1", 0, 40, 500);  // left of base1
    own->warriorCount = 2;
    rng.script({0.75, 0.25, 0.2, 0.6});  // rx = 25, ry = -20
    ep->throwAnts(own, target);
    auto ant = clipsOf("KelvornJump1").at(0);
    EXPECT_DOUBLE_EQ(ant->x, 125);
    EXPECT_DOUBLE_EQ(ant->y, 280);
    EXPECT_EQ(ant->scaleX, -1);  // flying left: mirrored
    tick(frames(1.1));           // 0.9 s into its growth, eased quadratically out
    // The ant grows from 1 to 3 in its first second. After 0.9 s the ease gives 1 - 0.1 * 0.1 =
    // 0.99, so the size is 1 + 2 * 0.99 = 2.98; the minus sign is the mirroring.
    EXPECT_NEAR(ant->scaleX, -2.98, 1e-6);
    EXPECT_NEAR(ant->scaleY, 2.98, 1e-6);
    // This brings the ant to tick 36, one second into its two-second flight. A quadratic curve
    // weighs start, control point and end by 1/4, 1/2 and 1/4 there, giving about (101.25, 137).
    tick(frames(0.1));
    // Half way along the curve through the control point (107.5, -|280 - 500| / 2 + 20).
    EXPECT_NEAR(ant->x, 0.25 * 125 + 0.5 * 107.5 + 0.25 * 65, 0.5);
    EXPECT_NEAR(ant->y, 0.25 * 280 + 0.5 * -90 + 0.25 * 448, 0.5);
    tick(frames(1) - 2);
    EXPECT_NEAR(ant->scaleX, -1, 0.05);
    EXPECT_EQ(ant->parent(), ep.get());
    tick(3);
    EXPECT_EQ(ant->parent(), nullptr);  // landed
    EXPECT_NEAR(ant->x, 40 + 25, 1e-9);
    EXPECT_NEAR(ant->y, 500 - 2 - 50, 1e-9);
}

TEST_F(CatapultTest, FlightIgnoresPauseAndDiesWithTheLevel) {
    auto target = addBase("base3", "ground", 100, 200, "enemy1", 0, 600, 100);
    ep->throwAnts(own, target);  // 5 ants
    ep->pauseGame();
    ASSERT_TRUE(ep->levelPaused);
    // Tick 79 lies between the third landing on 78 and the fourth on 84, so three of the five ants
    // have hit.
    tick(frames(0.2 * 3 + 2) + 1);
    EXPECT_EQ(count(cues(), "catapultLandSnd"), 3);
    EXPECT_DOUBLE_EQ(target->warriorCount, 97);
    ep->stopGame();
    tick(frames(2));
    // The check before the stop emptied the list, so this counts only landings since then; the two
    // ants still in the air must add none.
    EXPECT_EQ(count(cues(), "catapultLandSnd"), 0);
    EXPECT_DOUBLE_EQ(target->warriorCount, 97);
}

// All five ants have landed by tick 90, and each adds one warrior although the base is of another
// type and passes its cap of 50: 49.5 + 5 = 54.5.
TEST_F(CatapultTest, OntoAnOwnBaseAddsOneWarriorPerAnt) {
    auto target = addBase("base3", "air", 49.5, 50, "us", 0, 600, 100);  // other type, at its cap
    ep->throwAnts(own, target);
    tick(frames(0.2 * 5 + 2) + 1);
    EXPECT_DOUBLE_EQ(target->warriorCount, 54.5);
}

// --- landings and carriers that capture ---------------------------------------------------------

struct CaptureRow {
    const char* name;
    bool carriers;  // reinforcements, else catapult ants
    bool drawn;     // a level that is not drawn lands the same, with no clips of the flights
};

class ReinforcementsAndCatapultCapture : public AbilityTest,
                                         public ::testing::WithParamInterface<CaptureRow> {};

// Runs the same five arrivals for ants and carriers, drawn and undrawn, and expects the same
// fight. Equal draw counts with and without clips show that the random sequence here does not
// depend on drawing.
TEST_P(ReinforcementsAndCatapultCapture, FourthOfFiveCapturesThreeDefendersAndTheFifthReinforces) {
    runtime.keepPositionsForDrawing = GetParam().drawn;
    auto target = addBase("base3", "air", 3, 50, "enemy1", 0, 500, 150);
    const std::size_t drawsBefore = rng.draws();
    if (GetParam().carriers) {
        ep->reinforcementsAmount = 5;
        ep->sendReinforcements(target);
    } else {
        own->warriorCount = 10;
        ep->throwAnts(own, target);
    }
    const std::size_t flights =
        clipsOf(GetParam().carriers ? "Reinforcments" : "KelvornJump1").size();
    EXPECT_EQ(flights, GetParam().drawn ? 5u : 0u);
    cues();
    // The target after every arrival, and the frame it came on.
    std::vector<std::pair<std::string, double>> after;
    std::vector<int> at;
    double last = target->warriorCount;
    std::string lastOwner = target->ownerCode;
    for (int t = 1; t <= frames(4) && after.size() < 5; ++t) {
        tick();
        if (target->warriorCount != last || target->ownerCode != lastOwner) {
            last = target->warriorCount;
            lastOwner = target->ownerCode;
            after.emplace_back(lastOwner, last);
            at.push_back(t);
        }
    }
    // The first three arrivals empty the base without changing its owner. The fourth takes it, and
    // the new owner starts with 2; the fifth adds one.
    const std::vector<std::pair<std::string, double>> expected{
        {"enemy1", 2}, {"enemy1", 1}, {"enemy1", 0}, {"us", 2}, {"us", 3}};
    EXPECT_EQ(after, expected);
    // Two seconds of flight after each start: the ants every 0.2 s from 0.2 s, the carriers
    // every 0.3 s from the press.
    const std::vector<int> antFrames{66, 72, 78, 84, 90};
    const std::vector<int> carrierFrames{60, 69, 78, 87, 96};
    EXPECT_EQ(at, GetParam().carriers ? carrierFrames : antFrames);
    // The spread of each start and of each carrier flying off (two offsets of two draws each),
    // drawn or not.
    EXPECT_EQ(rng.draws() - drawsBefore, GetParam().carriers ? 40u : 20u);
    EXPECT_EQ(target->art()->currentLabel(), std::optional<std::string>("us"));
    EXPECT_EQ(count(sound.cues(), "captureSnd"), 1);
    // The loop ended 6 ticks after the ants' capture, or 9 after the carriers', while a drawn
    // flash is still on the base.
    bool flash = false;
    for (const auto& child : target->sceneClip->children())
        flash = flash || child->art == "CaptureEffect1";
    EXPECT_EQ(flash, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Reinforcements, ReinforcementsAndCatapultCapture,
                         ::testing::Values(CaptureRow{"Ants", false, true},
                                           CaptureRow{"Carriers", true, true},
                                           CaptureRow{"AntsUndrawn", false, false},
                                           CaptureRow{"CarriersUndrawn", true, false}),
                         [](const ::testing::TestParamInfo<CaptureRow>& p) {
                             return std::string(p.param.name);
                         });

// --- population boom ----------------------------------------------------------------------------

TEST_F(BoomTest, AddsItsWarriorsAtOncePastTheCap) {
    // An upgrade of 3 makes a boom of 4, so 5 warriors become 9, past the cap of 8. setupUpgrades
    // must follow the change, as it carries the shell's value into the level.
    shell->addPopulation = 3;
    ep->setupUpgrades();
    own->warriorCap = 8;
    arm(Ability::Boom);
    tick(LightFrames);
    ASSERT_TRUE(lit(*own));
    // Set after the lighting ticks, in which the base could have grown.
    own->warriorCount = 5;
    cues();
    ep->onDownBase("base1");
    EXPECT_DOUBLE_EQ(own->warriorCount, 9);
    EXPECT_FALSE(ep->abilities[AbilityKind::Boom].armed);
    EXPECT_EQ(ep->abilities[AbilityKind::Boom].cooldown, 0);
    EXPECT_EQ(cues(), std::vector<std::string>{"applySnd"});
    EXPECT_FALSE(ep->dragArrow);  // no drag starts
    tick(30);
    EXPECT_DOUBLE_EQ(own->warriorCount, 9);  // above its cap: no growth
    EXPECT_FALSE(lit(*own));
    EXPECT_NEAR(button(Ability::Boom)->glow.alpha, 0, 1e-9);
}

// Checks the boom from zero and its two effect clips: one lies behind the base's art and the other
// in front, and each leaves on its own last frame, 20 and 33.
TEST_F(BoomTest, OnAnEmptyBaseAndItsEffectHalves) {
    own->warriorCount = 0;
    ep->applyBoom(own);
    EXPECT_DOUBLE_EQ(own->warriorCount, ep->boomWarriors + 1);
    Clip& clip = *own->sceneClip;
    ASSERT_GE(clip.numChildren(), 3);
    const ClipPtr behind = clip.children().front();
    const ClipPtr front = clip.children().back();
    EXPECT_EQ(behind->art, "LoveEffect1");
    EXPECT_EQ(front->art, "LoveEffect2");
    EXPECT_EQ(front->x, own->art()->x);
    EXPECT_EQ(front->y, own->art()->y);
    tick(19);
    EXPECT_EQ(behind->parent(), &clip);
    tick();
    EXPECT_EQ(behind->parent(), nullptr);  // gone on its frame 20
    EXPECT_EQ(front->parent(), &clip);
    tick(13);
    EXPECT_EQ(front->parent(), nullptr);  // gone on its frame 33
}

// In tutorial 7 the boom refuses base2b and accepts base2. The refusal leaves the ability armed,
// so the right base can still be pressed, and that one gets three more than the usual boomWarriors
// + 1.
TEST_F(BoomTest, TutorialTakesOnlyItsBaseAndAddsThreeMore) {
    auto other = addBase("base2b", "ground", 4, 50, "us", 0.01, 300, 500);
    auto named = addBase("base2", "ground", 4, 50, "us", 0.01, 300, 100);
    std::vector<int> ended;
    ep->onAbilityAppliedForTutorial = [&](int tutorial) { ended.push_back(tutorial); };
    ep->tutorialMode = true;
    ep->tutorialNumber = 7;
    ep->abilities[AbilityKind::Boom].armed = true;
    ep->applyBoom(other);
    EXPECT_TRUE(ep->abilities[AbilityKind::Boom].armed);  // nothing happens
    EXPECT_DOUBLE_EQ(other->warriorCount, 4);
    ep->applyBoom(named);
    EXPECT_DOUBLE_EQ(named->warriorCount, 4 + ep->boomWarriors + 4);
    EXPECT_EQ(ended, std::vector<int>{7});
}

// --- bird bomber --------------------------------------------------------------------------------

struct BombRow {
    const char* name;
    const char* owner;
    // What is left is defenders minus damage, held at 0: 3 bombed for 5 leaves 0, and 7.5 bombed
    // for 5 leaves 2.5.
    double defenders;
    double damage;
    double left;
};

class BomberDamage : public AbilityTest, public ::testing::WithParamInterface<BombRow> {};

// Bombs a base through a press and lets 60 ticks pass, well beyond the strike on tick 37. A base
// emptied by the bomb keeps its owner, as no warrior arrives to take it.
TEST_P(BomberDamage, KillsDefendersButNeverCaptures) {
    const BombRow& row = GetParam();
    shell->bombDamage = row.damage;
    ep->setupUpgrades();
    auto target = addBase("base3", "ground", row.defenders, 50, row.owner, 0, 500, 150);
    arm(Ability::Bomber);
    cues();
    ep->onDownBase("base3");
    EXPECT_FALSE(ep->abilities[AbilityKind::Bomber].armed);
    EXPECT_EQ(ep->abilities[AbilityKind::Bomber].cooldown, 0);
    EXPECT_EQ(cues(), std::vector<std::string>{"birdSnd"});
    tick(60);
    EXPECT_DOUBLE_EQ(target->warriorCount, row.left);
    EXPECT_EQ(target->ownerCode, row.owner);
    EXPECT_EQ(cues(), std::vector<std::string>{"explosionSnd"});
}

INSTANTIATE_TEST_SUITE_P(
    Bomber, BomberDamage,
    ::testing::Values(BombRow{"ThreeBombedForFiveKeepOwner", "enemy1", 3, 5, 0},
                      BombRow{"NeutralTenBombedForFive", "neutral", 10, 5, 5},
                      BombRow{"FractionalLeft", "enemy2", 7.5, 5, 2.5}),
    [](const ::testing::TestParamInfo<BombRow>& p) { return std::string(p.param.name); });

// The shadow starts at x 0 in the target's row, while the bomb waits hidden on the target itself.
// Being the last child puts the bomb in front of the level's other clips.
TEST_F(BomberTest, ShadowAndBombRunTheirOwnTimelines) {
    auto target = addBase("base3", "ground", 10, 50, "enemy1", 0, 500, 150);
    ep->sendBird(target);
    ASSERT_TRUE(ep->bird);
    ASSERT_TRUE(ep->birdBomb);
    EXPECT_EQ(ep->bird->art, "BirdShadow");
    EXPECT_EQ(ep->bird->x, 0);
    EXPECT_EQ(ep->bird->y, 150);
    EXPECT_EQ(ep->birdBomb->x, 500);
    EXPECT_EQ(ep->birdBomb->y, 150);
    EXPECT_FALSE(ep->birdBomb->visible);
    EXPECT_EQ(ep->children().back(), ep->birdBomb);

    // The bomb shows at 0.7 s and strikes on its frame 19, 17 frames later.
    const int shows = frames(0.7);
    tick(shows - 1);
    EXPECT_FALSE(ep->birdBomb->visible);
    tick();
    EXPECT_TRUE(ep->birdBomb->visible);
    // Ticks 36 and 39 bracket the strike, due on tick 37.
    tick(15);
    EXPECT_DOUBLE_EQ(target->warriorCount, 10);
    tick(3);
    EXPECT_DOUBLE_EQ(target->warriorCount, 10 - ep->bombDamage);
    EXPECT_EQ(ep->birdBomb->parent(), ep.get());
    tick(20);
    EXPECT_EQ(ep->birdBomb->parent(), nullptr);  // removed on frame 37
    EXPECT_EQ(ep->bird->parent(), nullptr);      // the shadow is gone after its 50 frames
    EXPECT_DOUBLE_EQ(target->warriorCount, 10 - ep->bombDamage);  // struck once only
}

// A level that is not drawn makes neither the bird nor its bomb; the bomb strikes on the same
// frame, 37 after the press (0.7 s to the fall, then 17 frames down).
TEST_F(BomberTest, AnUndrawnLevelStrikesOnTheSameFrameWithoutTheClips) {
    // Must be set before the bird is sent, since that is when the clips are made or left out.
    runtime.keepPositionsForDrawing = false;
    auto target = addBase("base3", "ground", 10, 50, "enemy1", 0, 500, 150);
    ep->sendBird(target);
    EXPECT_FALSE(ep->bird);
    EXPECT_FALSE(ep->birdBomb);
    EXPECT_TRUE(clipsOf("BirdBomb").empty());
    tick(36);
    EXPECT_DOUBLE_EQ(target->warriorCount, 10);
    tick();
    EXPECT_DOUBLE_EQ(target->warriorCount, 10 - ep->bombDamage);
    tick(60);
    EXPECT_DOUBLE_EQ(target->warriorCount, 10 - ep->bombDamage);  // once only
}

// A base that changes hands while the bomb is on its way is still hit, so the player's 8 warriors
// lose bombDamage.
TEST_F(BomberTest, TestsTheOwnerOnlyAtThePress) {
    auto target = addBase("base3", "ground", 3, 50, "enemy1", 0, 500, 150);
    arm(Ability::Bomber);
    ep->onDownBase("base3");
    target->ownerCode = "us";  // taken by the player before the bomb falls
    target->warriorCount = 8;
    tick(60);
    EXPECT_DOUBLE_EQ(target->warriorCount, 8 - ep->bombDamage);
    EXPECT_EQ(target->ownerCode, "us");
    // One arming sends one bird: a second press starts nothing more.
    ep->onDownBase("base2");
    // The first bomb's clip left before tick 60, so an empty list means that no second one was
    // made.
    EXPECT_EQ(clipsOf("BirdBomb").size(), 0u);
}

TEST_F(BomberTest, FallsDuringAPauseButNotAfterTheLevelStops) {
    auto target = addBase("base3", "ground", 10, 50, "enemy1", 0, 500, 150);
    ep->sendBird(target);
    ep->pauseGame();
    tick(60);
    EXPECT_DOUBLE_EQ(target->warriorCount, 10 - ep->bombDamage);

    // The second bird is sent while the level is still paused. The stop comes on its tick 10,
    // before the bomb would show on tick 21, so the count keeps the first strike's loss alone.
    ep->sendBird(target);
    tick(10);
    ep->stopGame();
    tick(60);
    EXPECT_DOUBLE_EQ(target->warriorCount, 10 - ep->bombDamage);
    EXPECT_FALSE(ep->birdBomb->visible);
}

// In tutorial 9 the bomb refuses base4 and takes 6 from base3 instead of the upgrade's 2, so 10
// leaves 4. The tutorial hook runs at the strike, while the boom's runs at the press.
TEST_F(BomberTest, TutorialTakesOnlyItsBaseAndBombsForSix) {
    shell->bombDamage = 2;
    ep->setupUpgrades();
    auto other = addBase("base4", "ground", 10, 50, "enemy1", 0, 500, 500);
    auto named = addBase("base3", "ground", 10, 50, "enemy1", 0, 500, 150);
    std::vector<int> ended;
    ep->onAbilityAppliedForTutorial = [&](int tutorial) { ended.push_back(tutorial); };
    ep->tutorialMode = true;
    ep->tutorialNumber = 9;
    ep->abilities[AbilityKind::Bomber].armed = true;
    ep->onDownBase("base4");
    EXPECT_TRUE(ep->abilities[AbilityKind::Bomber].armed);
    EXPECT_FALSE(ep->birdBomb);
    ep->onDownBase("base3");
    EXPECT_FALSE(ep->abilities[AbilityKind::Bomber].armed);
    EXPECT_TRUE(ended.empty());  // the tutorial ends with the strike
    tick(60);
    EXPECT_DOUBLE_EQ(named->warriorCount, 4);
    EXPECT_DOUBLE_EQ(other->warriorCount, 10);
    EXPECT_EQ(ended, std::vector<int>{9});
}

// --- reinforcements -----------------------------------------------------------------------------

TEST_F(ReinforcementsTest, FlyInFromTheTopLeftAndAwayAgain) {
    auto target = addBase("base3", "ground", 20, 50, "enemy1", 0, 500, 150);
    ep->reinforcementsAmount = 2;
    arm(Ability::Reinforcements);
    cues();
    // a = 0.25, b = -0.5 (times 50: 12.5 and -25) for the first carrier, a zero spread for the
    // second, then c and d for the first carrier's way out.
    rng.script({0.75, 0.5, 0.2, 0.7, 0.5, 0.5, 0.5, 0.5, 0.1, 0.3, 0.9, 0.5});
    ep->onDownBase("base3");
    EXPECT_FALSE(ep->abilities[AbilityKind::Reinforcements].armed);
    EXPECT_EQ(ep->abilities[AbilityKind::Reinforcements].cooldown, 0);
    EXPECT_EQ(cues(), std::vector<std::string>{"humSnd"});
    const auto carriers = clipsOf("Reinforcments");
    ASSERT_EQ(carriers.size(), 2u);
    // The start is (-100, -100) plus the offsets crossed over: b moves x to -125 and a moves y to
    // -87.5. At the target a goes with x and b with y.
    EXPECT_DOUBLE_EQ(carriers[0]->x, -100 - 25);
    EXPECT_DOUBLE_EQ(carriers[0]->y, -100 + 12.5);
    EXPECT_EQ(carriers[0]->currentFrame(), 1);
    EXPECT_EQ(rng.draws(), 8u);

    tick(frames(2));
    EXPECT_DOUBLE_EQ(carriers[0]->x, 500 + 12.5);
    EXPECT_DOUBLE_EQ(carriers[0]->y, 150 - 25);
    EXPECT_EQ(carriers[0]->currentFrame(), 2);  // turning away
    EXPECT_DOUBLE_EQ(target->warriorCount, 19);
    tick(frames(0.3));
    EXPECT_DOUBLE_EQ(target->warriorCount, 18);  // the second, 0.3 s later
    tick(frames(2) - frames(0.3));
    EXPECT_EQ(carriers[0]->parent(), nullptr);  // gone 2 s after its arrival
    // c is 0.1 - 0.3 = -0.2 and d is 0.9 - 0.5 = 0.4, which times 50 are -10 and 20.
    EXPECT_NEAR(carriers[0]->x, -100 - 10, 1e-9);
    EXPECT_NEAR(carriers[0]->y, -100 + 20, 1e-9);

    // The second hum: 4 + 0.3 * 2 s after the press.
    const int humAt = frames(4 + 0.3 * 2) - frames(4);
    // Tick 120 has passed and the hum is due on 138, so 18 ticks remain. A hum played earlier
    // would still be in the list and end the wait at once.
    EXPECT_EQ(ticksUntil("humSnd", 1, humAt + 5), humAt);
}

// Six carriers, the last arriving on tick 105, each add one warrior, so 10 becomes 16 despite the
// cap of 10.
TEST_F(ReinforcementsTest, OnAnOwnBaseGoPastItsCap) {
    own->warriorCap = 10;
    own->increment = 0;
    ep->reinforcementsAmount = 6;
    ep->sendReinforcements(own);
    tick(frames(2 + 0.3 * 5) + 1);
    EXPECT_DOUBLE_EQ(own->warriorCount, 16);
}

TEST_F(ReinforcementsTest, ArriveDuringAPauseAndNotAfterTheLevelStops) {
    auto target = addBase("base3", "ground", 20, 50, "enemy1", 0, 500, 150);
    ep->reinforcementsAmount = 5;
    ep->sendReinforcements(target);
    ep->pauseGame();
    // Tick 79 follows the arrivals on 60, 69 and 78 and comes before the fourth on 87.
    tick(frames(2 + 0.3 * 2) + 1);
    EXPECT_DOUBLE_EQ(target->warriorCount, 17);
    ep->stopGame();
    tick(frames(3));
    EXPECT_DOUBLE_EQ(target->warriorCount, 17);
}

// Tutorial 6 refuses base6, accepts base7 and replaces the amount of 8 with 5. The change outlasts
// the tutorial, so a later ordinary group has five as well.
TEST_F(ReinforcementsTest, TutorialSendsFiveOnlyToItsBaseForTheRestOfTheLevel) {
    auto other = addBase("base6", "ground", 20, 50, "enemy1", 0, 500, 500);
    auto named = addBase("base7", "ground", 20, 50, "enemy1", 0, 500, 150);
    std::vector<int> ended;
    ep->onAbilityAppliedForTutorial = [&](int tutorial) {
        ended.push_back(tutorial);
        ep->tutorialMode = false;  // the tutorial ends here
    };
    ep->reinforcementsAmount = 8;
    ep->tutorialMode = true;
    ep->tutorialNumber = 6;
    ep->abilities[AbilityKind::Reinforcements].armed = true;
    ep->onDownBase("base6");
    EXPECT_TRUE(ep->abilities[AbilityKind::Reinforcements].armed);
    EXPECT_TRUE(clipsOf("Reinforcments").empty());
    ep->onDownBase("base7");
    EXPECT_EQ(ended, std::vector<int>{6});
    EXPECT_EQ(clipsOf("Reinforcments").size(), 5u);
    EXPECT_EQ(ep->reinforcementsAmount, 5);
    tick(frames(2 + 0.3 * 4) + 1);
    EXPECT_DOUBLE_EQ(named->warriorCount, 15);
    EXPECT_DOUBLE_EQ(other->warriorCount, 20);
    ep->sendReinforcements(other);  // later groups keep five
    // The first five are still flying off at tick 97, as the earliest leaves on 120, so they count
    // along with the new five.
    EXPECT_EQ(clipsOf("Reinforcments").size(), 10u);
}

}  // namespace
}  // namespace kelvorn
