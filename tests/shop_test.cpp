// The upgrade shop: what a purchase takes and gives, what the screen shows of it, when the shop
// saves and what it writes, and what happens on entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/json.h"
#include "rules/upgrade_tables.h"
#include "shell/game.h"
#include "shell/main_class.h"
#include "shell/shop.h"

namespace kelvorn {
namespace {

// Without a format or precision, to_chars writes the shortest text that reads back as the same
// double, so a price of 150 gives "150", where std::to_string would give "150.000000". It writes
// no terminating zero, so the returned ptr marks the end of the text.
std::string decimal(double v) {
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

GameConfig quiet() {
    GameConfig config;
    config.skipIntro = true;
    config.logToStderr = false;
    return config;
}

// GoogleTest builds a new fixture for every test, so each one starts with a Game of its own and no
// levels or experience carry over from another.
class ShopScreen : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order they are declared, and both
    // console and shell are set up from game.
    Game game{quiet()};
    Console console{game};
    MainClass& shell = *game.main;

    // An ASSERT in a helper ends only the helper. After a refused command the test is marked as
    // failed, but its next lines still run.
    void run(const std::string& line) {
        const auto reply = Json::parse(console.execute(line));
        ASSERT_TRUE(reply && reply->get("ok") && reply->get("ok")->asBool()) << line;
    }
    void enter() {
        shell.gotoScreen("shop");
        game.tick();
    }
    // The cast to a reference throws std::bad_cast when another screen is showing, so this works
    // only after enter() and before the shop is left.
    Shop& shop() const { return dynamic_cast<Shop&>(*shell.screen()); }
    Clip& part(const std::string& path) const {
        Clip* c = shell.screen()->find(path);
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    std::string text(const std::string& path) const { return part(path).text.value_or("?"); }
    MemoryStore& so() const { return *game.memoryStores()->get(MainClass::StoreName); }
    // A bare call before an action drops the cues recorded so far, so that the next call returns
    // just what the action played.
    std::vector<std::string> sounds() { return game.recordingSound.take(); }
};

// --- the buy rule ----------------------------------------------------------------------------

struct BuyCase {
    std::string name;
    int upgrade;
    // Runs from 1 to 6, while the price and value tables count from 0: the entry for a level is at
    // level - 1.
    int level;  // before the click
    double exp;
    std::optional<UpgradeTable> prices;  // the shell's table for this upgrade, when not its own
    bool buys;
    double expAfter;
    std::string expText;  // shown after the click
    // Frame 1 is the plain look and frame 2 the ready one. It is judged after the purchase, by the
    // experience left against the price at the new level.
    int buyFrame;         // the buy button's look after the click
};

class ShopBuy : public ShopScreen, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuy, TheBuyButtonFollowsTheRule) {
    const BuyCase& row = GetParam();
    shell.currentExp = row.exp;
    run("set upgrade" + std::to_string(row.upgrade) + " " + std::to_string(row.level));
    if (row.prices) {
        ASSERT_EQ(row.upgrade, 3) << "the table only takes other prices for upgrade 3";
        shell.costUpg3 = *row.prices;
    }
    // Copied after the override above, so the expected prices are the ones the shop works with.
    const UpgradeTable prices = shell.costUpg(row.upgrade);
    enter();
    const std::string icon = "upg" + std::to_string(row.upgrade);
    run("click " + icon + ".anim");
    EXPECT_EQ(shop().selected(), row.upgrade);
    EXPECT_EQ(text("costText"), decimal(prices[static_cast<std::size_t>(row.level - 1)]));

