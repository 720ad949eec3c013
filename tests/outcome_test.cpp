// The level outcome: the win and loss tests, the award, the progress keys, the page views, the
// result windows and the shop hint.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "abilities/exp_counter.h"
#include "abilities/interf.h"
#include "battle_fixture.h"

namespace kelvorn::testing {
namespace {

const std::string No = "\u2116";

// A result window's panel that records the count-up it was asked for.
class CountingPanel final : public Clip, public ExpCounter {
public:
    using Clip::Clip;
    // Each call is kept, so a test can check the amount and also that the count-up was asked for
    // once, or not at all in the other window.
    void setExp(double amount) override { amounts.push_back(amount); }
    std::vector<double> amounts;
};

class OutcomeTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // Must follow the base SetUp, which provides `ep` and `shell`. The battle gets the shell's
        // award table, so tests can take their expected awards from `shell->experienceTable`.
        ep->experienceTable.assign(shell->experienceTable.begin(), shell->experienceTable.end());
    }

    std::shared_ptr<MemoryStore> store() { return stores.get(MainClass::StoreName); }

    // A HUD with the two result windows, their curtains and panels, and the shop button's mark.
    void makeHud() {
        auto hud = std::make_shared<MainInterface>("hud");
        // Builds one window and hands its panel back through the reference, so a test can read the
        // recorded amounts. The window starts hidden, so one that is visible later was shown by
        // the level's end.
        auto window = [&](const std::string& name, std::shared_ptr<CountingPanel>& panel) {
            auto w = Clip::make(name);
            w->visible = false;
            w->addChild(Clip::make("curtain"));
            panel = std::make_shared<CountingPanel>("onlyWnd");
            w->addChild(panel);
            hud->addChild(w);
        };
        window("winWindow", winPanel);
        window("loseWindow", losePanel);
        auto shop = Clip::make("shopBtn");
        winPanel->addChild(shop);
        attention = shop->addChild(Clip::make("attention"));
        ep->setHud(hud);
    }

    // Units in the columns that have not appeared yet: they count like any other.
    void march(bool opponent, int n) {
        for (int i = 0; i < n; ++i) {
            Unit u;
            u.owner = opponent ? OwnerId::Enemy1 : OwnerId::Us;
            ep->addUnit(std::move(u), opponent);
        }
    }

    // Null until `makeHud` has run.
    std::shared_ptr<CountingPanel> winPanel, losePanel;
    ClipPtr attention;
};

// --- the tests of every frame ---------------------------------------------------------------

struct EndCase {
    std::string name;
    bool playerBase;
    bool opponentBase;
    int playerUnits;
    int opponentUnits;
    std::string cue;  // "winSnd", "loseSnd" or "" when the level goes on
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class OutcomeEnd : public OutcomeTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(OutcomeEnd, AllowsOneStraggler) {
    const EndCase& c = GetParam();
    addBase("base1", "ground", 5, 50, c.playerBase ? "us" : "neutral", 0.01, 100, 100);
    addBase("base2", "ground", 5, 50, c.opponentBase ? "enemy2" : "neutral", 0.01, 300, 100);
    march(false, c.playerUnits);
    march(true, c.opponentUnits);

    // Both tests run on the same state, the loss first. Since the first cue is the one compared, a
    // row that expects a win also fails when the loss test fires.
    ep->testLose();
    ep->testWin();

    const auto cues = sound.take();
    const bool ended = !c.cue.empty();
    EXPECT_EQ(ep->levelPaused, ended);
    EXPECT_EQ(cues.empty() ? "" : cues.front(), c.cue);
}

// A side that holds no base is beaten with 0 or 1 units marching and stays in the level with 2,
// whatever the other side has on the march. A side that holds a base needs no units at all.
INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeEnd,
    ::testing::Values(EndCase{"opponents_gone_none_marching", true, false, 3, 0, "winSnd"},
                      EndCase{"opponents_gone_one_straggler", true, false, 3, 1, "winSnd"},
                      EndCase{"opponents_gone_two_marching", true, false, 0, 2, ""},
                      EndCase{"player_gone_none_marching", false, true, 0, 4, "loseSnd"},
                      EndCase{"player_gone_one_straggler", false, true, 1, 4, "loseSnd"},
                      EndCase{"player_gone_two_marching", false, true, 2, 0, ""},
                      EndCase{"both_sides_hold_bases", true, true, 0, 0, ""}),
    [](const auto& row) { return row.param.name; });

