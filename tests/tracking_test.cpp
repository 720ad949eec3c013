// The analytics vocabulary: the whole table of texts the tracker may receive, the check that tells
// a page the game may send from anything else, and a campaign played through the console in
// which every page the game sends is one of the vocabulary.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle_screen.h"
#include "rules/tracking.h"

namespace kelvorn {
namespace {

std::string_view prefixOf(TrackingGroup group) {
    switch (group) {
        case TrackingGroup::Category:
            return "CATEGORY_";
        case TrackingGroup::Action:
            return "ACTION_";
        case TrackingGroup::Page:
            return "PAGEVIEW_";
    }
    return "";
}

TEST(TrackingVocabulary, HoldsFiveCategoriesFortyThreeActionsAndTwentyFivePages) {
    std::map<TrackingGroup, int> groups;
    for (const TrackingText& text : TrackingVocabulary) ++groups[text.group];
    EXPECT_EQ(groups[TrackingGroup::Category], 5);
    EXPECT_EQ(groups[TrackingGroup::Action], 43);
    EXPECT_EQ(groups[TrackingGroup::Page], 25);
}

// Each value is its constant's name after the group's prefix in lower case, a page with "/"
// before it; a typo in either the name or the value breaks the pair.
TEST(TrackingVocabulary, EveryValueIsItsNameInLowerCaseAndEachTextIsDefinedOnce) {
    std::set<std::string_view> constants;
    std::set<std::pair<TrackingGroup, std::string_view>> values;
    for (const TrackingText& text : TrackingVocabulary) {
        EXPECT_TRUE(constants.insert(text.constant).second) << text.constant << " twice";
        EXPECT_TRUE(values.insert({text.group, text.value}).second) << text.value << " twice";
        const std::string_view prefix = prefixOf(text.group);
        ASSERT_TRUE(text.constant.starts_with(prefix)) << text.constant;
        std::string expected = text.group == TrackingGroup::Page ? "/" : "";
        for (char c : text.constant.substr(prefix.size())) {
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(c) || c == '_')
                << text.constant;
            expected += char(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(text.value, expected) << text.constant;
        if (text.group != TrackingGroup::Page) {
            EXPECT_EQ(text.use, TrackingUse::Unsent) << text.constant << ": only pages are sent";
        }
    }
}

TEST(TrackingVocabulary, TheFourSentPagesAreTheOnesTheGameNames) {
    std::map<std::string_view, TrackingUse> sent;
    for (const TrackingText& text : TrackingVocabulary) {
        if (text.use != TrackingUse::Unsent) sent[text.value] = text.use;
    }
    EXPECT_EQ(sent, (std::map<std::string_view, TrackingUse>{
                        {Tracking::PAGEVIEW_LEVEL, TrackingUse::SentWithLevel},
                        {Tracking::PAGEVIEW_LEVEL_COMPLETED, TrackingUse::SentWithLevel},
                        {Tracking::PAGEVIEW_LEVEL_FAILED, TrackingUse::SentWithLevel},
                        {Tracking::PAGEVIEW_GAME_COMPLETED, TrackingUse::Sent}}));
    EXPECT_EQ(Tracking::PAGEVIEW_LEVEL, "/level");
    EXPECT_EQ(Tracking::levelPath(Tracking::PAGEVIEW_LEVEL_FAILED, 7), "/level_failed\u21167");
}

// --- which paths the game may send ---------------------------------------------------------------

struct PathCase {
    const char* name;
    std::string path;
    const char* page;  // the vocabulary's constant it is sent as, or null when it may not be sent
};

void PrintTo(const PathCase& c, std::ostream* out) {
    *out << c.name;
}

class TrackingSentPage : public ::testing::TestWithParam<PathCase> {};

TEST_P(TrackingSentPage, TellsAPageTheGameSendsFromAnyOtherText) {
    const TrackingText* page = Tracking::sentPage(GetParam().path);
    if (GetParam().page == nullptr) {
        EXPECT_EQ(page, nullptr) << GetParam().path << " taken as " << page->constant;
    } else {
        ASSERT_NE(page, nullptr) << GetParam().path;
        EXPECT_EQ(page->constant, GetParam().page);
    }
}

const std::string No = "\u2116";

INSTANTIATE_TEST_SUITE_P(
    Table, TrackingSentPage,
    ::testing::Values(PathCase{"LevelStart", "/level" + No + "0", "PAGEVIEW_LEVEL"},
                      PathCase{"LastLevelStart", "/level" + No + "24", "PAGEVIEW_LEVEL"},
                      PathCase{"Won", "/level_completed" + No + "3", "PAGEVIEW_LEVEL_COMPLETED"},
                      PathCase{"Lost", "/level_failed" + No + "12", "PAGEVIEW_LEVEL_FAILED"},
                      PathCase{"GameCompleted", "/game_completed", "PAGEVIEW_GAME_COMPLETED"},
                      PathCase{"LevelWithoutIndex", "/level", nullptr},
                      PathCase{"MarkWithoutIndex", "/level" + No, nullptr},
                      PathCase{"IndexWithoutMark", "/level3", nullptr},
                      PathCase{"LeadingZero", "/level" + No + "03", nullptr},
                      PathCase{"Negative", "/level" + No + "-1", nullptr},
                      PathCase{"TrailingText", "/level_failed" + No + "3x", nullptr},
                      PathCase{"IndexOnAPageWithout", "/game_completed" + No + "1", nullptr},
                      PathCase{"UpperCase", "/Level" + No + "3", nullptr},
                      PathCase{"PageNothingSends", "/menu", nullptr},
                      PathCase{"Action", "play_game", nullptr},
                      PathCase{"Category", "main", nullptr}, PathCase{"Empty", "", nullptr}),
    [](const ::testing::TestParamInfo<PathCase>& row) { return std::string(row.param.name); });

// --- what a campaign sends -----------------------------------------------------------------------

class TrackingCampaign : public testing::BattleScreen {
protected:
    void enterFromLevelSelect(unsigned index) {
        run("goto sl");
        run("click lvl" + std::to_string(index + 1));
        ASSERT_EQ(game.main->screenName(), "game");
        for (int i = 0; i < 10 && !built(); ++i) run("tick");
        ASSERT_TRUE(built()) << "level " << index;
    }
    bool built() {
        const Json g = battle();
        return g.isObject() && !g.get("bases")->asArray().empty();
    }
    // Hands every base of the side that is to lose to the other side, then lets the level end.
    void endLevel(bool win) {
        const Json level = battle();
        for (const Json& base : level.get("bases")->asArray()) {
            const std::string owner = base.get("owner")->asString();
            const bool opponent = owner == "enemy1" || owner == "enemy2";
            if (win ? opponent : owner == "us") {
                run("set base." + base.get("name")->asString() + ".owner " +
                    (win ? "us" : "enemy1"));
            }
        }
        // The level ends with its window, or, the last level won with all others, on the final
        // screen.
        const char* window = win ? "win" : "lose";
        auto ended = [&] {
            const Json g = battle();
            return !g.isObject() || g.get("windows")->get(window)->asBool();
        };
        for (int i = 0; i < 300 && !ended(); ++i) run("tick");
        ASSERT_TRUE(ended()) << "no " << window << " window";
    }
    std::vector<std::string> sent() {
        std::vector<std::string> paths;
        const Json reply = run("pages");
        for (const Json& path : reply.get("pages")->asArray()) {
            paths.push_back(path.asString());
        }
        return paths;
    }
};

TEST_F(TrackingCampaign, EveryPageTheGameSendsIsInTheVocabulary) {
    std::vector<std::string> paths;
    auto collect = [&] {
        for (std::string& path : sent()) paths.push_back(std::move(path));
    };
    run("set maxLevel 24");
    for (unsigned index = 0; index < 25; ++index) {
        enterFromLevelSelect(index);
        // A restart from the pause window starts the level again.
        if (index == 5) {
            run("key 27");
            run("tick 25");
            run("click hud.pauseWnd.onlyWnd.restartBtn");
            for (int i = 0; i < 10 && !built(); ++i) run("tick");
        }
        endLevel(index % 2 == 0 || index == 24);
        collect();
    }
    ASSERT_EQ(game.main->screenName(), "final");
    collect();

    std::map<std::string_view, int> pages;
    for (const std::string& path : paths) {
        const TrackingText* page = Tracking::sentPage(path);
        if (page == nullptr) {
            ADD_FAILURE() << path << " is not in the tracking vocabulary";
            continue;
        }
        ++pages[page->constant];
    }
    // 26 starts (one restart), 13 wins with level 24, 12 losses, one end of the game.
    EXPECT_EQ(pages, (std::map<std::string_view, int>{{"PAGEVIEW_LEVEL", 26},
                                                      {"PAGEVIEW_LEVEL_COMPLETED", 13},
                                                      {"PAGEVIEW_LEVEL_FAILED", 12},
                                                      {"PAGEVIEW_GAME_COMPLETED", 1}}));
}

}  // namespace
}  // namespace kelvorn
