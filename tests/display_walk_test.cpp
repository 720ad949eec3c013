// The tick walk when frame scripts destroy clips: clips that a script takes off and drops for
// good (the tree held their only reference) are neither advanced nor touched after they die,
// whether they were still waiting in the walk, were the stepping clip itself or held it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"

namespace kelvorn {
namespace {

// The stage: a(a1) b c(c1 c2) d; every clip has two frames and logs its steps. The row's script
// runs in b's first frame and gets the tree; the walk must still visit what the row expects.
struct Tree {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::string order;
    std::vector<std::weak_ptr<Clip>> all;

    Clip& add(Clip& parent, const std::string& name) {
        auto c = parent.addChild(Clip::make(name, "", 2));
        c->setFrameScript(1, [this, name](Clip&) { order += name + " "; });
        c->setFrameScript(2, [this, name](Clip&) { order += name + "@2 "; });
        all.push_back(c);
        return *c;
    }
    Tree() {
        Clip& a = add(*stage, "a");
        add(a, "a1");
        add(*stage, "b");
        Clip& c = add(*stage, "c");
        add(c, "c1");
        add(c, "c2");
        add(*stage, "d");
    }
    Clip& at(const std::string& path) { return *stage->find(path); }
};

struct WalkCase {
    const char* name;
    std::function<void(Tree&, Clip& b)> script;  // b's first-frame script, after b logs itself
    const char* firstWalk;
    const char* secondWalk;
};

void PrintTo(const WalkCase& row, std::ostream* os) {
    *os << row.name;
}

class DisplayWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DisplayWalk, ClipsDestroyedByAScriptAreSkippedAndNeverTouched) {
    const WalkCase& row = GetParam();
    Tree tree;
    Clip& b = tree.at("b");
    b.setFrameScript(1, [&tree, &row](Clip& self) {
        tree.order += "b ";
        row.script(tree, self);
    });
    tree.stage->advanceTimelines();
    EXPECT_EQ(tree.order, row.firstWalk);
    tree.order.clear();
    tree.stage->advanceTimelines();
    EXPECT_EQ(tree.order, row.secondWalk);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DisplayWalk,
    ::testing::Values(
        // c and its children were waiting; their only owner lets go of them.
        WalkCase{"LaterSiblingWithChildren",
                 [](Tree& tree, Clip&) { tree.at("c").removeFromParent(); }, "a a1 b d ",
                 "a@2 a1@2 b@2 d@2 "},
        // Only a child of a waiting clip goes: its sibling and parent still step.
        WalkCase{"ChildOfALaterSibling",
                 [](Tree& tree, Clip&) { tree.at("c.c1").removeFromParent(); }, "a a1 b c c2 d ",
                 "a@2 a1@2 b@2 c@2 c2@2 d@2 "},
        // The stepping clip drops itself: it finishes its script, and nothing below it runs.
        WalkCase{"TheSteppingClipItself", [](Tree&, Clip& self) { self.removeFromParent(); },
                 "a a1 b c c1 c2 d ", "a@2 a1@2 c@2 c1@2 c2@2 d@2 "},
        // A whole new screen: everything goes, a new clip comes, which first steps next tick.
        WalkCase{"EverythingReplaced",
                 [](Tree& tree, Clip&) {
                     while (tree.stage->numChildren() > 0) {
                         tree.stage->removeChild(tree.stage->children().back().get());
                     }
                     tree.add(*tree.stage, "n");
                 },
                 "a a1 b ", "n "},
        // A clip that went earlier in the walk, and a later one, in one script.
        WalkCase{"EarlierAndLater",
                 [](Tree& tree, Clip&) {
                     tree.at("a").removeFromParent();
                     tree.at("d").removeFromParent();
                 },
                 "a a1 b c c1 c2 ", "b@2 c@2 c1@2 c2@2 "}),
    [](const ::testing::TestParamInfo<WalkCase>& row) { return std::string(row.param.name); });

TEST(DisplayWalkLifetime, WhatAScriptDropsIsGoneOnceTheWalkEnds) {
    Tree tree;
    tree.at("b").setFrameScript(1, [&tree](Clip&) { tree.at("c").removeFromParent(); });
    tree.stage->advanceTimelines();
    std::string alive;
    for (const auto& weak : tree.all) {
        if (const ClipPtr clip = weak.lock()) alive += clip->name + " ";
    }
    EXPECT_EQ(alive, "a a1 b d ");
}

}  // namespace
}  // namespace kelvorn