TEST_F(OutcomeTest, CapturingTheLastOpponentBaseWinsAtOnce) {
    addBase("base1", "ground", 5, 50, "us", 0.01, 100, 100);
    auto last = addBase("base2", "ground", 0, 50, "enemy1", 0.01, 300, 100);
    march(true, 1);
    // The one marching unit would be allowed as a straggler, so it is the held base alone that
    // keeps the level open here.
    ep->testWin();
    EXPECT_FALSE(ep->levelPaused);

    last->warriorCount = -1;
    ep->captureBase(*last, "us");
    ep->testWin();
    EXPECT_TRUE(ep->levelPaused);
    // A single path in the list means the first testWin reported nothing. The 0 is the selected
    // level's index, which this test leaves as the fixture set it.
    EXPECT_EQ(tracker.take(), (std::vector<std::string>{"/level_completed" + No + "0"}));
}

// --- awards, keys, page views ---------------------------------------------------------------

struct AwardCase {
    std::string name;
    unsigned selected;
    unsigned maxLevel;
    bool win;
    double share;  // the award is E / share
    bool keys;     // the saved "maxLevel" and "selectedLevel" move to this win
    bool finalScreen = false;
};

void PrintTo(const AwardCase& c, std::ostream* os) {
    *os << c.name;
}

class OutcomeAward : public OutcomeTest, public ::testing::WithParamInterface<AwardCase> {};

TEST_P(OutcomeAward, AwardsSavesAndReports) {
    const AwardCase& c = GetParam();
    shell->selectedLevel = c.selected;
    shell->maxLevel = c.maxLevel;
    const double expBefore = shell->currentExp;
    const int commitsBefore = store()->commits();
    // The last saved pair, copied before the call. The row's own numbers are put into `shell`
    // without being saved, so after an earlier win or a loss the store must still show this pair
    // and not `c.maxLevel`.
    const MainClass::SavedProgress savedBefore = shell->savedProgress;
    const double e = shell->experienceTable.at(c.selected);

    if (c.win) {
        ep->winLevel();
    } else {
        ep->loseLevel();
    }

    EXPECT_DOUBLE_EQ(shell->currentExp - expBefore, e / c.share);
    EXPECT_EQ(store()->commits(), commitsBefore + 1);
    // The whole save, the award included; the progress pair moves with a frontier win only.
    const auto& saved = store()->committed();
    EXPECT_EQ(saved.size(), MainClass::StoreKeys.size());
    EXPECT_EQ(saved.at("currentExp"), shell->currentExp);
    // A frontier win at 3 saves a `maxLevel` of 4 and a `selectedLevel` of 3, the level just won
    // and not the next one.
    EXPECT_EQ(saved.at("maxLevel"), c.keys ? c.maxLevel + 1 : savedBefore.maxLevel);
    EXPECT_EQ(saved.at("selectedLevel"), c.keys ? c.selected : savedBefore.selectedLevel);
    EXPECT_EQ(shell->maxLevel, c.keys ? c.maxLevel + 1 : c.maxLevel);
    EXPECT_TRUE(ep->levelPaused);

    const std::string level = std::to_string(c.selected);
    std::vector<std::string> paths{(c.win ? "/level_completed" : "/level_failed") + No + level};
    std::vector<std::string> cues{c.win ? "winSnd" : "loseSnd"};
    // The final screen comes on top of the normal report: its page and its cue follow the level's
    // own, in that order.
    if (c.finalScreen) {
        paths.push_back("/game_completed");
        cues.push_back("finalSnd");
    }
    EXPECT_EQ(tracker.take(), paths);
    EXPECT_EQ(sound.take(), cues);
}

