// Combat and capture: what an arriving unit does to its target, the capture step and the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle_fixture.h"

namespace kelvorn::testing {
namespace {

// Splits an arrival in two: `arriving` sets up the unit and `arrive` resolves it. A test can then
// note counts, cues or random draws in between.
class CombatTest : public BattleFixture {
protected:
    // A unit that has reached `target`, in the column of its side.
    const Unit& arriving(const std::string& who, const std::string& type, bool leader,
                         const BasePtr& target) {
        return unitOn(target, who, type, leader);
    }

    // Resolves the arrival of the last unit of its side.
    void arrive(const Unit& u) {
        // Resolves the last entry of the list, not a search for `u`. The unit must therefore be
        // the newest of its side, and the list must not be empty, or `size() - 1` would wrap
        // round.
        if (u.owner == OwnerId::Us) {
            ep->removePlayerUnit(ep->playerUnits.size() - 1);
        } else {
            // Any owner other than the player goes through the opponents' list, so enemy1 and
            // enemy2 share it.
            ep->removeOpponentUnit(ep->opponentUnits.size() - 1);
        }
    }

    // Looks at direct children only and keeps their order, which runs from back to front. The
    // pointers do not own the clips and hold only while the parent keeps them.
    static std::vector<Clip*> childrenWithArt(const Clip& parent, const std::string& art) {
        std::vector<Clip*> out;
        for (const auto& c : parent.children()) {
            if (c->art == art) out.push_back(c.get());
        }
        return out;
    }
};

// --- the arrival rules ----------------------------------------------------------------------

struct ArrivalCase {
    std::string name;
    std::string unitOwner;
    std::string unitType;
    bool leader;
    std::string baseOwner;
    std::string baseType;
    // The base's warrior count before and after the one arrival; fractions are allowed.
    double before;
    double after;
    std::string ownerAfter;
    // The sounds in the order in which they must be played; an empty list demands silence.
    std::vector<std::string> cues;
};

// GoogleTest finds this by the argument's type and prints the row's name in its messages in place
// of the raw bytes.
void PrintTo(const ArrivalCase& c, std::ostream* os) {
    *os << c.name;
}

// `CombatTest` is already a test class, so only the parameter interface is added; `TestWithParam`
// would bring in a second test base.
class CombatArrival : public CombatTest, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(CombatArrival, ChangesTheTargetByTheRules) {
    const ArrivalCase& c = GetParam();
    // The 50 is the cap that the row friendly_past_the_cap starts from: a friendly arrival still
    // takes it to 51.
    auto base = addBase("base1", c.baseType, c.before, 50, c.baseOwner, 0.01, 300, 200);
    // A copy and not a reference, because the arrival removes the unit from its list and `u` is
    // still used afterwards.
    const Unit u = arriving(c.unitOwner, c.unitType, c.leader, base);
    // Takes a share in the unit's clip, so its parent can be read after the scene has let it go.
    const ClipPtr look = ep->unitLook(u)->weak_from_this().lock();
    ASSERT_NE(look, nullptr);
    // Drops the cues made while setting up, so the list read below holds only those of the
    // arrival.
    sound.take();

    arrive(u);