    run("click buyBtn");
    // A refused click must leave the level alone. At level 6 a step to 7 would also point past the
    // six prices.
    const int levelAfter = row.level + (row.buys ? 1 : 0);
    EXPECT_EQ(shell.upgrade(row.upgrade), levelAfter);
    EXPECT_EQ(part(icon + ".level").currentFrame(), levelAfter);
    EXPECT_EQ(part("curLevel").currentFrame(), levelAfter);
    EXPECT_DOUBLE_EQ(shell.currentExp, row.expAfter);
    EXPECT_EQ(text("expText"), row.expText);
    EXPECT_EQ(part("buyBtn").currentFrame(), row.buyFrame);
    // The price shown is the one of the level the upgrade now stands at.
    EXPECT_EQ(text("costText"), decimal(prices[static_cast<std::size_t>(levelAfter - 1)]));
    // Every coefficient matches its upgrade's level, bought or not.
    const auto i = static_cast<std::size_t>(shell.upgrade(9) - 1);
    // Upgrade 9 drives two coefficients from one level. In its own row level 3 becomes 4, so i is
    // 3 and both must hold their fourth entry.
    EXPECT_EQ(shell.bonusTimeKoef, UpgradeValues91[i]);
    EXPECT_EQ(shell.bonusMoneyKoef, UpgradeValues92[i]);
    EXPECT_EQ(shell.unitSpeedKoef, UpgradeValues2[static_cast<std::size_t>(shell.upgrade(2) - 1)]);
}

// The first row has exactly the price, so the shop must compare with "at least", not "more than".
// In the second, 99.5 is short of 100; rounding to the nearest would show "100" beside a price of
// 100 and still refuse. The names become part of the test names, so they must be unique and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, ShopBuy,
    ::testing::Values(BuyCase{"EqualExperienceBuysAndLeavesNothing", 2, 1, UpgradePrices2[0],
                              std::nullopt, true, 0, "0", 1},
                      BuyCase{"HalfAPointShortIsRefusedWhileTheTextShowsTheRoundedDownTotal", 3, 1,
                              99.5, UpgradeTable{100, 150, 200, 250, 300, 300}, false, 99.5, "99",
                              1},
                      BuyCase{"TheTopLevelBuysNothingThoughTheButtonLooksReady", 1, 6, 5000,
                              std::nullopt, false, 5000, "5000", 2},
                      BuyCase{"UpgradeNineMovesBothCoefficientsFromOneStep", 9, 3, 1000,
                              std::nullopt, true, 1000 - UpgradePrices9[2],
                              std::to_string(static_cast<int>(1000 - UpgradePrices9[2])), 2}),
    [](const ::testing::TestParamInfo<BuyCase>& row) { return row.param.name; });

TEST_F(ShopScreen, MarkersShowWhichUpgradesAreAffordable) {
    shell.currentExp = UpgradePrices5[0];  // the cheapest first step
    run("set upgrade1 6");                 // the top level compares with its sixth entry
    enter();
    for (int n = 1; n <= 9; ++n) {
        const double price = shell.costUpg(n)[static_cast<std::size_t>(shell.upgrade(n) - 1)];
        EXPECT_EQ(part("upg" + std::to_string(n) + ".anim.ind").visible, shell.currentExp >= price)
            << "upgrade " << n;
    }
    EXPECT_TRUE(part("upg5.anim.ind").visible);
    run("click upg5.anim");
    run("click buyBtn");
    // Exact equality holds here, as the experience was set to the very price that is taken off.
    // With nothing left, all nine markers must go out, not just the one of the upgrade bought.
    EXPECT_EQ(shell.currentExp, 0);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_FALSE(part("upg" + std::to_string(n) + ".anim.ind").visible) << "upgrade " << n;
    }
}

TEST_F(ShopScreen, TheExperienceUpgradeRaisesWhatLevelsPay) {
    shell.currentExp = 1000;
    enter();
    run("click upg5.anim");
    run("click buyBtn");
    ASSERT_EQ(shell.upgrade5, 2);
    EXPECT_EQ(shell.addExpKoef, UpgradeValues5[1]);
    for (std::size_t i = 0; i < shell.experienceTable.size(); ++i) {
        EXPECT_DOUBLE_EQ(shell.experienceTable[i], ExperienceTable[i] * UpgradeValues5[1]) << i;
    }
    // The next run pays the same once the save is read back.
    shell.restore();
    // The factor must be applied once to the base table. If reading the save scaled the already
    // raised entries again, this would come out as the factor squared.
    EXPECT_DOUBLE_EQ(shell.experienceTable[10], ExperienceTable[10] * UpgradeValues5[1]);
}

// --- saving ------------------------------------------------------------------------------------

TEST_F(ShopScreen, EntrySavesOnceAndEveryBuyClickSavesAgain) {
    shell.maxLevel = 7;
    shell.selectedLevel = 6;
    shell.savedProgress = {7, 6};
    // One purchase leaves exactly 3.25, too little for a second. The fraction is exact in binary,
    // so the store can be compared with == below.
    shell.currentExp = UpgradePrices2[0] + 3.25;
    // Later counts are relative to this one, so commits made before the shop is entered do not
    // matter.
    const int before = so().commits();
    enter();
    ASSERT_EQ(so().commits(), before + 1) << "entering saves once";
    const std::set<std::string> allKeys(MainClass::StoreKeys.begin(), MainClass::StoreKeys.end());
    // Comparing whole sets catches a key that is missing as well as one that should not be there.
    std::set<std::string> written;
    for (const auto& [key, value] : so().committed()) written.insert(key);
    EXPECT_EQ(written, allKeys) << "the whole save, the progress too";
    EXPECT_EQ(so().committed().at("currentExp"), UpgradePrices2[0] + 3.25)
        << "experience won in levels reaches the store";

    run("click upg2.anim");
    EXPECT_EQ(so().commits(), before + 1) << "selecting does not save";
    run("click buyBtn");  // buys
    EXPECT_EQ(so().commits(), before + 2);
    EXPECT_EQ(so().committed().at("upgrade2"), 2);
    EXPECT_EQ(so().committed().at("unitSpeedKoef"), UpgradeValues2[1]);
    EXPECT_EQ(so().committed().at("currentExp"), 3.25);
    run("click buyBtn");  // refused: too dear now, and still saved
    EXPECT_EQ(so().commits(), before + 3);
    EXPECT_EQ(so().committed().at("maxLevel"), 7);
    EXPECT_EQ(so().committed().at("selectedLevel"), 6);
}