// The frontier is the level where `selected` equals `maxLevel`. A win there is worth the whole E,
// an earlier win E / 15 and a loss E / 30 wherever it happens. Winning level 24 moves `maxLevel`
// to 25, so winning it again counts as an earlier win and saves no new progress, but still leads
// to the final screen.
INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeAward,
    ::testing::Values(
        AwardCase{"frontier_win_awards_e_and_writes_keys", 3, 3, true, 1, true},
        AwardCase{"first_level_frontier_win", 0, 0, true, 1, true},
        AwardCase{"earlier_win_awards_a_fifteenth", 2, 3, true, 15, false},
        AwardCase{"loss_at_the_frontier_awards_a_thirtieth", 3, 3, false, 30, false},
        AwardCase{"loss_of_an_earlier_level", 1, 5, false, 30, false},
        AwardCase{"last_level_frontier_win_goes_to_the_end", 24, 24, true, 1, true, true},
        AwardCase{"last_level_won_again_goes_to_the_end", 24, 25, true, 15, false, true}),
    [](const auto& row) { return row.param.name; });

TEST_F(OutcomeTest, AMissingAwardTableAwardsNothing) {
    const double before = shell->currentExp;
    const int commitsBefore = store()->commits();
    // Two ways to have no entry: an empty table, then a table of three entries read for level 30.
    // Both must add nothing and still commit, so saving does not depend on an award.
    ep->experienceTable.clear();
    ep->saveLevel(true);
    shell->selectedLevel = 30;
    ep->experienceTable.assign(3, 100);
    ep->saveLevel(false);
    EXPECT_DOUBLE_EQ(shell->currentExp, before);
    EXPECT_EQ(store()->commits(), commitsBefore + 2);
}

// --- windows and the shop hint ---------------------------------------------------------------

TEST_F(OutcomeTest, WinSlidesInTheWindowAndCountsUpTheAward) {
    makeHud();
    shell->selectedLevel = shell->maxLevel = 2;
    ep->winLevel();

    Clip* window = ep->hud()->winWindow();
    Clip* curtain = window->getChildByName("curtain");
    EXPECT_TRUE(window->visible);
    EXPECT_FALSE(ep->hud()->loseWindow()->visible);
    // The start pose is set at once, before any frame runs: the curtain is clear and the panel
    // waits above its resting y of -200.
    EXPECT_DOUBLE_EQ(curtain->alpha, 0);
    EXPECT_DOUBLE_EQ(winPanel->y, -530);
    EXPECT_EQ(winPanel->amounts, (std::vector<double>{shell->experienceTable[2]}));
    EXPECT_TRUE(losePanel->amounts.empty());

    tick(21);  // 0.1 s delay and 0.6 s slide
    EXPECT_NEAR(curtain->alpha, 0.4, 1e-9);
    EXPECT_NEAR(winPanel->y, -200, 1e-9);
}

TEST_F(OutcomeTest, LossSlidesInTheLoseWindowFromHigherUp) {
    makeHud();
    shell->selectedLevel = 4;
    shell->maxLevel = 6;
    ep->loseLevel();

    EXPECT_TRUE(ep->hud()->loseWindow()->visible);
    EXPECT_FALSE(ep->hud()->winWindow()->visible);
    EXPECT_DOUBLE_EQ(losePanel->y, -700);
    EXPECT_EQ(losePanel->amounts, (std::vector<double>{shell->experienceTable[4] / 30}));
    tick(21);
    EXPECT_NEAR(losePanel->y, -200, 1e-9);
}

TEST_F(OutcomeTest, WinningTheLastLevelShowsNoWindow) {
    makeHud();
    shell->selectedLevel = shell->maxLevel = 24;
    ep->winLevel();
    EXPECT_FALSE(ep->hud()->winWindow()->visible);
    // Progress still moves on although no window comes up.
    EXPECT_EQ(shell->maxLevel, 25u);
}

