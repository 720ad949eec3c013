// The tutorials' table against the art and the levels it drives: a part it names that its clip
// lacks, or a base its level does not have, would make a step silently do nothing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/tutorial_script.h"
#include "art/library.h"
#include "art/tutorial_clips.h"
#include "levels/level_def.h"

namespace kelvorn {
namespace {

// One case of the suite: the number picks the script, the level is an index into levelCatalogue(),
// and the name serves only as a label in test names and failure output.
struct TutorialRow {
    const char* name;
    int number;
    int level;  // the level index that runs it
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TutorialRow; without it a failing case prints the struct's raw bytes.
void PrintTo(const TutorialRow& row, std::ostream* os) {
    *os << row.name;
}

class TutorialScriptRow : public ::testing::TestWithParam<TutorialRow> {};

// Names are first gathered from every field of the script and then looked up with EXPECT, so one
// run reports all the missing ones. ASSERT guards just the pointers that later lines dereference.
TEST_P(TutorialScriptRow, NamesOnlyPartsOfItsClipAndBasesOfItsLevel) {
    const TutorialScript* script = tutorialScript(GetParam().number);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->number, GetParam().number);
    const ClipPtr tutorialClip = art::create(script->clip);
    ASSERT_NE(tutorialClip, nullptr);
    EXPECT_NE(tutorialClip->find("wind.okBtn"), nullptr);

    std::vector<std::string_view> parts = script->hidden;
    parts.insert(parts.end(), script->shownAtOk.begin(), script->shownAtOk.end());
    for (const TutorialStep& step : script->steps) {
        parts.insert(parts.end(), step.hideAfter.begin(), step.hideAfter.end());
        // An empty name means the step brings up no new layer or arrow, so it is left out of the
        // lookup.
        if (!step.nextLayer.empty()) parts.push_back(step.nextLayer);
        if (!step.nextArrow.empty()) parts.push_back(step.nextArrow);
        if (step.arrows) {
            parts.push_back(step.arrows->hide);
            parts.push_back(step.arrows->show);
        }
    }
    if (script->taught) {
        parts.push_back("bg1");
        parts.push_back("bg2");
    }
    for (std::string_view part : parts) {
        EXPECT_NE(tutorialClip->getChildByName(part), nullptr)
            << script->clip << " has no " << part;
    }
    // These layers must be TutorialShade objects, not just present. The dynamic_cast gives null
    // for a missing child as well as for one of another type, so both fail here.
    std::vector<std::string_view> layers = script->initAtOk;
    if (script->initOnArming) layers.push_back("bg2");
    for (std::string_view layer : layers) {
        EXPECT_NE(dynamic_cast<TutorialShade*>(tutorialClip->getChildByName(layer)), nullptr)
            << script->clip << ": " << layer << " is no shading layer";
    }

    // at() throws on a level index past the catalogue, which fails the case instead of reading out
    // of range.
    const LevelDef& level = levelCatalogue().at(static_cast<std::size_t>(GetParam().level));
    std::vector<std::string_view> bases;
    for (const TutorialStep& step : script->steps) {
        // A step may leave its source empty, but its destination is added unconditionally and so
        // has to name a base of the level.
        if (!step.from.empty()) bases.push_back(step.from);
        bases.push_back(step.to);
        if (step.arrows && !step.arrows->base.empty()) bases.push_back(step.arrows->base);
    }
    if (!script->abilityTarget.empty()) bases.push_back(script->abilityTarget);
    if (script->attack) {
        bases.insert(bases.end(), script->attack->from.begin(), script->attack->from.end());
        bases.push_back(script->attack->to);
    }
    for (std::string_view base : bases) {
        EXPECT_NE(findBase(level, base), nullptr) << level.sceneClass << " has no " << base;
    }
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    NineTutorials, TutorialScriptRow,
    ::testing::Values(TutorialRow{"Sending", 1, 0}, TutorialRow{"SendingOn", 2, 0},
                      TutorialRow{"Gathering", 3, 0}, TutorialRow{"Mine", 4, 1},
                      TutorialRow{"Catapult", 5, 1}, TutorialRow{"Reinforcements", 6, 4},
                      TutorialRow{"PopulationBoom", 7, 2}, TutorialRow{"Flying", 8, 0},
                      TutorialRow{"BirdBomber", 9, 3}),
    [](const ::testing::TestParamInfo<TutorialRow>& row) { return std::string(row.param.name); });

// The flights' arrows name parts of the flying tutorial's clip; the tutorials of a level follow
// one another to its last, and no number outside 1 to 9 has a script.
TEST(TutorialScript, ChainsLevelZerosTutorialsAndKnowsOnlyNine) {
    const ClipPtr flying = art::create(tutorialScript(8)->clip);
    for (unsigned sub = 1; sub <= 3; ++sub) {
        const TutorialArrowSwitch* air = airArrowSwitch(sub);
        ASSERT_NE(air, nullptr);
        EXPECT_NE(flying->getChildByName(air->hide), nullptr);
        EXPECT_NE(flying->getChildByName(air->show), nullptr);
    }
    EXPECT_EQ(airArrowSwitch(0), nullptr);
    EXPECT_EQ(airArrowSwitch(4), nullptr);

    std::vector<int> chain;
    // A next of 0 ends the walk, here after 1, 2, 3 and 8. A cycle in the table would keep this
    // loop from ending, and a next without a script would dereference null.
    for (int n = 1; n != 0; n = tutorialScript(n)->next) chain.push_back(n);
    EXPECT_EQ(chain, (std::vector<int>{1, 2, 3, 8}));
    EXPECT_EQ(tutorialScript(0), nullptr);
    EXPECT_EQ(tutorialScript(10), nullptr);
}

}  // namespace
}  // namespace kelvorn