// --- entry and selection -------------------------------------------------------------------------

TEST_F(ShopScreen, EntryShowsTheLevelsAndSelectsUpgradeOneWithItsCue) {
    run("set upgrade3 4");
    run("set upgrade7 2");
    shell.currentExp = 12;
    sounds();
    enter();
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"}) << "one cue, for upgrade 1";
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(part("upg" + std::to_string(n) + ".level").currentFrame(), shell.upgrade(n));
    }
    EXPECT_EQ(part("currUpg").currentFrame(), 1);
    EXPECT_EQ(part("curLevel").currentFrame(), 1);
    EXPECT_EQ(text("costText"), decimal(UpgradePrices1[0]));
    EXPECT_EQ(text("expText"), "12");
    EXPECT_EQ(part("buyBtn").currentFrame(), 1);
    EXPECT_EQ(text("currUpg.title"), Shop::describe(1, 1).title);

    // Through the level select's button the player hears that button too.
    shell.gotoScreen("sl");
    sounds();
    run("click shopBtn");
    // The two cues share a name: one is for the button, the other for upgrade 1 being selected on
    // entry.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"clickSnd", "clickSnd"}));
}

TEST_F(ShopScreen, OnlyTheSelectedIconGlowsEvenWhenSelectedQuickly) {
    enter();
    // At 3 ticks to 0.1 s, 12 ticks are 0.4 s, by which time the glow must have come up fully.
    game.tick(12);
    EXPECT_EQ(part("upg1.anim").glow.alpha, 1);
    EXPECT_EQ(part("upg1.anim").glow.color, Shop::colorParam);
    EXPECT_EQ(part("upg1.anim").glow.blurX, Shop::paramBlur);
    EXPECT_EQ(part("upg1.anim").glow.strength, Shop::strength);
    run("click upg4.anim");
    game.tick(3);  // 0.1 s: the new glow is still coming up
    // This click lands while upgrade 4 is still brightening. Its fade must win over the unfinished
    // rise, or two icons would end up lit.
    run("click upg6.anim");
    game.tick(12);
    for (int n = 1; n <= 9; ++n) {
        EXPECT_EQ(part("upg" + std::to_string(n) + ".anim").glow.alpha, n == 6 ? 1 : 0) << n;
    }
    EXPECT_EQ(part("currUpg").currentFrame(), 6);
    EXPECT_EQ(text("currUpg.title"), Shop::describe(6, 1).title);
}

TEST_F(ShopScreen, TheBuyButtonWobblesOnlyWhenItCanBuyAndIconsNever) {
    enter();
    // Parks the pointer away from the part and waits 20 ticks, so that an earlier hover has died
    // down, then takes the largest scale over 8 ticks on it. The search starts at 1, so a result
    // of 1 means the part never grew; shrinking would go unnoticed.
    auto widestOver = [this](const std::string& path) {
        run("move 400 590");
        game.tick(20);
        run("move " + path);
        double widest = 1;
        for (int i = 0; i < 8; ++i) {
            game.tick();
            widest = std::max(widest, part(path).scaleX);
        }
        return widest;
    };
    ASSERT_EQ(part("buyBtn").currentFrame(), 1);
    EXPECT_EQ(widestOver("buyBtn"), 1);
    EXPECT_EQ(widestOver("upg2.anim"), 1);
    shell.currentExp = 1000;
    run("click upg2.anim");
    ASSERT_EQ(part("buyBtn").currentFrame(), 2);
    EXPECT_GT(widestOver("buyBtn"), 1.1);
}

// Buying must move the card on by one level: the 6 warriors promised as next become the current
// number. The last check asks describe directly for level 6, where there is no next level, so no
// purchases are needed to get there.
TEST_F(ShopScreen, TheCardTellsWhatTheNextLevelGives) {
    shell.currentExp = 1000;
    enter();
    run("click upg6.anim");
    EXPECT_EQ(text("currUpg.now"), "Now: 5 warriors fly in");
    EXPECT_EQ(text("currUpg.next"), "Next level: 6 warriors fly in");
    run("click buyBtn");
    EXPECT_EQ(text("currUpg.now"), "Now: 6 warriors fly in");
    EXPECT_EQ(Shop::describe(6, 6).next, "Top level: nothing more to buy");
}

TEST_F(ShopScreen, TheBackButtonLeadsToTheLevelSelectWithItsCue) {
    enter();
    sounds();
    run("click slBtn");
    EXPECT_EQ(shell.screenName(), "sl");
    EXPECT_EQ(sounds(), std::vector<std::string>{"clickSnd"});
}

}  // namespace
}  // namespace kelvorn