    EXPECT_DOUBLE_EQ(base->warriorCount, c.after);
    EXPECT_EQ(base->ownerCode, c.ownerAfter);
    EXPECT_EQ(sound.take(), c.cues);
    const bool captured = c.ownerAfter != c.baseOwner;
    // The anthill's frame label is the owner code, so it must change together with the owner, and
    // stay when the base is not captured.
    EXPECT_EQ(base->art()->currentLabel().value_or(""), c.ownerAfter);
    EXPECT_EQ(childrenWithArt(*base->sceneClip, "CaptureEffect1").size(), captured ? 1u : 0u);
    EXPECT_EQ(childrenWithArt(*base->sceneClip, "CaptureEffect2").size(), captured ? 1u : 0u);
    // Decided by the owner before the arrival: a leader raises the shield on a base of another
    // owner, and none when it joins its own.
    const bool strike = c.baseOwner != c.unitOwner;
    EXPECT_EQ(childrenWithArt(*base->sceneClip, "ShieldEffect").size(),
              c.leader && strike ? 1u : 0u);
    // Every arrival bursts at the target, whatever it did.
    EXPECT_EQ(childrenWithArt(*ep, "AntHit").size(), 1u);
    // The unit is gone from its list and from the scene.
    EXPECT_TRUE(ep->playerUnits.empty());
    EXPECT_TRUE(ep->opponentUnits.empty());
    EXPECT_EQ(look->parent(), nullptr);
    EXPECT_EQ(ep->unitLook(u), nullptr);
}

const std::vector<std::string> Hit{"sndHit"};
const std::vector<std::string> HitAndCapture{"sndHit", "captureSnd"};

// A strike takes 1 from the base, or 0.5 when the unit and base types differ. The base falls only
// below zero, and then keeps 1 minus the count: 0.3 - 1 = -0.7 gives 1.7, 0.3 - 0.5 = -0.2 gives
// 1.2 and 0 - 1 = -1 gives 2. A count of exactly 0 stays with its owner, and a leader's strike
// takes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CombatArrival,
    ::testing::Values(
        ArrivalCase{"friendly_adds_one", "us", "ground", false, "us", "ground", 5, 6, "us", {}},
        ArrivalCase{"friendly_air_on_ground_adds_a_whole_one",
                    "us",
                    "air",
                    false,
                    "us",
                    "ground",
                    5,
                    6,
                    "us",
                    {}},
        ArrivalCase{"friendly_past_the_cap",
                    "enemy1",
                    "ground",
                    false,
                    "enemy1",
                    "ground",
                    50,
                    51,
                    "enemy1",
                    {}},
        ArrivalCase{
            "friendly_leader_adds_too", "us", "ground", true, "us", "ground", 5, 6, "us", {}},
        ArrivalCase{"strike_same_type", "us", "ground", false, "neutral", "ground", 2, 1, "neutral",
                    Hit},
        ArrivalCase{"opponent_air_on_player_ground_3", "enemy1", "air", false, "us", "ground", 3,
                    2.5, "us", Hit},
        ArrivalCase{"ground_on_air_counts_half", "us", "ground", false, "neutral", "air", 3, 2.5,
                    "neutral", Hit},
        ArrivalCase{"leader_only_shields", "us", "ground", true, "neutral", "ground", 2, 2,
                    "neutral", Hit},
        ArrivalCase{"leader_does_not_capture_at_zero", "enemy2", "ground", true, "us", "ground", 0,
                    0, "us", Hit},
        ArrivalCase{"one_to_zero_is_not_captured", "us", "ground", false, "neutral", "ground", 1, 0,
                    "neutral", Hit},
        ArrivalCase{"zero_falls_and_changes_hands_with_2", "us", "ground", false, "neutral",
                    "ground", 0, 2, "us", HitAndCapture},
        ArrivalCase{"point_3_full_strike_leaves_1_7", "us", "ground", false, "neutral", "ground",
                    0.3, 1.7, "us", HitAndCapture},
        ArrivalCase{"point_3_half_strike_leaves_1_2", "us", "air", false, "neutral", "ground", 0.3,
                    1.2, "us", HitAndCapture},
        ArrivalCase{"enemy2_takes_an_enemy1_base", "enemy2", "ground", false, "enemy1", "ground",
                    0.5, 1.5, "enemy2", HitAndCapture},
        ArrivalCase{"opponent_takes_a_player_base", "enemy1", "air", false, "us", "air", 0.5, 1.5,
                    "enemy1", HitAndCapture}),
    [](const auto& row) { return row.param.name; });

// A whole group, walked to its target: the leader shields, the others strike, and once the base
// has changed hands the rest of the group reinforces it.
struct GroupCase {
    std::string name;
    double sourceWarriors;
    double targetWarriors;
    // Its length is also the expected size of the group. In these rows that is half the source's
    // warriors, rounded down: 7 send 3, 9 send 4 and 2 send 1.
    std::vector<double> countsAfterEachArrival;
    std::string ownerAfter;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class CombatGroup : public CombatTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(CombatGroup, StrikesOneUnitAtATime) {
    const GroupCase& c = GetParam();
    auto source = addBase("base1", "ground", c.sourceWarriors, 50, "us", 0.01, 100, 100);
    auto target = addBase("base2", "ground", c.targetWarriors, 50, "neutral", 0, 300, 100);
    route(source, target);
    ep->addWarriors(source, target, source->routeList[0].path);
    // Makes sure the group has the expected size before it walks, so a wrong split is not mistaken
    // for a wrong strike.
    ASSERT_EQ(ep->playerUnits.size(), c.countsAfterEachArrival.size());

    std::vector<double> counts;
    // The limit of 200 frames ends the walk if a unit never arrives; the size check after the loop
    // then fails.
    for (int frame = 0; frame < 200 && !ep->playerUnits.empty(); ++frame) {
        const std::size_t before = ep->playerUnits.size();
        tick();
        ep->movePlayerUnits();
        // Notes the count once for each frame in which the list shrank. Two units arriving in one
        // frame would give a single entry, so the size check also proves that they strike one at a
        // time.
        if (ep->playerUnits.size() < before) counts.push_back(target->warriorCount);
    }

    ASSERT_EQ(counts.size(), c.countsAfterEachArrival.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_DOUBLE_EQ(counts[i], c.countsAfterEachArrival[i]) << "after arrival " << i + 1;
    }
    EXPECT_EQ(target->ownerCode, c.ownerAfter);
}

// From 1.5 the leader changes nothing, the second unit leaves 0.5 and the third takes it to -0.5,
// which turns into 1.5 for the player; a fourth then adds 1 for 2.5. From 2 the same three units
// end on exactly 0, so the base stays neutral.
INSTANTIATE_TEST_SUITE_P(
    Table, CombatGroup,
    ::testing::Values(GroupCase{"three_against_2_leave_it_neutral", 7, 2, {2, 1, 0}, "neutral"},
                      GroupCase{"three_against_1_5_capture", 7, 1.5, {1.5, 0.5, 1.5}, "us"},
                      GroupCase{
                          "four_against_1_5_then_reinforce", 9, 1.5, {1.5, 0.5, 1.5, 2.5}, "us"},
                      GroupCase{"one_alone_only_shields", 2, 1, {1}, "neutral"}),
    [](const auto& row) { return row.param.name; });

TEST_F(CombatTest, AUnitFindsItsTargetTakenOverOnTheWay) {
    auto base = addBase("base1", "ground", 3, 50, "neutral", 0, 300, 200);
    auto u = arriving("enemy1", "ground", false, base);
    // The base changes hands after the unit has set out. Friend or foe must be decided on arrival,
    // so the count goes from 3 to 4 and not down to 2.
    base->ownerCode = "enemy1";
    sound.take();
    arrive(u);
    EXPECT_DOUBLE_EQ(base->warriorCount, 4);
    EXPECT_TRUE(sound.take().empty());
}

// A level that is not drawn decides and sounds the same, draws the burst's numbers all the same,
// and makes none of the clips that are there for the eye alone.
TEST_F(CombatTest, AnUndrawnLevelStrikesAndCapturesWithoutTheLooks) {
    // Turned off before the base and the unit are made, so the whole test runs undrawn.
    runtime.keepPositionsForDrawing = false;
    auto base = addBase("base1", "ground", 0.5, 50, "neutral", 0, 300, 200);
    const std::size_t childrenBefore = base->sceneClip->children().size();
    // Counted before the unit is added, so the last check also covers anything the unit itself
    // leaves in the scene.
    const std::size_t sceneBefore = ep->children().size();
    const auto u = arriving("us", "ground", false, base);
    sound.take();
    // Read after the setup, so the difference below holds only the draws made by the arrival.
    const auto drawsBefore = rng.draws();

    arrive(u);

    EXPECT_EQ(base->ownerCode, "us");
    EXPECT_DOUBLE_EQ(base->warriorCount, 1.5);
    EXPECT_EQ(sound.take(), HitAndCapture);
    // As many draws as a drawn burst makes. With fewer, the random numbers that follow would
    // differ between a drawn and an undrawn run of the same level.
    EXPECT_EQ(rng.draws() - drawsBefore, 4u);  // the burst's four
    EXPECT_EQ(base->sceneClip->children().size(), childrenBefore);
    EXPECT_EQ(ep->children().size(), sceneBefore);
}

// --- the capture step and the effects -------------------------------------------------------

TEST_F(CombatTest, CaptureStepFlipsTheCountAndShowsBothEffectsEachTime) {
    // The count starts below zero, the state in which a strike hands a base over, because
    // `captureBase` is called here directly.
    auto base = addBase("base1", "ground", -0.7, 50, "neutral", 0, 300, 200);
    // Moves the anthill off the clip's origin; otherwise the places of the front and back effects
    // could not be told apart.
    base->art()->x = 3;
    base->art()->y = -4;

    ep->captureBase(*base, "us");
    // Overwrites the result of the first capture, so the final count comes from the second alone:
    // 1 + 0.25 = 1.25.
    base->warriorCount = -0.25;
    ep->captureBase(*base, "enemy2");

    EXPECT_EQ(sound.take(), (std::vector<std::string>{"captureSnd", "captureSnd"}));
    EXPECT_DOUBLE_EQ(base->warriorCount, 1.25);
    EXPECT_EQ(base->ownerCode, "enemy2");
    EXPECT_EQ(base->art()->currentLabel().value_or(""), "enemy2");

    const auto backs = childrenWithArt(*base->sceneClip, "CaptureEffect2");
    const auto fronts = childrenWithArt(*base->sceneClip, "CaptureEffect1");
    ASSERT_EQ(backs.size(), 2u);
    ASSERT_EQ(fronts.size(), 2u);
    // The back effect lies behind everything at the clip's origin, the front one on top at
    // the anthill.
    EXPECT_EQ(base->sceneClip->children().front().get(), backs[0]);
    // With two captures done, the last front effect in child order must be the topmost child of
    // all.
    EXPECT_EQ(base->sceneClip->children().back().get(), fronts[1]);
    EXPECT_DOUBLE_EQ(backs[0]->x, 0);
    EXPECT_DOUBLE_EQ(backs[0]->y, 0);
    EXPECT_DOUBLE_EQ(fronts[1]->x, 3);
    EXPECT_DOUBLE_EQ(fronts[1]->y, -4);
}

TEST_F(CombatTest, HitBurstLandsByItsScriptedOffset) {
    // u = a - b = 0.5 and v = c - d = -0.5.
    rng.script({0.9, 0.4, 0.2, 0.7});
    ep->addHitEffect(300, 200);
    // Exactly the four scripted numbers are used up, the same number that the undrawn arrival is
    // held to.
    EXPECT_EQ(rng.draws(), 4u);
    const auto hits = childrenWithArt(*ep, "AntHit");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(ep->children().back().get(), hits[0]);
    // The burst lands 35 to the right of the given x and 60 above the given y. The two random
    // differences have opposite signs, so mixing up the axes would show.
    EXPECT_DOUBLE_EQ(hits[0]->x, 335);
    EXPECT_DOUBLE_EQ(hits[0]->y, 140);
}

TEST_F(CombatTest, ShieldSitsAboveTheAnthill) {
    auto base = addBase("base1", "ground", 3, 50, "neutral", 0, 300, 200);
    base->art()->x = 2;
    base->art()->y = 5;
    ep->addShieldEffect(*base->sceneClip);
    const auto shields = childrenWithArt(*base->sceneClip, "ShieldEffect");
    ASSERT_EQ(shields.size(), 1u);
    Clip* shield = shields[0];
    EXPECT_EQ(base->sceneClip->children().back().get(), shield);
    EXPECT_DOUBLE_EQ(shield->x, 2);
    // The shield keeps the anthill's x and sits 50 above its y: 5 - 50 = -45.
    EXPECT_DOUBLE_EQ(shield->y, -45);
    EXPECT_DOUBLE_EQ(shield->scaleX, 1.3);
    EXPECT_DOUBLE_EQ(shield->scaleY, 1.3);
    // The shield is played from frame 2. `std::min` keeps the check valid for a clip with a single
    // frame, which cannot get there; the next line likewise does not ask such a clip to be
    // playing.
    EXPECT_EQ(shield->currentFrame(), std::min(2, shield->totalFrames()));
    EXPECT_TRUE(shield->isPlaying() || shield->totalFrames() < 2);
}

}  // namespace
}  // namespace kelvorn::testing
