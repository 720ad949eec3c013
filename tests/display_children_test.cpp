// A clip's list of children against a plain list: children taken off leave holes that are tidied
// away later, children are found by order keys, and inserts in the middle renumber the keys when
// they run out of room. Through random adds (on top and at places, the same clip again), single
// and batch removals and look-ups, the list must always read as the plain list does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace kelvorn {
namespace {

TEST(ChildrenList, ReadsAsAPlainListThroughRandomAddsRemovalsAndLookUps) {
    std::uint64_t state = 12345;
    const auto below = [&state](std::size_t n) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::size_t>(state % n);
    };
    auto parent = Clip::make("parent");
    const ClipPtr stranger = Clip::make("stranger");
    std::vector<ClipPtr> pool;
    for (int i = 0; i < 60; ++i) pool.push_back(Clip::make("k" + std::to_string(i)));
    std::vector<Clip*> model;
    const auto inModel = [&model](const Clip* c) {
        return std::find(model.begin(), model.end(), c) != model.end();
    };
    for (int step = 0; step < 20000; ++step) {
        ClipPtr c = pool[below(pool.size())];
        switch (below(8)) {
            case 0:
            case 1:  // on top (moves it there when it is a child already)
                std::erase(model, c.get());
                model.push_back(c.get());
                parent->addChild(c);
                break;
            case 2: {  // at a place, often the bottom: keys between neighbours run out
                std::erase(model, c.get());
                const std::size_t at = below(2) == 0 ? 0 : below(model.size() + 2);
                model.insert(
                    model.begin() + static_cast<std::ptrdiff_t>(std::min(at, model.size())),
                    c.get());
                parent->addChildAt(c, static_cast<int>(at));
                break;
            }
            case 3:
            case 4:
                std::erase(model, c.get());
                parent->removeChild(c.get());
                break;
            case 5: {  // a batch, with a stranger and a repeat in it
                std::vector<Clip*> batch;
                for (std::size_t n = below(6); n > 0; --n)
                    batch.push_back(pool[below(pool.size())].get());
                batch.push_back(stranger.get());
                batch.push_back(batch.front());
                for (Clip* b : batch) std::erase(model, b);
                parent->removeChildren(batch);
                break;
            }
            case 6:  // a look-up by name, and the place, without looking at the whole list
                ASSERT_EQ(parent->getChildByName(c->name), inModel(c.get()) ? c.get() : nullptr);
                ASSERT_EQ(c->parent(), inModel(c.get()) ? parent.get() : nullptr);
                break;
            default: {
                const auto it = std::find(model.begin(), model.end(), c.get());
                const int expected = it == model.end() ? -1 : static_cast<int>(it - model.begin());
                ASSERT_EQ(parent->childIndex(c.get()), expected) << "step " << step;
                break;
            }
        }
        if (step % 97 == 0) {
            std::vector<Clip*> seen;
            for (const ClipPtr& k : parent->children()) seen.push_back(k.get());
            ASSERT_EQ(seen, model) << "step " << step;
            ASSERT_EQ(parent->numChildren(), static_cast<int>(model.size()));
        }
    }
}

// A removed child dies when it is taken off, not when the list is tidied.
TEST(ChildrenList, ATakenOffChildDiesAtOnce) {
    auto parent = Clip::make("parent");
    std::weak_ptr<Clip> gone;
    {
        auto c = Clip::make("c");
        parent->addChild(c);
        parent->addChild(Clip::make("d"));
        gone = c;
    }
    parent->removeChild(parent->getChildByName("c"));
    EXPECT_TRUE(gone.expired());
    {
        auto e = Clip::make("e");
        parent->addChild(e);
        gone = e;
    }
    parent->removeChildren({parent->getChildByName("e")});
    EXPECT_TRUE(gone.expired());
    ASSERT_EQ(parent->numChildren(), 1);
    EXPECT_EQ(parent->children().front()->name, "d");
}

}  // namespace
}  // namespace kelvorn
