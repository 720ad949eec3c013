// Where a tutorial's message window stands: never over the bases and buttons its step points at
// (the holes its shading layers leave clear), whole on the stage and clear of the HUD's money
// counter and buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "art/library.h"
#include "art/tutorial_clips.h"

namespace kelvorn {
namespace {

class TutorialWindowPlace : public ::testing::TestWithParam<const char*> {};

TEST_P(TutorialWindowPlace, LeavesWhatTheStepPointsAtInSight) {
    const ClipPtr tutorialClip = art::create(GetParam());
    const Clip* wind = tutorialClip->getChildByName("wind");
    ASSERT_NE(wind, nullptr);
    const double left = wind->x + wind->boundsX, right = left + wind->boundsW;
    const double top = wind->y + wind->boundsY, bottom = top + wind->boundsH;
    EXPECT_GE(left, 0);
    EXPECT_LE(right, 800);
    // The money counter, the mute and pause buttons, the ability buttons.
    struct Box {
        const char* what;
        double x0, y0, x1, y1;
    };
    for (const Box& b : {Box{"money", 0, 0, 140, 60}, Box{"mute and pause", 680, 0, 800, 62},
                         Box{"abilities", 0, 528, 310, 600}}) {
        EXPECT_TRUE(right <= b.x0 || left >= b.x1 || bottom <= b.y0 || top >= b.y1)
            << "the window covers the HUD's " << b.what;
    }
    int holes = 0;
    for (const ClipPtr& layer : tutorialClip->children()) {
        const Clip* shade = layer->getChildByName("shade");
        if (shade == nullptr || !shade->text) continue;
        for (const ShadeHole& h : art::decodeShadeHoles(*shade->text)) {
            ++holes;
            // The nearest point of the panel to the hole's centre lies outside the base's
            // picture (32 px round its centre).
            const double nx = std::clamp(h.x, left, right), ny = std::clamp(h.y, top, bottom);
            EXPECT_GT(std::hypot(nx - h.x, ny - h.y), 32)
                << layer->name << ": the window covers the hole at " << h.x << ", " << h.y;
        }
    }
    EXPECT_GT(holes, 0);
}

INSTANTIATE_TEST_SUITE_P(NineTutorials, TutorialWindowPlace,
                         ::testing::Values("Tutorial1", "Tutorial2_new", "Tutorial3", "Tutorial8",
                                           "Tutorial2", "Tutorial5", "Tutorial7", "Tutorial9",
                                           "Tutorial6"),
                         [](const ::testing::TestParamInfo<const char*>& row) {
                             std::string name = row.param;
                             std::erase(name, '_');
                             return name;
                         });

}  // namespace
}  // namespace kelvorn
