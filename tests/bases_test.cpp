// Bases: registration with its two adjustments, the errors of a broken definition, the owner art,
// the map's visiting order, and growth with its count display.
#include <gtest/gtest.h>

#include <string>

#include "battle_fixture.h"
#include "battlefield/base.h"

namespace kelvorn {
namespace {

using testing::BattleFixture;

// Leaves room to call the registration by hand, with a clip that has not been registered, where
// the shared helper would do both at once.
class BasesTest : public BattleFixture {
protected:
    // A base clip on the scene, not registered.
    ClipPtr baseClip(const std::string& name, double x, double y) {
        auto clip = art::create("BaseGround");
        clip->name = name;
        clip->x = x;
        clip->y = y;
        ep->addChild(clip);
        return clip;
    }

    // A missing field or a field without text gives a marker that matches no count, so the
    // comparison fails with a readable message instead of reading through a null pointer.
    static std::string shownCount(const Base& base) {
        Clip* field = base.sceneClip->getChildByName("warriorText");
        return field && field->text ? *field->text : std::string("<none>");
    }
};

// --- growth --------------------------------------------------------------------------------------

struct GrowthRow {
    const char* name;
    const char* who;
    double increment;  // as the level defines it
    double start;
    double cap;
    double k;  // the game state's growth coefficient
    int frames;
    double expected;
};

// Each row calls the growth of one base directly, a given number of times, without a full frame
// pass.
class BasesGrowth : public BasesTest, public ::testing::WithParamInterface<GrowthRow> {};

TEST_P(BasesGrowth, FollowsTheGrowthRule) {
    const GrowthRow& row = GetParam();
    shell->increaseRateKoef = row.k;  // read at registration...
    ep->growthFactor = row.k;         // ...and the episode's copy taken at start
    // The extra cap would be added to the player's bases at registration and move the limit that
    // the cap rows test.
    shell->addMaxWarriorAmount = 0;
    auto base = addBase("base1", "ground", row.start, row.cap, row.who, row.increment, 100, 100);
    for (int i = 0; i < row.frames; ++i) ep->growBase(*base);
    EXPECT_NEAR(base->warriorCount, row.expected, 1e-9);
}

// The coefficient acts once at registration and again on every frame. For the player, 0.01 * 1.2 *
// 1.2 gives 0.0144; for an opponent, 0.01 * 1.5 * 1.5 * 0.9 gives 0.02025. The cap is checked
// before a step and the sum is not cut back: 7.995 is below 8 and becomes 8.005, after which the
// other two frames add nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, BasesGrowth,
    ::testing::Values(
        GrowthRow{"PlayerFullRate", "us", 0.01, 5, 20, 1, 1, 5.01},
        GrowthRow{"FirstOpponentNineTenths", "enemy1", 0.01, 5, 20, 1, 1, 5.009},
        GrowthRow{"SecondOpponentNineTenths", "enemy2", 0.01, 5, 20, 1, 1, 5.009},
        GrowthRow{"NeutralNeverGrows", "neutral", 0.01, 5, 20, 1, 100, 5},
        GrowthRow{"CoefficientActsTwiceForThePlayer", "us", 0.01, 5, 20, 1.2, 1, 5 + 0.01 * 1.44},
        GrowthRow{"CoefficientActsTwiceForOpponents", "enemy1", 0.01, 5, 20, 1.5, 1,
                  5 + 0.01 * 2.25 * 0.9},
        GrowthRow{"TenFramesAddUp", "us", 0.05, 1, 20, 1, 10, 1.5},
        GrowthRow{"AtTheCapStays", "us", 0.01, 20, 20, 1, 5, 20},
        GrowthRow{"AboveTheCapStays", "enemy1", 0.01, 25, 20, 1, 5, 25},
        GrowthRow{"MayPassTheCapByLessThanOneStep", "us", 0.01, 7.995, 8, 1, 3, 8.005},
        GrowthRow{"MineNeverGrows", "us", 0, 3, 20, 1.5, 50, 3},
        GrowthRow{"UnknownOwnerNeverGrows", "pirates", 0.01, 5, 20, 1, 10, 5}),
    [](const ::testing::TestParamInfo<GrowthRow>& p) { return std::string(p.param.name); });

struct CountRow {
    const char* name;
    double warriors;
    const char* shown;
};

class BasesCountText : public BasesTest, public ::testing::WithParamInterface<CountRow> {};

TEST_P(BasesCountText, ShowsTheWholePart) {
    auto base = addBase("base1", "ground", GetParam().warriors, 100, "neutral", 0.01, 100, 100);
    ep->growBase(*base);
    EXPECT_EQ(shownCount(*base), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BasesCountText,
    ::testing::Values(CountRow{"Zero", 0, "0"}, CountRow{"JustBelowFive", 4.99, "4"},
                      CountRow{"Whole", 12, "12"}, CountRow{"Large", 1234.5, "1234"}),
    [](const ::testing::TestParamInfo<CountRow>& p) { return std::string(p.param.name); });

TEST_F(BasesTest, CountTextFollowsChangesMadeElsewhere) {
    // A base at its cap does not grow, yet a send from it must still show on the next frame.
    auto base = addBase("base1", "ground", 10, 10, "us", 0.01, 100, 100);
    ep->growBase(*base);
    EXPECT_EQ(shownCount(*base), "10");
    // Stands in for a send, which lowers the count outside the growth code. The text must be
    // compared with the current count on each call and not only after a growth step.
    base->warriorCount = 5;
    ep->growBase(*base);
    EXPECT_EQ(shownCount(*base), "5");
}

TEST_F(BasesTest, FramePassGrowsEveryBaseAndStepsTheMineCounterForOwnMinesOnly) {
    ep->visible = true;
    auto own = addBase("base1", "ground", 5, 20, "us", 0.01, 100, 100);
    auto enemy = addBase("base2", "ground", 5, 20, "enemy1", 0.01, 300, 100);
    addBase("base3", "ground", 5, 20, "us", 0, 500, 100);      // own mine
    addBase("base4", "ground", 5, 20, "enemy1", 0, 700, 100);  // an opponent's mine pays nothing
    const double pauseBefore = ep->minePause;
    ep->update();
    EXPECT_NEAR(own->warriorCount, 5.01, 1e-9);
    EXPECT_NEAR(enemy->warriorCount, 5.009, 1e-9);
    // An increment of zero is what makes a base a mine. With one mine on each side, the counter
    // must go down by exactly one.
    EXPECT_EQ(ep->minePause, pauseBefore - 1);
    EXPECT_EQ(shownCount(*own), "5");
}

// --- registration --------------------------------------------------------------------------------

struct CapRow {
    const char* name;
    const char* who;
    double expectedCap;
};

class BasesRegistrationCap : public BasesTest, public ::testing::WithParamInterface<CapRow> {};

TEST_P(BasesRegistrationCap, OnlyThePlayersBasesGetTheExtraCap) {
    // Has to be set before the base is added, because the cap is fixed at registration: 8 + 3
    // gives 11 for the player and stays 8 for all others.
    shell->addMaxWarriorAmount = 3;
    auto base = addBase("base1", "ground", 2, 8, GetParam().who, 0.01, 100, 100);
    EXPECT_EQ(base->warriorCap, GetParam().expectedCap);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BasesRegistrationCap,
    ::testing::Values(CapRow{"Player", "us", 11}, CapRow{"Neutral", "neutral", 8},
                      CapRow{"FirstOpponent", "enemy1", 8}, CapRow{"SecondOpponent", "enemy2", 8}),
    [](const ::testing::TestParamInfo<CapRow>& p) { return std::string(p.param.name); });

TEST_F(BasesTest, AdjustmentsAreMadeOnceAtRegistration) {
    shell->addMaxWarriorAmount = 3;
    shell->increaseRateKoef = 1.2;
    auto base = addBase("base1", "ground", 2, 8, "neutral", 0.01, 100, 100);
    EXPECT_NEAR(base->increment, 0.012, 1e-12);
    // Captured by the player later: the cap stays the one it was registered with.
    base->ownerCode = "us";
    ep->growthFactor = 1.2;
    base->warriorCount = 7.999;
    // The first frame adds 0.012 * 1.2 = 0.0144 and passes the cap of 8, so the other nine add
    // nothing. Had the capture raised the cap to 11, all ten steps would have counted.
    for (int i = 0; i < 10; ++i) ep->growBase(*base);
    EXPECT_EQ(base->warriorCap, 8);
    EXPECT_NEAR(base->warriorCount, 7.999 + 0.012 * 1.2, 1e-9);
}

TEST_F(BasesTest, RegistrationFillsTheRecordAndTheClip) {
    auto clip = baseClip("base1", 120, 80);
    Route r{"base2", {clip}};
    // Called without the helper, so that each argument can be traced to its field. The position is
    // not passed; it is read from the clip.
    ep->addNewBase(clip, "base1", "air", 7.5, 30, "enemy2", 0.02, {r});
    auto base = ep->getBaseByName("base1");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->sceneClip, clip);
    EXPECT_EQ(base->type, "air");
    EXPECT_EQ(base->warriorCount, 7.5);
    EXPECT_EQ(base->ownerCode, "enemy2");
    ASSERT_EQ(base->routeList.size(), 1u);
    EXPECT_EQ(base->routeList[0].name, "base2");
    EXPECT_FALSE(base->mine);
    EXPECT_TRUE(clip->buttonMode);
    EXPECT_FALSE(clip->tabEnabled);
    EXPECT_EQ(base->art()->currentLabel(), "enemy2");
    EXPECT_EQ(base->x(), 120);
    EXPECT_EQ(base->y(), 80);
}

TEST_F(BasesTest, UnknownOwnerLeavesTheArtWhereItIs) {
    auto clip = baseClip("base1", 120, 80);
    // The art starts on a known label other than the first choice of any default, so a jump caused
    // by the unknown owner would show.
    clip->getChildByName("base")->gotoAndStop("enemy1");
    ep->addNewBase(clip, "base1", "ground", 1, 10, "pirates", 0.01, {});
    EXPECT_EQ(clip->getChildByName("base")->currentLabel(), "enemy1");
}

struct BadDefinitionRow {
    const char* name;
    const char* baseName;
    bool withArea;
    const char* message;
};

class BasesBadDefinition : public BasesTest,
                           public ::testing::WithParamInterface<BadDefinitionRow> {};

// The message is compared as well as the type, which is why the error is caught by hand. The map
// must still be empty afterwards, so both checks have to come before the insertion.
TEST_P(BasesBadDefinition, RaisesTheExactErrorAndRegistersNothing) {
    const BadDefinitionRow& row = GetParam();
    ClipPtr clip = row.withArea ? baseClip("base1", 100, 100) : nullptr;
    try {
        ep->addNewBase(clip, row.baseName, "ground", 1, 10, "us", 0.01, {});
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_TRUE(ep->baseMap.empty());
}

// The last row breaks both rules at once, and the name's message must win.
INSTANTIATE_TEST_SUITE_P(
    Table, BasesBadDefinition,
    ::testing::Values(BadDefinitionRow{"EmptyName", "", true, "[Base] : <Base> : Wrong name."},
                      BadDefinitionRow{"NoArea", "base1", false, "[Base] : <Base> : Wrong area."},
                      BadDefinitionRow{"NameIsCheckedFirst", "", false,
                                       "[Base] : <Base> : Wrong name."}),
    [](const ::testing::TestParamInfo<BadDefinitionRow>& p) { return std::string(p.param.name); });

TEST_F(BasesTest, RemoveBaseErrors) {
    addBase("base1", "ground", 1, 10, "us", 0.01, 100, 100);
    try {
        ep->removeBase("");
        FAIL() << "no error";
    } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), "[Episode] : <removeBase> : Wrong name.");
    }
    // A well-formed name that no base has is an error too, and neither failed call may remove the
    // base that is there.
    EXPECT_THROW(ep->removeBase("base9"), GameError);
    EXPECT_EQ(ep->baseMap.size(), 1u);
}