struct HintCase {
    // `upgrade` runs from 1 to 9 and `level` is that upgrade's current level, also counted from 1,
    // so the next price is `prices[level - 1]`.
    std::string name;
    int upgrade;
    int level;
    UpgradeTable prices;
    double exp;
    bool shown;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class OutcomeShopHint : public OutcomeTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(OutcomeShopHint, ShowsWhenExperienceExceedsTheNextPrice) {
    const HintCase& c = GetParam();
    makeHud();
    std::array<UpgradeTable*, 9> tables{&shell->costUpg1, &shell->costUpg2, &shell->costUpg3,
                                        &shell->costUpg4, &shell->costUpg5, &shell->costUpg6,
                                        &shell->costUpg7, &shell->costUpg8, &shell->costUpg9};
    // The other upgrades cost more than any `exp` in the table, so the hint can come just from the
    // one under test.
    for (auto* t : tables) t->fill(1000);
    *tables[static_cast<std::size_t>(c.upgrade - 1)] = c.prices;
    shell->upgrade(c.upgrade) = c.level;
    shell->currentExp = c.exp;
    // Starts as the opposite of the expected value, so a check that leaves the mark untouched
    // fails in both directions.
    attention->visible = !c.shown;

    ep->checkAttentionSymbol();

    EXPECT_EQ(attention->visible, c.shown);
}

// The comparison is strict: 50 against a price of 50 hides the mark and 50.5 shows it. At level 2
// the price is entry 1, so 30 is not enough although it exceeds the 10 in entry 0. Level 6 reads
// entry 5, the last, so 81 beats 80 and the 280 before it plays no part.
INSTANTIATE_TEST_SUITE_P(
    Table, OutcomeShopHint,
    ::testing::Values(
        HintCase{
            "equal_to_the_next_price_is_not_enough", 3, 2, {10, 50, 90, 140, 200, 200}, 50, false},
        HintCase{"above_the_next_price", 3, 2, {10, 50, 90, 140, 200, 200}, 50.5, true},
        HintCase{"only_the_next_price_counts", 3, 2, {10, 50, 90, 140, 200, 200}, 30, false},
        HintCase{"first_level_reads_the_first_entry", 1, 1, {40, 70, 120, 180, 260, 260}, 41, true},
        HintCase{
            "top_level_compares_with_the_last_entry", 9, 6, {45, 80, 130, 190, 280, 80}, 81, true},
        HintCase{
            "top_level_equal_to_the_last_entry", 9, 6, {45, 80, 130, 190, 280, 80}, 80, false}),
    [](const auto& row) { return row.param.name; });

// --- freezing the field ---------------------------------------------------------------------

TEST_F(OutcomeTest, StoppingFreezesUnitsAndHoldsBackOpponentReleases) {
    auto source = addBase("base1", "air", 3, 50, "enemy1", 0.01, 100, 100);
    auto target = addBase("base2", "ground", 3, 50, "us", 0.01, 400, 100);
    // Gives the opponent units that still wait for their release, the state the freeze has to
    // hold.
    ep->attackAir(source, target);
    Unit mine;
    mine.released = true;
    ep->addUnit(std::move(mine), false);
    Clip* look = ep->unitLook(ep->playerUnits[0]);
    ASSERT_NE(look, nullptr);
    // A clip inside a clip: stopping just the outer one would leave the inner one playing, so both
    // are checked below.
    auto cycle = Clip::make("anim", "", 8);
    auto inner = Clip::make("wing", "", 4);
    cycle->addChild(inner);
    look->addChild(cycle);

    ep->stopUnitsAndBuildings();
    // A second of frames passes after the stop; the waiting units must stay paused, unreleased and
    // hidden through it.
    tick(30);

    for (const Unit& u : ep->opponentUnits) {
        EXPECT_TRUE(ep->opponentRelease(u).paused());
        EXPECT_FALSE(u.released);
        EXPECT_FALSE(ep->unitLook(u)->visible);
    }
    EXPECT_FALSE(cycle->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
}

}  // namespace
}  // namespace kelvorn::testing