TEST_F(BasesTest, RemovedBaseNoLongerTakesPresses) {
    ep->visible = true;
    // The test keeps its own shared pointer, so the record and its clip can still be examined
    // after the map has let go of them.
    auto base = addBase("base1", "ground", 10, 20, "us", 0.01, 100, 100);
    ep->removeBase("base1");
    EXPECT_FALSE(ep->getBaseByName("base1"));
    EXPECT_FALSE(base->sceneClip->buttonMode);
    // The press lands on the spot where the base stood. It is the player's and has warriors to
    // send, so a handler left behind would start a drag arrow.
    runtime.stage->pointerDown(100, 100);
    EXPECT_FALSE(ep->dragArrow);
}

// The replacement takes over the old place in the order instead of going to the end. The visiting
// order decides, among other things, which opponent base acts first.
TEST_F(BasesTest, LaterBaseOfTheSameNameReplacesTheEarlierInItsPlace) {
    addBase("base1", "ground", 1, 10, "us", 0.01, 100, 100);
    addBase("base2", "ground", 2, 10, "us", 0.01, 200, 100);
    addBase("base3", "ground", 3, 10, "us", 0.01, 300, 100);
    auto replacement = addBase("base2", "ground", 9, 10, "enemy1", 0.01, 250, 100);
    ASSERT_EQ(ep->baseMap.size(), 3u);
    const auto& order = ep->baseMap.list();
    EXPECT_EQ(order[0]->baseName, "base1");
    EXPECT_EQ(order[1], replacement);
    EXPECT_EQ(order[2]->baseName, "base3");
    EXPECT_EQ(ep->getBaseByName("base2")->warriorCount, 9);
}

TEST_F(BasesTest, MapKeepsRegistrationOrderAcrossErase) {
    BaseMap map;
    // The names are out of alphabetical order on purpose: a container sorted by name would give a
    // different sequence.
    for (const char* n : {"b", "a", "d", "c"}) {
        auto base = std::make_shared<LocalBase>();
        base->baseName = n;
        map.insert(base);
    }
    // Erasing the second of four moves the two behind it forward, d from place 2 to 1 and c from 3
    // to 2. Any stored positions must follow. A second erase of the same name finds nothing and
    // returns false.
    EXPECT_TRUE(map.erase("a"));
    EXPECT_FALSE(map.erase("a"));
    ASSERT_EQ(map.size(), 3u);
    EXPECT_EQ(map.list()[0]->baseName, "b");
    EXPECT_EQ(map.list()[1]->baseName, "d");
    EXPECT_EQ(map.list()[2]->baseName, "c");
    // Lookups after the erase still find the right records.
    EXPECT_EQ(map.find("c")->baseName, "c");
    EXPECT_EQ(map.find("d")->baseName, "d");
    EXPECT_FALSE(map.find("a"));
}

}  // namespace
}  // namespace kelvorn
